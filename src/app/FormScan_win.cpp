// The form's scan commands and what a running scan shows in the window. The worker reaches
// the controls only through the scan control's hand-over: each change runs on the UI
// thread while the worker waits, and once the window has begun to close every hand-over is
// refused. What still shows after an Abort is decided before it gets here
// (scan/AbortFilter.h): the form shows what it is given.
#include <utility>
#include <vector>

#include "app/FormSitelark.h"

void TFormSitelark::BeginScan() { SetState(BegunState(state_)); }

void TFormSitelark::ResetProgress(int entryCount) {
    ProgressBar1.SetPosition(0);
    ProgressBar1.SetMax(entryCount);
}

void TFormSitelark::SetStatus(const std::string& text) { Info_Label.SetCaption(text); }

bool TFormSitelark::ShowResults(const std::vector<TScanRow>& rows, const std::string& nextStatus) {
    if (!rows.empty()) {
        std::vector<std::pair<int, TResultRow>> results;
        results.reserve(rows.size());
        for (const TScanRow& r : rows) results.emplace_back(r.Index, r.Result);
        // One repaint for the whole batch, later, of what changed.
        ShowRows(results);
        ProgressBar1.SetPosition(rows.back().Progress);
    }
    if (!nextStatus.empty()) Info_Label.SetCaption(nextStatus);
    return true;
}

int TFormSitelark::ShowRows(const std::vector<std::pair<int, TResultRow>>& rows) {
    const int before = Res_ListBox.Count();
    const int selected = Res_ListBox.ShowRows(rows);
    // A scan appends the entries the file has gained since the list was filled.
    if (Res_ListBox.Count() != before) ShowCount();
    return selected;
}

void TFormSitelark::EndScan() {
    SetState(IdleState(Res_ListBox.Count()));
    Info_Label.SetCaption("Finished");
}

// The form leaves the idle state here, before the worker runs, so that a second start
// arriving ahead of the worker's first hand-over cannot create a second worker, and no
// command changes the rows under a scan that is starting.
void TFormSitelark::StartScan(TScanRequest request) {
    SetState(TFormState::Starting);
    request.Probe.ConnectTimeout = AppSettings.ConnectTimeout;
    request.Probe.Greeting = AppSettings.Greeting;
    request.Parallel = AppSettings.Parallel;
    request.Probe.HoldLookup = holdLookup_;
    // The worker reads the list where every other reader does (LocateIniFile).
    if (!scan_.Start(LocateIniFile(FtpIniPath).path, std::move(request)))
        SetState(IdleState(Res_ListBox.Count()));
}

void TFormSitelark::ScanAll_Cmd() { StartScan(TScanRequest{}); }

void TFormSitelark::CheckRow_Cmd() {
    TScanRequest request;
    request.TargetIndex = Res_ListBox.Selected();
    StartScan(std::move(request));
}

void TFormSitelark::CheckFailed_Cmd() {
    // The gate ran it only with a failed row (its fact anyFailed), so the rows are never
    // empty here (empty rows would ask for every row).
    TScanRequest request;
    request.TargetRows = Res_ListBox.Rows().FailedRows();
    StartScan(std::move(request));
}

void TFormSitelark::Res_ListBox_DblClick() {
    // With no row selected a double-click checks every row (TargetIndex -1), as Scan All
    // does; either only while Scan All may run.
    Run(Res_ListBox.Selected() >= 0 ? TFormCommand::CheckRow : TFormCommand::ScanAll);
}

// Also while the scan is starting: the worker then stops as soon as it runs, before its
// first entry (the rule of any Abort: only an entry already named in the status finishes).
void TFormSitelark::Abort_Cmd() {
    scan_.Abort();
    SetState(TFormState::Aborting);
    Info_Label.SetCaption("Aborting...");
}
