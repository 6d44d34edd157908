// Small helpers shared by the benchmark programs: timing of repeated runs and the result
// records that scripts/bench gathers into its table.
//
// A record is one line on stdout: "@kind key=value key=value ...". Everything else a
// benchmark prints is for people and is ignored by the table.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace bench {

using TClock = std::chrono::steady_clock;

inline double MsSince(TClock::time_point t0) {
    return std::chrono::duration<double, std::milli>(TClock::now() - t0).count();
}

// Best time in milliseconds of `run` over repetitions that together take about
// `budgetMs` (at least one, at most `maxReps`). `setup` runs before each repetition and is
// not timed. `run` returns false when its result is wrong: the program then stops, since a
// time of a wrong result means nothing.
inline double BestMs(const std::function<void()>& setup, const std::function<bool()>& run,
                     double budgetMs, int maxReps = 1000) {
    double best = 1e300, total = 0;
    int reps = 0;
    do {
        if (setup) setup();
        const auto t0 = TClock::now();
        const bool ok = run();
        const double ms = MsSince(t0);
        if (!ok) {
            std::fprintf(stderr, "benchmark run gave a wrong result\n");
            std::exit(1);
        }
        best = std::min(best, ms);
        total += ms;
        ++reps;
    } while (total < budgetMs && reps < maxReps);
    return best;
}

// Builds one record line.
class TRecord {
public:
    explicit TRecord(const std::string& kind) : line_("@" + kind) {}
    TRecord& Text(const std::string& key, const std::string& value) {
        line_ += " " + key + "=" + value;
        return *this;
    }
    TRecord& Num(const std::string& key, double value) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.6g", value);
        return Text(key, buf);
    }
    TRecord& Int(const std::string& key, long long value) {
        return Text(key, std::to_string(value));
    }
    void Print() const {
        std::printf("%s\n", line_.c_str());
        std::fflush(stdout);
    }

private:
    std::string line_;
};

}  // namespace bench
