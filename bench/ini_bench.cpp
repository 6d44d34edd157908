// Times a list fill of a generated FTP list file (count the entries by KeyExists 1, 2,
// 3, ..., then read each entry's name and host) through TVnIni, on Windows also through
// GetPrivateProfileStringA listing the section's keys for every KeyExists, and a plain
// read of the file into memory as the floor. Prints one table; the ratios compare
// timings taken in the same run.
//
// Usage: ini_bench [entries...]   (default 100 1000 10000)
#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/VnFile.h"
#include "support/VnIni.h"

namespace fs = std::filesystem;

namespace {

using TClock = std::chrono::steady_clock;

std::string EntryName(int k) { return "Site " + std::to_string(k); }

std::string MakeList(int n) {
    std::string text = "[CONNECTIONS]\r\n";
    for (int k = 1; k <= n; ++k) text += std::to_string(k) + "=" + EntryName(k) + "\r\n";
    for (int k = 1; k <= n; ++k) {
        text += "[" + EntryName(k) + "]\r\nhost=ftp" + std::to_string(k) +
                ".example.test:21\r\nusername=user" + std::to_string(k) +
                "\r\npassword=secret\r\ndirectory=/pub\r\n";
    }
    return text;
}

// Best time in milliseconds of `run` over repetitions that together take about
// `budgetMs` (at least one).
double BestMs(const std::function<int()>& run, int expected, double budgetMs) {
    double best = 1e300, total = 0;
    int reps = 0;
    do {
        const auto t0 = TClock::now();
        const int got = run();
        const double ms = std::chrono::duration<double, std::milli>(TClock::now() - t0).count();
        if (got != expected) {
            std::fprintf(stderr, "wrong result: %d instead of %d\n", got, expected);
            std::exit(1);
        }
        best = std::min(best, ms);
        total += ms;
        ++reps;
    } while (total < budgetMs && reps < 1000);
    return best;
}

// The floor: the whole file into memory, nothing else.
int ReadFloor(const std::string& path) {
    std::string bytes;
    return ReadWholeFile(path, bytes) == TFileRead::Ok ? static_cast<int>(bytes.size()) : -1;
}

// The list fill through TVnIni; returns the entry count.
int FillThroughEngine(const std::string& path) {
    TVnIni ini(path);
    int n = 0;
    size_t chars = 0;
    while (ini.KeyExists("CONNECTIONS", std::to_string(n + 1))) {
        ++n;
        const std::string name = ini.ReadString("CONNECTIONS", std::to_string(n), "");
        chars += name.size() + ini.ReadString(name, "host", "").size();
    }
    return chars > 0 || n == 0 ? n : -1;
}

#ifdef _WIN32
// KeyExists as the profile functions allow it: list the section's keys and search the
// list with the locale's case-insensitive comparison.
bool PlatformKeyExists(const std::string& path, const char* section, const std::string& key,
                       std::vector<char>& buf) {
    std::fill(buf.begin(), buf.end(), '\0');
    const DWORD n = GetPrivateProfileStringA(section, nullptr, "", buf.data(),
                                             static_cast<DWORD>(buf.size()), path.c_str());
    size_t i = 0;
    while (n > 0 && i < buf.size() && buf[i] != '\0') {
        const size_t len = strlen(buf.data() + i);
        if (CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, buf.data() + i,
                           static_cast<int>(len), key.data(),
                           static_cast<int>(key.size())) == CSTR_EQUAL) {
            return true;
        }
        i += len + 1;
    }
    return false;
}

std::string PlatformRead(const std::string& path, const char* section, const char* key) {
    char buf[4096];
    const DWORD n = GetPrivateProfileStringA(section, key, "", buf, sizeof buf, path.c_str());
    return std::string(buf, n);
}

// The same list fill through GetPrivateProfileStringA. The key list buffer holds every
// name of the section (a 16384-byte one would end the count near 3,500 entries).
int FillThroughPlatform(const std::string& path, size_t listBuffer) {
    std::vector<char> buf(listBuffer);
    int n = 0;
    size_t chars = 0;
    while (PlatformKeyExists(path, "CONNECTIONS", std::to_string(n + 1), buf)) {
        ++n;
        const std::string name = PlatformRead(path, "CONNECTIONS", std::to_string(n).c_str());
        chars += name.size() + PlatformRead(path, name.c_str(), "host").size();
    }
    return chars > 0 || n == 0 ? n : -1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {100, 1000, 10000};

    std::error_code ec;
    const fs::path dir =
        fs::temp_directory_path() /
        ("sitelark-bench-" + std::to_string(TClock::now().time_since_epoch().count()));
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s\n", dir.string().c_str());
        return 1;
    }

#ifdef _WIN32
    std::printf("%8s %10s %12s %12s %14s %12s %16s\n", "entries", "bytes", "read ms", "TVnIni ms",
                "profile API ms", "TVnIni/read", "profile/TVnIni");
#else
    std::printf("%8s %10s %12s %12s %12s\n", "entries", "bytes", "read ms", "TVnIni ms",
                "TVnIni/read");
#endif
    for (int n : sizes) {
        const std::string path = (dir / ("wcx_ftp_" + std::to_string(n) + ".ini")).string();
        const std::string text = MakeList(n);
        std::ofstream(path, std::ios::binary) << text;

        const double floorMs =
            BestMs([&] { return ReadFloor(path); }, static_cast<int>(text.size()), 300);
        const double engineMs = BestMs([&] { return FillThroughEngine(path); }, n, 1000);
#ifdef _WIN32
        const double platformMs =
            BestMs([&] { return FillThroughPlatform(path, text.size() + 2); }, n, 0);
        std::printf("%8d %10zu %12.3f %12.3f %14.1f %12.1f %16.0f\n", n, text.size(), floorMs,
                    engineMs, platformMs, engineMs / floorMs, platformMs / engineMs);
#else
        std::printf("%8d %10zu %12.3f %12.3f %12.1f\n", n, text.size(), floorMs, engineMs,
                    engineMs / floorMs);
#endif
        std::fflush(stdout);
    }
    fs::remove_all(dir, ec);
    return 0;
}
