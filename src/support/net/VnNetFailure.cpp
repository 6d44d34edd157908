#include "support/net/VnNetFailure.h"

std::string NetFailureText(const TNetError& error) {
    switch (error.Kind) {
        case TNetFailure::None:
            return std::string();
        case TNetFailure::NoHost:
            return "no host";
        case TNetFailure::InvalidPort:
            return "invalid port";
        case TNetFailure::NameNotFound:
            return "name not found";
        case TNetFailure::NameLookupFailed:
            return "name lookup failed";
        case TNetFailure::Refused:
            return "connection refused";
        case TNetFailure::TimedOut:
            return "timed out";
        case TNetFailure::NetworkUnreachable:
            return "network unreachable";
        case TNetFailure::HostUnreachable:
            return "host unreachable";
        case TNetFailure::Other:
            break;
        case TNetFailure::NetworkUnavailable:
            return "network unavailable";
        case TNetFailure::OutOfMemory:
            return "out of memory";
    }
    return "connection failed (error " + std::to_string(error.Code) + ")";
}

bool NetFailureMayPass(TNetFailure kind) {
    switch (kind) {
        case TNetFailure::NameLookupFailed:
        case TNetFailure::TimedOut:
        case TNetFailure::NetworkUnreachable:
        case TNetFailure::HostUnreachable:
            return true;
        default:
            return false;
    }
}
