// TScanRequest: what one scan checks, and how, as the command that starts it says; and the
// one form of the rows to check that the worker reads from it (RowsToScan).
#pragma once

#include <cstdint>
#include <vector>

#include "support/net/VnProbeOptions.h"

// One row a scan checks, and where the progress stands once its result shows.
struct TScanStep {
    int32_t Row = 0;       // row index (the entry numbered Row + 1)
    int32_t Progress = 0;  // progress position once the row is shown
};

// The rows a scan checks, in list order, and the progress maximum they run over.
struct TScanRows {
    int32_t ProgressMax = 0;
    std::vector<TScanStep> Steps;
};

struct TScanRequest {
    // The row to check; -1: every row (Scan All, or a double-click with no row selected).
    int32_t TargetIndex = -1;
    // Rows to check, in list order, when not empty (Check failed entries): TargetIndex is
    // then not read.
    std::vector<int32_t> TargetRows;
    // How every probe of the scan is set up (version word, time-out, connect time-out, the
    // greeting check).
    TProbeOptions Probe;
    // Probes at once (1: strictly one after another, each entry probed only once the row
    // before it is shown).
    int32_t Parallel = 1;

    // The rows this request checks in a list of `entryCount` entries. A scan of every row or
    // of one runs the progress over every entry, each row moving it to its own index; a
    // scan of chosen rows runs it over those rows only, each moving it on by one. Rows past
    // the entries (and a TargetIndex below -1) are left out.
    TScanRows RowsToScan(int32_t entryCount) const;
};
