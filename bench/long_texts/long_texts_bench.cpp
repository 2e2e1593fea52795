// Long host texts through the whole control, each against the same with a 10-character text: the host's
// tab settings with the first tab's symbol, or the instrument's record with the symbol in each of its
// symbol texts and the book, then a whole frame of the view. Each iteration changes the text (two texts
// that differ in their last character take turns), so that every one is news to the view.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/build_resources.h"
#include "bench/support/ratio_reporter.h"
#include "host/SimulatedMarket.h"
#include "host/TestHost.h"
#include "module/control/VexaControl.h"
#include "platform/core/clock.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/window/desktop.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"

#pragma GCC visibility push(hidden)

namespace {

constexpr int kLong = 100000;
constexpr int kShort = 10;

// The two texts of a length that take turns.
struct Texts {
    explicit Texts(int length) : first(static_cast<std::size_t>(length), L'W'), second(first)
    {
        first.back() = L'A';
        second.back() = L'B';
    }
    const std::wstring& Next() { return (turn = !turn) ? first : second; }
    std::wstring first, second;
    bool turn = false;
};

// One control in a parent window with the simulated market's instrument and book.
struct View {
    View()
    {
        static const bool prepared = [] {
            vexa::bench::UseBuildResources(VEXA_RESOURCE_DIR);
            platform::RegisterFlexGrid();
            return true;
        }();
        (void)prepared;
        host.currentAccount = vexa::host::HostAccount{};
        host.market = &market;
        parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 420, 720, nullptr, nullptr, nullptr,
                                 nullptr);
        CComObject<VexaControl>::CreateInstance(&control);
        control->AddRef();
        host.control = control;
        opened = SUCCEEDED(control->Initialize(HandleValue(parent), &host));
        if (opened) {
            market.DeliverSymbol(*control);
            market.Deliver(*control);
            Paint();
        }
    }
    ~View()
    {
        host.control = nullptr;
        control->Release();
        DestroyWindow(parent);
        platform::PumpMessages();
    }
    void Paint()
    {
        platform::PumpMessages();
        RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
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

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    vexa::host::SimulatedMarket market;
    vexa::host::TestHost host;
    HWND parent = nullptr;
    CComObject<VexaControl>* control = nullptr;
    bool opened = false;
};

void BM_TabSymbol(benchmark::State& state)
{
    View view;
    Texts texts(static_cast<int>(state.range(0)));
    if (!view.opened || !view.SetTabSymbol(texts.Next()))
        return state.SkipWithError("the control did not open");
    for (auto _ : state) {
        view.SetTabSymbol(texts.Next());
        state.PauseTiming();
        view.host.ClearCalls();  // the test host keeps every call it received, the symbol with it
        state.ResumeTiming();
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
        state.PauseTiming();
        view.host.ClearCalls();
        state.ResumeTiming();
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
