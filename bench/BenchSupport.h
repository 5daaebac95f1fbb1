#pragma once

// A console reporter that also prints, after all runs, the ratio of each benchmark to its
// reference, so that a figure can be compared on any machine, with the goal of the ratio and
// MISSED where the ratio is above it.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quorvel::bench {

// A benchmark and its reference by name with arguments, as printed without the run options
// ("BM_ReadLines/64/0", not ".../min_time:2.000/real_time"), and the most the ratio of their
// times may be; 0: no goal (the figure only shows what the reference costs, as the disk's).
struct Ratio {
    std::string Name;
    std::string Reference;
    double Goal = 0;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> pairs)
        : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular),
          pairs_(std::move(pairs))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                realTime_[ShortName(run.benchmark_name())] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (time of the first over time of the second, its reference):\n");
        std::printf("  %-44s   %-36s %8s  %-8s %s\n", "figure", "reference", "ratio", "goal",
                    "missed");
        for (const Ratio& pair : pairs_) {
            const auto a = realTime_.find(pair.Name);
            const auto b = realTime_.find(pair.Reference);
            if (a == realTime_.end() || b == realTime_.end() || b->second <= 0) continue;
            const double ratio = a->second / b->second;
            char goal[16] = "-";
            if (pair.Goal > 0) std::snprintf(goal, sizeof goal, "<= %.2f", pair.Goal);
            std::printf("  %-44s / %-36s %8.2f  %-8s %s\n", pair.Name.c_str(),
                        pair.Reference.c_str(), ratio, goal,
                        pair.Goal > 0 && ratio > pair.Goal ? "MISSED" : "");
        }
        std::fflush(stdout);
    }

private:
    static std::string ShortName(const std::string& name)
    {
        std::string result;
        std::size_t start = 0;
        while (start <= name.size()) {
            std::size_t end = name.find('/', start);
            if (end == std::string::npos) end = name.size();
            const std::string part = name.substr(start, end - start);
            const bool option =
                part.find(':') != std::string::npos || part == "real_time" || part == "manual_time";
            if (!option) result += (result.empty() ? "" : "/") + part;
            start = end + 1;
        }
        return result;
    }

    std::vector<Ratio> pairs_;
    std::map<std::string, double> realTime_;
};

// The usual main, with the ratio reporter.
inline int RunWithRatios(int argc, char** argv, std::vector<Ratio> pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace quorvel::bench
