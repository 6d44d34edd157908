// TNetBasic's probe: lookup, connect, time and close, over the platform's socket layer.
#include "support/VnNetBasic.h"

#include "support/VnNetOs.h"

void TNetBasic::TOwnedSocket::Close() {
    if (!valid_) return;
    vnnet_os::ShutdownAndClose(handle_);
    handle_ = 0;
    valid_ = false;
}

TNetBasic::TNetBasic(uint16_t versionWord) {
    StartupError = vnnet_os::Startup(versionWord);
    started_ = StartupError == 0;
}

TNetBasic::~TNetBasic() {
    if (IsConnected || socket_.Valid()) Disconnect();
    // A failed start-up is not cleaned up: an unpaired clean-up would undo another
    // object's start-up in the same process.
    if (started_) vnnet_os::Cleanup();
}

bool TNetBasic::Connect(const std::string& host, uint16_t port) {
    if (StartupError != 0) return false;
    if (IsConnected) Disconnect();
    Host = host;
    Port = port;
    ConnectTime = 0;
    // No host name is empty, blank or longer than 255 characters: such a text fails like
    // a lookup that found nothing, without asking the platform (which answers the empty
    // text with this machine).
    if (host.find_first_not_of(' ') == std::string::npos || host.size() > kMaxHostName)
        return false;

    uint32_t addr = 0;
    std::string name;
    uint32_t dotted = 0;
    if (!vnnet_os::ParseDotted(host, dotted)) {
        if (!vnnet_os::LookupName(host, addr, name)) return false;
    } else if (!vnnet_os::LookupAddress(dotted, addr, name)) {
        // A server stored by its address is checked even without a reverse name; the
        // address then stands for its name.
        addr = dotted;
        name = vnnet_os::DottedText(dotted);
    }
    HostIP = vnnet_os::DottedText(addr);
    HostName = name;
    if (Cancel != nullptr && Cancel->load()) return false;  // given up during the lookup

    uintptr_t handle = 0;
    if (!vnnet_os::OpenSocket(UseUdp, handle)) {
        Disconnect();
        return false;
    }
    socket_.Reset(handle);
    Socket = handle;
    vnnet_os::SetOptions(handle, Timeout);

    const uint32_t start = TickCountMs();
    if (!vnnet_os::ConnectTo(handle, addr, Port, ConnectTimeout, Cancel)) {
        Disconnect();
        return false;
    }
    ConnectTime = TickCountMs() - start;  // unsigned: a wrap still gives the elapsed time
    IsConnected = true;
    return true;
}

void TNetBasic::Disconnect() {
    IsConnected = false;
    socket_.Close();
    Socket = 0;
}
