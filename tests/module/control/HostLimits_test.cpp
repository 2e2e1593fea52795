// Host values at the ends of their ranges (sizes, fills, positions, counts, volumes, and prices that are
// huge, tiny, zero or negative), sent through the control's event methods; after each the ladder shows
// prices on every row, and after the next good book the market is on the ladder and a click places the
// order of its row.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "grid/CCellRow.h"
#include "grid/COrderCell.h"
#include "grid/ZGrid.h"
#include "module/typelib/RecordTexts.h"
#include "platform/core/clock.h"
#include "platform/window/input.h"
#include "shell/ZShell.h"
#include "tests/module/control/ControlFixture.h"

namespace controltest {
namespace {

namespace input = platform::input;
using vexa::host::HostCall;

// The ends of the 32-bit range used by the host's records. In the order rows kMin also serves as
// the fill that was never set.
constexpr std::int32_t kMin = INT_MIN;
constexpr std::int32_t kMax = INT_MAX;

// The texts of one record, freed with it.
class Texts {
public:
    Texts() = default;
    // Not copyable, because two owners would free the same texts twice.
    Texts(const Texts&) = delete;
    Texts& operator=(const Texts&) = delete;
    ~Texts()
    {
        for (BSTR text : texts_)
            SysFreeString(text);
    }
    // The returned BSTR stays valid while this object lives: when the vector grows, only the
    // pointers move, not the texts.
    BSTR operator()(const std::wstring& text) { return texts_.emplace_back(SysAllocString(text.c_str())); }

private:
    std::vector<BSTR> texts_;
};

// Needed ahead of the fixture, because LimitCase takes it as a parameter type while the fixture is
// itself parameterized by LimitCase.
class HostLimitsTest;

// One row of the table: send pushes the extreme values through the fixture, and check may be empty
// when the common checks of the test are enough.
struct LimitCase {
    const char* name;
    std::function<void(HostLimitsTest&)> send;
    // What the row checks before the good book, beside the prices of the rows.
    std::function<void(HostLimitsTest&)> check;
};

// Lets GoogleTest print the row by its name instead of by its bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class HostLimitsTest : public ControlTest, public testing::WithParamInterface<LimitCase> {
public:
    using ControlTest::control;
    using ControlTest::market;
    using ControlTest::Pump;

    // The instrument, the account and a book around 4325 without any trade yet.
    void SetUp() override
    {
        // Unlike Open, this sends no tabs and no preferences. If it fails, GoogleTest skips the
        // test body, so the later code can rely on the control.
        ASSERT_EQ(Initialize(), S_OK);
        market.DeliverSymbol(*control);
        host.SendAccount();
        market.Deliver(*control);
        Pump();
    }

    ZGrid& Ladder() { return control->GetShell()->GetMainGrid(); }
    double Bid() const { return market.BestBid(); }
    double Tick() const { return market.TickSize(); }
    int RowOf(double price)
    {
        // The tolerance of 1e-9 absorbs rounding and is far below the tick of 0.25, so a
        // neighbouring row cannot match. The answer is -1 when no row has the price.
        for (int row = 0; row < Ladder().GetRowCount(); ++row)
            if (std::fabs(Ladder().GetRowPrice(row) - price) < 1e-9)
                return row;
        return -1;
    }
    int RowsWithoutPrice()
    {
        int rows = 0;
        // Goes through the whole grid, so a single row without a price is enough to fail the test.
        for (int row = 0; row < Ladder().GetRowCount(); ++row)
            rows += IsPrice(Ladder().GetRowPrice(row)) ? 0 : 1;
        return rows;
    }

    void SendDepth(std::vector<DOMDataStruct> rows, double lastTrade = OM_NO_PRICE)
    {
        // By default the book comes without a last trade, so what the ladder does next rests on
        // the book alone.
        LastTradeInfoStruct last{lastTrade, 0, 0};
        control->OnQuoteDOMEvent(rows.data(), static_cast<INT>(rows.size()), &last);
        Pump();
    }
    // The market's book with one more row.
    void SendBookWith(DOMDataStruct extra)
    {
        std::vector<DOMDataStruct> rows = market.Depth();
        // The extra row goes to the end whatever its price, so an ask at -5 arrives after the
        // higher prices.
        rows.push_back(extra);
        SendDepth(rows);
    }
    // The host sends the instrument again, which centres the ladder on the book the hub holds.
    void SendSymbolAgain()
    {
        market.DeliverSymbol(*control);
        Pump();
    }
    // A buy limit order as the host reports it, with one transaction carrying the fill.
    void SendOrder(int number, double price, std::int32_t size, std::int32_t fill,
                   eOMOrderStat stat = OM_O_STAT_IN_ORDER_BOOK)
    {
        // Must live until the event call has returned, since the record only points at these
        // texts.
        Texts text;
        OrderStatusStruct record{};
        PlaceOrderStruct& p = record.PlaceOrder;
        p.Source = {text(L"SIM"), text(L"tester")};
        // The account's texts are made by Fill and not by the Texts object, which is why they are
        // freed separately after the event.
        market.Account().Fill(p.Account);
        p.ClientInfo = {text(market.Symbol()), text(Guid(number)), text(L"")};
        p.Side = OM_ORDER_SIDE_BUY;
        p.Size = size;
        p.Duration = {0.0, OM_DURATION_DAY};
        p.StopPrice = p.TrailOffset = p.TrailLmtPrice = p.TrailStpPrice = OM_NO_PRICE;
        p.LimitPrice = price;
        record.Type = OM_ORDER_TYPE_LIMIT;
        record.OrderID = text(L"ord-" + std::to_wstring(number));
        record.ExcConf = text(L"");
        record.NewOrderID = text(L"");
        record.OStat = stat;
        // The fill goes in unchecked. With a size of 10 and a fill of kMin, a plain subtraction
        // would give 2147483658, which does not fit in 32 bits; the row expects the cell to read
        // 10.
        record.FillSize = fill;
        record.AverageFillPrice = OM_NO_PRICE;
        OrderTransactionStruct transaction{};
        transaction.TransID = text(L"1");
        transaction.RefTransID = text(L"");
        // Any fill other than 0 counts as one, so -1 and kMin are also sent as fills, while 0
        // sends the acknowledgement of the placing.
        transaction.TStat = fill != 0 ? OM_T_STAT_FILL : OM_T_STAT_ACK_PLACE;
        transaction.FillSize = fill;
        transaction.FillPrice = price;
        transaction.PrevFillPrice = transaction.PrevLimitPrice = transaction.NewLimitPrice = OM_NO_PRICE;
        transaction.PrevStopPrice = transaction.NewStopPrice = OM_NO_PRICE;
        // Old and new size and type are equal, so the transaction describes no modification.
        transaction.PrevOrderSize = transaction.NewOrderSize = size;
        transaction.PrevOrderType = transaction.NewOrderType = OM_ORDER_TYPE_LIMIT;
        control->OnOrderEvent(&record, &transaction, 1);
        FreeRecordTexts(p.Account);
        Pump();
    }
    // The price of the orders the rows send: four ticks under the bid, away from the clicked row.
    double OrderPrice() const { return Bid() - 4 * Tick(); }
    std::wstring BuyText(double price)
    {
        const int row = RowOf(price);
        // The two replacement texts keep a missing row apart from a missing cell when a comparison
        // fails.
        if (row < 0)
            return L"(no row)";
        const auto* cell = Ladder().GetRows().As<CCellRow>(row).GetCellAs<COrderCell>(eBuy);
        return cell ? cell->GetQuantityText() : L"(no cell)";
    }

    // A single click on the buy column at the price; the PlaceOrder calls it made.
    std::vector<HostCall> ClickBuy(double price)
    {
        // Moves manual time one millisecond past the double-click limit, so this click cannot pair
        // with an earlier one. No real time is spent.
        clock.Advance(GetDoubleClickTime() + 1);
        Pump();
        const int row = RowOf(price);
        // An ASSERT cannot be used in a function that returns a value, so the failure is noted and
        // the empty list returned by hand.
        EXPECT_GE(row, 0) << "no row shows " << price;
        if (row < 0)
            return {};
        RECT cell{};
        Ladder().GetCellScreenRect(cell, Ladder().GetColumnIndex(eBuy), row);
        const POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        // Cleared just before the input, so the list returned holds only what this move and click
        // caused.
        host.ClearCalls();
        input::MoveTo(at);
        Pump();
        input::Click(at);
        Pump();
        return host.CallsTo("PlaceOrder");
    }

    static std::wstring Guid(int number)
    {
        wchar_t text[40];
        // Pads the number to four digits, so 3 ends in 0000000a0003. The text has 38 characters
        // and fits the buffer with its end mark. The letter keeps these guids apart from the low
        // numbers the simulated market gives its own orders.
        std::swprintf(text, 40, L"{00000000-0000-0000-0000-0000000a%04d}", number);
        return text;
    }

    // As a member of the derived class it starts after the base has built the control, and ends
    // before the base takes the control down.
    platform::ScopedManualClock clock;
};

// A bid far above the market beside the book; the host then sends the instrument again.
std::function<void(HostLimitsTest&)> BidFarAbove(double price)
{
    // The price is captured by value, because the function is stored in the table and runs long
    // after this call has returned.
    return [price](HostLimitsTest& t) {
        t.SendBookWith({price, 0, 7});
        t.SendSymbolAgain();
    };
}

// Depth rows are written as price, ask size, bid size, so {0.0, 7, 0} is an ask for 7 at price 0.
const LimitCase kCases[] = {
    {"a bid at 1e12", BidFarAbove(1e12), {}},
    {"a bid at 1e20", BidFarAbove(1e20), {}},
    {"a bid at 1e300", BidFarAbove(1e300), {}},
    {"a bid at DBL_MAX", BidFarAbove(DBL_MAX), {}},
    // A book whose only ask is at 0 (or a tiny price) centres the ladder there; the book that follows,
    // without any trade, brings it back.
    {"an ask at 0 alone",
     [](HostLimitsTest& t) {
         t.SendDepth({{0.0, 7, 0}});
         t.SendSymbolAgain();
     },
     [](HostLimitsTest& t) { EXPECT_GE(t.RowOf(0.0), 0); }},
    {"an ask at the smallest double alone",
     [](HostLimitsTest& t) {
         // This literal gives the smallest double above zero: a comparison with zero does not
         // catch it, yet halving it already rounds to zero.
         t.SendDepth({{4.9e-324, 7, 0}});
         t.SendSymbolAgain();
     },
     {}},
    {"an ask at -5 beside the book",
     [](HostLimitsTest& t) {
         t.SendBookWith({-5.0, 7, 0});
         t.SendSymbolAgain();
     },
     {}},
    {"depth sizes at the ends of their range",
     [](HostLimitsTest& t) {
         const double b = t.Bid(), k = t.Tick();
         // With the bid at 4325.0 the rows run from 4324.25 to 4326.0. The two best bids alone add
         // up to 4294967294, more than a signed 32-bit sum can hold. One row has both sides set
         // and the last has neither.
         t.SendDepth({{b, 0, kMax},
                      {b - k, 0, kMax},
                      {b - 2 * k, 0, kMin},
                      {b - 3 * k, 0, -1},
                      {b + k, kMax, 0},
                      {b + 2 * k, kMax, kMin},
                      {b + 3 * k, -1, 0},
                      {b + 4 * k, 0, 0}},
                     b);
     },
     {}},
    {"last trades huge, tiny and negative",
     [](HostLimitsTest& t) {
         // The book stays the same in all four events; only the last trade changes.
         for (double last : {1e300, -DBL_MAX, 4.9e-324, -5.0})
             t.SendDepth(t.market.Depth(), last);
     },
     {}},
    {"a working order of 10 with an unset fill", [](HostLimitsTest& t) { t.SendOrder(1, t.OrderPrice(), 10, kMin); },
     [](HostLimitsTest& t) { EXPECT_EQ(t.BuyText(t.OrderPrice()), L"10"); }},
    {"a working order of 2147483647 with a fill of -1",
     [](HostLimitsTest& t) { t.SendOrder(1, t.OrderPrice(), kMax, -1); },
     [](HostLimitsTest& t) { EXPECT_EQ(t.BuyText(t.OrderPrice()), L"2.1B"); }},
    {"a working order of -2147483648 with a fill of 1",
     [](HostLimitsTest& t) { t.SendOrder(1, t.OrderPrice(), kMin, 1); },
     [](HostLimitsTest& t) { EXPECT_EQ(t.BuyText(t.OrderPrice()), L"0"); }},
    {"a rejected order of 10 with an unset fill",
     [](HostLimitsTest& t) { t.SendOrder(1, t.OrderPrice(), 10, kMin, OM_O_STAT_REJECT_GW); },
     [](HostLimitsTest& t) { EXPECT_EQ(t.BuyText(t.OrderPrice()), L"10"); }},
    {"two working orders of 2147483647 at one price",
     [](HostLimitsTest& t) {
         // The two sizes add up to 4294967294, which would wrap to -2 in 32 bits. The cell is
         // expected to read 2B+, where a single order of this size reads 2.1B.
         t.SendOrder(1, t.OrderPrice(), kMax, 0);
         t.SendOrder(2, t.OrderPrice(), kMax, 0);
     },
     [](HostLimitsTest& t) { EXPECT_EQ(t.BuyText(t.OrderPrice()), L"2B+"); }},
    {"orders of 0 and -1 and orders at prices off the scale",
     [](HostLimitsTest& t) {
         t.SendOrder(1, t.OrderPrice(), 0, 0);
         // Size less fill is -1 - 2147483647 = -2147483648, exactly the lower end of the range.
         // Together with the order of 0 at the same price the cell must read 0.
         t.SendOrder(2, t.OrderPrice(), -1, kMax);
         int number = 3;
         // Each price gets a number of its own, 3 to 7, so that these are separate orders and not
         // updates of one.
         for (double price : {1e300, DBL_MAX, -DBL_MAX, 4.9e-324, 0.0})
             t.SendOrder(number++, price, kMax, kMin);
     },
     [](HostLimitsTest& t) { EXPECT_EQ(t.BuyText(t.OrderPrice()), L"0"); }},
    {"positions at the ends of their range",
     [](HostLimitsTest& t) {
         // The lower end comes first and the upper end right after it, without a pump between
         // them. The negative of kMin does not fit in 32 bits.
         t.control->OnPositionEvent(kMin, DBL_MAX, -DBL_MAX, DBL_MAX, 0, 1, 0);
         t.control->OnPositionEvent(kMax, 4.9e-324, 1e300, -1e300, 1, 0, 0);
         sNetOpenPosition position{-2147483648.0, 1e300, -DBL_MAX, DBL_MAX, 0, -1, 0, 0};
         // A count of 0 with a null detail pointer: the net position comes without any details.
         t.control->OnNetPositionEvent(&position, 0, nullptr);
         t.Pump();
     },
     {}},
    {"cancel-report counts at the ends of their range",
     [](HostLimitsTest& t) {
         CancelReportStruct high{kMax, kMax, kMax, kMax, kMax, kMax, kMax};
         CancelReportStruct low{kMin, kMin, kMin, kMin, kMin, kMin, kMin};
         // Going from the high record straight to the low one, a count changes by -4294967295,
         // which does not fit in 32 bits either.
         t.control->OnCancelReportEvent(&high);
         t.control->OnCancelReportEvent(&low);
         t.Pump();
     },
     {}},
    {"volumes at the ends of their range",
     [](HostLimitsTest& t) {
         const double b = t.Bid();
         // The bid and its two neighbours get the extreme counts, and the last two rows lie at
         // prices far away from the book.
         std::vector<VolumeDataStruct> rows{{b, kMax, kMax},
                                            {b + t.Tick(), kMin, kMin},
                                            {b - t.Tick(), -1, -1},
                                            {1e300, kMax, kMax},
                                            {-DBL_MAX, kMax, kMax}};
         VolumeStatisticsStruct statistics{kMax, 1e300, -DBL_MAX, DBL_MAX, -1e300, 4.9e-324, kMin};
         t.control->OnVolumeUpdateEvent(rows.data(), static_cast<INT>(rows.size()), &statistics);
         t.Pump();
     },
     {}},
    {"work-ups off the scale",
     [](HostLimitsTest& t) {
         for (double price : {DBL_MAX, -1e300, 4.9e-324}) {
             WorkUpMessage workUp{price, 1};
             t.control->OnWorkUpEvent(&workUp);
         }
         // One pump after all three events, so the view has to cope with them together.
         t.Pump();
     },
     {}},
};

TEST_P(HostLimitsTest, TheLadderShowsTheMarketAgainAndAClickPlacesItsOrder)
{
    const LimitCase& c = GetParam();
    c.send(*this);
    // At this point the ladder may stand anywhere, but none of its rows may be without a price.
    EXPECT_EQ(RowsWithoutPrice(), 0);
    if (c.check)
        c.check(*this);

    // The instrument is not sent again here, so the ladder has to find its way back from this book
    // alone.
    SendDepth(market.Depth());
    EXPECT_GE(RowOf(market.BestBid()), 0);
    EXPECT_GE(RowOf(market.BestAsk()), 0);
    // Two ticks under the bid, 4324.5 for a bid of 4325.0. That is two ticks above OrderPrice, so
    // the click does not land on an order sent by the row.
    const double price = Bid() - 2 * Tick();
    const std::vector<HostCall> placed = ClickBuy(price);
    // Fatal on failure, because the lines below read the first call.
    ASSERT_EQ(placed.size(), 1u);
    // The indexes count the parameters of PlaceOrder from 0: type, side, then the limit price at 7
    // and the size at 9.
    EXPECT_EQ(placed[0].arguments[0].Integer(), OM_ORDER_TYPE_LIMIT);
    EXPECT_EQ(placed[0].arguments[1].Integer(), OM_ORDER_SIDE_BUY);
    EXPECT_DOUBLE_EQ(placed[0].arguments[7].Real(), price);
    EXPECT_EQ(placed[0].arguments[9].Integer(), control->GetShell()->GetQuantity());
}

// GoogleTest accepts only letters, digits and underscores in these names, so "a bid at 1e12"
// becomes a_bid_at_1e12. Names must also be unique, so two rows may not differ in punctuation
// alone.
INSTANTIATE_TEST_SUITE_P(HostValues, HostLimitsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LimitCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
}  // namespace controltest
