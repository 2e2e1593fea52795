// A fast click on the main ladder of a whole view, from the injected press until the host records the
// order, against the hub placing the same order directly through the same router and test host. The
// view's share of a click (ladder, adapters, order types, log line, request) should stay small.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/ratio_reporter.h"
#include "host/SimulatedMarket.h"
#include "host/TestHost.h"
#include "host/session/VexaControlForwarder.h"
#include "module/hub/ZShellMgr.h"
#include "module/router/DornManager.h"
#include "module/site/DornSiteService.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/resources/library.h"
#include "platform/window/desktop.h"
#include "platform/window/input.h"
#include "platform/window/window.h"
#include "resources/library/ResourceLibraryRegistry.h"
#include "shell/ZShell.h"

#pragma GCC visibility push(hidden)

namespace {

void UseBuildResources()
{
    static const bool registered = [] {
        ResourceLibraryRegistry::Instance().Register(VexaResLibraryId, L"VexaRes.dll", L"en", L"en",
                                                     platform::WideFromUtf8(VEXA_RESOURCE_DIR), true);
        ATL::_AtlBaseModule.SetResourceInstance(
            LoadLibraryW(platform::WideFromUtf8(std::string(VEXA_RESOURCE_DIR) + "/VexaRes.dll").c_str()));
        platform::RegisterFlexGrid();
        return true;
    }();
    (void)registered;
}

// A view as the control wires it, over the simulated market; the mouse rests on a buy cell below the
// market, where a left click is a fast click.
struct ClickView {
    ClickView()
    {
        UseBuildResources();
        parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 900, nullptr, nullptr, nullptr,
                                 nullptr);
        host.currentAccount = vexa::host::HostAccount{};
        host.market = &market;
        host.control = &control;
        site.Init(host.Unknown());
        router.SetSite(&site);
        ZColorScheme colours;
        SetDefaultSchemeColors(colours);
        shell = std::make_unique<ZShell>(nullptr, colours, &router, nullptr);
        shell->SetSiteService(&site);
        const RECT rect{0, 0, 400, 700};
        hub.Init(&router, shell.get(), parent, &rect);
        router.Attach(&hub, shell.get());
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
    ~ClickView()
    {
        if (shell->IsWindow())
            shell->DestroyWindow();
        shell.reset();
        DestroyWindow(parent);
    }
    size_t Placed() const { return host.CallsTo("PlaceOrder").size(); }
    void Click()
    {
        clock.Advance(GetDoubleClickTime() + 1);
        platform::input::ButtonDown();
        platform::input::ButtonUp();
        platform::PumpMessages();
    }
    // A click reaches the host.
    bool IsReady()
    {
        if (!shell->IsWindow() || request.price == OM_NO_PRICE)
            return false;
        const size_t before = Placed();
        Click();
        return Placed() == before + 1;
    }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    HWND parent = nullptr;
    vexa::host::TestHost host;
    vexa::host::SimulatedMarket market;
    DornSiteService site;
    DornManager router{0};
    ZShellMgr hub;
    vexa::host::VexaControlForwarder control{router};
    std::unique_ptr<ZShell> shell;
    ZOrderRequest request;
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
        if (!view.hub.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, view.request, enOITTrelvoFastClickBuySellColumns,
                                 1))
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
