#include "testkit/ListScan.h"

#include <gtest/gtest.h>

#include <utility>

#include "testkit/TestFiles.h"

std::string ListText(const std::vector<TListEntry>& entries) {
    std::string text = "[CONNECTIONS]\r\n";
    for (size_t i = 0; i < entries.size(); ++i)
        text += std::to_string(i + 1) + "=" + entries[i].Name + "\r\n";
    for (const TListEntry& e : entries) text += "[" + e.Name + "]\r\nhost=" + e.Host + "\r\n";
    return text;
}

std::unique_ptr<TScanTrd> RunScan(const std::string& path, const TScanRequest& request,
                                  std::shared_ptr<TScanRecorder> view,
                                  std::shared_ptr<IScanCarrier> carrier) {
    std::unique_ptr<TScanTrd> worker = NewScan(path, request, std::move(view), std::move(carrier));
    worker->Execute();
    return worker;
}

bool StartScan(const std::string& path, const TScanRequest& request,
               std::shared_ptr<TScanRecorder> view) {
    return LaunchScan(path, request, std::move(view));
}

std::vector<std::string> ScanRows(const std::string& listText, const TScanRequest& request,
                                  std::shared_ptr<TScanRecorder> view) {
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    if (!WriteFileBytes(path, listText)) return {"the list file could not be written"};
    if (!view) view = std::make_shared<TScanRecorder>();
    // On a thread of its own, as the program runs it, so that a scan that never ends fails
    // the test instead of hanging it.
    if (!StartScan(path, request, view))
        ADD_FAILURE() << "the scan did not start";
    else if (!view->WaitEnded())
        ADD_FAILURE() << "the scan did not end";
    return view->Rows();
}
