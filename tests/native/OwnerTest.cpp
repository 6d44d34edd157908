// The handle owner template: moves hand the handle on, reset and release, and every handle
// closed exactly once; then the real owners of a file descriptor and a socket.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "support/base/VnOwner.h"
#include "support/net/VnSocketOwner.h"
#include "testkit/LoopbackOs.h"
#include "testkit/TestFiles.h"
#ifdef _WIN32
#include "support/base/VnOwnerWin.h"
#else
#include "support/base/VnOwnerPosix.h"
#endif

namespace {

// A handle kind of its own: 0 owns nothing; every close is counted per handle, and a
// close of a handle that is not open (a double close) is recorded as a fault.
struct TCountedTraits {
    using Handle = int;
    static std::map<int, int> closes;
    static bool failClose;
    static Handle Invalid() noexcept { return 0; }
    static bool Close(Handle h) noexcept {
        ++closes[h];
        return !failClose;
    }
};
std::map<int, int> TCountedTraits::closes;
bool TCountedTraits::failClose = false;

using TCounted = TOwner<TCountedTraits>;

class OwnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TCountedTraits::closes.clear();
        TCountedTraits::failClose = false;
    }
    static int Closes(int h) {
        auto it = TCountedTraits::closes.find(h);
        return it == TCountedTraits::closes.end() ? 0 : it->second;
    }
};

TEST_F(OwnerTest, EmptyOwnerClosesNothing) {
    {
        TCounted none;
        EXPECT_FALSE(none.Valid());
        EXPECT_FALSE(static_cast<bool>(none));
        EXPECT_EQ(none.Get(), 0);
        EXPECT_TRUE(none.Close());
    }
    EXPECT_TRUE(TCountedTraits::closes.empty());
}

TEST_F(OwnerTest, ClosesOnceWhenItGoes) {
    {
        TCounted a(7);
        EXPECT_TRUE(a.Valid());
        EXPECT_EQ(a.Get(), 7);
        EXPECT_EQ(Closes(7), 0);
    }
    EXPECT_EQ(Closes(7), 1);
}

TEST_F(OwnerTest, MoveHandsTheHandleOnAndLeavesTheSourceEmpty) {
    {
        TCounted a(3);
        TCounted b(std::move(a));
        EXPECT_FALSE(a.Valid());  // NOLINT(bugprone-use-after-move): moved-from is empty
        EXPECT_EQ(b.Get(), 3);
        TCounted c(4);
        c = std::move(b);  // c's own handle goes now, b's moves in
        EXPECT_EQ(Closes(4), 1);
        EXPECT_EQ(Closes(3), 0);
        EXPECT_FALSE(b.Valid());  // NOLINT(bugprone-use-after-move)
        EXPECT_EQ(c.Get(), 3);
        TCounted& self = c;
        c = std::move(self);  // a move onto itself keeps the handle
        EXPECT_EQ(c.Get(), 3);
        EXPECT_EQ(Closes(3), 0);
    }
    EXPECT_EQ(Closes(3), 1);
    EXPECT_EQ(Closes(4), 1);
}

TEST_F(OwnerTest, ResetClosesTheOldHandleOnlyWhenItChanges) {
    {
        TCounted a(5);
        a.Reset(5);  // the same handle again: still open, never closed twice
        EXPECT_EQ(Closes(5), 0);
        a.Reset(6);
        EXPECT_EQ(Closes(5), 1);
        EXPECT_EQ(a.Get(), 6);
        a.Reset();
        EXPECT_EQ(Closes(6), 1);
        EXPECT_FALSE(a.Valid());
    }
    EXPECT_EQ(Closes(5), 1);
    EXPECT_EQ(Closes(6), 1);
}

TEST_F(OwnerTest, ReleaseGivesTheHandleUpWithoutClosing) {
    int taken = 0;
    {
        TCounted a(9);
        taken = a.Release();
        EXPECT_FALSE(a.Valid());
    }
    EXPECT_EQ(taken, 9);
    EXPECT_EQ(Closes(9), 0);
}

TEST_F(OwnerTest, CloseReportsFailureAndEmptiesTheOwnerAnyway) {
    TCountedTraits::failClose = true;
    {
        TCounted a(2);
        EXPECT_FALSE(a.Close());
        EXPECT_FALSE(a.Valid());
        EXPECT_TRUE(a.Close());  // nothing held any more: no second close
    }
    EXPECT_EQ(Closes(2), 1);
}

TEST_F(OwnerTest, OwnersInAVectorCloseEachHandleOnce) {
    {
        std::vector<TCounted> owners;
        for (int h = 1; h <= 20; ++h) owners.emplace_back(h);  // growth moves them
        owners.erase(owners.begin() + 4);                      // shifting moves them again
        EXPECT_EQ(Closes(5), 1);
    }
    for (int h = 1; h <= 20; ++h) EXPECT_EQ(Closes(h), 1) << "handle " << h;
}

TEST(SocketOwnerTest, ClosesTheSystemSocket) {
    ASSERT_TRUE(loopback_os::NetInit());
    uint16_t port = 0;
    const intptr_t raw = loopback_os::Listen("127.0.0.1", port, 1);
    ASSERT_NE(raw, loopback_os::kNoSocket);
    {
        TSocketOwner owner(static_cast<uintptr_t>(raw));
        EXPECT_TRUE(owner.Valid());
        const intptr_t before = loopback_os::ConnectTo("127.0.0.1", port);
        EXPECT_NE(before, loopback_os::kNoSocket);  // listening while owned
        if (before != loopback_os::kNoSocket) loopback_os::Close(before);
    }
    // Closed with its owner: a connect to its port is refused now.
    const intptr_t after = loopback_os::ConnectTo("127.0.0.1", port);
    EXPECT_EQ(after, loopback_os::kNoSocket);
    if (after != loopback_os::kNoSocket) loopback_os::Close(after);
    loopback_os::NetCleanup();
}

#ifdef _WIN32
TEST(FileHandleOwnerTest, ClosesTheFileSoItOpensAgain) {
    TTempDir dir;
    const std::string path = dir.File("held.bin");
    auto openAlone = [&] {
        // No sharing: a second open fails while the first handle is open.
        return CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    {
        TFileHandleOwner first(openAlone());
        ASSERT_TRUE(first.Valid());
        TFileHandleOwner second(openAlone());
        EXPECT_FALSE(second.Valid());
        TFileHandleOwner moved(std::move(first));
        EXPECT_TRUE(moved.Valid());
    }
    TFileHandleOwner again(openAlone());
    EXPECT_TRUE(again.Valid());
}
#else
TEST(FdOwnerTest, ClosesTheDescriptor) {
    int ends[2] = {-1, -1};
    ASSERT_EQ(pipe(ends), 0);
    TFdOwner reader(ends[0]);
    {
        TFdOwner writer(ends[1]);
        TFdOwner moved(std::move(writer));
        EXPECT_TRUE(moved.Valid());
    }
    // The only write end is closed: the read end sees the end of the stream.
    char c = 0;
    EXPECT_EQ(read(reader.Get(), &c, 1), 0);
}
#endif

}  // namespace
