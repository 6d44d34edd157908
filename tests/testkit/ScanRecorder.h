// A recording scan view for the worker tests: each call it gets becomes one event text, in
// order. It records all it is given: the scan launcher puts it behind TAbortFilter, as it
// does the window (testkit/ListScan.h). The view is called on the worker's thread; a test
// may wait for an event.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "scan/ScanView.h"

class TScanRecorder : public IScanView {
public:
    // How a row's line is recorded: whole, or only its name (up to the TAB).
    enum class TLine { Whole, NameOnly };
    explicit TScanRecorder(TLine line = TLine::Whole) : line_(line) {}

    // Runs on the worker after each row is recorded; it may clear KeepScanning or throw.
    std::function<void(int index)> onResult;

    void BeginScan() override { Add("begin"); }
    void ResetProgress(int entryCount) override { Add("max " + std::to_string(entryCount)); }
    void SetStatus(const std::string& text) override { Add("status " + text); }
    // Records each row as one event, then the status.
    bool ShowResults(const std::vector<TScanRow>& rows, const std::string& nextStatus) override;
    void EndScan() override { Add("end"); }

    // The events so far: "begin", "max N", "status TEXT", "row I good LINE" or
    // "row I bad LINE", "end".
    std::vector<std::string> Events() const;
    // The row events without their "row " ("I good LINE").
    std::vector<std::string> Rows() const;
    // Every row handed over, in order, as it was handed over (its record and progress).
    std::vector<TScanRow> ShownRows() const;
    // Waits until the event `event` was recorded; false when the bound (against a broken
    // build hanging the run) passes first.
    bool WaitFor(const std::string& event, int boundMs = 30000);
    // The end of scan was recorded / waits for it as WaitFor does.
    bool Ended() const;
    bool WaitEnded(int boundMs = 30000) { return WaitFor("end", boundMs); }

protected:
    void Add(std::string event);

private:
    TLine line_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
    std::vector<TScanRow> shownRows_;
};
