// A fast click on the main ladder of a whole view, from the injected press until the host records the
// order (the pump stops there), against the hub placing the same order directly through the same router and test host. The
// view's share of a click (ladder, adapters, order types, log line, request) should stay small.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/shell/ShellBenchView.h"
#include "bench/support/ratio_reporter.h"
#include "host/SimulatedMarket.h"
#include "host/session/VexaControlForwarder.h"
#include "platform/window/input.h"

#pragma GCC visibility push(hidden)

namespace {

// A view as the control wires it, over the simulated market; the mouse rests on a buy cell below the
// market, where a left click is a fast click.
struct ClickView : ShellBenchView {
    ClickView()
    {
        host.market = &market;
        host.control = &control;
        host.insideCalls["PlaceOrder"] = [this] { ++placed; };
        market.DeliverSymbol(control);
        market.Deliver(control);
        platform::PumpMessages();
        ZGrid& ladder = shell->GetMainGrid();
        int row = -1;
        for (int r = 0; r < ladder.GetRowCount(); ++r)
            if (std::fabs(ladder.GetRowPrice(r) - market.BestBid()) < 1e-9)
                row = r + 2;
        if (row < 0 || row >= ladder.GetRowCount())
            return;
        RECT cell{};
        ladder.GetCellScreenRect(cell, ladder.GetColumnIndex(eBuy), row);
        platform::input::MoveTo(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        platform::PumpMessages();
        request.price = ladder.GetRowPrice(row);
        request.quantity = 1;
    }
    size_t Placed() const { return placed; }
    // One click, never the second of a double click, pumped until the host has the order; what the
    // click leaves to do afterwards (its release, the repaint of the cells it highlighted) runs before
    // the next click's press.
    void Click()
    {
        clock.Advance(GetDoubleClickTime() + 1);
        const size_t before = Placed();
        platform::input::ButtonDown();
        platform::input::ButtonUp();
        MSG message{};
        while (Placed() == before && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // A click reaches the host.
    bool IsReady()
    {
        if (!shell->IsWindow() || request.price == OM_NO_PRICE)
            return false;
        const size_t before = Placed();
        Click();
        platform::PumpMessages();
        return Placed() == before + 1;
    }

    vexa::host::SimulatedMarket market;
    vexa::host::VexaControlForwarder control{router};
    ZOrderRequest request;
    size_t placed = 0;
};

void BM_ViewFastClickPlacesOrder(benchmark::State& state)
{
    ClickView view;
    if (!view.IsReady()) {
        state.SkipWithError("the view could not be made or a fast click placed no order");
        return;
    }
    const size_t before = view.Placed();
    for (auto _ : state)
        view.Click();
    platform::PumpMessages();
    if (view.Placed() - before != static_cast<size_t>(state.iterations()))
        state.SkipWithError("a fast click placed no order");
}
BENCHMARK(BM_ViewFastClickPlacesOrder)->Unit(benchmark::kMicrosecond);

void BM_HubPlacesOrderForView(benchmark::State& state)
{
    ClickView view;
    if (!view.IsReady()) {
        state.SkipWithError("the view could not be made or a fast click placed no order");
        return;
    }
    for (auto _ : state)
        if (!view.hub.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, view.request,
                                 enOITTrelvoFastClickBuySellColumns, 1))
            state.SkipWithError("the hub placed no order");
}
BENCHMARK(BM_HubPlacesOrderForView)->Unit(benchmark::kMicrosecond);

}  // namespace

#pragma GCC visibility pop

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& r) {
        r.PrintRatio("BM_ViewFastClickPlacesOrder", "BM_HubPlacesOrderForView", 10.0);
        r.PrintMicroseconds("a fast click to the host's PlaceOrder", "BM_ViewFastClickPlacesOrder", 100);
    });
}
