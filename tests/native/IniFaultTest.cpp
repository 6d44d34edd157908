// Faults while the FTP list is rewritten: a process killed in the middle of a flush, and a
// write that the file system refuses. The file on disk must always be whole: the old one
// or the new one, never a mix or a truncated copy.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "connlist/ConnList.h"
#include "connlist/DeleteMany.h"
#include "support/ini/VnIni.h"
#include "testkit/TestFiles.h"

namespace {

std::string BigList(int n, const std::string& tag) {
    std::string file = "[CONNECTIONS]\r\n";
    for (int k = 1; k <= n; ++k) file += std::to_string(k) + "=" + tag + std::to_string(k) + "\r\n";
    for (int k = 1; k <= n; ++k) {
        file += "[" + tag + std::to_string(k) + "]\r\nhost=h" + std::to_string(k) + ".example\r\n";
    }
    return file;
}

// The child rewrites the file again and again, switching between two complete versions,
// until it is killed.
// Rewrites every entry so that the file becomes exactly the other version.
void RewriteOnce(const std::string& path) {
    TVnIni ini(path);
    const bool toB = ini.ReadString("CONNECTIONS", "1", "") == "a1";
    const char* tag = toB ? "b" : "a";
    const char* old = toB ? "a" : "b";
    const int n = 3000;
    for (int k = 1; k <= n; ++k) {
        ini.WriteString("CONNECTIONS", std::to_string(k), tag + std::to_string(k));
        ini.EraseSection(old + std::to_string(k));
    }
    for (int k = 1; k <= n; ++k) {
        ini.WriteString(tag + std::to_string(k), "host", "h" + std::to_string(k) + ".example");
    }
    ini.Flush();
}

// The child rewrites the file again and again, switching between two complete versions,
// until it is killed.
[[noreturn]] void RewriteForever(const std::string& path) {
    for (;;) RewriteOnce(path);
}

TEST(IniFault, KilledDuringFlushLeavesAWholeFile) {
#if defined(__SANITIZE_ADDRESS__)
    // A child forked from the sanitizer's runtime can stall on a lock another thread held
    // at the fork, and it rewrites far slower; the plain build runs this loop every time.
    GTEST_SKIP() << "the kill loop runs in the build without sanitizers";
#endif
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    const std::string a = BigList(3000, "a");
    const std::string b = BigList(3000, "b");
    ASSERT_TRUE(WriteFileBytes(path, a));
    // Kill anywhere within about three rewrites, however fast this machine is right now.
    const auto t0 = std::chrono::steady_clock::now();
    RewriteOnce(path);
    RewriteOnce(path);
    const auto two =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
            .count();
    ASSERT_EQ(ReadFileBytes(path), a);
    std::mt19937 rng(12345);
    std::uniform_int_distribution<long long> delayUs(0, 3 * two / 2 + 1000);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < 200; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) RewriteForever(path);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string now = ReadFileBytes(path);
        ASSERT_TRUE(now == a || now == b)
            << "torn file after kill " << round << ", " << now.size() << " bytes";
        (now == a ? sawA : sawB)++;
    }
    // Both versions must have been seen, or the kills never hit a rewrite.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);
}

TEST(IniFault, FileSizeLimitDuringFlushKeepsTheOldFile) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    const std::string before = BigList(200, "a");
    ASSERT_TRUE(WriteFileBytes(path, before));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A disk that fills up part way through the new file.
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &lim);
        TVnIni ini(path);
        const bool deleted = connlist::DeleteEntries(ini, {{0, "a1"}}).result ==
                             connlist::TDeleteResult::WriteFailed;
        _exit(deleted ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write must be reported";
    EXPECT_EQ(ReadFileBytes(path), before);
    // No temporary file is left behind.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(IniFault, DirectoryWithoutWritePermissionKeepsTheOldFile) {
    TTempDir dir;
    const std::string sub = dir.File("locked");
    std::filesystem::create_directory(sub);
    const std::string path = sub + "/wcx_ftp.ini";
    const std::string before = BigList(5, "a");
    ASSERT_TRUE(WriteFileBytes(path, before));
    std::filesystem::permissions(
        sub, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    connlist::TDeleteResult result;
    {
        TVnIni ini(path);
        result = connlist::DeleteEntries(ini, {{0, "a1"}}).result;
    }
    std::filesystem::permissions(sub, std::filesystem::perms::owner_all);
    EXPECT_EQ(result, connlist::TDeleteResult::WriteFailed);
    EXPECT_EQ(ReadFileBytes(path), before);
}

}  // namespace

#endif  // _WIN32
