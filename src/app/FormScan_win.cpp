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

void TFormSitelark::BeginScan() { SetState(TFormState::Scanning); }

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
    std::vector<std::pair<int, TResultRow>> results;
    results.reserve(shown);
    for (size_t i = 0; i < shown; ++i) {
        const TScanRow& r = rows[i];
        results.emplace_back(
            r.Index, TResultRow{r.Name, r.Detail, r.Connected ? TRowCheck::Ok : TRowCheck::Failed,
                                r.Failure});
    }
    // One repaint for the whole batch, later, of what changed.
    const int last = ShowRows(results);
    // A scan of some rows only counts its own progress; a full one follows the row index.
    const int progress = rows[shown - 1].Progress;
    if (progress >= 0)
        ProgressBar1.SetPosition(progress);
    else if (last >= 0)
        ProgressBar1.SetPosition(last);
    if (!nextStatus.empty() && KeepScanning.load()) Info_Label.SetCaption(nextStatus);
}

void TFormSitelark::EndScan() {
    SetState(IdleState(rows_.Count()));
    Info_Label.SetCaption("Finished");
}

// The form leaves the idle state here, before the worker runs, so that a second start
// arriving ahead of the worker's first hand-over cannot create a second worker, and no
// command changes the rows under a scan that is starting.
void TFormSitelark::StartScan(int targetIndex, std::vector<int32_t> targetRows) {
    if (ScanRunning() || !HandOver || HandOver->Closed()) return;
    SetState(TFormState::Starting);
    KeepScanning = true;
    auto view = std::make_shared<TFormScanView>(*this, HandOver);
    scanView_ = view;
    auto worker = std::make_unique<TScanTrd>(FtpIniPath, std::move(view));
    worker->TargetIndex = targetIndex;
    worker->TargetRows = std::move(targetRows);
    worker->Parallel = AppSettings.Parallel;
    worker->ConnectTimeout = AppSettings.ConnectTimeout;
    if (!TScanTrd::Start(std::move(worker))) SetState(IdleState(rows_.Count()));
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

void TFormSitelark::ScanAll_Cmd() {
    if (Allows(state_, TFormCommand::ScanAll)) StartScan(-1);
}

void TFormSitelark::CheckFailed_Cmd() {
    if (!Allows(state_, TFormCommand::CheckFailed)) return;
    const std::vector<int> failed = rows_.FailedRows();
    if (!failed.empty()) StartScan(-1, std::vector<int32_t>(failed.begin(), failed.end()));
}

void TFormSitelark::Res_ListBox_DblClick() {
    if (Allows(state_, TFormCommand::CheckRow)) StartScan(Res_ListBox.Selected());
}

void TFormSitelark::Abort_Cmd() {
    if (!Allows(state_, TFormCommand::Abort)) return;  // nothing to abort, or already asked
    KeepScanning = false;
    SetState(TFormState::Aborting);
    Info_Label.SetCaption("Aborting...");
}
