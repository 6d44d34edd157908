// A scan of loopback entries whose listener greets as an FTP server does ("220 Ready"),
// with the greeting check on against off, in the same run.
//
// Writes an FTP list whose entries name 8 listeners on 127.0.0.1 in turn, and runs the scan
// worker (TScanTrd with its probe pool, at the default Parallel 16 and connect wait) over
// it with a view that only counts the rows. Rounds alternate which setting goes first;
// the medians and the median of the rounds' ratios (on/off) are printed as a record. Each
// scan must show every row as connected, else the figures mean nothing and it stops.
//
// Usage: greeting_bench [entries] [rounds]   (default 1000 3)
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BenchCommon.h"
#include "FtpList.h"
#include "TempDir.h"
#include "app/Settings.h"
#include "scan/ScanTrd.h"
#include "scan/ScanView.h"
#include "testkit/Loopback.h"

namespace {

constexpr int kListeners = 8;

// Counts the rows shown and the good ones; signals the end of the scan.
class TCountingView : public IScanView {
public:
    void BeginScan() override {}
    void ResetProgress(int) override {}
    void SetStatus(const std::string&) override {}
    void ShowResults(const std::vector<TScanRow>& rows, const std::string&) override {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const TScanRow& r : rows) good_ += r.Connected ? 1 : 0;
        shown_ += static_cast<int>(rows.size());
    }
    void EndScan() override {
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }
    // Waits for the end; the rows shown and the good ones.
    void WaitEnd(int& shown, int& good) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return ended_; });
        shown = shown_;
        good = good_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ended_ = false;
    int shown_ = 0;
    int good_ = 0;
};

// One scan of the list; its milliseconds. Stops the program when a row is missing or failed.
double Scan(const std::string& path, int entries, bool greeting) {
    auto view = std::make_shared<TCountingView>();
    const TSettings defaults;
    TScanTrd worker(path, view);
    worker.Parallel = defaults.Parallel;
    worker.Probe.ConnectTimeout = defaults.ConnectTimeout;
    worker.Probe.Greeting = greeting;
    KeepScanning = true;
    const auto t0 = bench::TClock::now();
    worker.Execute();
    int shown = 0, good = 0;
    view->WaitEnd(shown, good);
    const double ms = bench::MsSince(t0);
    if (shown != entries || good != entries) {
        std::fprintf(stderr, "scan with greeting %s: %d rows shown, %d good of %d\n",
                     greeting ? "on" : "off", shown, good, entries);
        std::exit(1);
    }
    return ms;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int entries = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // Several listeners, the entries spread over them in turn: a real server answers many
    // clients at once, while one listener's thread accepts and greets one after another.
    std::vector<std::unique_ptr<TLoopbackListener>> listeners;
    for (int i = 0; i < kListeners; ++i)
        listeners.push_back(
            std::make_unique<TLoopbackListener>("127.0.0.1", false, "220 Ready\r\n"));
    bench::TTempDir dir("sitelark-greeting-bench");
    bool ok = dir.Ok();
    for (const auto& l : listeners) ok = ok && l->Ok();
    if (!ok) {
        std::fprintf(stderr, "no loopback listener or temporary folder\n");
        return 1;
    }
    const std::string path = dir.File("wcx_ftp.ini");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr) return 1;
        const std::string text = bench::MakeFtpList(entries, [&](int k) {
            return "127.0.0.1:" +
                   std::to_string(listeners[static_cast<size_t>(k % kListeners)]->Port());
        });
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    Scan(path, entries, false);  // warms the lookup and the listener
    std::vector<double> on, off, ratios;
    for (int r = 0; r < rounds; ++r) {
        double a, b;
        if (r % 2 == 0) {
            b = Scan(path, entries, false);
            a = Scan(path, entries, true);
        } else {
            a = Scan(path, entries, true);
            b = Scan(path, entries, false);
        }
        on.push_back(a);
        off.push_back(b);
        ratios.push_back(a / b);
    }
    std::printf("%d entries, %d rounds: greeting off %.1f ms, on %.1f ms (medians); on/off %.3f\n",
                entries, rounds, Median(off), Median(on), Median(ratios));
#ifdef _WIN32
    const char* platform = "wine";
#else
    const char* platform = "native";
#endif
    bench::TRecord("greeting")
        .Text("plat", platform)
        .Int("entries", entries)
        .Num("off_ms", Median(off))
        .Num("on_ms", Median(on))
        .Num("median", Median(ratios))
        .Print();
    return 0;
}
