// A scan through the real main window against the bare loop of the same platform calls.
//
// Starts a loopback listener (127.0.0.1 only), writes an FTP list whose entries all name
// that listener, points the current user's Total Commander registry entry (of the
// benchmark's own Wine prefix) at it, and creates the application window and TFormSitelark
// in this process as the program does. Each round presses Scan All and pumps messages
// until the status label reads "Finished", once with the default number of probes at once
// and once with Parallel 1; the bare loop makes the platform calls of one check (reverse
// lookup, socket, options, connect, close) as many times, one after another. Rounds
// alternate the order; the medians and the median of the rounds' ratios are printed as a
// record, with the largest working set seen during the scans against the one before them.
// Then the window work of one row (status, select, text, colour, progress) is timed part
// by part, and what a select that scrolls costs beyond the rows: the list's frame with its
// scroll bar drawn again, and every row shown painted again.
//
// `scan_bench held [entries] [held]` (default 60 10) instead scans, with the default
// settings, a list in which `held` entries spread over the list name a listener whose
// accept queue is full (their connects never answer), and prints the time to "Finished".
// `scan_bench silent [entries] [parallel] [timeout]` (default 200 16 500) scans a list in
// which no entry answers with those settings, and prints the time to "Finished" against
// the limit entries x timeout / parallel.
// `scan_bench latency [entries] [parallel] [delay]` (default 300 16 30) scans a list in
// which every entry has a name of its own (site1.test, ...), all answered by a name server
// after `delay` ms (scripts/bench runs it in a namespace of its own with slow-dns.py), and
// prints the time to "Finished" against whole waves: ceil(entries / parallel) x delay.
//
// Usage: scan_bench [entries] [rounds] [parallel] [with-parallel-1]   (default 1000 3 - 1)
// clang-format off
#include <winsock2.h>
#include <windows.h>
// clang-format on

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BareCheck_win.h"
#include "BenchCommon.h"
#include "FtpList.h"
#include "TempDir.h"
#include "WinBench_win.h"
#include "app/FormSitelark.h"
#include "app/Settings.h"
#include "support/dialogs/VnDialogs.h"
#include "support/net/VnNetBasic.h"
#include "support/net/VnProbeOptions.h"
#include "testkit/HeldListener.h"
#include "testkit/Loopback.h"
#include "ui/MessageLoop.h"
#include "window/FormAccess.h"

namespace {

const char kHost[] = "127.0.0.1";

std::string WindowText(HWND hwnd) {
    char buf[256] = "";
    GetWindowTextA(hwnd, buf, sizeof buf);
    return buf;
}

size_t WorkingSet() {
    PROCESS_MEMORY_COUNTERS c{};
    c.cb = sizeof c;
    return GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c) ? c.WorkingSetSize : 0;
}

// Largest working set seen while scanning, in bytes.
size_t g_scanPeak = 0;

// Presses Scan All and serves the window until the status reads "Finished"; returns the
// milliseconds from the press, or -1 when the scan did not start.
double ScanThroughWindow(TFormSitelark& window) {
    TFormAccess form(window);
    form.Info_Label.SetCaption("");
    const auto t0 = bench::TClock::now();
    SendMessageA(form.ScanAll_Btn.Handle(), BM_CLICK, 0, 0);
    if (form.ScanAll_Btn.Enabled()) return -1;
    while (WindowText(form.Info_Label.Handle()) != "Finished") {
        MsgWaitForMultipleObjectsEx(0, nullptr, 50, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        ui::ProcessPendingMessages();
        g_scanPeak = std::max(g_scanPeak, WorkingSet());
    }
    return bench::MsSince(t0);
}

// The bare platform calls of `n` checks, one after another.
double BareLoop(uint16_t port, int n, int& failures) {
    std::string ip, name;
    const auto t0 = bench::TClock::now();
    for (int i = 0; i < n; ++i)
        if (!bench::BareCheck(port, TProbeOptions{}.Timeout, ip, name)) ++failures;
    return bench::MsSince(t0);
}

// The same `n` checks spread over `threads` threads; the milliseconds until all are done.
double BareParallel(uint16_t port, int n, int threads, std::atomic<int>& failures) {
    std::atomic<int> next{0};
    const auto t0 = bench::TClock::now();
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            std::string ip, name;
            while (next.fetch_add(1) < n)
                if (!bench::BareCheck(port, TProbeOptions{}.Timeout, ip, name)) ++failures;
        });
    }
    for (auto& t : pool) t.join();
    return bench::MsSince(t0);
}

int ConnectedRows(TFormSitelark& window) {
    TFormAccess form(window);
    int ok = 0;
    for (int i = 0; i < form.Res_ListBox.Count(); ++i)
        if (form.Res_ListBox.Text(i).find(" mSec") != std::string::npos) ++ok;
    return ok;
}

// Milliseconds per call of the window work one scanned row asks of the UI thread, each
// part alone over `n` rows, with the messages it causes served after each call.
void RecordRowParts(TFormSitelark& window, int n) {
    TFormAccess form(window);
    const TResultRow checked{"Site 1", "127.0.0.1:21 / 127.0.0.1 / localhost / 0 mSec",
                             TRowCheck::Ok, ""};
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
    time("setrow", [&](int i) { form.Res_ListBox.SetRow(i, checked); });
    time("progress", [&](int i) { form.ProgressBar1.SetPosition(i); });
    // What a select that scrolls costs beyond the rows: the list's frame and scroll bar
    // drawn again, and every row shown painted again.
    HWND list = form.Res_ListBox.Handle();
    time("frame", [&](int) { SendMessageA(list, WM_NCPAINT, 1, 0); });
    time("repaint", [&](int) {
        InvalidateRect(list, nullptr, FALSE);
        UpdateWindow(list);
    });
    record.Print();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Opens the window on an FTP list of `entries` entries whose host values `hostOf` gives.
std::unique_ptr<TFormSitelark> OpenWindow(TAppWindow& app, bench::TTempDir& dir,
                                          bench::TFtpListRegistry& registry, int entries,
                                          const std::function<std::string(int)>& hostOf) {
    if (!bench::WriteTextFile(dir.File("wcx_ftp.ini"), bench::MakeFtpList(entries, hostOf)) ||
        !registry.PointAt(dir.Path(), "wcx_ftp.ini")) {
        std::fprintf(stderr, "cannot write the FTP list or set the registry\n");
        return nullptr;
    }
    auto form = std::make_unique<TFormSitelark>(app);
    if (!form->Create()) return nullptr;
    form->Show();
    ui::ProcessPendingMessages();
    const std::string count = WindowText(TFormAccess(*form).Cnt_Panel.Handle());
    if (count != std::to_string(entries) + " Items") {
        std::fprintf(stderr, "the window lists \"%s\" (path %s)\n", count.c_str(),
                     FtpIniPath.c_str());
        return nullptr;
    }
    return form;
}

// Entries whose connects never answer among quick ones, default settings unless
// `parallel` and `timeoutMs` (when not negative) replace them.
int HeldRun(int entries, int held, int parallel = -1, int timeoutMs = -1) {
    TLoopbackListener listener(kHost);
    THeldListener holder(kHost);
    bench::TTempDir dir("sitelark-scan-bench");
    if (!listener.Ok() || !holder.Ok() || !dir.Ok() || held <= 0 || held > entries) return 1;
    const int every = entries / held;
    bench::TFtpListRegistry registry;
    TAppWindow app;
    if (!app.Create(kSitelarkCaption)) return 1;
    auto form = OpenWindow(app, dir, registry, entries, [&](int i) {
        const bool isHeld = (i + 1) % every == 0 && (i + 1) / every <= held;
        return std::string(kHost) + ":" + std::to_string(isHeld ? holder.Port() : listener.Port());
    });
    if (!form) return 1;
    if (parallel > 0) AppSettings.Parallel = parallel;
    if (timeoutMs >= 0) AppSettings.ConnectTimeout = timeoutMs;
    std::printf("settings: Parallel %d, ConnectTimeout %d ms\n", AppSettings.Parallel,
                AppSettings.ConnectTimeout);
    const double ms = ScanThroughWindow(*form);
    const int connected = ConnectedRows(*form);
    std::printf("%d entries, %d never answering: \"Finished\" after %.2f s, %d rows connected\n",
                entries, held, ms / 1000, connected);
    form.reset();
    ui::ProcessPendingMessages();
    if (held == entries) {
        // Every connect waits its whole time-out; the pool at its widest can do no better,
        // and as connects come whole, no better than whole waves of Parallel connects.
        const double limit =
            static_cast<double>(entries) * AppSettings.ConnectTimeout / AppSettings.Parallel;
        const double waves =
            static_cast<double>((entries + AppSettings.Parallel - 1) / AppSettings.Parallel) *
            AppSettings.ConnectTimeout;
        bench::TRecord("scansilent")
            .Int("entries", entries)
            .Int("parallel", AppSettings.Parallel)
            .Int("timeout_ms", AppSettings.ConnectTimeout)
            .Num("finished_s", ms / 1000)
            .Num("limit_s", limit / 1000)
            .Num("ratio", limit > 0 ? ms / limit : 0)
            .Num("waves_s", waves / 1000)
            .Num("waves_ratio", waves > 0 ? ms / waves : 0)
            .Int("connected", connected)
            .Print();
        // A connect the listener's queue let through (seen now and then) only shortens it.
        return 0;
    }
    bench::TRecord("scanheld")
        .Int("entries", entries)
        .Int("held", held)
        .Int("parallel", AppSettings.Parallel)
        .Int("timeout_ms", AppSettings.ConnectTimeout)
        .Num("finished_s", ms / 1000)
        .Int("connected", connected)
        .Print();
    return connected == entries - held ? 0 : 1;
}

// Entries with names of their own behind a name server that answers after `delayMs`.
int LatencyRun(int entries, int parallel, int delayMs) {
    TLoopbackListener listener(kHost);
    bench::TTempDir dir("sitelark-scan-bench");
    if (!listener.Ok() || !dir.Ok() || entries <= 0 || parallel <= 0 || delayMs < 0) return 1;
    bench::TFtpListRegistry registry;
    TAppWindow app;
    if (!app.Create(kSitelarkCaption)) return 1;
    // A name of its own per run too: no cache on the way holds an earlier run's answer.
    const std::string tag = std::to_string(GetTickCount());
    auto form = OpenWindow(app, dir, registry, entries, [&](int k) {
        return "site" + std::to_string(k) + "-" + tag + ".test:" + std::to_string(listener.Port());
    });
    if (!form) return 1;
    AppSettings.Parallel = parallel;
    const double ms = ScanThroughWindow(*form);
    const int connected = ConnectedRows(*form);
    form.reset();
    ui::ProcessPendingMessages();
    const double waves = static_cast<double>((entries + parallel - 1) / parallel) * delayMs;
    bench::TRecord("scanlatency")
        .Int("entries", entries)
        .Int("parallel", parallel)
        .Int("delay_ms", delayMs)
        .Num("finished_s", ms / 1000)
        .Num("waves_s", waves / 1000)
        .Num("ratio", waves > 0 ? ms / waves : 0)
        .Int("connected", connected)
        .Print();
    if (connected != entries) {
        std::fprintf(stderr, "latency %d ms: only %d of %d rows connected\n", delayMs, connected,
                     entries);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A bound against hanging (a box that nobody answers, a scan that never ends).
    std::thread([] {
        Sleep(10 * 60 * 1000);
        std::fprintf(stderr, "scan_bench: no result after 10 minutes\n");
        ExitProcess(3);
    }).detach();
    VnDialogsInit();
    if (argc > 1 && std::string(argv[1]) == "held") {
        return HeldRun(argc > 2 ? std::atoi(argv[2]) : 60, argc > 3 ? std::atoi(argv[3]) : 10);
    }
    if (argc > 1 && std::string(argv[1]) == "silent") {
        const int entries = argc > 2 ? std::atoi(argv[2]) : 200;
        return HeldRun(entries, entries, argc > 3 ? std::atoi(argv[3]) : 16,
                       argc > 4 ? std::atoi(argv[4]) : 500);
    }
    if (argc > 1 && std::string(argv[1]) == "latency") {
        return LatencyRun(argc > 2 ? std::atoi(argv[2]) : 300, argc > 3 ? std::atoi(argv[3]) : 16,
                          argc > 4 ? std::atoi(argv[4]) : 30);
    }
    const int entries = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (entries <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: scan_bench [entries] [rounds] | held [entries] [held]\n");
        return 2;
    }

    TLoopbackListener listener(kHost);
    bench::TTempDir dir("sitelark-scan-bench");
    if (!listener.Ok() || !dir.Ok()) {
        std::fprintf(stderr, "no loopback listener or no temporary directory\n");
        return 1;
    }
    const std::string hostValue = std::string(kHost) + ":" + std::to_string(listener.Port());
    bench::TFtpListRegistry registry;
    TAppWindow app;
    if (!app.Create(kSitelarkCaption)) return 1;
    auto form = OpenWindow(app, dir, registry, entries, [&](int) { return hostValue; });
    if (!form) return 1;
    // A third argument replaces the settings' Parallel; a fourth of 0 leaves out the scans
    // with Parallel 1.
    const int32_t parallel = argc > 3 ? std::atoi(argv[3]) : AppSettings.Parallel;
    const bool withSingle = argc > 4 ? std::atoi(argv[4]) != 0 : true;

    WSADATA wsa;
    if (WSAStartup(0x0202, &wsa) != 0) return 1;
    int failures = 0;
    BareLoop(listener.Port(), entries / 10 + 1, failures);  // warms the lookup
    const size_t before = WorkingSet();
    size_t peakParallel = 0;  // largest working set seen during the scans with probes ahead
    std::vector<double> scans, singles, bares, ratios, singleRatios, spreads, spreadRatios;
    std::atomic<int> spreadFailures{0};
    for (int r = 0; r < rounds; ++r) {
        double scan = 0, single = 0, bare = 0;
        auto scanBoth = [&] {
            AppSettings.Parallel = parallel;
            scan = ScanThroughWindow(*form);
            if (ConnectedRows(*form) != entries) scan = -1;
            if (r == 0) peakParallel = g_scanPeak;
            if (!withSingle) return;
            AppSettings.Parallel = 1;
            single = ScanThroughWindow(*form);
            if (ConnectedRows(*form) != entries) single = -1;
            AppSettings.Parallel = parallel;
        };
        if (r % 2 == 0) {
            scanBoth();
            bare = BareLoop(listener.Port(), entries, failures);
        } else {
            bare = BareLoop(listener.Port(), entries, failures);
            scanBoth();
        }
        // The platform's own limit with probes at once: the best of 4, 8 and 16 threads.
        double spread = 0;
        for (int threads : {4, 8, 16}) {
            const double t = BareParallel(listener.Port(), entries, threads, spreadFailures);
            spread = spread == 0 ? t : std::min(spread, t);
        }
        if (scan < 0 || single < 0) {
            std::fprintf(stderr, "a scan did not start or not every row connected\n");
            return 1;
        }
        std::printf(
            "round %d: scan through the window %.1f ms (Parallel %d), %.1f ms (Parallel 1), "
            "bare loop %.1f ms, spread over threads %.1f ms\n",
            r + 1, scan, parallel, single, bare, spread);
        spreads.push_back(spread);
        spreadRatios.push_back(scan / spread);
        scans.push_back(scan);
        singles.push_back(single);
        bares.push_back(bare);
        ratios.push_back(scan / bare);
        singleRatios.push_back(single / bare);
    }
    WSACleanup();
    RecordRowParts(*form, std::min(entries, 200));
    form.reset();
    ui::ProcessPendingMessages();
    failures += spreadFailures.load();
    if (failures != 0) {
        std::fprintf(stderr, "bare loop: %d failed connects\n", failures);
        return 1;
    }
    std::printf(
        "working set before the scans %.1f MiB, largest during them %.1f MiB (%.3fx), "
        "during the first round's scan with probes ahead %.1f MiB\n",
        before / 1048576.0, g_scanPeak / 1048576.0,
        before ? static_cast<double>(g_scanPeak) / before : 0.0, peakParallel / 1048576.0);
    bench::TRecord("scan")
        .Int("entries", entries)
        .Int("rounds", rounds)
        .Int("parallel", parallel)
        .Num("scan_ms", Median(scans))
        .Num("single_ms", Median(singles))
        .Num("probe_ms", Median(bares))
        .Num("ratio", Median(ratios))
        .Num("single_ratio", Median(singleRatios))
        .Num("spread_ms", Median(spreads))
        .Num("spread_ratio", Median(spreadRatios))
        .Num("ws_ratio", before ? static_cast<double>(g_scanPeak) / before : 0.0)
        .Num("ws_before_mib", before / 1048576.0)
        .Num("ws_peak_mib", g_scanPeak / 1048576.0)
        .Num("ws_scan_mib", peakParallel / 1048576.0)
        .Print();
    return 0;
}
