// Peak working set of the real program with a long FTP list loaded, against the same with
// an empty list.
//
// Copies the given Sitelark.exe into a temporary directory (its Sitelark.ini then lands
// there), writes an FTP list of N entries and one with none, and for each: points the
// current user's Total Commander registry entry (of the benchmark's own Wine prefix) at
// the list, starts the program, waits until its count panel reads "N Items", reads the
// process's peak working set and closes the main window with WM_CLOSE. Rounds alternate
// the two lists; the medians are printed as a record.
//
// Usage: mem_bench SITELARK_EXE [entries] [rounds]   (default 10000 3)
#include <windows.h>
// windows.h first: psapi.h needs its types.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchCommon.h"
#include "FtpList.h"
#include "TempDir.h"
#include "WinBench_win.h"
#include "app/FormSitelark.h"
#include "testkit/MainWindowOfProcess_win.h"

namespace {

BOOL CALLBACK FindCountPanel(HWND hwnd, LPARAM param) {
    if (GetDlgCtrlID(hwnd) == TFormSitelark::idCntPanel) {
        *reinterpret_cast<HWND*>(param) = hwnd;
        return FALSE;
    }
    return TRUE;
}

std::string TextOf(HWND hwnd) {
    char buf[128] = "";
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf),
                             SMTO_ABORTIFHUNG, 2000, &got))
        return "";
    return buf;
}

// Starts the program, waits for "`entries` Items", returns its peak working set in bytes
// (0 on failure) and closes it.
SIZE_T PeakWithList(const std::string& exe, const std::string& dir, int entries) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string cmd = "\"" + exe + "\"";
    if (!CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(),
                        &si, &pi)) {
        std::fprintf(stderr, "cannot start %s (%lu)\n", exe.c_str(), GetLastError());
        return 0;
    }
    bench::THandle process(pi.hProcess);
    bench::THandle thread(pi.hThread);
    const std::string want = std::to_string(entries) + " Items";
    HWND main = nullptr;
    HWND panel = nullptr;
    std::string seen;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 60000 &&
           WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT) {
        if (!main) main = MainWindowOfProcess(pi.dwProcessId);
        if (main && !panel)
            EnumChildWindows(main, FindCountPanel, reinterpret_cast<LPARAM>(&panel));
        if (panel && (seen = TextOf(panel)) == want) break;
        Sleep(20);
    }
    SIZE_T peak = 0;
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    if (seen == want && GetProcessMemoryInfo(process.Get(), &pmc, sizeof pmc))
        peak = pmc.PeakWorkingSetSize;
    else
        std::fprintf(stderr, "no \"%s\" (last seen \"%s\")\n", want.c_str(), seen.c_str());
    if (main) PostMessageA(main, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.Get(), 20000) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "the program did not close; ended it\n");
        TerminateProcess(process.Get(), 1);
        WaitForSingleObject(process.Get(), 5000);
    }
    return peak;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mem_bench SITELARK_EXE [entries] [rounds]\n");
        return 2;
    }
    const int entries = argc > 2 ? std::atoi(argv[2]) : 10000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    bench::TTempDir dir("sitelark-mem-bench");
    const std::string exe = dir.File("Sitelark.exe");
    if (!dir.Ok() || !CopyFileA(argv[1], exe.c_str(), FALSE)) {
        std::fprintf(stderr, "cannot copy %s into a temporary directory\n", argv[1]);
        return 1;
    }
    const std::string full = bench::MakeFtpList(
        entries, [](int k) { return "ftp" + std::to_string(k) + ".example.test:21"; });
    if (!bench::WriteTextFile(dir.File("list_full.ini"), full) ||
        !bench::WriteTextFile(dir.File("list_empty.ini"), "[CONNECTIONS]\r\n")) {
        std::fprintf(stderr, "cannot write the FTP lists\n");
        return 1;
    }
    bench::TFtpListRegistry registry;
    std::vector<double> fullPeaks, emptyPeaks;
    for (int r = 0; r < rounds; ++r) {
        for (int pass = 0; pass < 2; ++pass) {
            const bool withFull = (pass == 0) == (r % 2 == 0);
            if (!registry.PointAt(dir.Path(), withFull ? "list_full.ini" : "list_empty.ini")) {
                std::fprintf(stderr, "cannot set the registry\n");
                return 1;
            }
            const SIZE_T peak = PeakWithList(exe, dir.Path(), withFull ? entries : 0);
            if (peak == 0) return 1;
            (withFull ? fullPeaks : emptyPeaks).push_back(static_cast<double>(peak));
        }
    }
    std::printf("peak working set: %.0f bytes with %d entries, %.0f bytes with none\n",
                Median(fullPeaks), entries, Median(emptyPeaks));
    bench::TRecord("mem")
        .Int("entries", entries)
        .Num("peak", Median(fullPeaks))
        .Num("empty_peak", Median(emptyPeaks))
        .Int("file_bytes", static_cast<long long>(full.size()))
        .Print();
    return 0;
}
