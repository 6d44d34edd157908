#include "scan/ScanRequest.h"

TScanRows TScanRequest::RowsToScan(int32_t entryCount) const {
    TScanRows rows;
    if (!TargetRows.empty()) {
        for (int32_t row : TargetRows) {
            if (row < 0 || row >= entryCount) continue;
            const int32_t shown = static_cast<int32_t>(rows.Steps.size()) + 1;
            rows.Steps.push_back(TScanStep{row, shown});
        }
        rows.ProgressMax = static_cast<int32_t>(rows.Steps.size());
        return rows;
    }
    rows.ProgressMax = entryCount;
    if (TargetIndex == -1) {
        for (int32_t row = 0; row < entryCount; ++row) rows.Steps.push_back(TScanStep{row, row});
    } else if (TargetIndex >= 0 && TargetIndex < entryCount) {
        rows.Steps.push_back(TScanStep{TargetIndex, TargetIndex});
    }
    return rows;
}
