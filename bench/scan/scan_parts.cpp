// Where the time of a scan goes, part by part, without the window: what a thread costs to
// start, what the reverse lookup costs and whether threads doing it at once get through
// more of them, what one probe (TNetBasic) costs with and without the bounded connect wait
// against the bare calls, how many probes a second 1, 2, 4, 8 and 16 threads get through
// together, and how quickly a TProbePool with a given number of threads delivers results in
// order. Every listener binds 127.0.0.1 only.
//
// Usage: scan_parts [probes]   (default 1000)
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
// clang-format on

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BareCheck_win.h"
#include "BenchCommon.h"
#include "scan/ProbePool.h"
#include "support/net/VnNetBasic.h"
#include "support/net/VnProbeOptions.h"
#include "testkit/Loopback.h"

namespace {

const char kHost[] = "127.0.0.1";

// Runs `work(i)` for i in 0..n-1 spread over `threads` threads (each takes the next i);
// returns the milliseconds from the first start to the last end.
double Spread(int threads, int n, const std::function<void(int)>& work) {
    std::atomic<int> next{0};
    const auto t0 = bench::TClock::now();
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (int i = next++; i < n; i = next++) work(i);
        });
    for (auto& t : pool) t.join();
    return bench::MsSince(t0);
}

// The bare platform calls of one check (BareCheck), `n` times over `threads` threads.
double BareSpread(int threads, int n, uint16_t port, std::atomic<int>& failures) {
    return Spread(threads, n, [&](int) {
        std::string ip, name;
        if (!bench::BareCheck(port, TProbeOptions{}.Timeout, ip, name)) ++failures;
    });
}

// Each thread keeps its own TNetBasic, set up as the pool's threads set theirs up.
double ProbeSpread(int threads, int n, uint16_t port, int32_t connectTimeout,
                   std::atomic<int>& failures) {
    std::atomic<int> next{0};
    const auto t0 = bench::TClock::now();
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            TProbeOptions options;
            options.ConnectTimeout = connectTimeout;
            TNetBasic net(options);
            for (int i = next++; i < n; i = next++) {
                if (!net.Connect(kHost, port)) ++failures;
                net.Disconnect();
            }
        });
    for (auto& t : pool) t.join();
    return bench::MsSince(t0);
}

// A pool of `threads` threads probes `n` entries; results are taken in order as the scan
// loop takes them. Returns the milliseconds from the pool's creation to the last result.
double PoolRun(int threads, int n, uint16_t port, std::atomic<int>& failures) {
    const auto t0 = bench::TClock::now();
    TProbeSettings settings;
    settings.Probe.ConnectTimeout = 10000;
    TProbePool pool(threads, settings);
    std::vector<std::shared_ptr<TProbeJob>> jobs;
    for (int i = 0; i < n; ++i) {
        auto job = std::make_shared<TProbeJob>();
        job->Index = i;
        job->Result.Name = "Site " + std::to_string(i + 1);
        job->Host = kHost;
        job->Port = port;
        pool.Submit(job);
        jobs.push_back(std::move(job));
    }
    for (int t = 1; t < threads; ++t) pool.Grow();
    for (auto& job : jobs) {
        while (!pool.WaitDone(*job, std::chrono::milliseconds(20))) {
        }
        if (job->Result.Check != TRowCheck::Ok) ++failures;
    }
    return bench::MsSince(t0);
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (n <= 0) return 2;
    WSADATA wsa;
    if (WSAStartup(0x0202, &wsa) != 0) return 1;
    TLoopbackListener listener(kHost);
    if (!listener.Ok()) return 1;
    const uint16_t port = listener.Port();
    std::atomic<int> failures{0};
    bench::TRecord record("scanparts2");

    // The platform calls of one bounded probe, each timed over n probes.
    {
        double tSock = 0, tOpt = 0, tNb = 0, tConn = 0, tSel = 0, tBlk = 0, tShut = 0, tClose = 0,
               tBlockConn = 0;
        int wouldBlock = 0;
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        sa.sin_addr.s_addr = inet_addr(kHost);
        auto lap = [](bench::TClock::time_point& t) {
            const double ms = bench::MsSince(t);
            t = bench::TClock::now();
            return ms;
        };
        for (int i = 0; i < n; ++i) {
            auto t = bench::TClock::now();
            const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
            tSock += lap(t);
            const DWORD ms = static_cast<DWORD>(TProbeOptions{}.Timeout);
            setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
            setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
            tOpt += lap(t);
            if (i % 2 == 0) {
                u_long one = 1;
                ioctlsocket(s, FIONBIO, &one);
                tNb += lap(t);
                const bool ok = connect(s, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0;
                if (!ok && WSAGetLastError() == WSAEWOULDBLOCK) ++wouldBlock;
                tConn += lap(t);
                if (!ok) {
                    fd_set w;
                    FD_ZERO(&w);
                    FD_SET(s, &w);
                    timeval tv{0, 20000};
                    if (select(0, nullptr, &w, nullptr, &tv) != 1) ++failures;
                }
                tSel += lap(t);
                u_long zero = 0;
                ioctlsocket(s, FIONBIO, &zero);
                tBlk += lap(t);
            } else {
                if (connect(s, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) ++failures;
                tBlockConn += lap(t);
            }
            shutdown(s, SD_BOTH);
            tShut += lap(t);
            closesocket(s);
            tClose += lap(t);
        }
        const double h = n / 2.0;
        std::printf(
            "calls (ms each): socket %.3f, 2 options %.3f, non-blocking on %.3f, connect "
            "%.3f (would block %d of %d), select %.3f, blocking again %.3f; blocking "
            "connect %.3f; shutdown %.3f, close %.3f\n",
            tSock / n, tOpt / n, tNb / h, tConn / h, wouldBlock, n / 2, tSel / h, tBlk / h,
            tBlockConn / h, tShut / n, tClose / n);
    }
    // A thread's start and end.
    {
        const int k = 200;
        const auto t0 = bench::TClock::now();
        for (int i = 0; i < k; ++i) std::thread([] {}).join();
        const double ms = bench::MsSince(t0) / k;
        std::printf("thread start+join: %.3f ms\n", ms);
        record.Num("thread_ms", ms);
    }
    // A wake-up through a condition variable and back (two threads taking turns).
    {
        const int k = 2000;
        std::mutex m;
        std::condition_variable cv;
        int turn = 0;
        const auto t0 = bench::TClock::now();
        std::thread other([&] {
            for (int i = 0; i < k; ++i) {
                std::unique_lock<std::mutex> lock(m);
                cv.wait(lock, [&] { return turn == 1; });
                turn = 0;
                cv.notify_all();
            }
        });
        for (int i = 0; i < k; ++i) {
            std::unique_lock<std::mutex> lock(m);
            turn = 1;
            cv.notify_all();
            cv.wait(lock, [&] { return turn == 0; });
        }
        other.join();
        const double ms = bench::MsSince(t0) / k;
        std::printf("condition variable round trip: %.3f ms\n", ms);
        record.Num("cv_rt_ms", ms);
    }
    // Reverse lookup of the dotted address, by one thread and by several at once.
    const unsigned long addr = inet_addr(kHost);
    auto byAddr = [&](int) {
        hostent* h = gethostbyaddr(reinterpret_cast<const char*>(&addr), 4, AF_INET);
        if (!h) ++failures;
    };
    auto nameInfo = [&](int) {
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = addr;
        char host[NI_MAXHOST];
        if (getnameinfo(reinterpret_cast<const sockaddr*>(&sa), sizeof sa, host, sizeof host,
                        nullptr, 0, NI_NAMEREQD) != 0)
            ++failures;
    };
    auto addrInfo = [&](int) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* res = nullptr;
        if (getaddrinfo("localhost", nullptr, &hints, &res) != 0)
            ++failures;
        else
            freeaddrinfo(res);
    };
    for (int t : {1, 2, 4}) {
        const double a = Spread(t, n, byAddr) / n;
        const double b = Spread(t, n, nameInfo) / n;
        const double c = Spread(t, n, addrInfo) / n;
        std::printf(
            "%d thread(s): gethostbyaddr %.3f ms, getnameinfo %.3f ms, getaddrinfo %.3f ms "
            "(wall per call)\n",
            t, a, b, c);
        const std::string s = std::to_string(t);
        record.Num("byaddr" + s, a).Num("nameinfo" + s, b).Num("addrinfo" + s, c);
    }
    // One probe, alone: bare calls, TNetBasic unbounded, TNetBasic with the bounded wait.
    {
        const double bare = BareSpread(1, n, port, failures) / n;
        const double plain = ProbeSpread(1, n, port, 0, failures) / n;
        const double bounded = ProbeSpread(1, n, port, 10000, failures) / n;
        std::printf("per probe, one thread: bare %.3f ms, TNetBasic %.3f ms, bounded %.3f ms\n",
                    bare, plain, bounded);
        record.Num("bare", bare).Num("plain", plain).Num("bounded", bounded);
    }
    for (int t : {1, 2, 4, 8, 16}) {
        const double bare = BareSpread(t, n, port, failures) / n;
        const double bounded = ProbeSpread(t, n, port, 10000, failures) / n;
        const double pool = PoolRun(t, n, port, failures) / n;
        std::printf(
            "%2d thread(s): bare %.3f ms, bounded probe %.3f ms, pool in order %.3f ms "
            "(wall per probe)\n",
            t, bare, bounded, pool);
        const std::string s = std::to_string(t);
        record.Num("bare" + s, bare).Num("probe" + s, bounded).Num("pool" + s, pool);
    }
    record.Int("failures", failures.load());
    record.Print();
    WSACleanup();
    return failures == 0 ? 0 : 1;
}
