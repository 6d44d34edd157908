// TNetBasic's probe: lookup, connect, time and close, over the platform's socket layer.
#include "support/net/VnNetBasic.h"

#include "support/net/VnNetGreeting.h"
#include "support/net/VnNetOs.h"

TNetBasic::TNetBasic(uint16_t versionWord) {
    StartupError = vnnet_os::Startup(versionWord);
    started_ = StartupError == 0;
}

TNetBasic::TNetBasic(const TProbeOptions& options) : TNetBasic(options.VersionWord) {
    Timeout = options.Timeout;
    ConnectTimeout = options.ConnectTimeout;
    ReadGreeting = options.Greeting;
    HoldLookup = options.HoldLookup;
}

TNetBasic::~TNetBasic() {
    if (IsConnected || socket_.Valid()) Disconnect();
    // A failed start-up is not cleaned up: an unpaired clean-up would undo another
    // object's start-up in the same process.
    if (started_) vnnet_os::Cleanup();
}

bool TNetBasic::Connect(const std::string& host, uint16_t port) {
    if (StartupError != 0) {
        Failure = TNetError{TNetFailure::NetworkUnavailable, StartupError};
        return false;
    }
    Failure = TNetError{};
    Greeting = TGreetingOutcome{};
    if (IsConnected) Disconnect();
    Host = host;
    Port = port;
    ConnectTime = 0;
    // No host name is empty, blank or longer than 255 characters: such a text fails
    // without asking the platform (which answers the empty text with this machine), an
    // empty or blank one as no host at all, a long one as a name that does not exist.
    if (host.find_first_not_of(' ') == std::string::npos) {
        Failure.Kind = TNetFailure::NoHost;
        return false;
    }
    if (host.size() > kMaxHostName) {
        Failure.Kind = TNetFailure::NameNotFound;
        return false;
    }

    vnnet_os::TNetAddr addr;
    std::string name;
    if (LookupPhase) LookupPhase(true);
    if (HoldLookup) HoldLookup(host);
    bool found = true;
    uint32_t dotted = 0;
    if (vnnet_os::ParseDotted(host, dotted)) {
        if (!vnnet_os::LookupAddress(dotted, addr.v4, name)) {
            // A server stored by its address is checked even without a reverse name; the
            // address then stands for its name.
            addr.v4 = dotted;
            name = vnnet_os::DottedText(dotted);
        }
    } else if (vnnet_os::ParseIp6(host, addr)) {
        // The same for an IPv6 address.
        if (!vnnet_os::ReverseName6(addr, name)) name = vnnet_os::AddressText(addr);
    } else {
        found = vnnet_os::LookupName(host, addr, name, &Failure);
    }
    if (LookupPhase) LookupPhase(false);
    if (!found) return false;
    HostIP = vnnet_os::AddressText(addr);
    HostName = name;
    if (Cancel != nullptr && Cancel->load()) {  // given up during the lookup
        Failure.Kind = TNetFailure::TimedOut;
        return false;
    }
    // Port 0 names no service: nothing is connected to.
    if (Port == 0) {
        Failure.Kind = TNetFailure::InvalidPort;
        return false;
    }

    uintptr_t handle = 0;
    if (!vnnet_os::OpenSocket(UseUdp, addr.v6, handle, &Failure)) {
        Disconnect();
        return false;
    }
    socket_.Reset(handle);
    Socket = handle;
    vnnet_os::SetOptions(handle, Timeout);

    const uint32_t start = TickCountMs();
    if (!vnnet_os::ConnectTo(handle, addr, Port, ConnectTimeout, Cancel, &Failure)) {
        Disconnect();
        return false;
    }
    ConnectTime = TickCountMs() - start;  // unsigned: a wrap still gives the elapsed time
    IsConnected = true;
    if (ReadGreeting) {
        if (TlsFromStart) {
            Greeting = TlsGreetingOutcome();
        } else {
            Greeting = CheckGreeting(handle, GreetingWaitMs(ConnectTimeout), Cancel);
            Disconnect();  // at once: the answer to QUIT is not waited for
        }
    }
    return true;
}

void TNetBasic::Disconnect() {
    IsConnected = false;
    if (socket_) vnnet_os::Shutdown(socket_.Get());
    socket_.Close();
    Socket = 0;
}
