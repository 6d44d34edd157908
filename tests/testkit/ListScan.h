// Scans of a list file for the worker tests, started by the program's own launcher
// (scan/ScanLaunch.h): KeepScanning set, the rule of an Abort in front of a recording view
// (TScanRecorder), as the window has it. The view is called on the worker's thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scan/ScanLaunch.h"
#include "testkit/ScanRecorder.h"

// One entry of a list file: its name, and the host value of its section.
struct TListEntry {
    std::string Name;
    std::string Host;
};

// A list file's text: section CONNECTIONS numbering the entries' names, then each one's
// section with its host value.
std::string ListText(const std::vector<TListEntry>& entries);

// Scans the list file at `path` for `request` on this thread, to its end, showing on
// `view` (each call carried by `carrier` when one is given); the worker as it ended, whose
// fields tell the last row it handed over and the entries it counted.
std::unique_ptr<TScanTrd> RunScan(const std::string& path, const TScanRequest& request,
                                  std::shared_ptr<TScanRecorder> view,
                                  std::shared_ptr<IScanCarrier> carrier = nullptr);

// The same, the worker on a thread of its own as the program runs it (LaunchScan), which
// frees it at its end: `view` records "end" then (TScanRecorder::WaitEnded). False when it
// did not start.
bool StartScan(const std::string& path, const TScanRequest& request,
               std::shared_ptr<TScanRecorder> view);

// The list file `listText`, written to a folder of its own and scanned for `request` on
// `view` (a fresh recorder when null) to its end (StartScan; a scan that does not end in
// 30 s fails the test): the rows shown ("I good LINE", TScanRecorder::Rows).
std::vector<std::string> ScanRows(const std::string& listText, const TScanRequest& request = {},
                                  std::shared_ptr<TScanRecorder> view = nullptr);
