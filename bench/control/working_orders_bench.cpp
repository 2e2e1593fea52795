// The control's cost against the trader's working orders, through the real view. A depth update (the
// book sent, the messages pumped and the main ladder repainted) with 10,000 working orders, nearly all
// of them far from the market, against the same update with only the orders the ladder shows. An
// order event (a new order on the ladder filed and then cancelled, each pumped and repainted) with 9,999
// orders held against the same with none. The depth updates run in the market mode and while the trader
// browses the sell orders. The host's events go straight to the control, so that the host's own
// bookkeeping of the orders costs nothing here.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/control/ControlBenchHost.h"
#include "bench/support/ratio_reporter.h"
#include "module/typelib/RecordTexts.h"
#include "platform/com/com_bstr.h"

#pragma GCC visibility push(hidden)

namespace {

constexpr int kShownOrders = 10;   // five buys under the market and five sells over it
constexpr int kOrders = 10'000;    // the shown ones and those far from the market
constexpr int kFarTicks = 200;     // the distance from the market of the nearest order off screen
constexpr int kOrdersAPrice = 10;  // off screen: five buys and five sells at each distance

// Order events of working limit orders as the host sends them, numbered by the host.
class OrderFeed {
public:
    OrderFeed(IVexaControl& control, const vexa::host::SimulatedMarket& market) : control_(control), market_(market) {}

    // A new order placed and acknowledged; answers its number.
    int Place(eOMOrderSide side, double price)
    {
        Send(++last_, side, price, OM_O_STAT_IN_ORDER_BOOK);
        return last_;
    }
    void Cancel(int number, eOMOrderSide side, double price) { Send(number, side, price, OM_O_STAT_CANCELLED); }

    // The price the given number of ticks from the best price of the side's own half of the book.
    double Away(eOMOrderSide side, int ticks) const
    {
        return side == OM_ORDER_SIDE_BUY ? market_.BestBid() - ticks * market_.TickSize()
                                         : market_.BestAsk() + ticks * market_.TickSize();
    }

private:
    // Owns the BSTRs of one event until it has been sent.
    class Texts {
    public:
        BSTR operator()(const std::wstring& text) { return texts_.emplace_back(text).m_str; }

    private:
        std::vector<CComBSTR> texts_;
    };

    void Send(int number, eOMOrderSide side, double price, eOMOrderStat stat)
    {
        wchar_t guid[40];
        std::swprintf(guid, 40, L"{00000000-0000-0000-0001-%012d}", number);
        Texts text;
        OrderStatusStruct record{};
        PlaceOrderStruct& p = record.PlaceOrder;
        p.Source = {text(L"SIM"), text(L"tester")};
        market_.Account().Fill(p.Account);
        p.ClientInfo = {text(market_.Symbol()), text(guid), text(L"")};
        p.Side = side;
        p.Size = 1;
        p.Duration = {0.0, OM_DURATION_DAY};
        p.StopPrice = p.TrailOffset = p.TrailLmtPrice = p.TrailStpPrice = OM_NO_PRICE;
        p.LimitPrice = price;
        record.Type = OM_ORDER_TYPE_LIMIT;
        record.OrderID = text(L"ord-" + std::to_wstring(number));
        record.ExcConf = text(L"");
        record.OStat = stat;
        record.AverageFillPrice = OM_NO_PRICE;
        record.NewOrderID = text(L"");

        const eOMTransactionStat steps[] = {OM_T_STAT_IN_TRANSIT, OM_T_STAT_ACK_PLACE, OM_T_STAT_ACK_CANCEL};
        std::vector<OrderTransactionStruct> transactions;
        for (const eOMTransactionStat step : steps) {
            if (step == OM_T_STAT_ACK_CANCEL && stat != OM_O_STAT_CANCELLED)
                break;
            OrderTransactionStruct& t = transactions.emplace_back();
            t.TransID = text(std::to_wstring(transactions.size()));
            t.TStat = step;
            t.RefTransID = text(L"");
            t.FillPrice = t.PrevFillPrice = t.PrevLimitPrice = t.PrevStopPrice = t.NewStopPrice = OM_NO_PRICE;
            t.NewLimitPrice = price;
            t.PrevOrderSize = t.NewOrderSize = 1;
            t.PrevOrderType = t.NewOrderType = OM_ORDER_TYPE_LIMIT;
        }
        control_.OnOrderEvent(&record, transactions.data(), static_cast<INT>(transactions.size()));
        FreeRecordTexts(p.Account);
    }

    IVexaControl& control_;
    const vexa::host::SimulatedMarket& market_;
    int last_ = 0;
};

// A control with working orders: those the ladder shows near the market, and the given number far
// from it on both sides.
struct OrdersRun : vexa::bench::ControlRun {
    explicit OrdersRun(int farOrders) : feed(*control, host.market)
    {
        if (!opened)
            return;
        for (int i = 0; i < kShownOrders; ++i) {
            const eOMOrderSide side = i % 2 ? OM_ORDER_SIDE_SELL : OM_ORDER_SIDE_BUY;
            feed.Place(side, feed.Away(side, 1 + i / 2));
        }
        for (int i = 0; i < farOrders; ++i) {
            const eOMOrderSide side = i % 2 ? OM_ORDER_SIDE_SELL : OM_ORDER_SIDE_BUY;
            feed.Place(side, feed.Away(side, kFarTicks + i / kOrdersAPrice));
        }
        Repaint();
    }
    void Repaint()
    {
        platform::PumpMessages();
        UpdateWindow(ladder);
    }

    OrderFeed feed;
};

constexpr int kMarketMode = 0;
constexpr int kBrowseSellOrdersMode = 3;

// The book as the market has it, one level's quantity changed by one every other update, with the main
// ladder in the mode.
void DepthUpdates(benchmark::State& state, int farOrders, int mode)
{
    OrdersRun run(farOrders);
    if (!run.opened || !run.ladder)
        return state.SkipWithError("the control did not open");
    ZGrid& ladder = run.control->GetShell()->GetMainGrid();
    if (ladder.GetModeId() != mode) {
        ladder.SetMode(mode);
        run.Repaint();
    }
    if (ladder.GetModeId() != mode)
        return state.SkipWithError("the ladder did not take the mode");
    std::vector<DOMDataStruct> depth = run.host.market.Depth();
    LastTradeInfoStruct last = run.host.market.LastTrade();
    int step = 0;
    for (auto _ : state) {
        depth.front().BidQuantity += ++step % 2 ? 1 : -1;
        run.control->OnQuoteDOMEvent(depth.data(), static_cast<INT>(depth.size()), &last);
        run.Repaint();
    }
}

void BM_DepthUpdateWithOrdersOffScreen(benchmark::State& state)
{
    DepthUpdates(state, kOrders - kShownOrders, kMarketMode);
}
BENCHMARK(BM_DepthUpdateWithOrdersOffScreen)->Iterations(2000);

void BM_DepthUpdateWithShownOrdersOnly(benchmark::State& state) { DepthUpdates(state, 0, kMarketMode); }
BENCHMARK(BM_DepthUpdateWithShownOrdersOnly)->Iterations(2000);

// The same while the trader browses the sell orders, a mode that asks after every update whether any
// order of its side is left.
void BM_BrowsingDepthUpdateWithOrdersOffScreen(benchmark::State& state)
{
    DepthUpdates(state, kOrders - kShownOrders, kBrowseSellOrdersMode);
}
BENCHMARK(BM_BrowsingDepthUpdateWithOrdersOffScreen)->Iterations(2000);

void BM_BrowsingDepthUpdateWithShownOrdersOnly(benchmark::State& state)
{
    DepthUpdates(state, 0, kBrowseSellOrdersMode);
}
BENCHMARK(BM_BrowsingDepthUpdateWithShownOrdersOnly)->Iterations(2000);

// An order on the ladder, filed and cancelled, with the given number of orders held (the shown ones
// among them). It stands where no held order does and leaves the strips' marks of the orders beyond the
// ladder as they are, so that both runs repaint the same.
void BM_OrderEvent(benchmark::State& state)
{
    const int held = static_cast<int>(state.range(0));
    OrdersRun run(held > kShownOrders ? held - kShownOrders : 0);
    if (!run.opened || !run.ladder)
        return state.SkipWithError("the control did not open");
    if (held < kShownOrders) {
        // Without orders held, the shown ones leave before the measure.
        for (int number = 1; number <= kShownOrders; ++number) {
            const eOMOrderSide side = number % 2 ? OM_ORDER_SIDE_BUY : OM_ORDER_SIDE_SELL;
            run.feed.Cancel(number, side, run.feed.Away(side, 1 + (number - 1) / 2));
        }
        run.Repaint();
    }
    const double price = run.feed.Away(OM_ORDER_SIDE_BUY, kShownOrders / 2 + 2);
    for (auto _ : state) {
        const int number = run.feed.Place(OM_ORDER_SIDE_BUY, price);
        run.Repaint();
        run.feed.Cancel(number, OM_ORDER_SIDE_BUY, price);
        run.Repaint();
    }
}
BENCHMARK(BM_OrderEvent)->ArgName("held")->Arg(0)->Arg(kOrders - 1)->Iterations(1000);

}  // namespace

#pragma GCC visibility pop

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& times) {
        times.PrintRatio("BM_DepthUpdateWithOrdersOffScreen/iterations:2000",
                         "BM_DepthUpdateWithShownOrdersOnly/iterations:2000", 1.2);
        times.PrintRatio("BM_BrowsingDepthUpdateWithOrdersOffScreen/iterations:2000",
                         "BM_BrowsingDepthUpdateWithShownOrdersOnly/iterations:2000", 1.2);
        times.PrintRatio("BM_OrderEvent/held:9999/iterations:1000", "BM_OrderEvent/held:0/iterations:1000", 2);
    });
}
