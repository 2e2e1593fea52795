/*
 * Tests the popup for stacked orders and the passing of a typed quantity to an order grid, with
 * fakes in place of both windows. The fixture gives ZStackedOrders a factory that counts its runs,
 * and both fakes write the calls they record as text into one log owned by the fixture. The tests
 * compare that log whole, so a missing, extra or reordered entry fails, and they clear it before
 * starting a new phase.
 */
#include "shell/ZStackedOrders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ordermodel/OMTypes.h"
#include "platform/window/keyboard.h"

namespace {

using Calls = std::vector<std::string>;

// Each wide character is cut to one char, so this suits only ASCII text such as "101.5" or "a1".
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

class FakePopup final : public IZStackedOrderWnd {
public:
    explicit FakePopup(Calls& calls) : calls_(calls) {}
    double GetPrice() const override { return price_; }
    void Hide(bool notify) override
    {
        visible_ = false;
        // to_string turns the bool into an int, so a hide with notify set is logged as "Hide 1".
        calls_.push_back("Hide " + std::to_string(notify));
    }
    bool IsVisible() const override { return visible_; }
    std::wstring MakeTitle(const std::wstring& price, int side) const override
    {
        // The side becomes part of the title, so the ShowAt entry also proves which side was
        // passed: "101.5" and 2 give "101.5/2".
        return price + L"/" + std::to_wstring(side);
    }
    void SetPrice(double price) override { price_ = price; }
    void ShowAt(const std::wstring& title, int x, int y, HWND) override
    {
        visible_ = true;
        calls_.push_back("ShowAt " + Narrow(title) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    HWND GetPopupWindow() const override { return nullptr; }

private:
    Calls& calls_;
    double price_ = 0;
    bool visible_ = false;
};

class FakeOrderGrid final : public IZOrderGrid {
public:
    explicit FakeOrderGrid(Calls& calls) : calls_(calls) {}
    bool IsWindow() const override { return window; }
    bool IsBusy() const override { return busy; }
    CString GetSelectedOrderId() const override { return CString(); }
    void UpdateOrder(const CString& orderId, int size, int filled, const std::wstring& text) override
    {
        calls_.push_back("UpdateOrder " + Narrow(std::wstring(orderId.GetString())) + " " + std::to_string(size) + " " +
                         std::to_string(filled) + " " + Narrow(text));
    }
    void CancelMode() override {}
    int LockAutoClose(bool) override { return 0; }

    bool window = true;
    bool busy = true;

private:
    Calls& calls_;
};

class ZStackedOrdersTest : public ::testing::Test {
protected:
    // Must stay declared before stacked: members are destroyed in reverse order, so the log
    // outlives the popup that refers to it.
    Calls calls;
    int made = 0;
    ZStackedOrders stacked{[this] {
        ++made;
        return std::make_unique<FakePopup>(calls);
    }};
};

TEST_F(ZStackedOrdersTest, ThePopupIsMadeOnceOpensForTwoOrdersAndClosesByItsKeys)
{
    EXPECT_EQ(stacked.GetWnd(), nullptr);
    EXPECT_EQ(stacked.GetPrice(), OM_NO_PRICE);
    EXPECT_FALSE(stacked.Hide());
    EXPECT_FALSE(stacked.BringToFront());
    // Before the popup is made, opening shows nothing.
    stacked.Open(101.5, L"101.5", 1, POINT{10, 20});
    EXPECT_EQ(calls, Calls{});

    // GetPopup makes the popup on its first call, while GetWnd above only reported that there was
    // none. The repeated call on the next line must not run the factory again.
    ASSERT_NE(stacked.GetPopup(), nullptr);
    EXPECT_EQ(stacked.GetPopup(), stacked.GetWnd());
    EXPECT_EQ(made, 1);
    // One order is too few to open the popup, two are enough. Once it is visible, even three give
    // false.
    EXPECT_FALSE(stacked.ShouldOpen(1));
    EXPECT_TRUE(stacked.ShouldOpen(2));
    stacked.Open(101.5, L"101.5", 2, POINT{10, 20});
    EXPECT_EQ(calls, Calls{"ShowAt 101.5/2 10 20"});
    EXPECT_EQ(stacked.GetPrice(), 101.5);
    EXPECT_TRUE(stacked.IsVisible());
    EXPECT_FALSE(stacked.ShouldOpen(3));
    EXPECT_TRUE(stacked.BringToFront());

    calls.clear();
    EXPECT_FALSE(stacked.CloseByKey(VK_RETURN));
    EXPECT_TRUE(stacked.CloseByKey(VK_SUBTRACT));
    EXPECT_FALSE(stacked.CloseByKey(VK_ESCAPE));  // already hidden: the key goes on to trade
    EXPECT_EQ(calls, Calls{"Hide 1"});
    EXPECT_EQ(made, 1);
}

TEST_F(ZStackedOrdersTest, OnlyABusyGridWindowShowsTheTypedSizeOfTheOneOrderUnderModification)
{
    FakeOrderGrid grid(calls);
    const std::list<std::wstring> one{L"a1"};
    stacked.ShowTypedQuantity(one, 7, L"7", 0);
    EXPECT_EQ(stacked.GetBusyOrderGrid(), nullptr);

    stacked.SetActiveAction(&grid);
    EXPECT_EQ(stacked.GetBusyOrderGrid(), &grid);
    // Each later row changes one condition of the first, which logs the order id, size 7, filled 2
    // and the typed text.
    struct Case {
        const char* name;
        std::list<std::wstring> modifying;
        bool window;
        bool busy;
        Calls expected;
    } cases[] = {
        {"one order", one, true, true, {"UpdateOrder a1 7 2 7"}},
        {"two orders", {L"a1", L"b2"}, true, true, {}},
        {"an empty key", {L""}, true, true, {}},
        {"no window", one, false, true, {}},
        {"a grid at rest", one, true, false, {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        grid.window = c.window;
        grid.busy = c.busy;
        stacked.ShowTypedQuantity(c.modifying, 7, L"7", 2);
        EXPECT_EQ(calls, c.expected) << c.name;
    }

    // The grid is a local and is destroyed before the fixture's stacked, so its pointer is dropped
    // here.
    stacked.ClearActiveAction();
    EXPECT_EQ(stacked.GetBusyOrderGrid(), nullptr);
}

}  // namespace
