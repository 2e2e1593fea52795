// The stacked-orders filters: which orders stand at the popup's price and side, by order kind, fill,
// side and bad prices; and the compression-aware filter over the real ladder at ratio 2, which matches
// by the row the ladder shows the order on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "popups/CCompressAwareStackedOrderFilter.h"
#include "popups/CStackedOrderFilter.h"
#include "tests/grid/ZGridFixture.h"
#include "tests/popups/OrderGridFixture.h"

namespace {

using vexa::test::RecordingPopupOwner;

// One row becomes one order status plus the entry that points to it. The order's own price and the
// filed price are separate because a market order has none of its own and can match only by the
// filed one.
struct FilterCase {
    const char* what;
    eOMOrderType type;
    eOMOrderSide side;
    double price;       // the place order's primary price
    double filedPrice;  // the hub record's price
    eOMOrderStat stat;
    // Decides the filled rows in place of the order's price: a limit of 101.0 filled at 100.0 is
    // accepted at 100.0, while a limit of 100.0 filled at 99.0 is not.
    double averageFill;
    // 1 matches buys and 2 matches sells. 0 is no wildcard: it refuses a buy and accepts only the
    // order whose own side is OM_ORDER_SIDE_ALL.
    int popupSide;
    bool accepted;
};

// Every ordered comparison with NaN is false, so a filter that rejected only on a difference above
// its epsilon would let such a price through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Every row is judged against the popup price of 100.0 that RecordingPopupOwner starts with;
// changing that default changes what the rows mean.
const FilterCase kCases[] = {
    {"limit at the price", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0, 100.0, OM_O_STAT_IN_ORDER_BOOK, OM_NO_PRICE,
     1, true},
    {"within the epsilon", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.00000001, 100.0, OM_O_STAT_IN_ORDER_BOOK,
     OM_NO_PRICE, 1, true},
    {"a tick away", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.25, 100.25, OM_O_STAT_IN_ORDER_BOOK, OM_NO_PRICE, 1,
     false},
    {"buy, popup sells", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0, 100.0, OM_O_STAT_IN_ORDER_BOOK, OM_NO_PRICE, 2,
     false},
    {"buy, popup side 0", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0, 100.0, OM_O_STAT_IN_ORDER_BOOK, OM_NO_PRICE, 0,
     false},
    {"sell, popup sells", OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_SELL, 100.0, 100.0, OM_O_STAT_IN_ORDER_BOOK, OM_NO_PRICE, 2,
     true},
    {"side 0 order", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_ALL, 100.0, 100.0, OM_O_STAT_IN_ORDER_BOOK, OM_NO_PRICE, 0,
     true},
    {"filled at the average", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 101.0, 101.0, OM_O_STAT_FILLED, 100.0, 1, true},
    {"filled elsewhere", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0, 100.0, OM_O_STAT_FILLED, 99.0, 1, false},
    {"market at the filed price", OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_BUY, OM_NO_PRICE, 100.0, OM_O_STAT_IN_ORDER_BOOK,
     OM_NO_PRICE, 1, true},
    {"market filed elsewhere", OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_BUY, OM_NO_PRICE, 101.0, OM_O_STAT_IN_ORDER_BOOK,
     OM_NO_PRICE, 1, false},
    {"NaN price", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, kNaN, kNaN, OM_O_STAT_IN_ORDER_BOOK, OM_NO_PRICE, 1, false},
    {"no price", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, OM_NO_PRICE, OM_NO_PRICE, OM_O_STAT_IN_ORDER_BOOK, OM_NO_PRICE,
     1, false},
};

TEST(StackedOrderFilter, AcceptsTheOrdersAtThePopupPriceAndSide)
{
    RecordingPopupOwner owner;
    // One filter serves all rows while the popup side changes between them, so it has to ask the
    // owner again on each Accept.
    CStackedOrderFilter filter(&owner);
    hubtest::Orders orders;
    for (const FilterCase& c : kCases) {
        OMOrderStatus& status = orders.Make(L"k", c.type, c.side, c.price, 1, c.stat);
        status.AverageFillPrice = c.averageFill;
        owner.side = c.popupSide;
        // The filed price fills both price places of the entry, so no row depends on which of the
        // two is read.
        EXPECT_EQ(filter.Accept(ZOrderStatus{&status, c.filedPrice, c.filedPrice, 0}), c.accepted) << c.what;
    }
}

TEST(StackedOrderFilter, RejectsEntriesWithoutStatusOrPlaceOrderAndANaNPopupPrice)
{
    RecordingPopupOwner owner;
    CStackedOrderFilter filter(&owner);
    EXPECT_FALSE(filter.Accept(ZOrderStatus{}));
    hubtest::Orders orders;
    OMOrderStatus& bare = orders.Make(L"k", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0);
    delete bare.PlaceOrder;
    // Without the reset Accept would get a dangling pointer instead of a missing place order.
    bare.PlaceOrder = nullptr;
    EXPECT_FALSE(filter.Accept(ZOrderStatus{&bare, 100.0, 100.0, 0}));
    // This order fits the default price and side, so the NaN popup price, and after it the null
    // owner, is the sole ground for refusal.
    OMOrderStatus& good = orders.Make(L"g", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0);
    owner.price = kNaN;
    EXPECT_FALSE(filter.Accept(ZOrderStatus{&good, 100.0, 100.0, 0}));
    CStackedOrderFilter ownerless(nullptr);
    EXPECT_FALSE(ownerless.Accept(ZOrderStatus{&good, 100.0, 100.0, 0}));
}

// The real ladder with a tick of 0.25 compressed at ratio 2 (a step of 0.5).
class CompressAwareFilterTest : public gridtest::ZGridTest {
protected:
    CompressAwareFilterTest()
    {
        grid->SetCallbacks(nullptr, nullptr, owner.All(), &compression);
        grid->SetMessageSender(&hub);
        view.ratio = 2;
        view.compressionOn = true;
        ZSymbolInfo symbol;
        symbol.Symbol = L"ES";
        symbol.TickSize = 0.25;
        hub.OnSymbolInfo(symbol);
        // Refreshed last, once the ratio and the symbol's tick are both in place.
        grid->GetPriceScale()->Refresh();
    }
    // Separate from the base fixture's owner, which supplies the grid's callbacks.
    RecordingPopupOwner popup;
};

TEST_F(CompressAwareFilterTest, MatchesOrdersByTheRowTheLadderShowsThemOn)
{
    // Stops the test if compression is not in effect, since the rows expected below exist only at
    // this step.
    ASSERT_EQ(grid->GetStep(), 0.5);
    CCompressAwareStackedOrderFilter aware(&popup, grid.get());
    CStackedOrderFilter plain(&popup);
    // A buy at 100.25 shows on the 100.0 row (buys round down), a sell at 100.25 on 100.5.
    OMOrderStatus& buy = orders.Make(L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.25);
    // 100.25 is 200.5 steps of 0.5: rounded down that is 200 steps, or 100.0, and rounded up 201
    // steps, or 100.5.
    OMOrderStatus& sell = orders.Make(L"s", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 100.25);
    // A buy on purpose: if its filed 100.25 were mapped like the limit buy's, it would land on
    // 100.0 and be accepted.
    OMOrderStatus& market = orders.Make(L"m", OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_BUY, OM_NO_PRICE);
    popup.price = 100.0;
    popup.side = 1;
    EXPECT_TRUE(aware.Accept(ZOrderStatus{&buy, 100.25, 100.25, 0}));
    EXPECT_FALSE(plain.Accept(ZOrderStatus{&buy, 100.25, 100.25, 0}));
    // A market order matches at the hub's price, with no mapping.
    EXPECT_FALSE(aware.Accept(ZOrderStatus{&market, 100.25, 100.25, 0}));
    EXPECT_TRUE(aware.Accept(ZOrderStatus{&market, 100.0, 100.0, 0}));
    popup.price = 100.5;
    popup.side = 2;
    EXPECT_TRUE(aware.Accept(ZOrderStatus{&sell, 100.25, 100.25, 0}));
    // Refused on two counts: the side differs, and the buy's row is 100.0, not 100.5.
    EXPECT_FALSE(aware.Accept(ZOrderStatus{&buy, 100.25, 100.25, 0}));
}

}  // namespace
