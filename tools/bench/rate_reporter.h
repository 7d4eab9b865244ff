// Console reporter that also keeps one rate counter of each benchmark, so a
// program can print its ratio against a baseline measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class RateReporter : public benchmark::ConsoleReporter {
public:
    explicit RateReporter(std::string counter) : ConsoleReporter(OO_Tabular), counter_(std::move(counter)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            auto it = run.counters.find(counter_);
            if (it != run.counters.end()) rates[run.run_name.function_name] = it->second.value;
        }
    }
    std::map<std::string, double> rates;

private:
    std::string counter_;
};

// Keeps each run's CPU time per iteration, in seconds, by benchmark and
// argument text: steadier than wall time on a machine shared with builds.
class TimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds[run.run_name.function_name][run.run_name.args] =
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    std::map<std::string, std::map<std::string, double>> seconds;
};

// Keeps each benchmark's median time (in its unit) and the median of one
// counter, for programs that time a frame next to a plain one.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    explicit MedianReporter(std::string counter) : counter_(std::move(counter)) {}
    struct Median {
        double time = 0.0;
        double counter = 0.0;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            Median& median = medians[run.run_name.function_name];
            median.time = run.GetAdjustedRealTime();
            if (auto it = run.counters.find(counter_); it != run.counters.end()) median.counter = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Median> medians;

private:
    std::string counter_;
};

}  // namespace bench
