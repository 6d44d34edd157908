// What a scan shows, seen from the worker. Every call is a hand-over: it runs on the UI
// thread (or in a test, on the worker) and the worker waits for it. A call may throw; the
// scan then ends (see TScanTrd).
#pragma once

#include <string>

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
    // Scan All, Refresh, Delete enabled, Abort disabled, status "Finished".
    virtual void EndScan() = 0;
};
