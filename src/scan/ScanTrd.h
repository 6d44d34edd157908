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

class TScanTrd {
public:
    // Created suspended: nothing runs until Start.
    TScanTrd(std::string ftpIniPath, std::shared_ptr<IScanView> view);

    // Runs Execute on a new detached thread, which frees the worker when it returns.
    // False when no thread could be started (the worker is then freed unrun).
    static bool Start(std::unique_ptr<TScanTrd> worker);

    // The thread body. Never throws.
    void Execute();

    // The row last shown: its text, whether its probe connected, and its index. Kept up to
    // date for callers; the program itself does not read them (rows reach the window
    // through the view).
    std::string ResultLine;
    bool Connected = false;
    int32_t TargetIndex = -1;  // row to check; -1: every row
    // Rows to check, in list order, when not empty (TargetIndex is then not read): the
    // progress runs over these rows only. Rows past the entries are left out.
    std::vector<int32_t> TargetRows;
    int32_t CurrentIndex = 0;
    int32_t EntryCount = 0;  // entries counted at the start of the scan

    // How every probe of the scan is set up (version word, time-out, connect time-out).
    TProbeOptions Probe;
    // Probes at once (1: strictly one after another, each entry probed only once the row
    // before it is shown).
    int32_t Parallel = 1;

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
