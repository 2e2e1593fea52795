// The console report of a benchmark run that also keeps each benchmark's time per iteration, so that a
// benchmark can print how its measurements compare after the run.
#pragma once

#include <benchmark/benchmark.h>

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
                nanoseconds[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations) * 1e9;
    }
    // Nanoseconds per iteration by benchmark name.
    std::map<std::string, double> nanoseconds;
};

}  // namespace vexa::bench
