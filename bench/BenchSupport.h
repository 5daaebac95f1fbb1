#pragma once

// A console reporter that also prints, after all runs, the ratio of each benchmark to its
// reference, so that a figure can be compared on any machine.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quorvel::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // `pairs`: (benchmark, reference) by name with arguments, as printed without the run
    // options ("BM_ReadLines/64/0", not ".../min_time:2.000/real_time").
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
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
        std::printf("\nRatios (time of the first over time of the second):\n");
        for (const auto& [name, reference] : pairs_) {
            const auto a = realTime_.find(name);
            const auto b = realTime_.find(reference);
            if (a == realTime_.end() || b == realTime_.end() || b->second <= 0) continue;
            std::printf("  %-48s / %-40s %8.2f\n", name.c_str(), reference.c_str(),
                        a->second / b->second);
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

    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> realTime_;
};

// The usual main, with the ratio reporter.
inline int RunWithRatios(int argc, char** argv,
                         std::vector<std::pair<std::string, std::string>> pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace quorvel::bench
