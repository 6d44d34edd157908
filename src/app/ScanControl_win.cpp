#include "app/ScanControl_win.h"

#include <utility>

#include "scan/AbortFilter.h"
#include "scan/ProbePool.h"
#include "scan/ScanTrd.h"

namespace {

// A worker's view of the window: each call runs on the UI thread through the hand-over,
// while the worker waits, and there passes the rule of an Abort (TAbortFilter) on its way
// to the window: Abort runs on that thread too, so what shows and what the worker is told
// never disagree.
class TUiThreadView : public IScanView {
public:
    TUiThreadView(IScanView& window, std::shared_ptr<THandOver> handOver)
        : filter_(window), handOver_(std::move(handOver)) {}

    // The window is only touched inside Call, which runs on the UI thread and never after
    // the hand-over has been closed.
    void BeginScan() override {
        handOver_->Call([this] { filter_.BeginScan(); });
    }

    void ResetProgress(int entryCount) override {
        handOver_->Call([this, entryCount] { filter_.ResetProgress(entryCount); });
    }

    void SetStatus(const std::string& text) override {
        handOver_->Call([this, &text] { filter_.SetStatus(text); });
    }

    bool ShowResults(const std::vector<TScanRow>& rows, const std::string& nextStatus) override {
        bool goOn = false;
        handOver_->Call([&] { goOn = filter_.ShowResults(rows, nextStatus); });
        return goOn;
    }

    void EndScan() override {
        handOver_->Call([this] { filter_.EndScan(); });
    }

    bool Closed() const override { return handOver_->Closed(); }

private:
    // Over the window, which is not owned: used only on the UI thread while the hand-over
    // is open.
    TAbortFilter filter_;
    std::shared_ptr<THandOver> handOver_;
};

}  // namespace

void TScanControl::Open() {
    if (!handOver_) handOver_ = std::make_shared<THandOver>();
}

bool TScanControl::Start(const std::string& ftpIniPath, TScanRequest request) {
    if (!handOver_ || handOver_->Closed()) return false;
    KeepScanning = true;
    auto view = std::make_shared<TUiThreadView>(window_, handOver_);
    view_ = view;
    return TScanTrd::Start(
        std::make_unique<TScanTrd>(ftpIniPath, std::move(request), std::move(view)));
}

void TScanControl::Abort() { KeepScanning = false; }

void TScanControl::Stop() {
    // The program waits only until the probes have given up, never for a connect.
    KeepScanning = false;
    if (handOver_) handOver_->Close();
    // Once: the close calls this at the window's end and again as the form and this
    // control go; a second wait would only wait again for the same lookups, and the
    // process's end would come each wait later.
    if (waited_) return;
    waited_ = true;
    // The worker lets go of its view as its last act, long after its pool has joined its
    // threads. Meanwhile its hand-overs are served here, where the closed hand-over
    // refuses them, so a worker waiting in one goes on to end.
    const DWORD start = GetTickCount();
    // Probe threads that an ended pool let go in a name lookup are waited for too.
    while ((!view_.expired() || TProbePool::LiveThreads() > 0) &&
           GetTickCount() - start < kEndWaitMs) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_SENDMESSAGE);
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    view_.reset();
}
