// Cost per check of TNetBasic (Connect + Disconnect to a loopback listener) against a bare
// loop that makes the same platform calls: reverse lookup of the dotted address, address
// text, socket, the two options, tick readings, connect, shutdown, close.
// Usage: probe_bench [checks-per-batch] [rounds]. Batches of both kinds are interleaved so
// that drifts of the machine fall on both alike; the ratio probe/bare is printed.
#include "BenchCommon.h"
#ifdef _WIN32
#include "BareCheck_win.h"
#endif
#include "support/net/VnNetBasic.h"
#include "support/net/VnProbeOptions.h"
#include "testkit/Loopback.h"

#ifdef _WIN32
// winsock2.h must come before windows.h.
// clang-format off
#include <winsock2.h>
#include <windows.h>
// clang-format on
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kHost = "127.0.0.1";

#ifdef _WIN32
using bench::BareCheck;

// The bare loop's own start-up of the socket library.
struct TLibrary {
    TLibrary() {
        WSADATA d;
        ok = WSAStartup(0x0202, &d) == 0;
    }
    ~TLibrary() {
        if (ok) WSACleanup();
    }
    bool ok;
};
#else
uint32_t Tick() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                 static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

bool BareCheck(uint16_t port, int32_t timeoutMs, std::string& ip, std::string& name) {
    const in_addr_t addr = inet_addr(kHost);
    hostent entry{};
    hostent* h = nullptr;
    char buf[2048];
    int herr = 0;
    uint32_t first = addr;
    if (gethostbyaddr_r(&addr, 4, AF_INET, &entry, buf, sizeof buf, &h, &herr) == 0 && h &&
        h->h_addr_list && h->h_addr_list[0]) {
        std::memcpy(&first, h->h_addr_list[0], 4);
        name = h->h_name;
    } else {
        name = kHost;
    }
    char text[INET_ADDRSTRLEN];
    in_addr a{};
    a.s_addr = first;
    ip = inet_ntop(AF_INET, &a, text, sizeof text);
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (s < 0) return false;
    linger off{0, timeoutMs & 0xFFFF};
    setsockopt(s, SOL_SOCKET, SO_LINGER, &off, sizeof off);
    timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = first;
    const uint32_t start = Tick();
    const bool ok = connect(s, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0;
    volatile uint32_t took = Tick() - start;
    (void)took;
    shutdown(s, SHUT_RDWR);
    close(s);
    return ok;
}

struct TLibrary {
    bool ok = true;
};
#endif

using Clock = std::chrono::steady_clock;

double ProbeBatch(TNetBasic& net, uint16_t port, int n, int& failures) {
    const auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) {
        if (!net.Connect(kHost, port)) ++failures;
        net.Disconnect();
    }
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

double BareBatch(uint16_t port, int n, int& failures) {
    std::string ip, name;
    const auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) {
        if (!BareCheck(port, TProbeOptions{}.Timeout, ip, name)) ++failures;
    }
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int perBatch = argc > 1 ? std::atoi(argv[1]) : 20;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 100;
    if (perBatch <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: probe_bench [checks-per-batch] [rounds]\n");
        return 2;
    }
    TLibrary library;
    TLoopbackListener listener;
    if (!library.ok || !listener.Ok()) {
        std::fprintf(stderr, "no socket library or no loopback listener\n");
        return 1;
    }
    // Set up as a scan sets up its probes.
    TNetBasic net{TProbeOptions{}};
    int failures = 0;
    // One unmeasured batch of each warms the lookup and the listener.
    ProbeBatch(net, listener.Port(), perBatch / 5 + 1, failures);
    BareBatch(listener.Port(), perBatch / 5 + 1, failures);
    double probe = 0, bare = 0;
    std::vector<double> roundRatios;
    for (int r = 0; r < rounds; ++r) {
        // Alternate which kind goes first in a round.
        double p, b;
        if (r % 2 == 0) {
            p = ProbeBatch(net, listener.Port(), perBatch, failures);
            b = BareBatch(listener.Port(), perBatch, failures);
        } else {
            b = BareBatch(listener.Port(), perBatch, failures);
            p = ProbeBatch(net, listener.Port(), perBatch, failures);
        }
        probe += p;
        bare += b;
        roundRatios.push_back(p / b);
    }
    // The median of the rounds' ratios shrugs off rounds disturbed by other load.
    std::sort(roundRatios.begin(), roundRatios.end());
    const double median = roundRatios[roundRatios.size() / 2];
    const double checks = static_cast<double>(perBatch) * rounds;
    std::printf("checks per kind: %.0f, failed connects: %d\n", checks, failures);
    std::printf("TNetBasic Connect+Disconnect: %.1f us per check\n", probe / checks * 1e6);
    std::printf("bare platform calls:          %.1f us per check\n", bare / checks * 1e6);
    std::printf("ratio probe/bare: %.3f (median of %d rounds: %.3f)\n", probe / bare, rounds,
                median);
#ifdef _WIN32
    const char* platform = "wine";
#else
    const char* platform = "native";
#endif
    bench::TRecord("probe")
        .Text("plat", platform)
        .Num("checks", checks)
        .Int("failed", failures)
        .Num("probe_us", probe / checks * 1e6)
        .Num("bare_us", bare / checks * 1e6)
        .Num("ratio", probe / bare)
        .Num("median", median)
        .Print();
    return failures == 0 ? 0 : 1;
}
