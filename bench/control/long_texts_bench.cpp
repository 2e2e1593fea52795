// Long host texts through the control, each against the same with a 10-character text: the host's tab
// settings with the first tab's symbol, or the instrument's record with the symbol in each of its symbol
// texts and the book, then a whole frame of the view. Each iteration changes the text (two texts that
// differ in their last character take turns), so that every one is news to the view.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/control/ControlBenchHost.h"
#include "bench/support/ratio_reporter.h"

#pragma GCC visibility push(hidden)

namespace {

constexpr int kLong = 100000;
constexpr int kShort = 10;

// The two texts of a length that take turns.
class Texts {
public:
    explicit Texts(int length) : first_(static_cast<std::size_t>(length), L'W'), second_(first_)
    {
        first_.back() = L'A';
        second_.back() = L'B';
    }
    const std::wstring& Next() { return (turn_ = !turn_) ? first_ : second_; }

private:
    std::wstring first_, second_;
    bool turn_ = false;
};

// The control opened, and what the host sends it.
struct View : vexa::bench::ControlRun {
    void Paint()
    {
        platform::PumpMessages();
        RedrawWindow(host.parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    // The first of four tabs takes the symbol.
    bool SetTabSymbol(const std::wstring& symbol)
    {
        TabSettingsStruct tabs[4]{};
        tabs[0].ProposedSymbol = SysAllocString(symbol.c_str());
        const bool set = SUCCEEDED(control->SetTabsSettings(tabs, 4, 0));
        SysFreeString(tabs[0].ProposedSymbol);
        Paint();
        return set;
    }
    // The instrument's record with the symbol in each of its symbol texts, and its book.
    void SetInstrument(const std::wstring& symbol)
    {
        vexa::host::SimulatedMarket::Options options;
        options.symbol = symbol;
        vexa::host::SimulatedMarket named(options);
        named.DeliverSymbol(*control);
        named.Deliver(*control);
        Paint();
    }
    // The test host keeps every call it received, with the texts of each; it forgets them between runs.
    void ForgetCalls(benchmark::State& state)
    {
        state.PauseTiming();
        host.host.ClearCalls();
        state.ResumeTiming();
    }
};

void BM_TabSymbol(benchmark::State& state)
{
    View view;
    Texts texts(static_cast<int>(state.range(0)));
    if (!view.opened || !view.SetTabSymbol(texts.Next()))
        return state.SkipWithError("the control did not open");
    for (auto _ : state) {
        view.SetTabSymbol(texts.Next());
        view.ForgetCalls(state);
    }
}
BENCHMARK(BM_TabSymbol)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMillisecond);

void BM_InstrumentSymbol(benchmark::State& state)
{
    View view;
    Texts texts(static_cast<int>(state.range(0)));
    if (!view.opened)
        return state.SkipWithError("the control did not open");
    view.SetInstrument(texts.Next());
    for (auto _ : state) {
        view.SetInstrument(texts.Next());
        view.ForgetCalls(state);
    }
}
BENCHMARK(BM_InstrumentSymbol)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMillisecond);

}  // namespace

#pragma GCC visibility pop

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& times) {
        times.PrintRatio("BM_TabSymbol/100000", "BM_TabSymbol/10", 2.0);
        times.PrintRatio("BM_InstrumentSymbol/100000", "BM_InstrumentSymbol/10", 2.0);
    });
}
