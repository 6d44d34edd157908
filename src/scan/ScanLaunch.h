// The one start of a scan, for the program and its tests alike: it sets KeepScanning, puts
// the rule of an Abort (TAbortFilter) in front of the view, and makes and starts the worker.
// How the worker's calls reach the view is the caller's: the window carries each one to its
// UI thread through its hand-over (IScanCarrier); a test's recorder takes them on the
// worker's own thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "scan/ScanRequest.h"
#include "scan/ScanTrd.h"
#include "scan/ScanView.h"

// Runs each of a worker's calls where the view lives, and waits for it.
class IScanCarrier {
public:
    virtual ~IScanCarrier() = default;
    // Runs `call` where the view lives and returns once it has run; a failure thrown there
    // is thrown again here, and one is thrown instead once the view has gone. Worker thread.
    virtual void Carry(const std::function<void()>& call) = 0;
    // True once the view has gone for good: nothing is carried any more. Worker thread.
    virtual bool Closed() const = 0;
};

// Sets KeepScanning and makes the worker of one scan of the list file `ftpIniPath` for
// `request`, suspended: it shows on `view`, each call carried by `carrier` (null: made on
// the worker's thread, and `view` says when it has gone) and passed there through
// TAbortFilter, so that the rule of an Abort runs where Abort itself does. The worker holds
// `view` and `carrier` until it is freed.
std::unique_ptr<TScanTrd> NewScan(const std::string& ftpIniPath, TScanRequest request,
                                  std::shared_ptr<IScanView> view,
                                  std::shared_ptr<IScanCarrier> carrier = nullptr);

// NewScan, then the worker runs on a thread of its own, which frees it when it ends. False
// when no thread could be started (the worker is then freed unrun).
bool LaunchScan(const std::string& ftpIniPath, TScanRequest request,
                std::shared_ptr<IScanView> view, std::shared_ptr<IScanCarrier> carrier = nullptr);
