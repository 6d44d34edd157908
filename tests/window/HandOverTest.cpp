// The hand-over from a worker thread into the UI thread: runs there, carries failures
// back, is served inside a message box's loop, and after Close refuses every call
// without running it.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "DialogDriver.h"
#include "FormTestBase.h"
#include "support/funclib/VnFuncLibWin.h"
#include "ui/HandOver.h"

namespace formtest {
namespace {

TEST(HandOverTest, RunsOnTheUiThreadAndWaits) {
    THandOver handOver;
    const DWORD ui = GetCurrentThreadId();
    DWORD ranOn = 0;
    std::atomic<bool> done{false};
    bool returnedAfterRun = false;
    std::thread worker([&] {
        handOver.Call([&] { ranOn = GetCurrentThreadId(); });
        returnedAfterRun = ranOn != 0;
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(ranOn, ui);
    EXPECT_TRUE(returnedAfterRun);
}

TEST(HandOverTest, CarriesAnExceptionBackToTheCaller) {
    THandOver handOver;
    std::atomic<bool> done{false};
    std::string caught;
    std::thread worker([&] {
        try {
            handOver.Call([] { throw std::runtime_error("from the UI thread"); });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(caught, "from the UI thread");
}

TEST(HandOverTest, OnTheUiThreadRunsDirectly) {
    THandOver handOver;
    bool ran = false;
    handOver.Call([&] { ran = true; });  // no message loop needed
    EXPECT_TRUE(ran);
    EXPECT_THROW(handOver.Call([] { throw std::logic_error("x"); }), std::logic_error);
}

TEST(HandOverTest, AfterCloseThrowsAndRunsNothing) {
    THandOver handOver;
    handOver.Close();
    EXPECT_TRUE(handOver.Closed());
    bool ran = false;
    EXPECT_THROW(handOver.Call([&] { ran = true; }), THandOverClosed);
    std::atomic<bool> done{false};
    bool workerGotClosed = false;
    std::thread worker([&] {
        try {
            handOver.Call([&] { ran = true; });
        } catch (const THandOverClosed&) {
            workerGotClosed = true;
        }
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(workerGotClosed);
    EXPECT_FALSE(ran);
}

TEST(HandOverTest, ACallAlreadyWaitingIsRefusedAfterClose) {
    THandOver handOver;
    std::atomic<bool> calling{false};
    std::atomic<bool> done{false};
    std::atomic<bool> ran{false};
    bool workerGotClosed = false;
    std::thread worker([&] {
        calling = true;
        try {
            handOver.Call([&] { ran = true; });
        } catch (const THandOverClosed&) {
            workerGotClosed = true;
        }
        done = true;
    });
    // Wait, without serving it, until the worker's message waits in this thread's queue.
    while (!calling) std::this_thread::yield();
    while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE)) std::this_thread::yield();
    handOver.Close();
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(workerGotClosed);
    EXPECT_FALSE(ran);
}

// The hidden windows of every hand-over alive on this thread (message-only windows).
int HandOverWindows() {
    int n = 0;
    for (HWND w = FindWindowExA(HWND_MESSAGE, nullptr, "SitelarkHandOver", nullptr); w;
         w = FindWindowExA(HWND_MESSAGE, w, "SitelarkHandOver", nullptr))
        ++n;
    return n;
}

TEST(HandOverTest, DestroyedOnAWorkerThread) {
    const int before = HandOverWindows();
    auto handOver = std::make_shared<THandOver>();
    ASSERT_EQ(HandOverWindows(), before + 1);
    std::atomic<bool> done{false};
    int runs = 0;
    std::thread worker([&, h = std::move(handOver)]() mutable {
        h->Call([&] { ++runs; });
        h.reset();  // the last owner lets go off the UI thread
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(runs, 1);
    // Only the UI thread can destroy its window: the worker's release leaves that to it,
    // and the window is gone once this thread has served its messages.
    EXPECT_TRUE(PumpUntil([&] { return HandOverWindows() == before; }, 5000))
        << HandOverWindows() - before << " window(s) left behind";
}

// With the real window: a worker's call completes while a message box is open, and the
// close of the window refuses later calls.
class FormHandOverTest : public FormTest {};

TEST_F(FormHandOverTest, ServedWhileAMessageBoxIsOpen) {
    std::shared_ptr<THandOver> handOver = Form().HandOver;
    const DWORD ui = GetCurrentThreadId();
    DWORD ranOn = 0;
    std::string rowSeen;
    std::thread worker;
    // Once the box is open, a worker hands over (served by the box's own loop, since this
    // thread is inside MsgBox) and then closes the box itself.
    dlgtest::TDialogDriver driver(AppHandle, {[&](HWND box) {
                                      worker = std::thread([&, box] {
                                          handOver->Call([&] {
                                              ranOn = GetCurrentThreadId();
                                              Form().Res_ListBox.AddRow("Home", "srv1:21");
                                              rowSeen = Form().Res_ListBox.Text(0);
                                          });
                                          PostMessageA(box, WM_COMMAND, IDOK, 0);
                                      });
                                  }});
    int answer = MsgBox("Wait", "Box", MB_OK);
    worker.join();
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(ranOn, ui);
    EXPECT_EQ(rowSeen, "Home\tsrv1:21");
}

TEST_F(FormHandOverTest, CloseOfTheWindowClosesTheHandOver) {
    std::shared_ptr<THandOver> handOver = Form().HandOver;
    SendMessageA(Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(Hwnd()));
    bool ran = false;
    std::atomic<bool> done{false};
    bool closed = false;
    std::thread worker([&] {
        try {
            handOver->Call([&] { ran = true; });
        } catch (const THandOverClosed&) {
            closed = true;
        }
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace formtest
