// The full mixed run: 100,000 host events with re-entrant confirmations, the account sent again and
// listeners churning, run once. It fails when an order event did not reach every listener once or the
// hub's final orders differ from the host's, and prints what the run did and how fast.
#include <cstdio>

#include "bench/support/ratio_reporter.h"
#include "host/session/MixedRun.h"

namespace {

constexpr int kEvents = 100000;
vexa::host::MixedRunFigures figures;

void BM_MixedRun(benchmark::State& state)
{
    for (auto _ : state)
        figures = vexa::host::RunMixedSession(18, kEvents);
    for (const std::string& fault : figures.faults)
        std::fprintf(stderr, "mixed run: %s\n", fault.c_str());
    if (!figures.faults.empty())
        state.SkipWithError("an order event was lost or repeated, or the final orders differ from the host's");
}
BENCHMARK(BM_MixedRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& times) {
        const char* name = "BM_MixedRun/iterations:1";
        if (times.Nanoseconds(name) > 0 && figures.faults.empty())
            std::printf("mixed run: %d host events, %d order events, each reaching every listener once (%d "
                        "deliveries); %d orders placed, %d modified, %d cancelled, %d calls answered inside, "
                        "the account sent again %d times, %d subscription changes; the %d final working orders "
                        "equal the host's (target no order event lost or repeated)\n",
                        figures.events, figures.orderEvents, figures.deliveries, figures.placed, figures.modified,
                        figures.cancelled, figures.answeredInsideCalls, figures.accountsSentAgain,
                        figures.subscriptionChanges, figures.workingOrders);
        else
            std::printf("mixed run: not measured (target no order event lost or repeated)\n");
        times.PrintPerSecond("mixed run host events per second", name, 50000, kEvents);
    });
}
