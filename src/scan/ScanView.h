// What a scan shows, seen from the worker. Every call is a hand-over: it runs on the UI
// thread (or in a test, on the worker) and the worker waits for it. A call may throw; the
// scan then ends (see TScanTrd).
#pragma once

#include <atomic>
#include <string>
#include <vector>

// Set by the UI thread before it starts a worker, cleared by Abort (and by the close),
// read by the worker before each entry it is about to check.
extern std::atomic<bool> KeepScanning;

// One probed entry's result, for the row `Index`.
struct TScanRow {
    int Index = 0;
    std::string Line;
    bool Connected = false;
    // Why the probe failed ("connection refused"); empty when it connected.
    std::string Failure;
    // The progress position once this row is shown; -1: the row's index.
    int Progress = -1;
};

class IScanView {
public:
    virtual ~IScanView() = default;
    // Scan All, Refresh and Delete disabled, Abort enabled.
    virtual void BeginScan() = 0;
    // Progress position 0, then its maximum `entryCount`.
    virtual void ResetProgress(int entryCount) = 0;
    // Status text, e.g. "Scanning #3".
    virtual void SetStatus(const std::string& text) = 0;
    // Row `index` selected, its text replaced (a new row appended when index equals the
    // row count), coloured good or bad, progress position `index`.
    virtual void ShowResult(int index, const std::string& line, bool connected) = 0;
    // The results of entries, ready in order, shown as one hand-over: each row as
    // ShowResult shows it, the last one left selected, the progress at its Progress (at its
    // index when that is -1); then the status text `nextStatus` (the entry now waited for;
    // empty: none). Once the scan has been aborted (KeepScanning clear) only the first row
    // is shown and the status is left alone: the entry that was next when Abort came
    // finishes, no later row changes.
    virtual void ShowResults(const std::vector<TScanRow>& rows, const std::string& nextStatus) {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i > 0 && !KeepScanning.load()) break;
            ShowResult(rows[i].Index, rows[i].Line, rows[i].Connected);
        }
        if (!nextStatus.empty() && KeepScanning.load()) SetStatus(nextStatus);
    }
    // Scan All, Refresh, Delete enabled, Abort disabled, status "Finished".
    virtual void EndScan() = 0;
    // True once the window has gone for good (not after an Abort): the scan then gives up
    // every probe, the next entry's too, and ends at once. Called on the worker's thread.
    virtual bool Closed() const { return false; }
};
