#include "scan/AbortFilter.h"

size_t TAbortFilter::RowsShown(size_t count) {
    return count > 1 && !KeepScanning.load() ? 1 : count;
}

void TAbortFilter::SetStatus(const std::string& text) {
    if (KeepScanning.load()) view_.SetStatus(text);
}

bool TAbortFilter::ShowResults(const std::vector<TScanRow>& rows, const std::string& nextStatus) {
    const size_t shown = RowsShown(rows.size());
    if (shown == rows.size() && shown > 0) {
        view_.ShowResults(rows, std::string());
    } else if (shown > 0) {
        const std::vector<TScanRow> first(rows.begin(), rows.begin() + 1);
        view_.ShowResults(first, std::string());
    }
    // Read again after the rows: a view that runs on the worker (a test's) may have seen
    // an Abort while it showed them.
    const bool goOn = KeepScanning.load();
    if (goOn && !nextStatus.empty()) view_.SetStatus(nextStatus);
    return goOn;
}
