// What a scan shows, seen from the worker. Every call is a hand-over: it runs on the UI
// thread (or in a test, on the worker) and the worker waits for it. A call may throw; the
// scan then ends (see TScanTrd).
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "connlist/RowLook.h"
#include "scan/ResultRow.h"

// Set by the scan launcher (scan/ScanLaunch.h) as it makes a worker, cleared by the scan
// control's Abort (and when it stops for good); read by the worker before each entry it is
// about to check, and by TAbortFilter (scan/AbortFilter.h), the one home of what still
// shows after an Abort.
extern std::atomic<bool> KeepScanning;

// One probed entry's result, for the row `Index`.
struct TScanRow {
    int Index = 0;
    // The row's record as the probe left it: Check is Ok or Failed.
    TResultRow Result;
    // The progress position once this row is shown: the row index in a scan of every row
    // or of one, the count of rows checked so far in a scan of chosen rows.
    int Progress = 0;

    // The row's whole text: name, TAB, detail.
    std::string Line() const { return connlist::RowText(Result.Name, Result.Detail); }
};

class IScanView {
public:
    virtual ~IScanView() = default;
    // The scan has begun, before anything is read: from here until EndScan a window
    // typically greys the commands that would start another scan or change the list, and
    // offers the one that aborts this one.
    virtual void BeginScan() = 0;
    // Progress position 0, then its maximum `entryCount`.
    virtual void ResetProgress(int entryCount) = 0;
    // Status text, e.g. "Scanning #3".
    virtual void SetStatus(const std::string& text) = 0;
    // The results of entries, ready in order, shown as one hand-over (no rows: only the
    // status): each row's text replaced (a new row appended when its index equals the row
    // count) and coloured good or bad, the last one left selected, the progress at its
    // Progress; then the status text `nextStatus` (the entry now waited for; empty: none).
    // True when the scan goes on with the entry `nextStatus` names; false: it stops here.
    // A view shows all it is given and answers true; TAbortFilter, in front of it, applies
    // the rule of an Abort and answers by it.
    virtual bool ShowResults(const std::vector<TScanRow>& rows, const std::string& nextStatus) = 0;
    // The scan has ended (every entry done, aborted, or stopped by a failure): a window
    // typically gives the commands greyed at BeginScan back and greys the abort again;
    // the status reads "Finished".
    virtual void EndScan() = 0;
    // True once the window has gone for good (not after an Abort): the scan then gives up
    // every probe, the next entry's too, and ends at once. Called on the worker's thread.
    virtual bool Closed() const { return false; }
};
