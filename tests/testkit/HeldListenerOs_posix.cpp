#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "testkit/HeldListener.h"
#include "testkit/LoopbackOs.h"

namespace held_os {

intptr_t ListenSmall(const std::string& ip, uint16_t& port) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return loopback_os::kNoSocket;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = 0;
    sa.sin_addr.s_addr = inet_addr(ip.c_str());
    socklen_t len = sizeof sa;
    if (bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(s, 0) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        close(s);
        return loopback_os::kNoSocket;
    }
    port = ntohs(sa.sin_port);
    return s;
}

intptr_t StartConnect(const std::string& ip, uint16_t port) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) return loopback_os::kNoSocket;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = inet_addr(ip.c_str());
    if (connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 && errno != EINPROGRESS) {
        close(s);
        return loopback_os::kNoSocket;
    }
    return s;
}

int SynSentTo(uint16_t port) {
    // Lines of /proc/net/tcp: "sl local:port remote:port st ...", hexadecimal; 02 = SYN_SENT.
    std::ifstream in("/proc/net/tcp");
    if (!in) return -1;
    std::string line;
    std::getline(in, line);
    int n = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string sl, local, remote, state;
        fields >> sl >> local >> remote >> state;
        const size_t colon = remote.find(':');
        if (colon == std::string::npos) continue;
        const unsigned long remotePort = std::stoul(remote.substr(colon + 1), nullptr, 16);
        if (remotePort == port && state == "02") ++n;
    }
    return n;
}

}  // namespace held_os
