// TScanTrd: the background worker that checks the entries of the FTP list. Rows are shown
// strictly in entry order, while up to `Parallel` probes (a TProbePool, each thread with
// its own TNetBasic) run ahead for the next entries. It owns its own TVnIni, the pool and a
// copy of the FTP list path, and makes every visible change through an IScanView.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scan/ScanView.h"
#include "support/net/VnProbeOptions.h"

class TVnIni;

// What one scan checks, and how: given to the worker when it is made. Either every row
// (TargetIndex -1), one row (TargetIndex), or the rows of TargetRows (Check failed entries).
struct TScanRequest {
    int32_t TargetIndex = -1;  // row to check; -1: every row
    // Rows to check, in list order, when not empty (TargetIndex is then not read): the
    // progress runs over these rows only. Rows past the entries are left out.
    std::vector<int32_t> TargetRows;
    // How every probe of the scan is set up (version word, time-out, connect time-out, the
    // greeting check).
    TProbeOptions Probe;
    // Probes at once (1: strictly one after another, each entry probed only once the row
    // before it is shown).
    int32_t Parallel = 1;
};

class TScanTrd {
public:
    // Created suspended: nothing runs until Start.
    TScanTrd(std::string ftpIniPath, TScanRequest request, std::shared_ptr<IScanView> view);

    // Runs Execute on a new detached thread, which frees the worker when it returns.
    // False when no thread could be started (the worker is then freed unrun).
    static bool Start(std::unique_ptr<TScanTrd> worker);

    // The thread body. Never throws.
    void Execute();

    const TScanRequest Request;

    // Written by the worker's thread as it goes, so read them only once Execute has
    // returned (the program never does; rows reach the window through the view):
    // the last row handed to the view (after an Abort the view may have shown only the
    // first row of that hand-over): its text, whether its probe connected, its row index
    // (0 until a row was handed over);
    std::string ResultLine;
    bool Connected = false;
    int32_t CurrentIndex = 0;
    // the entries counted at the start of the scan.
    int32_t EntryCount = 0;

    // How far past the next row to show the probes may run, per probe at once: results
    // that wait for an earlier, slow entry are kept (text only, no socket) up to this.
    static constexpr int kAheadPerProbe = 16;

private:
    // Probes the entries numbered in `entries` (ascending) and shows their rows in order;
    // `ownProgress`: the progress counts these entries, not the row index.
    void ScanEntries(TVnIni& ini, const std::vector<int>& entries, bool ownProgress);

    std::string ftpIniPath_;
    std::shared_ptr<IScanView> view_;
};
