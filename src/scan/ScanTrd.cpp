#include "scan/ScanTrd.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <thread>
#include <utility>
#include <vector>

#include "connlist/ConnList.h"
#include "scan/ProbePool.h"
#include "support/VnFuncLib.h"
#include "support/VnIni.h"

std::atomic<bool> KeepScanning{false};

TScanTrd::TScanTrd(std::string ftpIniPath, std::shared_ptr<IScanView> view)
    : ftpIniPath_(std::move(ftpIniPath)), view_(std::move(view)) {}

bool TScanTrd::Start(std::unique_ptr<TScanTrd> worker) {
    try {
        // The thread owns the worker and frees it when Execute returns; nothing waits for it.
        std::thread([w = std::move(worker)]() { w->Execute(); }).detach();
        return true;
    } catch (...) {
        return false;
    }
}

namespace {

// How often a scan waiting for its next result looks at KeepScanning.
constexpr std::chrono::milliseconds kAbortCheck(20);
// Least time between two hand-overs of results while probes run ahead: results that come
// faster than this are gathered and shown together (25 pictures a second; the window's
// work then stays small beside the probes').
constexpr std::chrono::milliseconds kFrame(40);

}  // namespace

void TScanTrd::Execute() {
    try {
        view_->BeginScan();
    } catch (...) {
        return;  // the window refused the first hand-over: it is going away
    }
    try {
        TVnIni ini(ftpIniPath_);
        EntryCount = connlist::CountEntries(ini);
        view_->ResetProgress(EntryCount);
        int first = 1;
        int last = EntryCount;
        if (TargetIndex != -1) first = last = TargetIndex + 1;
        if (first >= 1 && first <= last && last <= EntryCount) ScanEntries(ini, first, last);
    } catch (...) {
        // A failure, here or carried back from a hand-over, ends the loop and is dropped.
    }
    try {
        view_->EndScan();
    } catch (...) {
    }
}

void TScanTrd::ScanEntries(TVnIni& ini, int first, int last) {
    const int parallel = Parallel < 1 ? 1 : Parallel;
    const int ahead = parallel == 1 ? 1 : parallel * kAheadPerProbe;
    TProbeSettings settings;
    settings.VersionWord = NetVersionWord;
    settings.Timeout = ProbeTimeout;
    settings.ConnectTimeout = ConnectTimeout;
    // The pool is freed before the end of scan: every probe it still runs is dropped and
    // every socket closed before "Finished" shows.
    TProbePool pool(std::min(parallel, last - first + 1), settings);
    std::deque<std::shared_ptr<TProbeJob>> waiting;  // given to the pool, in entry order
    int given = first;                               // next entry number to hand out
    int next = first;                                // next entry number to show
    auto lastShown = std::chrono::steady_clock::now() - kFrame;
    // The status names the entry whose row is due next; it changes with the rows shown.
    if (KeepScanning.load()) view_->SetStatus("Scanning #" + std::to_string(next));
    while (next <= last) {
        if (!KeepScanning.load()) break;
        while (given <= last && given < next + ahead) {
            auto job = std::make_shared<TProbeJob>();
            job->Index = given - 1;
            // Read by number, so the host comes from the section the stored name names.
            connlist::TEntry entry = connlist::ReadEntry(ini, given);
            job->Name = std::move(entry.name);
            const std::string hostValue = std::move(entry.host);
            std::string user, password;
            ParseHostAddress(hostValue, user, password, job->Host, job->Port, job->BadPort);
            pool.Submit(job);
            waiting.push_back(std::move(job));
            ++given;
        }

        // The next entry always finishes; an Abort meanwhile drops every other probe.
        const TProbeJob& head = *waiting.front();
        bool dropped = false;
        while (!pool.WaitDone(head, kAbortCheck)) {
            if (!dropped && !KeepScanning.load()) {
                pool.DropAllBut(&head);
                dropped = true;
            }
            if (!dropped) pool.Grow();
        }
        if (parallel > 1 && KeepScanning.load()) std::this_thread::sleep_until(lastShown + kFrame);
        std::vector<TScanRow> rows;
        while (!waiting.empty() && pool.IsDone(*waiting.front())) {
            TProbeJob& job = *waiting.front();
            rows.push_back(TScanRow{job.Index, std::move(job.ResultLine), job.Connected});
            waiting.pop_front();
            if (!KeepScanning.load()) break;  // after an Abort only the next row shows
        }
        CurrentIndex = rows.back().Index;
        ResultLine = rows.back().Line;
        Connected = rows.back().Connected;
        next += static_cast<int>(rows.size());
        lastShown = std::chrono::steady_clock::now();
        view_->ShowResults(rows, next <= last ? "Scanning #" + std::to_string(next) : "");
    }
}
