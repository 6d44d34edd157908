// TScanControl: the window's side of scanning. It starts a worker (TScanTrd) over the FTP
// list file through the scan launcher (scan/ScanLaunch.h), which sets KeepScanning and puts
// the rule of an Abort in front of the window; each of the worker's calls reaches the window
// on the UI thread through one hand-over while the worker waits; and it stops the worker
// for good when the window goes.
// Once stopped, every hand-over is refused and nothing reaches the window any more.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scan/ScanLaunch.h"
#include "scan/ScanView.h"
#include "ui/HandOver.h"

class TScanControl {
public:
    // `window`: what a scan shows, called on the UI thread only, and never after Stop.
    explicit TScanControl(IScanView& window) : window_(window) {}
    // Stops a scan still running.
    ~TScanControl() { Stop(); }
    TScanControl(const TScanControl&) = delete;
    TScanControl& operator=(const TScanControl&) = delete;

    // Opens the hand-over on the UI thread; until then no scan starts.
    void Open();
    // Starts a worker over `ftpIniPath` for `request` (LaunchScan, which sets KeepScanning).
    // False when it could not start (not open, stopped, or no thread).
    bool Start(const std::string& ftpIniPath, TScanRequest request);
    // Asks the running scan to stop: clears KeepScanning. The entry being checked still
    // finishes and shows; nothing after it (scan/AbortFilter.h). UI thread.
    void Abort();
    // Stops for good, when the window is destroyed or the session really ends: a running
    // scan gives up every probe, no later hand-over reaches the window, and this waits,
    // serving the worker's (refused) hand-overs, until the worker has let go of the window
    // and no probe thread is left (TProbePool::LiveThreads, those an earlier Abort let go in
    // a lookup included), at most kEndWaitMs. When they ended in time, the probe threads left
    // their socket calls (a process ended while many threads are inside them can hang in
    // its own termination under Wine). Not so when the bound runs out first: a name lookup
    // cannot be given up, and a thread inside a slow one is still there when this returns.
    // Only the first call waits: the later ones (the close calls it up to three times) return
    // at once, so the close waits at most kEndWaitMs in all and the process ends as soon as
    // the window has gone.
    void Stop();

    // The hand-over the workers use (null until Open).
    const std::shared_ptr<THandOver>& HandOver() const { return handOver_; }

    // The longest wait for the latest worker to end when the window goes, in ms.
    static constexpr DWORD kEndWaitMs = 500;

private:
    IScanView& window_;
    std::shared_ptr<THandOver> handOver_;
    // What carries the latest worker's calls to the window; the worker's view holds it
    // until the worker ends (UI thread only).
    std::weak_ptr<IScanCarrier> carrier_;
    // Stop has waited (UI thread only).
    bool waited_ = false;
};
