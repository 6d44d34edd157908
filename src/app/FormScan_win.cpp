// The form's scan commands and the window's side of a running scan. The worker reaches the
// controls only through the form's hand-over: each change runs on the UI thread while the
// worker waits, and once the window has begun to close every hand-over is refused.
#include <memory>
#include <utility>

#include "app/FormSitelark.h"
#include "connlist/ConnList.h"
#include "scan/ScanTrd.h"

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
        handOver_->Call([this, &text] { form_.Info_Label.SetCaption(text); });
    }

    void ShowResult(int index, const std::string& line, bool connected) override {
        handOver_->Call([this, index, &line, connected] {
            TOwnerDrawList& list = form_.Res_ListBox;
            const uint32_t color = connected ? GoodColor : BadColor;
            // The file has gained entries since the list was filled: each result beyond
            // the last row becomes a new last row.
            int row = index;
            if (row >= list.Count()) {
                row = list.AddRow(line, color);
                form_.RowNames.resize(static_cast<size_t>(row));
                form_.RowNames.push_back(connlist::RowName(line));
            }
            list.Select(row);
            list.SetText(row, line);
            list.SetColor(row, color);
            form_.SetRowCheck(row, connected ? TRowCheck::Ok : TRowCheck::Failed);
            form_.ProgressBar1.SetPosition(row);
        });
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
    auto worker = std::make_unique<TScanTrd>(
        FtpIniPath, std::make_shared<TFormScanView>(form, form.HandOver));
    worker->TargetIndex = targetIndex;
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
