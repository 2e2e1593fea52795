// The first order-entry panel with its buy/sell row and its special-properties row: an enablements event
// (both combos of the special-properties row rebuilt, the rows measured, laid out, repainted and the
// messages pumped) against a full repaint of the same panel (target at most 3).
#include <benchmark/benchmark.h>

#include "bench/panel/PanelBench.h"
#include "bench/support/build_resources.h"
#include "bench/support/ratio_reporter.h"
#include "module/hub/ZShellMgr.h"
#include "ordermodel/OrderOptionsEnablements.h"
#include "panel/ZTrelvoCtrlPanel.h"
#include "platform/core/clock.h"
#include "platform/window/desktop.h"
#include "platform/window/window.h"

namespace {

OrderOptionsEnablements Parsed(const wchar_t* text)
{
    OrderOptionsEnablements enablements;
    enablements.Parse(L"FCM", L"ES", text);
    enablements.SetSmartOrderEnablements(SMART_OE_ALL);
    return enablements;
}

struct Panel {
    static constexpr RECT kRect{0, 0, 500, 120};

    Panel()
    {
        vexa::bench::UseBuildResources(VEXA_RESOURCE_DIR);
        RECT r{0, 0, 500, 200};
        host.Create(nullptr, &r, L"", WS_POPUP | WS_VISIBLE);
        panel.SetShellMgr(&hub);
        panel.Create(1, host, kRect);
        panel.SetFont(panel_bench::Font(-12, 700));
        panel.AddRow(0, &executor, 4, true);
        panel.ShowInsideMarketButtons(true);
        panel.ShowMarketButtons(true);
        panel.AddRow(3, &executor, 4, true);
        panel.SetOrderOptionsEnablements(full);
        panel.Move(kRect);
        platform::PumpMessages();
    }
    ~Panel() { host.DestroyWindow(); }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    panel_bench::Host host;
    CEmptyIZCommandExecutioner executor;
    ZShellMgr hub;
    ZTrelvoCtrlPanel panel{ZTrelvoCtrlPanelCallbacks{}};
    // Two events that differ in what both combos offer.
    OrderOptionsEnablements full = Parsed(kFullEnablementString);
    OrderOptionsEnablements fewer = Parsed(L"FF;3,1;4,1");
};

void BM_PanelRepaint(benchmark::State& state)
{
    Panel p;
    panel_bench::RepaintEachIteration(state, p.panel.m_hWnd);
}
BENCHMARK(BM_PanelRepaint);

void BM_EnablementsEvent(benchmark::State& state)
{
    Panel p;
    bool all = false;
    for (auto _ : state) {
        all = !all;
        p.panel.SetOrderOptionsEnablements(all ? p.full : p.fewer);
        platform::PumpMessages();
    }
}
BENCHMARK(BM_EnablementsEvent);

}  // namespace

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& times) {
        times.PrintRatio("BM_EnablementsEvent", "BM_PanelRepaint", 3);
    });
}
