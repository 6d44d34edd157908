#include "scan/PoolGrowth.h"

#include <algorithm>

TPoolGrowth::TPoolGrowth(std::chrono::milliseconds stallAfter, TClock::time_point startedAt)
    : stallAfter_(stallAfter), lastDone_(startedAt), lastStep_(startedAt) {}

void TPoolGrowth::ProbeDone(TClock::time_point started, TClock::time_point finished,
                            bool firstOfThread) {
    lastDone_ = std::max(lastDone_, finished);
    if (!anyDone_) firstDone_ = finished;
    anyDone_ = true;
    if (firstOfThread) return;
    if (started < lastStep_) return;  // it ran, at least in part, at the size before
    ++doneSinceStep_;
    sumSinceStep_ += std::chrono::duration<double>(finished - started).count();
}

int TPoolGrowth::Step(TClock::time_point now, int threads, int maxThreads, int busy, int queued,
                      int shown) {
    if (queued <= 0 || threads >= maxThreads || busy < threads) return 0;
    int add = 0;
    if (now - lastDone_ >= stallAfter_) {
        add = threads;  // every thread waits and none has finished for a while
    } else if (!stopped_ && doneSinceStep_ >= threads && now - lastStep_ >= kRateSpan) {
        const double mean = sumSinceStep_ / doneSinceStep_;
        // Rows come only once the first probe is done: the first span is counted from there.
        const auto from = std::max(lastStep_, firstDone_);
        // No rate yet when the span holds no time after the first probe.
        const double span = std::chrono::duration<double>(now - from).count();
        const double rate = span > 0 ? (shown - shownAtStep_) / span : -1;
        if ((meanBefore_ >= 0 && mean > kSlowerBy * meanBefore_) ||
            (rateBefore_ >= 0 && rate >= 0 && rate < kFasterBy * rateBefore_)) {
            stopped_ = true;  // the last step gave too little: more would only add load
            return 0;
        }
        meanBefore_ = mean;
        rateBefore_ = rate;
        add = threads;
    }
    if (add == 0) return 0;
    add = std::min({add, maxThreads - threads, queued});
    lastStep_ = now;
    shownAtStep_ = shown;
    doneSinceStep_ = 0;
    sumSinceStep_ = 0;
    return add;
}
