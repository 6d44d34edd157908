// The form's scan commands and what a running scan shows in the window. The worker reaches
// the controls only through the scan control's hand-over: each change runs on the UI
// thread while the worker waits, and once the window has begun to close every hand-over is
// refused.
#include <utility>
#include <vector>

#include "app/FormSitelark.h"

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
    SetState(TFormState::Starting);
    KeepScanning = true;
    if (!scan_.Start(FtpIniPath, targetIndex, std::move(targetRows), AppSettings.Parallel,
                     AppSettings.ConnectTimeout))
        SetState(IdleState(rows_.Count()));
}

void TFormSitelark::ScanAll_Cmd() { StartScan(-1); }

void TFormSitelark::CheckRow_Cmd() { StartScan(Res_ListBox.Selected()); }

void TFormSitelark::CheckFailed_Cmd() { StartScan(-1, rows_.FailedRows()); }

void TFormSitelark::Res_ListBox_DblClick() {
    // With no row selected a double-click checks every row, as Scan All does; either only
    // while Scan All may run.
    Run(Res_ListBox.Selected() >= 0 ? TFormCommand::CheckRow : TFormCommand::ScanAll);
}

void TFormSitelark::Abort_Cmd() {
    KeepScanning = false;
    SetState(TFormState::Aborting);
    Info_Label.SetCaption("Aborting...");
}
