// The form's scan commands and the window's side of a running scan. The worker reaches the
// controls only through the form's hand-over: each change runs on the UI thread while the
// worker waits, and once the window has begun to close every hand-over is refused.
#include <memory>
#include <utility>
#include <vector>

#include "app/FormSitelark.h"
#include "app/Settings.h"
#include "connlist/ConnList.h"
#include "scan/ScanTrd.h"

int32_t ScanParallel = kDefaultParallel;
int32_t ScanConnectTimeout = kDefaultConnectTimeout;

namespace {

class TFormScanView : public IScanView {
public:
    TFormScanView(TFormSitelark& form, std::shared_ptr<THandOver> handOver)
        : form_(form), handOver_(std::move(handOver)) {}

    void BeginScan() override {
        // The form is only touched inside Call, which runs on the UI thread and never
        // after the close query has closed the hand-over.
        handOver_->Call([this] {
            form_.ScanAll_Btn.SetEnabled(false);
            form_.Abort_Btn.SetEnabled(true);
            form_.Refresh_Btn.SetEnabled(false);
            form_.Del_Btn.SetEnabled(false);
        });
    }

    void ResetProgress(int entryCount) override {
        handOver_->Call([this, entryCount] {
            form_.ProgressBar1.SetPosition(0);
            form_.ProgressBar1.SetMax(entryCount);
        });
    }

    void SetStatus(const std::string& text) override {
        handOver_->Call([this, &text] {
            // Once Abort has run (on this thread, so no race) "Aborting..." stays until
            // "Finished"; a "Scanning #n" on its way does not replace it.
            if (KeepScanning.load()) form_.Info_Label.SetCaption(text);
        });
    }

    void ShowResults(const std::vector<TScanRow>& rows, const std::string& nextStatus) override {
        if (rows.empty()) return;
        handOver_->Call([this, &rows, &nextStatus] {
            // After an Abort only the entry that was next is shown (see IScanView).
            const size_t shown = KeepScanning.load() ? rows.size() : 1;
            std::vector<TOwnerDrawList::TRowUpdate> updates;
            updates.reserve(shown);
            for (size_t i = 0; i < shown; ++i) {
                updates.push_back(TOwnerDrawList::TRowUpdate{
                    rows[i].Index, rows[i].Line, rows[i].Connected ? GoodColor : BadColor});
            }
            // One repaint for the whole batch, later, of what changed.
            const int last = form_.Res_ListBox.UpdateRows(updates);
            for (size_t i = 0; i < shown; ++i) {
                const TScanRow& r = rows[i];
                if (r.Index < 0 || r.Index >= form_.Res_ListBox.Count()) continue;
                form_.SetRowCheck(r.Index, r.Connected ? TRowCheck::Ok : TRowCheck::Failed);
                // The file has gained entries since the list was filled: a result that
                // became a new last row keeps its entry's name beside it, as the fill does.
                if (r.Index == static_cast<int>(form_.RowNames.size()))
                    form_.RowNames.push_back(connlist::RowName(r.Line));
            }
            if (last >= 0) form_.ProgressBar1.SetPosition(last);
            if (!nextStatus.empty() && KeepScanning.load()) form_.Info_Label.SetCaption(nextStatus);
        });
    }

    void ShowResult(int index, const std::string& line, bool connected) override {
        ShowResults({TScanRow{index, line, connected}}, std::string());
    }

    void EndScan() override {
        handOver_->Call([this] {
            form_.ScanRunning = false;
            form_.ScanAll_Btn.SetEnabled(true);
            form_.Abort_Btn.SetEnabled(false);
            form_.Refresh_Btn.SetEnabled(true);
            form_.Del_Btn.SetEnabled(true);
            form_.Info_Label.SetCaption("Finished");
        });
    }

private:
    TFormSitelark& form_;  // not owned; used only on the UI thread while the hand-over is open
    std::shared_ptr<THandOver> handOver_;
};

// Starts a worker for `targetIndex` (-1: every row). Scan All is disabled here, before the
// worker runs, so that a second start arriving ahead of the worker's first hand-over
// cannot create a second worker.
void StartScan(TFormSitelark& form, int targetIndex) {
    if (!form.ScanAll_Btn.Enabled() || !form.HandOver || form.HandOver->Closed()) return;
    form.ScanAll_Btn.SetEnabled(false);
    form.Del_Btn.SetEnabled(false);
    form.ScanRunning = true;
    KeepScanning = true;
    auto worker = std::make_unique<TScanTrd>(FtpIniPath,
                                             std::make_shared<TFormScanView>(form, form.HandOver));
    worker->TargetIndex = targetIndex;
    worker->Parallel = ScanParallel;
    worker->ConnectTimeout = ScanConnectTimeout;
    if (!TScanTrd::Start(std::move(worker))) {
        form.ScanRunning = false;
        form.UpdateControls();
    }
}

}  // namespace

void TFormSitelark::ScanAll_Cmd() { StartScan(*this, -1); }

void TFormSitelark::Res_ListBox_DblClick() {
    if (!ScanAll_Btn.Enabled()) return;
    StartScan(*this, Res_ListBox.Selected());
}

void TFormSitelark::Abort_Cmd() {
    KeepScanning = false;
    Abort_Btn.SetEnabled(false);
    Info_Label.SetCaption("Aborting...");
}
