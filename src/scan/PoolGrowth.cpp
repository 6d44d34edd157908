#include "scan/PoolGrowth.h"

#include <algorithm>

TPoolGrowth::TPoolGrowth(std::chrono::milliseconds stallAfter, TClock::time_point startedAt)
    : stallAfter_(stallAfter), lastDone_(startedAt), lastStep_(startedAt) {}

void TPoolGrowth::ProbeDone(TClock::time_point started, TClock::time_point finished,
                            bool firstOfThread) {
    lastDone_ = std::max(lastDone_, finished);
    if (firstOfThread) return;
    if (started < lastStep_) return;  // it ran, at least in part, at the size before
    ++doneSinceStep_;
    sumSinceStep_ += std::chrono::duration<double>(finished - started).count();
}

int TPoolGrowth::Step(TClock::time_point now, int threads, int maxThreads, int busy, int queued) {
    if (queued <= 0 || threads >= maxThreads || busy < threads) return 0;
    int add = 0;
    if (now - lastDone_ >= stallAfter_) {
        add = threads;  // every thread waits and none has finished for a while
    } else if (!stopped_ && doneSinceStep_ >= std::max(2, (threads + 1) / 2) &&
               now - lastStep_ >= kLeastSpan) {
        const double mean = sumSinceStep_ / doneSinceStep_;
        if (mean < kWaitingProbe || (meanBefore_ >= 0 && mean > kSlowerBy * meanBefore_)) {
            stopped_ = true;  // the last step gave too little: more would only add load
            return 0;
        }
        // Results per second are threads / mean time: a step whose probes took hardly
        // longer than before was all gain, so the next is taken wider.
        const bool free = meanBefore_ >= 0 && mean <= kFreeBy * meanBefore_;
        meanBefore_ = mean;
        add = free ? (kWideStep - 1) * threads : threads;
    }
    if (add == 0) return 0;
    add = std::min({add, maxThreads - threads, queued});
    lastStep_ = now;
    doneSinceStep_ = 0;
    sumSinceStep_ = 0;
    return add;
}
