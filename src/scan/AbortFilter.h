// TAbortFilter: the rule of an Abort, between a scan worker and whatever shows the scan.
// The worker hands over every row and status as it comes; this passes on what may still
// show once Abort has cleared KeepScanning, and tells the worker whether to go on:
//   - the first row of a hand-over (the entry that was being checked) always shows; the
//     rows after it show only while KeepScanning holds;
//   - a status text shows only while KeepScanning holds, so "Aborting..." stays until the
//     end of scan writes "Finished";
//   - the scan goes on with the entry a status names only when that status was shown: the
//     entry the status names as being checked always finishes and shows.
// It runs where the view runs: in the window inside the hand-over, on the UI thread, where
// Abort runs too, so KeepScanning cannot change during one of its calls there.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "scan/ScanView.h"

class TAbortFilter : public IScanView {
public:
    // `view` shows everything it is given and is used as long as this filter.
    explicit TAbortFilter(IScanView& view) : view_(view) {}
    // The same, keeping `view` alive as long as this filter.
    explicit TAbortFilter(std::shared_ptr<IScanView> view)
        : owned_(std::move(view)), view_(*owned_) {}

    void BeginScan() override { view_.BeginScan(); }
    void ResetProgress(int entryCount) override { view_.ResetProgress(entryCount); }
    // Passes `text` on while KeepScanning holds.
    void SetStatus(const std::string& text) override;
    // Passes on the rows that may show (none when `rows` is empty), then `nextStatus` while
    // KeepScanning still holds; true when it did, so the scan goes on with that entry.
    bool ShowResults(const std::vector<TScanRow>& rows, const std::string& nextStatus) override;
    void EndScan() override { view_.EndScan(); }
    bool Closed() const override { return view_.Closed(); }

    // How many of the `count` rows of a hand-over show: all of them while KeepScanning
    // holds, else only the first.
    static size_t RowsShown(size_t count);

private:
    std::shared_ptr<IScanView> owned_;  // null when the view is owned elsewhere
    IScanView& view_;
};
