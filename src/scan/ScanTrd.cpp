#include "scan/ScanTrd.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <thread>
#include <utility>
#include <vector>

#include "connlist/ConnList.h"
#include "scan/ProbePool.h"
#include "support/funclib/VnFuncLib.h"
#include "support/ini/IniDocument.h"
#include "support/ini/VnIni.h"

std::atomic<bool> KeepScanning{false};

TScanTrd::TScanTrd(std::string ftpIniPath, TScanRequest request, std::shared_ptr<IScanView> view)
    : Request(std::move(request)), ftpIniPath_(std::move(ftpIniPath)), view_(std::move(view)) {}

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
// faster than this are gathered and shown together (25 pictures a second).
constexpr std::chrono::milliseconds kFrame(40);
// The window's share of a scan's time is kept below one part in this many: when a
// hand-over took longer than kFrame / kWindowShare (a slow or busy machine), the next one
// waits that many times as long, up to kLongestFrame. The window's work then never slows
// the probes much.
constexpr int kWindowShare = 4;
constexpr std::chrono::milliseconds kLongestFrame(250);
// Probes at once from the start when more are allowed. On a quick network one probe's
// socket calls leave the machine waiting in between (under Wine each is a round trip to
// the server), which more probes fill: on two cores three checked 1,000 loopback entries in
// about 0.8 times a bare loop's time, two in about the same time as the loop. More start
// only when the next result keeps the scan waiting (slow hosts): on quick ones more
// threads cost more than they give (all sixteen at once took twice as long).
constexpr int kStartProbes = 3;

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
        const TScanRows rows = Request.RowsToScan(EntryCount);
        view_->ResetProgress(rows.ProgressMax);
        if (!rows.Steps.empty()) ScanRows(ini, rows);
    } catch (...) {
        // A failure, here or carried back from a hand-over, ends the loop and is dropped.
    }
    try {
        view_->EndScan();
    } catch (...) {
    }
}

void TScanTrd::ScanRows(TVnIni& ini, const TScanRows& rows) {
    const std::vector<TScanStep>& steps = rows.Steps;
    const int count = static_cast<int>(steps.size());
    const int parallel = Request.Parallel < 1 ? 1 : Request.Parallel;
    const int ahead = parallel == 1 ? 1 : parallel * kAheadPerProbe;
    // The pool grows (up to Parallel) as TPoolGrowth says, asked whenever the scan waits.
    TProbeSettings settings;
    settings.Probe = Request.Probe;
    // The pool is freed before the end of scan: every probe it still runs is dropped and
    // every socket closed before "Finished" shows.
    TProbePool pool(std::min(parallel, count), settings, kStartProbes);
    std::deque<std::shared_ptr<TProbeJob>> waiting;  // given to the pool, in entry order
    int given = 0;                                   // next place in `steps` to hand out
    int next = 0;                                    // next place in `steps` to show
    auto lastShown = std::chrono::steady_clock::now() - kFrame;
    std::chrono::steady_clock::duration frame = kFrame;  // least time to the next hand-over
    // The status names the entry whose row is due next; it changes with the rows shown.
    // Once it names an entry, that entry finishes and shows even when Abort comes later:
    // the view's TAbortFilter decides this where it shows the status, so the two never
    // disagree.
    if (!view_->ShowResults({}, "Scanning #" + std::to_string(steps[0].Row + 1))) return;
    while (next < count) {
        while (given < count && given < next + ahead) {
            auto job = std::make_shared<TProbeJob>();
            job->Index = steps[static_cast<size_t>(given)].Row;
            // Read by number, so the host comes from the section the stored name names.
            connlist::TEntry entry = connlist::ReadEntry(ini, job->Index + 1);
            job->Result.Name = std::move(entry.name);
            // The probe reads the host value as a read delivers it, cut to its length.
            const std::string hostValue = CutAsRead(entry.host, TTextCoding::Utf8);
            std::string user, password;
            ParseHostAddress(hostValue, user, password, job->Host, job->Port, job->BadPort);
            job->TlsFromStart = HostStartsWithTls(hostValue, job->Port);
            pool.Submit(job);
            waiting.push_back(std::move(job));
            ++given;
        }

        // The next entry always finishes; an Abort meanwhile drops every other probe.
        const TProbeJob& head = *waiting.front();
        bool dropped = false;
        // The first look does not wait, so that a head not ready yet asks the pool to grow.
        for (std::chrono::milliseconds wait(0); !pool.WaitDone(head, wait); wait = kAbortCheck) {
            // The pool, freed on the way out, drops every probe and waits for its threads
            // (all but those in a name lookup, which end by themselves).
            if (view_->Closed()) return;
            if (!dropped && !KeepScanning.load()) {
                pool.DropAllBut(&head);
                dropped = true;
            }
            // No more threads once Abort dropped the jobs.
            if (!dropped) pool.Grow();
        }
        if (parallel > 1) {
            // Gathers the results of one frame; Abort is seen within one check, and the last
            // results go over at once (nothing would come to join them).
            const auto due = lastShown + frame;
            while (KeepScanning.load() && !(given >= count && pool.Idle())) {
                const auto now = std::chrono::steady_clock::now();
                if (now >= due) break;
                // The probes run on while the scan gathers: the pool is asked here too, so
                // that it grows at the pace of its probes, not of the hand-overs.
                pool.Grow();
                std::this_thread::sleep_for(
                    std::min<std::chrono::steady_clock::duration>(due - now, kAbortCheck));
            }
        }
        std::vector<TScanRow> ready;
        while (!waiting.empty() && pool.IsDone(*waiting.front())) {
            TProbeJob& job = *waiting.front();
            const TScanStep& step = steps[static_cast<size_t>(next) + ready.size()];
            ready.push_back(TScanRow{job.Index, std::move(job.Result), step.Progress});
            waiting.pop_front();
        }
        CurrentIndex = ready.back().Index;
        ResultLine = ready.back().Line();
        Connected = ready.back().Result.Check == TRowCheck::Ok;
        next += static_cast<int>(ready.size());
        lastShown = std::chrono::steady_clock::now();
        const bool goOn = view_->ShowResults(
            ready, next < count
                       ? "Scanning #" + std::to_string(steps[static_cast<size_t>(next)].Row + 1)
                       : "");
        if (!goOn) break;
        const auto took = std::chrono::steady_clock::now() - lastShown;
        frame = std::min<std::chrono::steady_clock::duration>(
            kLongestFrame,
            std::max<std::chrono::steady_clock::duration>(kFrame, took * kWindowShare));
    }
}
