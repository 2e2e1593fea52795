#include <gtest/gtest.h>

#include "platform/window/input.h"
#include "tests/shell/ShellFixtures.h"
#include "tests/shell/TradingShell.h"

namespace shelltest {
namespace {

using Calls = std::vector<std::string>;

class KeyboardTradingTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Open());
        DeliverMarket();
        trading = std::make_unique<TradingShell>(*shell);
        ::SetFocus(Main().GetFlexWindow());
        Pump();
        logger->lines.clear();
    }
    void TearDown() override
    {
        for (int key : {VK_CONTROL, VK_SHIFT, VK_MENU})
            if (::GetKeyState(key) & 0x8000)
                Release(key);
    }

    ZGrid& Main() { return shell->GetMainGrid(); }
    int RowOf(double price)
    {
        for (int row = 0; row < Main().GetRowCount(); ++row)
            if (Main().GetRowPrice(row) == price)
                return row;
        return -1;
    }
    void Hold(int key)
    {
        platform::input::KeyDown(key);
        Pump();
    }
    void Release(int key)
    {
        platform::input::KeyUp(key);
        Pump();
    }
    // A working order of the order column right of the price column, at the price, as the current
    // cell of that side's browse-orders mode; the mode.
    int BrowseRightOfPrice(double price)
    {
        const bool buyRight = Main().GetColumnIndex(eBuy) > Main().GetColumnIndex(ePrice);
        ZOrderRequest request;
        request.price = price;
        request.quantity = 2;
        EXPECT_TRUE(
            router.PlaceOrder(OM_ORDER_TYPE_STOP, buyRight ? OM_ORDER_SIDE_BUY : OM_ORDER_SIDE_SELL, request, 0, 0));
        Pump();
        const int mode = buyRight ? 2 : 3;
        EXPECT_TRUE(Main().SetMode(mode));
        Main().SelectCell(RowOf(price), Main().GetColumnIndex(buyRight ? eBuy : eSell));
        EXPECT_GT(Main().GetCurrentColumn(), Main().GetColumnIndex(ePrice));
        return mode;
    }
    std::string Price(double price) { return Narrow(shell->FormatPrice(price)); }

    std::unique_ptr<TradingShell> trading;
};

TEST_F(KeyboardTradingTest, ArrowsPlaceByModeAndSingleModifier)
{
    struct Case {
        int mode;
        std::vector<int> modifiers;
        int key;
        Calls expected;
    };
    // No trade yet: the market mode's column orders go at the no-price last price (the builder refuses them).
    const std::string rowPrice = Price(4324.0);
    const Case cases[] = {
        {0, {}, VK_LEFT, {"PlaceColumnOrder 37 1 " + Price(OM_NO_PRICE) + " 1 21"}},
        {0, {VK_MENU}, VK_RIGHT, {"PlaceKeyboardOrder 39 2 0"}},
        {0, {VK_SHIFT}, VK_LEFT, {"PlaceKeyboardOrder 37 2 1"}},
        {0, {VK_CONTROL}, VK_RIGHT, {"PlaceColumnOrder 39 2 " + Price(OM_NO_PRICE) + " 1 21"}},
        // Several modifiers at once: none counts.
        {0, {VK_CONTROL, VK_SHIFT}, VK_LEFT, {"PlaceColumnOrder 37 1 " + Price(OM_NO_PRICE) + " 1 21"}},
        {1, {}, VK_RIGHT, {"ChooseOrderTypePair 1 1", "PlaceColumnOrder 39 2 " + rowPrice + " 1 21"}},
        {1, {VK_MENU}, VK_LEFT, {"ChooseOrderTypePair 1 1", "PlaceKeyboardOrder 37 2 0"}},
        {1, {VK_SHIFT}, VK_RIGHT, {"ChooseOrderTypePair 1 1", "PlaceKeyboardOrder 39 2 1"}},
        // Outside the market and browse-prices modes the arrows trade nothing.
        {4, {}, VK_LEFT, {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Main().SetMode(c.mode));
        if (c.mode == 1)
            Main().SelectCell(RowOf(4324.0), Main().GetColumnIndex(ePrice));
        for (int key : c.modifiers)
            Hold(key);
        trading->ClearArrowKeyGuard();
        trading->OnTradingKey(c.key, c.mode);
        for (int key : c.modifiers)
            Release(key);
        EXPECT_EQ(trading->Take(), c.expected) << "mode " << c.mode << " key " << c.key;
    }
    // Each placing press wrote its log line; the other one none.
    ASSERT_EQ(logger->lines.size(), 8u);
    EXPECT_NE(logger->lines[0].find(L"Order placement : key press on left arrow in market mode"), std::wstring::npos);
}

TEST_F(KeyboardTradingTest, AHeldArrowPlacesOneOrderUntilItsRelease)
{
    trading->OnTradingKey(VK_LEFT, 0);
    trading->OnTradingKey(VK_LEFT, 0);  // auto-repeat: the guard holds
    EXPECT_EQ(trading->Take().size(), 1u);
    EXPECT_TRUE(trading->IsArrowKeyGuardSet());
    trading->ClearArrowKeyGuard();  // the key's release
    trading->OnTradingKey(VK_LEFT, 0);
    EXPECT_EQ(trading->Take().size(), 1u);

    // Keyboard trading switched off: nothing, and no log line.
    trading->ClearArrowKeyGuard();
    logger->lines.clear();
    shell->SetKeyboardTradingEnabled(false);
    trading->OnTradingKey(VK_RIGHT, 0);
    EXPECT_TRUE(trading->Take().empty());
    EXPECT_TRUE(logger->lines.empty());
    EXPECT_FALSE(trading->IsArrowKeyGuardSet());
}

TEST_F(KeyboardTradingTest, BrowsedOrderRightOfThePriceEntersAndLeavesModifyByArrows)
{
    trading->actionOrders = {L"{a}"};
    const int mode = BrowseRightOfPrice(4327.0);
    trading->OnTradingKey(VK_LEFT, mode);  // toward the price column
    EXPECT_TRUE(trading->Take().empty());
    trading->popupVisible = true;
    trading->OnTradingKey(VK_RIGHT, mode);
    EXPECT_EQ(trading->Take(), (Calls{"HideStackedPopup", "EnterModifyMode 1"}));
    trading->popupVisible = false;
    ASSERT_EQ(Main().GetModeId(), 5);

    // In the modify mode the arrow away from the price commits with a log line, the other one leaves.
    logger->lines.clear();
    trading->OnTradingKey(VK_RIGHT, 5);
    EXPECT_EQ(trading->Take(), Calls{"LeaveModifyMode 1"});
    ASSERT_EQ(logger->lines.size(), 1u);
    EXPECT_NE(logger->lines[0].find(L"Order modification : "), std::wstring::npos);
    EXPECT_NE(logger->lines[0].find(L"{a}"), std::wstring::npos);
    EXPECT_NE(logger->lines[0].find(L"leaving modify mode"), std::wstring::npos);
    trading->OnTradingKey(VK_LEFT, 5);
    trading->OnTradingKey(VK_RETURN, 5);
    trading->OnTradingKey(VK_ESCAPE, 5);
    EXPECT_EQ(trading->Take(), (Calls{"LeaveModifyMode 0", "LeaveModifyMode 1", "LeaveModifyMode 0"}));

    // Several orders of the action open the stacked-orders popup and modify nothing.
    trading->actionOrders = {L"{a}", L"{b}"};
    trading->OnTradingKey(VK_RIGHT, mode);
    EXPECT_EQ(trading->Take(), Calls{"ShowStackedOrdersPopup"});

    // The current cell on the price column: no side to point to, nothing.
    trading->actionOrders = {L"{a}"};
    Main().SetCurrentColumn(Main().GetColumnIndex(ePrice));
    trading->OnTradingKey(VK_RIGHT, mode);
    trading->OnTradingKey(VK_RETURN, 5);
    EXPECT_TRUE(trading->Take().empty());
}

TEST_F(KeyboardTradingTest, ADigitOnABrowsedOrderStartsItsTypedQuantity)
{
    trading->actionOrders = {L"{a}"};
    trading->OnTradingKey('7', BrowseRightOfPrice(4327.0));
    EXPECT_EQ(trading->Take(), Calls{"EnterModifyMode 1"});
    EXPECT_EQ(Main().GetModeId(), 5);
    EXPECT_EQ(trading->GetModifyQuantityParser().GetQuantity(), 7);
    EXPECT_EQ(shell->GetQuantity(), 1);  // the order quantity stays

    // With the stacked popup's grid busy the typed quantity goes to its selected order.
    trading->busyGrid = true;
    trading->OnTradingKey('2', 5);
    EXPECT_EQ(trading->Take(), Calls{"ShowTypedQuantity 72 72"});
}

TEST_F(KeyboardTradingTest, QuantityKeysInTheMarketModesSetTheOrderQuantity)
{
    RecordingHolder recorder(log);
    trading->holder = &recorder;
    host.ClearCalls();
    trading->OnTradingKey('2', 0);
    trading->OnTradingKey('5', 0);
    trading->OnTradingKey('K', 0);
    EXPECT_EQ(shell->GetQuantity(), 25000);
    EXPECT_EQ(host.CallsTo("SetDocModified").size(), 3u);
    // 'T' is no quantity key: it goes the navigation road and does nothing there.
    trading->OnTradingKey('T', 0);
    EXPECT_EQ(shell->GetQuantity(), 25000);
    EXPECT_TRUE(trading->Take().empty());

    // Typed past the largest quantity: the parser clamps.
    for (int key : {'9', '9', '9', 'B'})
        trading->OnTradingKey(key, 1);
    EXPECT_EQ(shell->GetQuantity(), 2147483647);
}

TEST_F(KeyboardTradingTest, NavigationKeys)
{
    const int rows = Main().GetRowCount();
    ASSERT_GT(rows, 2);
    // PageDown in market mode: browse prices, a full ladder height down.
    Main().SelectCell(RowOf(4324.0), Main().GetColumnIndex(ePrice));
    const double before = Main().GetCurrentRowPrice();
    trading->OnTradingKey(VK_NEXT, 0);
    EXPECT_EQ(trading->Take(), (Calls{"UpdateBrowseMode", "UpdateBrowseMode"}));
    EXPECT_DOUBLE_EQ(Main().GetCurrentRowPrice(), before - rows * market.TickSize());
    trading->OnTradingKey(VK_UP, 1);
    EXPECT_DOUBLE_EQ(Main().GetCurrentRowPrice(), before - (rows - 1) * market.TickSize());
    trading->Take();

    struct Case {
        int key;
        int mode;
        Calls expected;
    };
    const Case cases[] = {
        {VK_DELETE, 0, {"CancelActionOrders 0 0"}},
        {VK_DELETE, 2, {"CancelActionOrders 2 0"}},
        {VK_ADD, 2, {"ShowStackedOrdersPopup"}},
        {VK_ADD, 0, {}},
        {VK_HOME, 1, {"ResetView 0 0"}},
        {VK_HOME, 2, {"ResetView 0 0"}},
        {VK_HOME, 5, {"LeaveModifyMode 0", "ResetView 0 0"}},
        {VK_HOME, 0, {}},
        {VK_ESCAPE, 1, {"ResetView 0 0"}},
        {VK_F9, 0, {}},     // without CTRL
        {VK_PRIOR, 2, {}},  // a page only in the browse-prices modes
    };
    for (const Case& c : cases) {
        trading->OnTradingKey(c.key, c.mode);
        EXPECT_EQ(trading->Take(), c.expected) << "key " << c.key << " mode " << c.mode;
    }
    // SHIFT+Home recentres; an open popup closes first.
    trading->popupVisible = true;
    Hold(VK_SHIFT);
    trading->OnTradingKey(VK_HOME, 8);
    Release(VK_SHIFT);
    EXPECT_EQ(trading->Take(), (Calls{"HideStackedPopup", "ResetView 1 0"}));
}

TEST(NearestOrderRules, ChoiceByModeAndDistance)
{
    ZNearestOrder sell{4327.0, 2, 1.75, L"s", {}};
    ZNearestOrder buy{4324.0, 1, 1.25, L"b", {}};
    ZNearestOrder farBuy{4323.0, 1, 1.75, L"fb", {}};
    struct Case {
        int mode;
        double currentRow;
        const ZNearestOrder* sell;
        const ZNearestOrder* buy;
        const ZNearestOrder* expected;
    };
    const Case cases[] = {
        {1, OM_NO_PRICE, &sell, &buy, &buy},    // the nearer
        {2, 4324.0, &sell, &buy, &sell},        // on the buy candidate: the other side
        {3, 4327.0, &sell, &buy, &buy},         // on the sell candidate: the other side
        {3, 4324.0, &sell, &buy, &buy},         // mode 3 on the buy price: the nearer
        {1, OM_NO_PRICE, nullptr, &buy, &buy},  // one side only
        {1, OM_NO_PRICE, &sell, nullptr, &sell},
        {1, OM_NO_PRICE, nullptr, nullptr, nullptr},
        {2, OM_NO_PRICE, &sell, &farBuy, &farBuy},  // equal distance: buy in mode 2
        {0, OM_NO_PRICE, &sell, &farBuy, &sell},    // and sell otherwise
        {2, 4324.0, nullptr, &buy, &buy},           // no sell to alternate to
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZNearestOrderRules::Choose(c.mode, c.currentRow, c.sell, c.buy), c.expected)
            << "mode " << c.mode << " row " << c.currentRow;
}

TEST_F(KeyboardTradingTest, CtrlF9AlternatesBetweenTheNearestBuyAndSell)
{
    auto place = [this](eOMOrderSide side, double price) {
        ZOrderRequest request;
        request.price = price;
        request.quantity = 1;
        ASSERT_TRUE(router.PlaceOrder(OM_ORDER_TYPE_LIMIT, side, request, 0, 0));
    };
    place(OM_ORDER_SIDE_BUY, 4323.0);   // 2.125 below the centre 4325.125
    place(OM_ORDER_SIDE_BUY, 4324.0);   // 1.125 below: the nearest buy
    place(OM_ORDER_SIDE_SELL, 4327.0);  // 1.875 above
    Pump();
    Hold(VK_CONTROL);
    trading->OnTradingKey(VK_F9, 0);
    EXPECT_EQ(Main().GetModeId(), 2);
    EXPECT_EQ(Main().GetCurrentRowPrice(), 4324.0);
    EXPECT_EQ(Main().GetCurrentColumn(), Main().GetColumnIndex(eBuy));
    trading->OnTradingKey(VK_F9, 2);
    EXPECT_EQ(Main().GetModeId(), 3);
    EXPECT_EQ(Main().GetCurrentRowPrice(), 4327.0);
    EXPECT_EQ(Main().GetCurrentColumn(), Main().GetColumnIndex(eSell));
    trading->OnTradingKey(VK_F9, 3);
    EXPECT_EQ(Main().GetCurrentRowPrice(), 4324.0);
    // From the modify mode the modification ends without sending first.
    trading->Take();
    trading->OnTradingKey(VK_F9, 5);
    EXPECT_EQ(trading->Take().front(), "LeaveModifyMode 0");
    Release(VK_CONTROL);
}

}  // namespace
}  // namespace shelltest
