// Runs a benchmark binary's benchmarks with a console report that also keeps each benchmark's time per
// iteration, so that the binary can print how its measurements compare after the run.
//
// Every summary line ends in "(target ...)", and one whose benchmarks did not both run says
// "not measured": CI prints these lines and fails on a "not measured" one, never on a value.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace vexa::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a log holds plain lines.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred)
                failed_ = true;
            else if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                nanoseconds_[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations) * 1e9;
        }
    }
    // Nanoseconds per iteration of a benchmark that ran, else 0.
    double Nanoseconds(const std::string& name) const
    {
        const auto found = nanoseconds_.find(name);
        return found == nanoseconds_.end() ? 0.0 : found->second;
    }
    // Prints what / base against its target.
    void PrintRatio(const std::string& what, const std::string& base, double target) const
    {
        const double a = Nanoseconds(what);
        const double b = Nanoseconds(base);
        if (a > 0 && b > 0)
            std::printf("%s / %s = %5.2f (target at most %g)\n", what.c_str(), base.c_str(), a / b, target);
        else
            std::printf("%s / %s = not measured (target at most %g)\n", what.c_str(), base.c_str(), target);
    }
    // Prints what / base where the target lies in another line (the time of what).
    void PrintRatio(const std::string& what, const std::string& base) const
    {
        const double a = Nanoseconds(what);
        const double b = Nanoseconds(base);
        if (a > 0 && b > 0)
            std::printf("%s / %s = %5.2f (target none: %s has a time target)\n", what.c_str(), base.c_str(), a / b,
                        what.c_str());
        else
            std::printf("%s / %s = not measured (target none)\n", what.c_str(), base.c_str());
    }
    // Prints how many items a benchmark handles in a second (an item per iteration unless it says more)
    // against its target.
    void PrintPerSecond(const std::string& label, const std::string& name, double target,
                        double itemsPerIteration = 1.0) const
    {
        if (const double ns = Nanoseconds(name); ns > 0)
            std::printf("%s = %.0f (target at least %.0f)\n", label.c_str(), itemsPerIteration * 1e9 / ns, target);
        else
            std::printf("%s = not measured (target at least %.0f)\n", label.c_str(), target);
    }
    // Prints a benchmark's milliseconds per iteration against its target.
    void PrintMilliseconds(const std::string& label, const std::string& name, double target) const
    {
        if (const double ns = Nanoseconds(name); ns > 0)
            std::printf("%s = %.3f ms (target under %g ms)\n", label.c_str(), ns / 1e6, target);
        else
            std::printf("%s = not measured (target under %g ms)\n", label.c_str(), target);
    }
    // Prints a benchmark's microseconds per iteration against its target.
    void PrintMicroseconds(const std::string& label, const std::string& name, double target) const
    {
        if (const double ns = Nanoseconds(name); ns > 0)
            std::printf("%s = %.1f us (target at most %g us)\n", label.c_str(), ns / 1e3, target);
        else
            std::printf("%s = not measured (target at most %g us)\n", label.c_str(), target);
    }
    // Whether a benchmark reported an error.
    bool Failed() const { return failed_; }

private:
    std::map<std::string, double> nanoseconds_;
    bool failed_ = false;
};

// The main of a benchmark binary: runs the benchmarks the command line selects, then the summary. Fails
// when a benchmark reported an error.
inline int RunBenchmarks(int argc, char** argv, const std::function<void(const RatioReporter&)>& summary)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summary(reporter);
    benchmark::Shutdown();
    return reporter.Failed() ? 1 : 0;
}

}  // namespace vexa::bench
