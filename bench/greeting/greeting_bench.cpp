// A scan of loopback entries whose listener greets as an FTP server does ("220 Ready"),
// with the greeting check on against off, in the same run.
//
// Writes an FTP list whose entries name 8 listeners on 127.0.0.1 in turn, and runs the scan
// worker (TScanTrd with its probe pool, made by the program's launcher, at the default
// Parallel 16 and connect wait) over it with a view that only counts the rows. Rounds
// alternate which setting goes first; the medians and the median of the rounds' ratios
// (on/off) are printed as a record. Each scan must show every row as connected, else the
// figures mean nothing and it stops.
//
// `greeting_bench slow [entries] [delay]` (default 200 200) instead scans, with the check on
// and the default settings, a list whose one listener greets each connection only `delay`
// ms after it accepted it (slow greeters: the pool must grow as for slow connects), and
// prints the time to the end against the whole waves of `delay`: entries / Parallel,
// rounded up, times `delay`.
//
// Usage: greeting_bench [entries] [rounds]   (default 1000 3)
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BenchCommon.h"
#include "FtpList.h"
#include "TempDir.h"
#include "app/Settings.h"
#include "scan/ScanLaunch.h"
#include "scan/ScanView.h"
#include "testkit/Loopback.h"
#include "testkit/LoopbackOs.h"

namespace {

constexpr int kListeners = 8;

// Counts the rows shown and the good ones; signals the end of the scan.
class TCountingView : public IScanView {
public:
    void BeginScan() override {}
    void ResetProgress(int) override {}
    void SetStatus(const std::string&) override {}
    bool ShowResults(const std::vector<TScanRow>& rows, const std::string&) override {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const TScanRow& r : rows) good_ += r.Result.Check == TRowCheck::Ok ? 1 : 0;
        shown_ += static_cast<int>(rows.size());
        return true;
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
    TScanRequest request;
    request.Parallel = defaults.Parallel;
    request.Probe.ConnectTimeout = defaults.ConnectTimeout;
    request.Probe.Greeting = greeting;
    const auto worker = NewScan(path, request, view);
    const auto t0 = bench::TClock::now();
    worker->Execute();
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

// A listener on 127.0.0.1 that greets each connection `delayMs` after accepting it, then
// closes it; many connections wait at once.
class TSlowGreeter {
public:
    explicit TSlowGreeter(int delayMs) : delayMs_(delayMs) {
        ok_ = loopback_os::NetInit();
        if (ok_) listen_ = loopback_os::Listen("127.0.0.1", port_, 1024);
        ok_ = ok_ && listen_ != loopback_os::kNoSocket;
        if (ok_) thread_ = std::thread(&TSlowGreeter::Run, this);
    }
    ~TSlowGreeter() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listen_ != loopback_os::kNoSocket) loopback_os::Close(listen_);
        loopback_os::NetCleanup();
    }
    bool Ok() const { return ok_; }
    uint16_t Port() const { return port_; }

private:
    struct TWaiting {
        intptr_t conn;
        bench::TClock::time_point due;
    };
    void Run() {
        std::vector<TWaiting> waiting;
        std::vector<bool> ready;
        while (!stop_) {
            if (loopback_os::WaitReadable({listen_}, 2, ready) && ready[0]) {
                const intptr_t c = loopback_os::Accept(listen_);
                if (c != loopback_os::kNoSocket)
                    waiting.push_back(
                        {c, bench::TClock::now() + std::chrono::milliseconds(delayMs_)});
            }
            const auto now = bench::TClock::now();
            for (size_t i = waiting.size(); i-- > 0;) {
                if (waiting[i].due > now) continue;
                loopback_os::Send(waiting[i].conn, "220 Ready\r\n");
                loopback_os::Close(waiting[i].conn);
                waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        for (const TWaiting& w : waiting) loopback_os::Close(w.conn);
    }

    int delayMs_;
    bool ok_ = false;
    uint16_t port_ = 0;
    intptr_t listen_ = loopback_os::kNoSocket;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

bool WriteList(const std::string& path, int entries, const std::function<uint16_t(int)>& port) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const std::string text =
        bench::MakeFtpList(entries, [&](int k) { return "127.0.0.1:" + std::to_string(port(k)); });
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

const char* Platform() {
#ifdef _WIN32
    return "wine";
#else
    return "native";
#endif
}

int SlowGreeters(int entries, int delayMs) {
    TSlowGreeter greeter(delayMs);
    bench::TTempDir dir("sitelark-greeting-bench");
    const std::string path = dir.File("wcx_ftp.ini");
    if (!greeter.Ok() || !dir.Ok() ||
        !WriteList(path, entries, [&](int) { return greeter.Port(); })) {
        std::fprintf(stderr, "no loopback listener or temporary folder\n");
        return 1;
    }
    const TSettings defaults;
    const double ms = Scan(path, entries, true);
    const int waves = (entries + defaults.Parallel - 1) / defaults.Parallel;
    const double limit = static_cast<double>(waves) * delayMs;
    std::printf("%d slow greeters (%d ms): %.1f ms, whole waves %.0f ms, ratio %.3f\n", entries,
                delayMs, ms, limit, ms / limit);
    bench::TRecord("greetingslow")
        .Text("plat", Platform())
        .Int("entries", entries)
        .Int("delay_ms", delayMs)
        .Num("ms", ms)
        .Num("limit_ms", limit)
        .Num("ratio", ms / limit)
        .Print();
    return 0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "slow") {
        return SlowGreeters(argc > 2 ? std::max(1, std::atoi(argv[2])) : 200,
                            argc > 3 ? std::max(1, std::atoi(argv[3])) : 200);
    }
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
    if (!WriteList(path, entries,
                   [&](int k) { return listeners[static_cast<size_t>(k % kListeners)]->Port(); })) {
        return 1;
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
    bench::TRecord("greeting")
        .Text("plat", Platform())
        .Int("entries", entries)
        .Num("off_ms", Median(off))
        .Num("on_ms", Median(on))
        .Num("median", Median(ratios))
        .Print();
    return 0;
}
