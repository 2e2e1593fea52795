// Runs a benchmark binary's benchmarks with a console report that also keeps each benchmark's time per
// iteration, so that the binary can print how its measurements compare after the run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vexa::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                nanoseconds_[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations) * 1e9;
    }
    // Nanoseconds per iteration of a benchmark that ran, else 0.
    double Nanoseconds(const std::string& name) const
    {
        const auto found = nanoseconds_.find(name);
        return found == nanoseconds_.end() ? 0.0 : found->second;
    }
    // Prints what / base against its target when both ran.
    void PrintRatio(const std::string& what, const std::string& base, double target) const
    {
        const double a = Nanoseconds(what);
        const double b = Nanoseconds(base);
        if (a > 0 && b > 0)
            std::printf("%s / %s = %5.2f (target at most %.1f)\n", what.c_str(), base.c_str(), a / b, target);
    }

private:
    std::map<std::string, double> nanoseconds_;
};

// The main of a benchmark binary: runs the benchmarks the command line selects, then the summary.
inline int RunBenchmarks(int argc, char** argv, const std::function<void(const RatioReporter&)>& summary)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summary(reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace vexa::bench
