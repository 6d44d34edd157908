// The form's scan commands and the window's side of a running scan. The worker reaches the
// controls only through the form's hand-over: each change runs on the UI thread while the
// worker waits, and once the window has begun to close every hand-over is refused.
#include <memory>
#include <utility>
#include <vector>

#include "app/FormSitelark.h"
#include "scan/ScanTrd.h"

// A running scan's view of the form: each call runs the form's side of it on the UI
// thread through the hand-over, while the worker waits.
class TFormScanView : public IScanView {
public:
    TFormScanView(TFormSitelark& form, std::shared_ptr<THandOver> handOver)
        : form_(form), handOver_(std::move(handOver)) {}

    // The form is only touched inside Call, which runs on the UI thread and never after
    // the window has closed the hand-over.
    void BeginScan() override {
        handOver_->Call([this] { form_.BeginScan(); });
    }

    void ResetProgress(int entryCount) override {
        handOver_->Call([this, entryCount] { form_.ResetProgress(entryCount); });
    }

    void SetStatus(const std::string& text) override {
        handOver_->Call([this, &text] { form_.SetStatus(text); });
    }

    void ShowResults(const std::vector<TScanRow>& rows, const std::string& nextStatus) override {
        if (rows.empty()) return;
        handOver_->Call([this, &rows, &nextStatus] { form_.ShowResults(rows, nextStatus); });
    }

    void EndScan() override {
        handOver_->Call([this] { form_.EndScan(); });
    }

    bool Closed() const override { return handOver_->Closed(); }

private:
    TFormSitelark& form_;  // not owned; used only on the UI thread while the hand-over is open
    std::shared_ptr<THandOver> handOver_;
};

void TFormSitelark::BeginScan() {
    ScanAll_Btn.SetEnabled(false);
    Abort_Btn.SetEnabled(true);
    Refresh_Btn.SetEnabled(false);
    Del_Btn.SetEnabled(false);
}

void TFormSitelark::ResetProgress(int entryCount) {
    ProgressBar1.SetPosition(0);
    ProgressBar1.SetMax(entryCount);
}

void TFormSitelark::SetStatus(const std::string& text) {
    // Once Abort has run (on this thread, so no race) "Aborting..." stays until
    // "Finished"; a "Scanning #n" on its way does not replace it.
    if (KeepScanning.load()) Info_Label.SetCaption(text);
}

void TFormSitelark::ShowResults(const std::vector<TScanRow>& rows, const std::string& nextStatus) {
    if (rows.empty()) return;
    size_t shown = 0;
    while (shown < rows.size() && MoreRowsMayShow(shown)) ++shown;
    std::vector<TOwnerDrawList::TRowUpdate> updates;
    updates.reserve(shown);
    for (size_t i = 0; i < shown; ++i) {
        updates.push_back(TOwnerDrawList::TRowUpdate{
            rows[i].Index, rows[i].Line,
            rows[i].Connected ? AppSettings.GoodColor : AppSettings.BadColor});
    }
    // One repaint for the whole batch, later, of what changed.
    const int last = Res_ListBox.UpdateRows(updates);
    for (size_t i = 0; i < shown; ++i)
        RecordCheck(rows[i].Index, rows[i].Connected ? TRowCheck::Ok : TRowCheck::Failed,
                    rows[i].Failure);
    // A scan of some rows only counts its own progress; a full one follows the row index.
    const int progress = rows[shown - 1].Progress;
    if (progress >= 0)
        ProgressBar1.SetPosition(progress);
    else if (last >= 0)
        ProgressBar1.SetPosition(last);
    if (!nextStatus.empty() && KeepScanning.load()) Info_Label.SetCaption(nextStatus);
}

void TFormSitelark::EndScan() {
    ScanRunning = false;
    ScanAll_Btn.SetEnabled(true);
    Abort_Btn.SetEnabled(false);
    Refresh_Btn.SetEnabled(true);
    Del_Btn.SetEnabled(true);
    Info_Label.SetCaption("Finished");
    KeepFocusUsable();
}

// Scan All is disabled here, before the worker runs, so that a second start arriving ahead
// of the worker's first hand-over cannot create a second worker; Delete and Refresh too, so
// that no command changes the rows under a scan that is starting.
void TFormSitelark::StartScan(int targetIndex, std::vector<int32_t> targetRows) {
    if (!ScanAll_Btn.Enabled() || !HandOver || HandOver->Closed()) return;
    ScanAll_Btn.SetEnabled(false);
    Refresh_Btn.SetEnabled(false);
    Del_Btn.SetEnabled(false);
    KeepFocusUsable();
    ScanRunning = true;
    KeepScanning = true;
    auto view = std::make_shared<TFormScanView>(*this, HandOver);
    scanView_ = view;
    auto worker = std::make_unique<TScanTrd>(FtpIniPath, std::move(view));
    worker->TargetIndex = targetIndex;
    worker->TargetRows = std::move(targetRows);
    worker->Parallel = AppSettings.Parallel;
    worker->Probe.ConnectTimeout = AppSettings.ConnectTimeout;
    if (!TScanTrd::Start(std::move(worker))) {
        ScanRunning = false;
        Refresh_Btn.SetEnabled(true);
        UpdateControls();
    }
}

void TFormSitelark::WaitForScanEnd() {
    // The worker lets go of its view as its last act, long after its pool has joined its
    // threads. Meanwhile its hand-overs are served here, where the closed hand-over
    // refuses them, so a worker waiting in one goes on to end.
    const DWORD start = GetTickCount();
    while (!scanView_.expired() && GetTickCount() - start < kScanEndWaitMs) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_SENDMESSAGE);
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    scanView_.reset();
}

void TFormSitelark::ScanAll_Cmd() { StartScan(-1); }

void TFormSitelark::CheckFailed_Cmd() {
    if (!ScanAll_Btn.Enabled()) return;
    std::vector<int32_t> failed;
    for (int i = 0; i < Res_ListBox.Count(); ++i)
        if (RowCheck(i) == TRowCheck::Failed) failed.push_back(i);
    if (!failed.empty()) StartScan(-1, std::move(failed));
}

void TFormSitelark::Res_ListBox_DblClick() {
    if (!ScanAll_Btn.Enabled()) return;
    StartScan(Res_ListBox.Selected());
}

void TFormSitelark::Abort_Cmd() {
    if (!ScanRunning || !KeepScanning.load()) return;  // nothing to abort, or already asked
    KeepScanning = false;
    Abort_Btn.SetEnabled(false);
    Info_Label.SetCaption("Aborting...");
    KeepFocusUsable();
}
