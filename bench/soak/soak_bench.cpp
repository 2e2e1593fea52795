// A trading day on the manual clock through the real control and the test host: 100,000 depth events
// (the market walking a tick at a time around its opening price, with a trade each time), and between
// them, every few hundred events, a trader's action drawn by a seeded generator: an order placed
// through the radial menu with its ticket and confirmed, then cancelled; an order placed by a fast
// click, moved by a drag and cancelled; a hover with the order tip; a tab switch and back; the tab menu,
// dismissed or chosen; the stacked-orders window over two orders; the radial menu dismissed; the symbol
// editor; the popup panel of a narrowed view. The summary prints, end of the day against its start
// (after each popup kind showed once), the live surface bytes and the counts of GDI objects, icons and
// windows, and what a depth event cost, over the day and late in it against early.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/build_resources.h"
#include "bench/support/ratio_reporter.h"
#include "host/SimulatedMarket.h"
#include "host/TestHost.h"
#include "host/trader/Trader.h"
#include "module/control/VexaControl.h"
#include "platform/core/clock.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/icons.h"
#include "platform/gdi/surface.h"
#include "platform/window/window.h"

#pragma GCC visibility push(hidden)

namespace {

using vexa::trader::Popup;
using Clock = std::chrono::steady_clock;

constexpr unsigned kSeed = 20260105;
constexpr int kDepthEvents = 100000;
constexpr int kEventsPerAction = 400;
// The market stays within this many ticks of where it opened, so that the trader's prices stay on
// the ladder.
constexpr int kWalk = 3;

struct Live {
    std::size_t windows = platform::LiveWindowCount();
    std::size_t objects = platform::gdi::LiveObjectCount();
    std::size_t icons = platform::gdi::LiveIconCount();
    std::size_t surfaceBytes = platform::gdi::LiveSurfaceBytes();
};

struct Figures {
    bool measured = false;
    Live start;
    Live end;
    int depthEvents = 0;
    int actions = 0;
    std::vector<std::string> failedActions;
    double nanosecondsPerEvent = 0;
    double lateAgainstEarly = 0;  // the last tenth's events against the first tenth's
};
Figures figures;

struct Day {
    Day()
    {
        vexa::bench::UseBuildResources(VEXA_RESOURCE_DIR);
        platform::RegisterFlexGrid();
        parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 20, 20, 400, 700, nullptr, nullptr, nullptr,
                                 nullptr);
        host.currentAccount = vexa::host::HostAccount{};
        host.market = &market;
        host.confirmInsideOrderCalls = true;
        CComObject<VexaControl>::CreateInstance(&control);
        control->AddRef();
        host.control = control;
        trader = std::make_unique<vexa::trader::Trader>(*control, host, market);
        opened = SUCCEEDED(control->Initialize(HandleValue(parent), &host)) && trader->Open();
    }
    ~Day()
    {
        host.control = nullptr;
        control->Release();
        DestroyWindow(parent);
        platform::PumpMessages();
    }
    Day(const Day&) = delete;
    Day& operator=(const Day&) = delete;

    // The market a tick up or down, back toward where it opened at the edge of its walk, and a trade.
    void DepthEvent(std::mt19937& random)
    {
        const int step = offset >= kWalk ? -1 : offset <= -kWalk ? 1 : (random() % 2 ? 1 : -1);
        offset += step;
        market.Move(step);
        market.Trade(step > 0 ? market.BestAsk() : market.BestBid(), 1 + static_cast<int>(random() % 5));
        trader->Deliver();
    }

    bool DraggedOrder()
    {
        return trader->FastClickOrder(eBuy, -3) && trader->DragOrder(eBuy, -3, -4) && trader->CancelOrdersAt(eBuy, -4);
    }
    bool TabSwitch() { return trader->SwitchTab(1) && trader->SwitchTab(0); }

    bool Act(std::mt19937& random, std::string& name)
    {
        constexpr Popup popups[] = {Popup::Ticket,     Popup::RadialMenu,    Popup::StackedOrders,
                                    Popup::TabMenu,    Popup::TabMenuChoice, Popup::SymbolEditor,
                                    Popup::PopupPanel, Popup::OrderTip,      Popup::DomTip};
        const std::size_t pick = random() % (std::size(popups) + 2);
        if (pick == std::size(popups)) {
            name = "an order placed, dragged and cancelled";
            return DraggedOrder();
        }
        if (pick == std::size(popups) + 1) {
            name = "a tab switch and back";
            return TabSwitch();
        }
        name = vexa::trader::PopupName(popups[pick]);
        return trader->OpenAndClose(popups[pick]);
    }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    HWND parent = nullptr;
    vexa::host::SimulatedMarket market;
    vexa::host::TestHost host;
    CComObject<VexaControl>* control = nullptr;
    std::unique_ptr<vexa::trader::Trader> trader;
    bool opened = false;
    int offset = 0;  // ticks from where the market opened
};

void BM_TradingDay(benchmark::State& state)
{
    for (auto _ : state) {
        Day day;
        if (!day.opened)
            return state.SkipWithError("the control did not open");
        // Each action and popup kind once first, and the market moving: what the view keeps for them is
        // made then.
        std::mt19937 warmUp(kSeed + 1);
        for (int i = 0; i < 100; ++i)
            day.DepthEvent(warmUp);
        for (Popup popup : vexa::trader::kAllPopups)
            if (!day.trader->OpenAndClose(popup))
                return state.SkipWithError("a popup kind did not open and close");
        if (!day.DraggedOrder() || !day.TabSwitch())
            return state.SkipWithError("the first dragged order or tab switch failed");
        day.trader->Advance(5000);
        day.host.ClearCalls();
        figures = Figures{};
        figures.start = Live{};

        std::mt19937 random(kSeed);
        std::vector<double> eventNanoseconds;
        eventNanoseconds.reserve(kDepthEvents);
        for (int i = 1; i <= kDepthEvents; ++i) {
            const auto before = Clock::now();
            day.DepthEvent(random);
            eventNanoseconds.push_back(std::chrono::duration<double, std::nano>(Clock::now() - before).count());
            if (i % kEventsPerAction == 0) {
                std::string name;
                if (!day.Act(random, name))
                    figures.failedActions.push_back(name + " at event " + std::to_string(i));
                ++figures.actions;
                day.host.ClearCalls();  // the host's record of the day, not the control's memory
            }
        }
        // A tab switch closes the ticket the view keeps of a radial-menu order that the host never
        // reported as entered (the simulated market reports none), as the day's start had none.
        if (!day.TabSwitch())
            figures.failedActions.push_back("the last tab switch");
        day.trader->Advance(5000);
        day.host.ClearCalls();
        figures.end = Live{};

        const auto tenth = eventNanoseconds.size() / 10;
        double all = 0, early = 0, late = 0;
        for (std::size_t i = 0; i < eventNanoseconds.size(); ++i) {
            all += eventNanoseconds[i];
            if (i < tenth)
                early += eventNanoseconds[i];
            if (i >= eventNanoseconds.size() - tenth)
                late += eventNanoseconds[i];
        }
        figures.depthEvents = static_cast<int>(eventNanoseconds.size());
        figures.nanosecondsPerEvent = all / static_cast<double>(eventNanoseconds.size());
        figures.lateAgainstEarly = early > 0 ? late / early : 0;
        figures.measured = true;
    }
    for (const std::string& failed : figures.failedActions)
        std::fprintf(stderr, "soak: %s did not do what it meant\n", failed.c_str());
    if (!figures.failedActions.empty())
        state.SkipWithError("a trader's action of the day did not reach what it meant");
}
BENCHMARK(BM_TradingDay)->Iterations(1)->Unit(benchmark::kMillisecond);

void PrintEndAgainstStart(const char* what, std::size_t start, std::size_t end)
{
    if (figures.measured && figures.failedActions.empty() && start > 0)
        std::printf("soak: %s end / start = %zu / %zu = %.3f (target 1.0)\n", what, end, start,
                    static_cast<double>(end) / static_cast<double>(start));
    else
        std::printf("soak: %s end / start = not measured (target 1.0)\n", what);
}

}  // namespace

#pragma GCC visibility pop

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter&) {
        PrintEndAgainstStart("live surface bytes", figures.start.surfaceBytes, figures.end.surfaceBytes);
        PrintEndAgainstStart("live GDI objects", figures.start.objects, figures.end.objects);
        PrintEndAgainstStart("live icons", figures.start.icons, figures.end.icons);
        PrintEndAgainstStart("live windows", figures.start.windows, figures.end.windows);
        if (figures.measured && figures.failedActions.empty()) {
            std::printf("soak: seed %u, %d depth events and %d trader actions; cost per host event (a depth event "
                        "with its trade) = %.1f us (target none: the line below compares)\n",
                        kSeed, figures.depthEvents, figures.actions, figures.nanosecondsPerEvent / 1e3);
            std::printf("soak: cost per host event, last tenth of the day / first tenth = %.2f (target at most "
                        "1.2)\n",
                        figures.lateAgainstEarly);
        } else {
            std::printf("soak: cost per host event = not measured (target none)\n");
            std::printf("soak: cost per host event, last tenth of the day / first tenth = not measured (target at "
                        "most 1.2)\n");
        }
    });
}
