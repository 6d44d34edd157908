// The FTP list must be at its path at every moment of a rewrite: a program reading it
// meanwhile (the file manager) finds the old file or the new one, never none.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "connlist/DeleteMany.h"
#include "support/base/VnWide.h"
#include "support/ini/VnIni.h"
#include "testkit/TestFiles.h"

namespace {

constexpr int kDeletes = 200;

// A list of `count` entries named E1..Ecount.
std::string ListOf(int count) {
    std::string list = "[CONNECTIONS]\r\n";
    for (int k = 1; k <= count; ++k) {
        list += std::to_string(k) + "=E" + std::to_string(k) + "\r\n";
    }
    for (int k = 1; k <= count; ++k) {
        list += "[E" + std::to_string(k) + "]\r\nhost=h" + std::to_string(k) + "\r\n";
    }
    return list;
}

// Looks for the file at `path` without pause until told to stop, counting the looks that
// found no file there.
class TPathWatcher {
public:
    explicit TPathWatcher(const std::string& path)
        : path_(Wide(path)), thread_([this] { Run(); }) {}
    ~TPathWatcher() { Stop(); }
    TPathWatcher(const TPathWatcher&) = delete;
    TPathWatcher& operator=(const TPathWatcher&) = delete;

    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    long Looks() const { return looks_; }
    long Misses() const { return misses_; }

private:
    void Run() {
        while (!stop_) {
            if (GetFileAttributesW(path_.c_str()) == INVALID_FILE_ATTRIBUTES) ++misses_;
            ++looks_;
        }
    }

    std::wstring path_;
    std::atomic<bool> stop_{false};
    std::atomic<long> looks_{0};
    std::atomic<long> misses_{0};
    std::thread thread_;
};

TEST(ListNeverMissing, TwoHundredDeletesLeaveNoMomentWithoutTheFile) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    ASSERT_TRUE(WriteFileBytes(path, ListOf(kDeletes + 1)));
    TPathWatcher watcher(path);
    int deleted = 0;
    for (int n = 0; n < kDeletes; ++n) {
        TVnIni ini(path);
        // Always the first row, so that every rewrite also renumbers the rest.
        const auto outcome = connlist::DeleteEntries(ini, {{0, "E" + std::to_string(n + 1)}});
        if (outcome.result == connlist::TDeleteResult::Deleted) ++deleted;
    }
    watcher.Stop();
    EXPECT_EQ(deleted, kDeletes);
    EXPECT_GT(watcher.Looks(), kDeletes) << "the watcher must look during the deletes";
    EXPECT_EQ(watcher.Misses(), 0) << "looks that found no file, of " << watcher.Looks();
    const std::string last = std::to_string(kDeletes + 1);
    EXPECT_EQ(ReadFileBytes(path),
              "[CONNECTIONS]\r\n1=E" + last + "\r\n[E" + last + "]\r\nhost=h" + last + "\r\n");
}

}  // namespace
