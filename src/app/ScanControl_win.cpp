#include "app/ScanControl_win.h"

#include <functional>
#include <utility>

#include "scan/ProbePool.h"
#include "scan/ScanLaunch.h"

namespace {

// Carries a worker's calls to the UI thread through the window's hand-over, while the
// worker waits; once the hand-over is closed every call is refused there.
class THandOverCarrier : public IScanCarrier {
public:
    explicit THandOverCarrier(std::shared_ptr<THandOver> handOver)
        : handOver_(std::move(handOver)) {}
    void Carry(const std::function<void()>& call) override { handOver_->Call(call); }
    bool Closed() const override { return handOver_->Closed(); }

private:
    std::shared_ptr<THandOver> handOver_;
};

}  // namespace

void TScanControl::Open() {
    if (!handOver_) handOver_ = std::make_shared<THandOver>();
}

bool TScanControl::Start(const std::string& ftpIniPath, TScanRequest request) {
    if (!handOver_ || handOver_->Closed()) return false;
    std::shared_ptr<IScanCarrier> carrier;
    try {
        carrier = std::make_shared<THandOverCarrier>(handOver_);
    } catch (...) {
        return false;
    }
    carrier_ = carrier;
    // The window is not owned: the worker reaches it only through the hand-over, on the UI
    // thread, and never once the hand-over is closed, which happens before it goes.
    const std::shared_ptr<IScanView> window(std::shared_ptr<IScanView>(), &window_);
    return LaunchScan(ftpIniPath, std::move(request), window, std::move(carrier));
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
    // The worker lets go of its view (and so of the carrier) as its last act, long after its
    // pool has joined its threads. Meanwhile its hand-overs are served here, where the closed
    // hand-over refuses them, so a worker waiting in one goes on to end.
    const DWORD start = GetTickCount();
    // Probe threads that an ended pool let go in a name lookup are waited for too.
    while ((!carrier_.expired() || TProbePool::LiveThreads() > 0) &&
           GetTickCount() - start < kEndWaitMs) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_SENDMESSAGE);
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    carrier_.reset();
}
