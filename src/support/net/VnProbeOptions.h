// TProbeOptions: how a scan sets up each of its probes (a TNetBasic): the socket library
// version it starts, the time-out of every socket it opens, the bound on its connect and
// whether it reads the server's greeting (off unless the user turned it on).
// Whose default is whose: the version word is the same for every TNetBasic, which takes it
// from here. The socket time-out of 1500 ms and the connect wait of 10000 ms are the
// scan's, and this is their one home (Sitelark.ini's [Scan] ConnectTimeout defaults to the
// wait given here); a TNetBasic made without options keeps its own 5000 ms time-out, its
// own unbounded connect and its Port its own 21, which no option sets.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct TProbeOptions {
    // Socket library version word (0x0202: version 2.2, major version in the low byte).
    // Tests give a bad one to see a failed start-up.
    uint16_t VersionWord = 0x0202;
    // ms: the receive time-out and linger value of every new socket of a scan's probe. A
    // TNetBasic made without options keeps its own, longer default.
    int32_t Timeout = 1500;
    // ms the connect may take before the probe gives up (a failed probe); 0: no bound of
    // our own, the platform's own wait. A TNetBasic made without options has no bound.
    int32_t ConnectTimeout = 10000;
    // After a successful connect, read the FTP server's greeting and judge it (VnGreeting.h),
    // within the connect wait (VnNetGreeting.h: GreetingWaitMs); off: nothing is read or sent.
    bool Greeting = false;
    // Tests: when set, called with the host at the start of every lookup, on the probing
    // thread; a test holds it there to stand for a lookup that does not return (a name
    // lookup cannot be interrupted).
    std::function<void(const std::string& host)> HoldLookup;
    // Tests: when set, called with the host on the probing thread as each probe is set up,
    // where the probe pool allocates for it (the thread's TNetBasic, the row's texts); a
    // test throws std::bad_alloc from it to stand for memory running out there. The probe
    // then fails with the reason "out of memory".
    std::function<void(const std::string& host)> SetUpFault{};
};
