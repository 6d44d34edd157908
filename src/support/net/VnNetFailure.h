// Why a connection probe failed: the kind of failure and the platform's error number behind
// it; and its text for the user.
#pragma once

#include <cstdint>
#include <string>

enum class TNetFailure {
    None,                // no failure (or no probe yet)
    NoHost,              // the host value is empty or blank
    InvalidPort,         // the port is outside 1..65535
    NameNotFound,        // the lookup says the name does not exist
    NameLookupFailed,    // any other lookup failure (temporary, no name server)
    Refused,             // connection refused
    TimedOut,            // the connect wait ran out, or the platform's own time-out
    NetworkUnreachable,  // network unreachable or down
    HostUnreachable,     // host unreachable or down
    Other,               // anything else; the error number tells which
    NetworkUnavailable,  // the socket library could not start
    OutOfMemory,         // the probe could not be set up: memory ran out
};

struct TNetError {
    TNetFailure Kind = TNetFailure::None;
    // The platform's error number where one was read (the start-up's result for
    // NetworkUnavailable), else 0. Only the text of Other shows it.
    int32_t Code = 0;
};

// The text shown for a failure, e.g. "connection refused" or "connection failed (error 5)";
// empty for None.
std::string NetFailureText(const TNetError& error);

// True for the failures that may pass by themselves, so that a later check can reach the
// host: a lookup that failed without saying that the name does not exist (no name
// server), a time-out, and an unreachable network or host.
bool NetFailureMayPass(TNetFailure kind);
