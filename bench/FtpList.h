// Generated FTP list files for the benchmarks: section CONNECTIONS with the keys 1..n,
// each naming a section "Site k" with its host and the usual other keys.
#pragma once

#include <functional>
#include <string>

namespace bench {

inline std::string EntryName(int k) { return "Site " + std::to_string(k); }

// `host(k)` gives the host value of entry k.
inline std::string MakeFtpList(int n, const std::function<std::string(int)>& host) {
    std::string text = "[CONNECTIONS]\r\n";
    for (int k = 1; k <= n; ++k) text += std::to_string(k) + "=" + EntryName(k) + "\r\n";
    for (int k = 1; k <= n; ++k) {
        text += "[" + EntryName(k) + "]\r\nhost=" + host(k) + "\r\nusername=user" +
                std::to_string(k) + "\r\npassword=secret\r\ndirectory=/pub\r\n";
    }
    return text;
}

}  // namespace bench
