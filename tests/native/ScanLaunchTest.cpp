// The one start of a scan, which the window and the worker tests share: it sets
// KeepScanning, and every call of the worker reaches the view through the carrier and, inside
// the carried call, through the rule of an Abort. Listeners on 127.0.0.1 only.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "testkit/ListScan.h"
#include "testkit/Loopback.h"
#include "testkit/TestFiles.h"

namespace {

// Carries each call on the worker's own thread, marking it as carried; refuses every call
// (as a closed hand-over does) once `closeAfter` calls were carried.
class TMarkingCarrier : public IScanCarrier {
public:
    explicit TMarkingCarrier(int closeAfter = 1000) : closeAfter_(closeAfter) {}
    void Carry(const std::function<void()>& call) override {
        if (Closed()) throw std::runtime_error("closed");
        ++carried;
        inside = true;
        call();
        inside = false;
    }
    bool Closed() const override { return carried.load() >= closeAfter_; }

    std::atomic<int> carried{0};
    std::atomic<bool> inside{false};

private:
    int closeAfter_;
};

// Records each call, and whether it came inside a carried call.
class TCarriedRecorder : public TScanRecorder {
public:
    explicit TCarriedRecorder(const TMarkingCarrier& carrier)
        : TScanRecorder(TLine::NameOnly), carrier_(carrier) {}
    void BeginScan() override {
        Note("begin");
        TScanRecorder::BeginScan();
    }
    void ResetProgress(int n) override {
        Note("max");
        TScanRecorder::ResetProgress(n);
    }
    void SetStatus(const std::string& text) override {
        Note("status");
        TScanRecorder::SetStatus(text);
    }
    bool ShowResults(const std::vector<TScanRow>& rows, const std::string& next) override {
        Note("rows");
        return TScanRecorder::ShowResults(rows, next);
    }
    void EndScan() override {
        Note("end");
        TScanRecorder::EndScan();
    }

    std::vector<std::string> uncarried;  // calls made outside a carried call

private:
    void Note(const char* call) {
        if (!carrier_.inside.load()) uncarried.push_back(call);
    }
    const TMarkingCarrier& carrier_;
};

class ScanLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(open_.Ok());
        const std::string host = "127.0.0.1:" + std::to_string(open_.Port());
        ASSERT_TRUE(WriteFileBytes(path_, ListText({{"E1", host}, {"E2", host}, {"E3", host}})));
    }

    TTempDir dir_;
    std::string path_ = dir_.File("wcx_ftp.ini");
    TLoopbackListener open_;
};

TEST_F(ScanLaunch, SetsKeepScanningBeforeTheWorkerRuns) {
    KeepScanning = false;
    auto view = std::make_shared<TScanRecorder>();
    const auto worker = NewScan(path_, TScanRequest{}, view);
    EXPECT_TRUE(KeepScanning.load());
    EXPECT_TRUE(view->Events().empty()) << "made suspended: nothing ran yet";
}

// An Abort during a carried call (the window's: on its UI thread) is seen by the rule of an
// Abort in that very call: the row shows, nothing after it.
TEST_F(ScanLaunch, EveryCallIsCarriedAndTheRuleOfAnAbortRunsInsideIt) {
    auto carrier = std::make_shared<TMarkingCarrier>();
    auto view = std::make_shared<TCarriedRecorder>(*carrier);
    view->onResult = [](int row) {
        if (row == 1) KeepScanning = false;
    };
    RunScan(path_, TScanRequest{}, view, carrier);
    EXPECT_EQ(view->Events(),
              (std::vector<std::string>{"begin", "max 3", "status Scanning #1", "row 0 good E1",
                                        "status Scanning #2", "row 1 good E2", "end"}));
    EXPECT_TRUE(view->uncarried.empty()) << ::testing::PrintToString(view->uncarried);
    EXPECT_EQ(carrier->carried.load(), 6) << "begin, max, three hand-overs, end";
}

// A carrier that has closed (the window has gone) refuses the calls: the scan ends without
// another call reaching the view, the end of scan's included.
TEST_F(ScanLaunch, AClosedCarrierEndsTheScan) {
    auto carrier = std::make_shared<TMarkingCarrier>(4);  // begin, max, the first status, row 0
    auto view = std::make_shared<TCarriedRecorder>(*carrier);
    RunScan(path_, TScanRequest{}, view, carrier);
    EXPECT_EQ(view->Events(), (std::vector<std::string>{"begin", "max 3", "status Scanning #1",
                                                        "row 0 good E1", "status Scanning #2"}));
    EXPECT_EQ(carrier->carried.load(), 4);
}

}  // namespace
