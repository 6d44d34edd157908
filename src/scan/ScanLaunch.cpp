#include "scan/ScanLaunch.h"

#include <utility>
#include <vector>

#include "scan/AbortFilter.h"

namespace {

// A worker's view: each call carried to where the view lives, and there passed through
// the rule of an Abort on its way to the view. In the window that is the UI thread, where
// Abort runs too, so what shows and what the worker is told never disagree.
class TCarriedView : public IScanView {
public:
    TCarriedView(std::shared_ptr<IScanView> view, std::shared_ptr<IScanCarrier> carrier)
        : filter_(std::move(view)), carrier_(std::move(carrier)) {}

    void BeginScan() override {
        Run([this] { filter_.BeginScan(); });
    }

    void ResetProgress(int entryCount) override {
        Run([this, entryCount] { filter_.ResetProgress(entryCount); });
    }

    void SetStatus(const std::string& text) override {
        Run([this, &text] { filter_.SetStatus(text); });
    }

    bool ShowResults(const std::vector<TScanRow>& rows, const std::string& nextStatus) override {
        bool goOn = false;
        Run([&] { goOn = filter_.ShowResults(rows, nextStatus); });
        return goOn;
    }

    void EndScan() override {
        Run([this] { filter_.EndScan(); });
    }

    // With a carrier the view is touched only inside a carried call, so the carrier says.
    bool Closed() const override { return carrier_ ? carrier_->Closed() : filter_.Closed(); }

private:
    template <typename TCall>
    void Run(const TCall& call) {
        if (carrier_) {
            carrier_->Carry(call);
        } else {
            call();
        }
    }

    TAbortFilter filter_;
    std::shared_ptr<IScanCarrier> carrier_;  // null: calls run on the worker's thread
};

}  // namespace

std::unique_ptr<TScanTrd> NewScan(const std::string& ftpIniPath, TScanRequest request,
                                  std::shared_ptr<IScanView> view,
                                  std::shared_ptr<IScanCarrier> carrier) {
    KeepScanning = true;
    return std::make_unique<TScanTrd>(
        ftpIniPath, std::move(request),
        std::make_shared<TCarriedView>(std::move(view), std::move(carrier)));
}

bool LaunchScan(const std::string& ftpIniPath, TScanRequest request,
                std::shared_ptr<IScanView> view, std::shared_ptr<IScanCarrier> carrier) {
    std::unique_ptr<TScanTrd> worker;
    try {
        worker = NewScan(ftpIniPath, std::move(request), std::move(view), std::move(carrier));
    } catch (...) {
        return false;  // no memory for the worker: nothing started
    }
    return TScanTrd::Start(std::move(worker));
}
