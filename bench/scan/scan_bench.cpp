// A scan through the real main window against the probe loop alone.
//
// Starts a loopback listener (127.0.0.1 only), writes an FTP list whose entries all name
// that listener, points the current user's Total Commander registry entry (of the
// benchmark's own Wine prefix) at it, and creates the application window and TFormSitelark
// in this process as the program does. Each round presses Scan All and pumps messages
// until the status label reads "Finished"; the probe loop alone is TNetBasic's
// Connect + Disconnect as many times to the same listener. Rounds alternate which of the
// two goes first; the median of the rounds' ratios is printed as a record. Then the window
// work of one row (status, select, text, colour, progress) is timed part by part.
//
// Usage: scan_bench [entries] [rounds]   (default 1000 3)
// clang-format off
#include <winsock2.h>
#include <windows.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchCommon.h"
#include "FtpList.h"
#include "TempDir.h"
#include "WinBench_win.h"
#include "app/FormSitelark.h"
#include "support/Loopback.h"
#include "support/VnDialogs.h"
#include "support/VnNetBasic.h"
#include "ui/MessageLoop.h"

namespace {

const char kHost[] = "127.0.0.1";

std::string WindowText(HWND hwnd) {
    char buf[256] = "";
    GetWindowTextA(hwnd, buf, sizeof buf);
    return buf;
}

// Presses Scan All and serves the window until the status reads "Finished"; returns the
// milliseconds from the press, or -1 when the scan did not start.
double ScanThroughWindow(TFormSitelark& form) {
    form.Info_Label.SetCaption("");
    const auto t0 = bench::TClock::now();
    SendMessageA(form.ScanAll_Btn.Handle(), BM_CLICK, 0, 0);
    if (form.ScanAll_Btn.Enabled()) return -1;
    while (WindowText(form.Info_Label.Handle()) != "Finished") {
        MsgWaitForMultipleObjectsEx(0, nullptr, 50, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        ui::ProcessPendingMessages();
    }
    return bench::MsSince(t0);
}

double ProbeLoop(uint16_t port, int n, int& failures) {
    TNetBasic net;
    net.Timeout = 1500;
    const auto t0 = bench::TClock::now();
    for (int i = 0; i < n; ++i) {
        if (!net.Connect(kHost, port)) ++failures;
        net.Disconnect();
    }
    return bench::MsSince(t0);
}

int ConnectedRows(TFormSitelark& form) {
    int ok = 0;
    for (int i = 0; i < form.Res_ListBox.Count(); ++i)
        if (form.Res_ListBox.Text(i).find(" mSec") != std::string::npos) ++ok;
    return ok;
}

// Milliseconds per call of the window work one scanned row asks of the UI thread, each
// part alone over `n` rows, with the messages it causes served after each call.
void RecordRowParts(TFormSitelark& form, int n) {
    const std::string line = "Site 1\t127.0.0.1:21 / 127.0.0.1 / localhost / 0 mSec";
    bench::TRecord record("scanparts");
    auto time = [&](const char* what, const std::function<void(int)>& part) {
        const auto t0 = bench::TClock::now();
        for (int i = 0; i < n; ++i) {
            part(i);
            ui::ProcessPendingMessages();
        }
        record.Num(what, bench::MsSince(t0) / n);
    };
    time("status",
         [&](int i) { form.Info_Label.SetCaption("Scanning #" + std::to_string(i + 1)); });
    time("select", [&](int i) { form.Res_ListBox.Select(i); });
    time("settext", [&](int i) { form.Res_ListBox.SetText(i, line); });
    time("setcolor", [&](int i) { form.Res_ListBox.SetColor(i, GoodColor); });
    time("progress", [&](int i) { form.ProgressBar1.SetPosition(i); });
    record.Print();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int entries = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (entries <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: scan_bench [entries] [rounds]\n");
        return 2;
    }
    // A bound against hanging (a box that nobody answers, a scan that never ends).
    std::thread([] {
        Sleep(10 * 60 * 1000);
        std::fprintf(stderr, "scan_bench: no result after 10 minutes\n");
        ExitProcess(3);
    }).detach();

    TLoopbackListener listener(kHost);
    bench::TTempDir dir("sitelark-scan-bench");
    if (!listener.Ok() || !dir.Ok()) {
        std::fprintf(stderr, "no loopback listener or no temporary directory\n");
        return 1;
    }
    const std::string hostValue = std::string(kHost) + ":" + std::to_string(listener.Port());
    if (!bench::WriteTextFile(dir.File("wcx_ftp.ini"),
                              bench::MakeFtpList(entries, [&](int) { return hostValue; }))) {
        std::fprintf(stderr, "cannot write the FTP list\n");
        return 1;
    }
    bench::TFtpListRegistry registry;
    if (!registry.PointAt(dir.Path(), "wcx_ftp.ini")) {
        std::fprintf(stderr, "cannot set the registry\n");
        return 1;
    }

    VnDialogsInit();
    TAppWindow app;
    if (!app.Create(kSitelarkCaption)) return 1;
    auto form = std::make_unique<TFormSitelark>(app);
    if (!form->Create()) return 1;
    form->Show();
    ui::ProcessPendingMessages();
    const std::string count = WindowText(form->Cnt_Panel.Handle());
    if (count != std::to_string(entries) + " Items") {
        std::fprintf(stderr, "the window lists \"%s\" (path %s)\n", count.c_str(),
                     FtpIniPath.c_str());
        return 1;
    }

    int failures = 0;
    ProbeLoop(listener.Port(), entries / 10 + 1, failures);  // warms the lookup
    std::vector<double> scans, probes, ratios;
    for (int r = 0; r < rounds; ++r) {
        double scan, probe;
        if (r % 2 == 0) {
            scan = ScanThroughWindow(*form);
            probe = ProbeLoop(listener.Port(), entries, failures);
        } else {
            probe = ProbeLoop(listener.Port(), entries, failures);
            scan = ScanThroughWindow(*form);
        }
        if (scan < 0) {
            std::fprintf(stderr, "Scan All did not start a scan\n");
            return 1;
        }
        const int connected = ConnectedRows(*form);
        if (connected != entries) {
            std::fprintf(stderr, "scan: %d of %d rows connected\n", connected, entries);
            return 1;
        }
        std::printf("round %d: scan through the window %.1f ms, probe loop %.1f ms\n", r + 1, scan,
                    probe);
        scans.push_back(scan);
        probes.push_back(probe);
        ratios.push_back(scan / probe);
    }
    RecordRowParts(*form, std::min(entries, 200));
    form.reset();
    ui::ProcessPendingMessages();
    if (failures != 0) {
        std::fprintf(stderr, "probe loop: %d failed connects\n", failures);
        return 1;
    }
    bench::TRecord("scan")
        .Int("entries", entries)
        .Int("rounds", rounds)
        .Num("scan_ms", Median(scans))
        .Num("probe_ms", Median(probes))
        .Num("ratio", Median(ratios))
        .Print();
    return 0;
}
