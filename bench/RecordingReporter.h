#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

// The console report, keeping each benchmark's real and CPU time per iteration for the
// ratios a benchmark program prints at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> realTimes, cpuTimes;
    std::map<std::string, std::map<std::string, double>> counters;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            realTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
            cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
            for (const auto &[name, counter] : run.counters)
                counters[run.benchmark_name()][name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};
