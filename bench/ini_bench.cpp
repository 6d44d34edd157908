// Times the program's work on INI files through TVnIni: the list fill (count the entries
// by KeyExists 1, 2, 3, ..., read each entry's name and host), the delete with
// renumbering of the middle entry, and the settings load and save. The floor is one plain
// read of the file into memory. On Windows the same algorithms also run over the
// platform's profile functions (GetPrivateProfileStringA / WritePrivateProfileStringA),
// whose key listing makes them slow on long lists: a reference run whose time, estimated
// from the smaller lists, would pass the cap is skipped.
//
// A second floor is the read plus a split of the file into lines, one std::string each;
// the memory of a parsed document (live heap bytes, counted by this program's operator
// new) is compared with twice the file's size plus 32 bytes per line. The ratios of the
// engine's targets are printed at the end, from figures of this one run.
//
// Prints one record per measurement (see BenchCommon.h) and progress on stderr.
// Usage: ini_bench [--cap=SECONDS] [entries...]   (default 100 1000 10000 50000, cap 120)
#ifdef _WIN32
#include <windows.h>
#endif

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BenchCommon.h"
#include "FtpList.h"
#include "ReferenceAlgorithms.h"
#include "TempDir.h"
#include "app/Settings.h"
#include "connlist/ConnList.h"
#include "connlist/DeleteMany.h"
#include "connlist/RowLook.h"
#include "support/ini/IniDocument.h"
#include "support/ini/VnIni.h"
#ifdef _WIN32
#include "ProfileIni_win.h"
#endif

// Live heap bytes of the whole program: each block carries its size in front of it.
namespace {
std::atomic<long long> g_liveBytes{0};
std::atomic<long long> g_allocations{0};
constexpr size_t kHeader = alignof(std::max_align_t);

void* CountedAlloc(size_t size) {
    void* p = std::malloc(size + kHeader);
    if (p == nullptr) throw std::bad_alloc();
    *static_cast<size_t*>(p) = size;
    g_liveBytes += static_cast<long long>(size);
    ++g_allocations;
    return static_cast<char*>(p) + kHeader;
}

void CountedFree(void* p) noexcept {
    if (p == nullptr) return;
    void* block = static_cast<char*>(p) - kHeader;
    g_liveBytes -= static_cast<long long>(*static_cast<size_t*>(block));
    std::free(block);
}
}  // namespace

void* operator new(size_t size) { return CountedAlloc(size); }
void* operator new[](size_t size) { return CountedAlloc(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
}
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }

namespace fs = std::filesystem;
using bench::BestMs;
using bench::TRecord;

namespace {

#ifdef _WIN32
const char kPlatform[] = "wine";
#else
const char kPlatform[] = "native";
#endif

using bench::EntryName;

std::string MakeList(int n) {
    return bench::MakeFtpList(n,
                              [](int k) { return "ftp" + std::to_string(k) + ".example.test:21"; });
}

const char kSettingsText[] =
    "[General]\r\nConfirmDelete=1\r\n"
    "[Colors]\r\nBack=$0\r\nNorm=$FFFF\r\nGood=$FF00\r\nBad=$FF\r\n"
    "[Window]\r\nLeft=256\r\nTop=209\r\nWidth=512\r\nHeight=350\r\nState=0\r\n";

void WriteFile(const std::string& path, const std::string& text) {
    if (!bench::WriteTextFile(path, text)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// The floor: the whole file into memory with plain reads, nothing else.
bool ReadFloor(const std::string& path, size_t expected) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) return false;
    std::string bytes(expected + 1, '\0');  // one more, to see a longer file
    size_t got = 0;
    while (got < bytes.size()) {
        const size_t n = std::fread(&bytes[got], 1, bytes.size() - got, f.get());
        if (n == 0) break;
        got += n;
    }
    return got == expected;
}

// The second floor: the plain read, then one std::string per line. Returns the line count.
size_t ReadAndSplit(const std::string& path, size_t expected) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) return 0;
    std::string bytes(expected, '\0');
    if (std::fread(&bytes[0], 1, expected, f.get()) != expected) return 0;
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin < bytes.size()) {
        size_t end = bytes.find('\n', begin);
        if (end == std::string::npos) end = bytes.size();
        lines.emplace_back(bytes, begin, end - begin);
        begin = end + 1;
    }
    return lines.size();
}

int CountThroughEngine(const std::string& path) {
    TVnIni ini(path);
    return connlist::CountEntries(ini);
}

// A fresh file for each repetition of a writing run (a reused name could meet the
// platform's cache of a file it has seen before); the previous one is removed.
class TFreshFiles {
public:
    TFreshFiles(fs::path dir, std::string stem) : dir_(std::move(dir)), stem_(std::move(stem)) {}
    const std::string& Next(const std::string& text) {
        std::error_code ec;
        if (!current_.empty()) fs::remove(current_, ec);
        current_ = (dir_ / (stem_ + "_" + std::to_string(++count_) + ".ini")).string();
        WriteFile(current_, text);
        return current_;
    }
    const std::string& Current() const { return current_; }

private:
    fs::path dir_;
    std::string stem_;
    std::string current_;
    int count_ = 0;
};

// Time of the reference run at `n`, estimated from the earlier sizes: the growth between
// the last two sizes (at least linear, at most quadratic) carried on to `n`.
struct TGrowth {
    std::vector<std::pair<int, double>> points;  // entries, ms
    double EstimateMs(int n) const {
        if (points.empty()) return 0;
        const auto& last = points.back();
        double k = 1;
        if (points.size() >= 2) {
            const auto& prev = points[points.size() - 2];
            k = std::log(last.second / prev.second) / std::log(double(last.first) / prev.first);
            k = std::min(2.0, std::max(1.0, k));
        }
        return last.second * std::pow(double(n) / last.first, k);
    }
};

struct TRefRuns {
    double capMs;
    TGrowth fill, del;
};

// Figures of this run for the engine's targets, by entry count.
struct TTargets {
    std::vector<int> sizes;
    std::vector<double> splitMs, fillMs, delMs, memRatio;
};
TTargets g_targets;

void RecordOp(const char* op, int n, size_t bytes, double floorMs, double oursMs,
              const char* refKey, double refMs, double refEstMs) {
    TRecord r("ini");
    r.Text("plat", kPlatform)
        .Text("op", op)
        .Int("n", n)
        .Int("bytes", static_cast<long long>(bytes));
    r.Num("read", floorMs).Num("ours", oursMs);
    if (refKey) {
        if (refMs >= 0)
            r.Num(refKey, refMs);
        else
            r.Text(refKey, "skip").Num("est", refEstMs);
    }
    r.Print();
}

void BenchList(const fs::path& dir, int n, TRefRuns& ref) {
    const std::string text = MakeList(n);
    const std::string path = (dir / ("wcx_ftp_" + std::to_string(n) + ".ini")).string();
    WriteFile(path, text);
    const double floorMs = BestMs(
        nullptr, [&] { return ReadFloor(path, text.size()); }, 300);
    size_t lineCount = 0;
    const double splitMs = BestMs(
        nullptr,
        [&] {
            lineCount = ReadAndSplit(path, text.size());
            return lineCount > 0;
        },
        300);

    // Lookups allocate nothing: the count rule's KeyExists over every number, once the
    // file is loaded and the key names are made.
    {
        TVnIni ini(path);
        ini.KeyExists(connlist::kSection, "1");
        std::vector<std::string> keys;
        for (int k = 1; k <= n + 1; ++k) keys.push_back(std::to_string(k));
        const std::string section = connlist::kSection;
        const long long before = g_allocations.load();
        int found = 0;
        for (const std::string& key : keys) found += ini.KeyExists(section, key) ? 1 : 0;
        const long long allocations = g_allocations.load() - before;
        bench::TRecord("ini-lookup")
            .Text("plat", kPlatform)
            .Int("n", n)
            .Int("allocs", allocations)
            .Print();
        if (found != n || allocations != 0) {
            std::fprintf(stderr, "lookups found %d keys with %lld allocations\n", found,
                         allocations);
            std::exit(1);
        }
    }

    // Memory of the parsed document, with the file's bytes already in memory.
    long long docBytes = 0;
    {
        const long long before = g_liveBytes.load();
        const auto doc = std::make_unique<TIniDocument>(std::string_view(text));
        docBytes = g_liveBytes.load() - before;
    }
    const double memBudget = 2.0 * static_cast<double>(text.size()) + 32.0 * lineCount;
    bench::TRecord("ini-mem")
        .Text("plat", kPlatform)
        .Int("n", n)
        .Int("bytes", static_cast<long long>(text.size()))
        .Int("lines", static_cast<long long>(lineCount))
        .Int("doc", docBytes)
        .Num("budget", memBudget)
        .Print();

    // List fill: the rows RefreshList makes.
    const double fillMs = BestMs(
        nullptr,
        [&] {
            TVnIni ini(path);
            size_t rows = 0;
            for (const connlist::TEntry& e : connlist::ReadAllEntries(ini))
                rows += connlist::RowText(e.name, connlist::RowDetail(e)).empty() ? 0 : 1;
            return rows == static_cast<size_t>(n);
        },
        1000);

    // Delete of the middle entry, on a fresh copy each time.
    const int s = n / 2;
    TFreshFiles ours(dir, "del_ours_" + std::to_string(n));
    const double delMs =
        BestMs([&] { ours.Next(text); },
               [&] {
                   TVnIni ini(ours.Current());
                   return connlist::DeleteEntries(ini, {{s, EntryName(s + 1)}}).result ==
                          connlist::TDeleteResult::Deleted;
               },
               1000, 200);
    if (CountThroughEngine(ours.Current()) != n - 1) {
        std::fprintf(stderr, "delete left a wrong count\n");
        std::exit(1);
    }
    g_targets.sizes.push_back(n);
    g_targets.splitMs.push_back(splitMs);
    g_targets.fillMs.push_back(fillMs);
    g_targets.delMs.push_back(delMs);
    g_targets.memRatio.push_back(static_cast<double>(docBytes) / memBudget);
    bench::TRecord("ini-split")
        .Text("plat", kPlatform)
        .Int("n", n)
        .Num("split", splitMs)
        .Num("fill", fillMs)
        .Num("delete", delMs)
        .Print();

#ifdef _WIN32
    // The key-list buffer holds every key name of CONNECTIONS.
    size_t listBuffer = 2;
    for (int k = 1; k <= n; ++k) listBuffer += std::to_string(k).size() + 1;

    double refFill = -1, refFillEst = ref.fill.EstimateMs(n);
    if (refFillEst <= ref.capMs) {
        std::fprintf(stderr, "  %d entries: list fill through the profile functions...\n", n);
        refFill = BestMs(
            nullptr,
            [&] {
                TProfileIni ini(path, listBuffer);
                return reference::FillList(ini).size() == static_cast<size_t>(n);
            },
            1000, 20);
        ref.fill.points.push_back({n, refFill});
    }
    RecordOp("fill", n, text.size(), floorMs, fillMs, "profile", refFill, refFillEst);

    double refDel = -1, refDelEst = ref.del.EstimateMs(n);
    TFreshFiles theirs(dir, "del_ref_" + std::to_string(n));
    if (refDelEst <= ref.capMs) {
        std::fprintf(stderr, "  %d entries: delete through the profile functions...\n", n);
        refDel = BestMs([&] { theirs.Next(text); },
                        [&] {
                            TProfileIni ini(theirs.Current(), listBuffer);
                            return reference::DeleteEntry(ini, s, EntryName(s + 1));
                        },
                        1000, 20);
        ref.del.points.push_back({n, refDel});
        if (CountThroughEngine(theirs.Current()) != n - 1) {
            std::fprintf(stderr, "reference delete left a wrong count\n");
            std::exit(1);
        }
    }
    RecordOp("delete", n, text.size(), floorMs, delMs, "profile", refDel, refDelEst);
#else
    (void)ref;
    RecordOp("fill", n, text.size(), floorMs, fillMs, nullptr, 0, 0);
    RecordOp("delete", n, text.size(), floorMs, delMs, nullptr, 0, 0);
#endif
}

// Settings load and save of a complete Sitelark.ini (its size does not depend on the list).
void BenchSettings(const fs::path& dir) {
    const std::string text = kSettingsText;
    const std::string path = (dir / "Sitelark.ini").string();
    WriteFile(path, text);
    const double floorMs = BestMs(
        nullptr, [&] { return ReadFloor(path, text.size()); }, 300);

    TSettings s;
    TWindowValues w;
    const double loadMs = BestMs(
        nullptr,
        [&] {
            TVnIni ini(path);
            ReadSettings(ini, 1024, 768, s, w);
            return w.Width == 512 && s.NormColor == 0xFFFF;
        },
        500);
    // Each save writes a moved window, so the file really changes.
    int moves = 0;
    TFreshFiles ours(dir, "settings_ours");
    const double saveMs = BestMs([&] { ours.Next(text); },
                                 [&] {
                                     TWindowValues moved = w;
                                     moved.Left += ++moves;
                                     TVnIni ini(ours.Current());
                                     WriteSettings(ini, s, moved);
                                     return ini.Flush();
                                 },
                                 500, 200);
#ifdef _WIN32
    const double refLoad = BestMs(
        nullptr,
        [&] {
            TProfileIni ini(path);
            reference::LoadSettings(ini, 1024, 768, s, w);
            return w.Width == 512 && s.NormColor == 0xFFFF;
        },
        500);
    TFreshFiles theirs(dir, "settings_ref");
    const double refSave = BestMs([&] { theirs.Next(text); },
                                  [&] {
                                      TWindowValues moved = w;
                                      moved.Left += ++moves;
                                      TProfileIni ini(theirs.Current());
                                      reference::SaveSettings(ini, s, moved);
                                      return true;
                                  },
                                  500, 200);
    RecordOp("settings-load", 0, text.size(), floorMs, loadMs, "profile", refLoad, 0);
    RecordOp("settings-save", 0, text.size(), floorMs, saveMs, "profile", refSave, 0);
#else
    RecordOp("settings-load", 0, text.size(), floorMs, loadMs, nullptr, 0, 0);
    RecordOp("settings-save", 0, text.size(), floorMs, saveMs, nullptr, 0, 0);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    TRefRuns ref{120 * 1000.0, {}, {}};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cap=", 6) == 0)
            ref.capMs = std::atof(argv[i] + 6) * 1000.0;
        else if (std::atoi(argv[i]) > 0)
            sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) sizes = {100, 1000, 10000, 50000};

    bench::TTempDir temp("sitelark-ini-bench");
    if (!temp.Ok()) {
        std::fprintf(stderr, "cannot create a temporary directory\n");
        return 1;
    }
    const fs::path dir = temp.Path();
    std::fprintf(stderr, "INI engine (%s): settings\n", kPlatform);
    BenchSettings(dir);
    for (int n : sizes) {
        std::fprintf(stderr, "INI engine (%s): %d entries\n", kPlatform, n);
        BenchList(dir, n, ref);
    }
    // The targets: fill and delete of 10,000 entries against the read-and-split floor,
    // growth of the fill from 10,000 to 50,000 entries, memory against its budget.
    const auto at = [](int n) -> int {
        for (size_t i = 0; i < g_targets.sizes.size(); ++i) {
            if (g_targets.sizes[i] == n) return static_cast<int>(i);
        }
        return -1;
    };
    const int i10 = at(10000), i50 = at(50000);
    if (i10 >= 0) {
        std::fprintf(stderr,
                     "10,000 entries: fill %.2f ms = %.2fx split floor (%.2f ms) [target <= 3x]\n",
                     g_targets.fillMs[i10], g_targets.fillMs[i10] / g_targets.splitMs[i10],
                     g_targets.splitMs[i10]);
        std::fprintf(stderr, "10,000 entries: delete %.2f ms = %.2fx split floor [target <= 4x]\n",
                     g_targets.delMs[i10], g_targets.delMs[i10] / g_targets.splitMs[i10]);
    }
    if (i10 >= 0 && i50 >= 0) {
        std::fprintf(stderr, "fill growth 10,000 -> 50,000 entries: %.2fx [target <= 6x]\n",
                     g_targets.fillMs[i50] / g_targets.fillMs[i10]);
    }
    for (size_t i = 0; i < g_targets.sizes.size(); ++i) {
        std::fprintf(stderr,
                     "%d entries: parsed document = %.2f of 2x file + 32 B/line [target <= 1]\n",
                     g_targets.sizes[i], g_targets.memRatio[i]);
    }
    return 0;
}
