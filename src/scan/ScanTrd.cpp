#include "scan/ScanTrd.h"

#include <thread>
#include <utility>

#include "connlist/ConnList.h"
#include "support/VnFuncLib.h"
#include "support/VnIni.h"
#include "support/VnNetBasic.h"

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

void TScanTrd::Execute() {
    try {
        view_->BeginScan();
    } catch (...) {
        return;  // the window refused the first hand-over: it is going away
    }
    try {
        TVnIni ini(ftpIniPath_);
        TNetBasic net(NetVersionWord);
        EntryCount = connlist::CountEntries(ini);
        view_->ResetProgress(EntryCount);
        net.Timeout = ProbeTimeout;
        for (int number = 1; number <= EntryCount; ++number) {
            const int i = number - 1;
            if (TargetIndex != -1 && TargetIndex != i) continue;
            if (!KeepScanning.load()) break;
            CurrentIndex = i;
            const std::string name = connlist::ReadEntryName(ini, number);
            uint16_t port = 21;
            const std::string hostValue = connlist::ReadEntryHost(ini, name);
            std::string user, password, host, badPort;
            ParseHostAddress(hostValue, user, password, host, port, badPort);
            view_->SetStatus("Scanning #" + std::to_string(number));
            // A port outside 1..65535 fails without a connect (its low 16 bits would name
            // another port), and the row shows it as written.
            Connected = badPort.empty() && net.Connect(host, port);
            ResultLine =
                name + '\t' + host + ':' + (badPort.empty() ? std::to_string(port) : badPort);
            if (Connected) {
                ResultLine += " / " + net.HostIP + " / " + net.HostName + " / " +
                              std::to_string(net.ConnectTime) + " mSec";
                net.Disconnect();
            }
            view_->ShowResult(CurrentIndex, ResultLine, Connected);
        }
    } catch (...) {
        // A failure, here or carried back from a hand-over, ends the loop and is dropped.
    }
    try {
        view_->EndScan();
    } catch (...) {
    }
}
