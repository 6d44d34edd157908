// The probe's pairing of socket library start-up and clean-up, seen through the
// library's own count.
#include <gtest/gtest.h>
#include <winsock2.h>

#include "support/net/VnNetBasic.h"

namespace {

// The test's own start-up keeps the library up; a clean-up too many elsewhere would
// make the test's own clean-up fail.
TEST(TNetBasicStartup, FailedStartupIsNotCleanedUp) {
    WSADATA data;
    ASSERT_EQ(WSAStartup(0x0202, &data), 0);
    {
        TNetBasic bad(0x0000);
        EXPECT_NE(bad.StartupError, 0);
    }
    EXPECT_EQ(WSACleanup(), 0);
}

TEST(TNetBasicStartup, EachObjectPairsItsStartupWithOneCleanup) {
    WSADATA data;
    ASSERT_EQ(WSAStartup(0x0202, &data), 0);
    {
        TNetBasic first;
        TNetBasic second;
        EXPECT_EQ(first.StartupError, 0);
        EXPECT_EQ(second.StartupError, 0);
    }
    EXPECT_EQ(WSACleanup(), 0);
    // Nothing else holds the library now.
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
}

}  // namespace
