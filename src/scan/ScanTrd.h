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

#include "scan/ScanRequest.h"
#include "scan/ScanView.h"

class TVnIni;

class TScanTrd {
public:
    // Created suspended: nothing runs until Start. A scan is started by the launcher
    // (scan/ScanLaunch.h), which sets KeepScanning and puts the rule of an Abort in front of
    // the view first.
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
    // Probes the rows of `rows` (at least one) and shows them in order, each moving the
    // progress to its step's position.
    void ScanRows(TVnIni& ini, const TScanRows& rows);

    std::string ftpIniPath_;
    std::shared_ptr<IScanView> view_;
};
