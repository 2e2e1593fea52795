// Depth updates through the hub against the plain map work they contain: each event carries the 20
// levels of the depth with one of them changed, goes through IZShellEventHandler::OnDomData and reaches
// one subscribed listener; the baseline writes the same 20 levels into a std::map. Prints the ratio and
// the hub's events per second after the run.
#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "module/hub/ZShellMgr.h"

namespace {

constexpr int kLevels = 20;

// The depth of one instrument: ten bids under ten asks, a tick of 0.25, the last trade at the best bid.
class Depth {
public:
    Depth()
    {
        for (int i = 0; i < kLevels; ++i) {
            ZDOMLevel& level = levels_[i];
            level.price = 100.0 + 0.25 * i;
            level.lastTradeHere = i == kLevels / 2 - 1;
            level.bidQuantity = i < kLevels / 2 ? 10 + i : 0;
            level.askQuantity = i < kLevels / 2 ? 0 : 10 + i;
            level.bidCount = level.askCount = 0;
            update.levels.push_back(&level);
        }
        update.lastTradePrice = levels_[kLevels / 2 - 1].price;
        update.lastTradeVolume = 1;
    }
    // Changes the quantity of the next level, as one host event does.
    void Tick()
    {
        ZDOMLevel& level = levels_[next_];
        (level.bidQuantity != 0 ? level.bidQuantity : level.askQuantity) += 1;
        next_ = (next_ + 1) % kLevels;
    }

    ZDOMUpdate update;

private:
    std::array<ZDOMLevel, kLevels> levels_{};
    int next_ = 0;
};

class CountingListener : public IZMessenger {
public:
    void OnDomData(const ZDOMDataEx& depth) override { levels += depth.levels.size(); }
    std::size_t levels = 0;
};

void BM_HubDepthUpdate(benchmark::State& state)
{
    ZShellMgr hub;
    hub.SetRecentTradesCount(7);
    CountingListener listener;
    hub.Subscribe(&listener);
    Depth depth;
    for (auto _ : state) {
        depth.Tick();
        hub.OnDomData(depth.update);
    }
    benchmark::DoNotOptimize(listener.levels);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HubDepthUpdate);

void BM_PlainMapUpdate(benchmark::State& state)
{
    std::map<double, ZDOMLevel> map;
    Depth depth;
    for (auto _ : state) {
        depth.Tick();
        for (const ZDOMLevel* level : depth.update.levels)
            map[level->price] = *level;
        benchmark::DoNotOptimize(map);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainMapUpdate);

}  // namespace

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& times) {
        times.PrintRatio("BM_HubDepthUpdate", "BM_PlainMapUpdate", 5.0);
        times.PrintPerSecond("hub depth events per second", "BM_HubDepthUpdate", 500000);
    });
}
