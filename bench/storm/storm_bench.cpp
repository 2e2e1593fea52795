// The long storm on the real control (host/storm/ControlStorm.h): the trader's random actions with a
// host that answers from inside every call, moving the market, sending the account and the instrument
// again, changing the preferences, the quantity and the tabs, moving the view, cancelling orders and
// sending positions. Run once with its seed; it fails on any unsound request or when the view's working
// orders end other than the host's, and prints what the storm did.
#include <cstdio>

#include "bench/support/build_resources.h"
#include "bench/support/ratio_reporter.h"
#include "host/storm/ControlStorm.h"

namespace {

constexpr unsigned kSeed = 3;  // the suite's storm runs this seed for 120 actions
constexpr int kTraderActions = 3000;
vexa::host::StormFigures figures;

void BM_Storm(benchmark::State& state)
{
    vexa::bench::UseBuildResources(VEXA_RESOURCE_DIR);
    for (auto _ : state)
        figures = vexa::host::RunControlStorm(kSeed, kTraderActions);
    for (const std::string& fault : figures.faults)
        std::fprintf(stderr, "storm: %s\n", fault.c_str());
    if (!figures.faults.empty())
        state.SkipWithError("a request was unsound or the view's working orders differ from the host's");
}
BENCHMARK(BM_Storm)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& times) {
        const char* name = "BM_Storm/iterations:1";
        if (times.Nanoseconds(name) > 0 && figures.faults.empty())
            std::printf("storm (seed %u): %d trader actions, %d calls to the host, %d host events and settings "
                        "from inside them, %d modal loops; %d requests sound (%d placed, %d modified, %d "
                        "cancelled); the working orders equal the host's at %d comparisons, %d at the end (target no "
                        "unsound request and the host's working orders)\n",
                        kSeed, figures.traderActions, figures.hostCalls, figures.hostReactions, figures.modalLoops,
                        figures.requests, figures.placed, figures.modified, figures.cancelled, figures.comparisons,
                        figures.workingOrders);
        else
            std::printf("storm (seed %u): not measured (target no unsound request and the host's working orders)\n",
                        kSeed);
    });
}
