// TScanTrd: the background worker that checks the entries of the FTP list one after
// another. It owns its own TVnIni and TNetBasic and a copy of the FTP list path, and makes
// every visible change through an IScanView.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "scan/ScanView.h"

// Set by the UI thread before it starts a worker, cleared by Abort (and by the close),
// read by the worker before each entry it is about to check.
extern std::atomic<bool> KeepScanning;

class TScanTrd {
public:
    // Created suspended: nothing runs until Start.
    TScanTrd(std::string ftpIniPath, std::shared_ptr<IScanView> view);

    // Runs Execute on a new detached thread, which frees the worker when it returns.
    // False when no thread could be started (the worker is then freed unrun).
    static bool Start(std::unique_ptr<TScanTrd> worker);

    // The thread body. Never throws.
    void Execute();

    std::string ResultLine;
    bool Connected = false;
    int32_t TargetIndex = -1;  // row to check; -1: every row
    int32_t CurrentIndex = 0;
    int32_t EntryCount = 0;

    // Socket library version word handed to TNetBasic (tests use a bad one).
    uint16_t NetVersionWord = 0x0202;
    // Probe time-out in milliseconds.
    int32_t ProbeTimeout = 1500;

private:
    std::string ftpIniPath_;
    std::shared_ptr<IScanView> view_;
};
