#include "testkit/ScanRecorder.h"

#include <algorithm>
#include <chrono>

bool TScanRecorder::ShowResults(const std::vector<TScanRow>& rows, const std::string& nextStatus) {
    for (const TScanRow& row : rows) {
        const std::string shown = line_ == TLine::NameOnly ? row.Result.Name : row.Line();
        const bool good = row.Result.Check == TRowCheck::Ok;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            shownRows_.push_back(row);
        }
        Add("row " + std::to_string(row.Index) + (good ? " good " : " bad ") + shown);
        if (onResult) onResult(row.Index);
    }
    if (!nextStatus.empty()) SetStatus(nextStatus);
    return true;
}

std::vector<std::string> TScanRecorder::Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

std::vector<std::string> TScanRecorder::Rows() const {
    static const std::string kRow = "row ";
    std::vector<std::string> rows;
    for (const std::string& e : Events()) {
        if (e.compare(0, kRow.size(), kRow) == 0) rows.push_back(e.substr(kRow.size()));
    }
    return rows;
}

std::vector<TScanRow> TScanRecorder::ShownRows() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return shownRows_;
}

bool TScanRecorder::Ended() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::find(events_.begin(), events_.end(), "end") != events_.end();
}

bool TScanRecorder::WaitFor(const std::string& event, int boundMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    // An event recorded before the call counts too, as the whole list is searched.
    return changed_.wait_for(lock, std::chrono::milliseconds(boundMs), [&] {
        return std::find(events_.begin(), events_.end(), event) != events_.end();
    });
}

void TScanRecorder::Add(std::string event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(std::move(event));
    changed_.notify_all();
}
