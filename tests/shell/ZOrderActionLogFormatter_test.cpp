// The order-action log: the finished lines of each kind of action, their pieces at the edges, and what
// happens without a hub.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/window/desktop.h"
#include "platform/window/input.h"
#include "platform/window/window.h"
#include "shell/ZOrderActionLogFormatter.h"
#include "tests/module/hub/HubFixtures.h"

namespace {

// A shell of the formatter: the main ladder's answers are fields.
class LogShell : public ZOrderActionLogFormatter<LogShell> {
public:
    // This name appears in the logged line, as the last test checks, but not in the text that the
    // Log functions return.
    LogShell() : ZOrderActionLogFormatter(L"ZShell") {}

    IZShellMgr* GetShellMgr() { return hub; }
    // The column number is the type itself, so a test picks a column by its number; one without a
    // name in the log comes out as <err>.
    EColumnType GetLogColumnType(int column) { return static_cast<EColumnType>(column); }
    int GetLogRowMarketPosition(int row) { return row; }
    double GetLogCurrentRowPrice() { return price; }
    int GetLogModeId() { return mode; }
    int GetLogCurrentRow() { return currentRow; }

    // Not owned. Null makes a shell without a hub, whose lines have no price text and no quantity.
    IZShellMgr* hub = nullptr;
    double price = 101.5;
    int mode = 0;
    int currentRow = 1;
};

// Prices as "P<price>".
class TestFormatter : public ZFormatter {
public:
    std::wstring FormatPrice(double price, std::uint16_t, std::uint16_t) override
    {
        // Keeps one decimal, without a point, and cuts the rest: 101.5 becomes P1015 and 99.0
        // becomes P990.
        return L"P" + std::to_wstring(static_cast<int>(price * 10));
    }
    std::wstring FormatFloatingValue(double, std::uint8_t, std::int32_t, std::int32_t) override { return {}; }
    std::wstring FormatOTE(double) override { return {}; }
    std::wstring GetDateFormat() override { return {}; }
    double UnformatPrice(const std::wstring&, std::uint16_t, std::uint16_t) override { return 0; }
};

// Builds a hub with a fake router, a fake view and a recording logger on a hidden parent window,
// and attaches the shell to it. The clock and the desktop are declared first, so they exist before
// the window is created and outlive the hub.
class ZOrderActionLogFormatterTest : public ::testing::Test {
protected:
    ZOrderActionLogFormatterTest()
    {
        parent_ = CreateWindowExW(0, vexa::host::SessionWindowClass(), L"", WS_OVERLAPPED, 0, 0, 300, 300, nullptr,
                                  nullptr, nullptr, nullptr);
        // Takes the parent window, so the window has to be created before this call.
        hub_.Init(&router_, &view_, parent_, nullptr);
        logger_ = new hubtest::RecordingLogger();
        hub_.SetLogger(logger_);
        hub_.SetFormatter(new TestFormatter());
        shell_.hub = &hub_;
    }
    // The body runs before the members are destroyed, so the desktop still exists when the window
    // goes.
    ~ZOrderActionLogFormatterTest() override { DestroyWindow(parent_); }

    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_;
    HWND parent_ = nullptr;
    hubtest::FakeRouter router_;
    hubtest::FakeView view_;  // its order quantity is 7
    ZShellMgr hub_;
    hubtest::RecordingLogger* logger_ = nullptr;
    LogShell shell_;
};

// Compares whole lines. Market buttons give just the quantity, limit buttons the price as well.
// kNoPrice leaves the price out; a quantity of -1 alongside it leaves no brackets at all, while 0
// and -5 are printed as they are.
TEST_F(ZOrderActionLogFormatterTest, LinesOfEachAction)
{
    using List = LogShell::OrderList;
    // Two orders read "orders {A, B} are" and one reads "order {X} is"; a null list leaves just
    // the button's name.
    const List two{L"A", L"B"};
    const List one{L"X"};
    struct Case {
        std::wstring line, expected;
    };
    shell_.mode = 1;
    // The mode is read while the line is built, so this one is made ahead of the table, which
    // needs mode 0. In mode 1 the key press names the market position and adds the price; in mode
    // 0 it gives the quantity alone.
    const std::wstring keyInPosition = shell_.LogKeyPress(VK_RIGHT);
    shell_.mode = 0;
    for (const Case& c : {
             Case{shell_.LogFastClick(4, 2, 1), L"Order placement : fastclick (left) on Buy column below market "
                                                L"(price: P1015, qty: 7)"},
             Case{shell_.LogFastClick(10, 5, 2),
                  L"Order placement : fastclick (right) on <err> column <err> market (price: P1015, qty: 7)"},
             Case{shell_.LogButtonHit(1), L"Order placement : hit on SellMkt button (qty: 7)"},
             Case{shell_.LogButtonHit(2), L"Order placement : hit on BuyLmt button (price: P1015, qty: 7)"},
             Case{shell_.LogKeyPress(VK_LEFT), L"Order placement : key press on left arrow in market mode (qty: 7)"},
             Case{keyInPosition, L"Order placement : key press on right arrow in market (price: P1015, qty: 7)"},
             Case{shell_.LogHeadsUp(15), L"Order placement : Heads-up - SellStlGTC (price: P1015, qty: 7)"},
             Case{shell_.LogModification(1, two, 99.0, 3),
                  L"Order modification : orders {A, B} are leaving modify mode (price: P990, qty: 3)"},
             Case{shell_.LogModificationByButton(25, &one, orderlog::kNoPrice, 2),
                  L"Order modification : order {X} is being modified by quantity button hit (qty: 2)"},
             Case{shell_.LogModificationByButton(25, &one, orderlog::kNoPrice, -5),
                  L"Order modification : order {X} is being modified by quantity button hit (qty: -5)"},
             Case{shell_.LogCancellationWithReason(4, one), L"Order canceling : order {X} is being canceled by "
                                                            L"delete key press"},
             Case{shell_.LogCancellation(21, nullptr), L"Order canceling : Cancel sells button hit"},
             Case{shell_.LogCancellation(20, &two), L"Order canceling : orders {A, B} are being canceled by Cancel "
                                                    L"buys button hit"},
             Case{shell_.LogDragDropPlacement(eSell, eBuy, 0, 100.0, 4),
                  L"Order placement : drag'n'drop from Sell column on Buy column above market (price: P1000, qty: 4)"},
             Case{shell_.FormatPriceQty(orderlog::kNoPrice, -1), L""},
             Case{shell_.FormatPriceQty(orderlog::kNoPrice, 0), L" (qty: 0)"},
             Case{shell_.FormatOrderList({}), L""},
         })
        EXPECT_EQ(c.line, c.expected);
}

TEST_F(ZOrderActionLogFormatterTest, ModifierKeysHeldAtTheAction)
{
    // The parent was created hidden; it is shown and given the focus so that the key events have a
    // window to go to.
    ShowWindow(parent_, SW_SHOW);
    SetFocus(parent_);
    platform::input::KeyDown(VK_CONTROL);
    platform::input::KeyDown(VK_SHIFT);
    // Lets pending key messages be handled before the formatter asks which keys are held.
    platform::PumpMessages();
    // The text starts with a space because it follows straight after the closing bracket; with no
    // key held it is empty, so nothing trails the line.
    EXPECT_EQ(shell_.FormatModifierKeys(), L" with CTRL, SHIFT pressed");
    // Looks for the tail alone, so the wording for the row and column does not matter here.
    EXPECT_NE(shell_.LogFastClick(0, 1, 1).find(L"(price: P1015, qty: 7) with CTRL, SHIFT pressed"),
              std::wstring::npos);
    platform::input::KeyUp(VK_SHIFT);
    platform::input::KeyUp(VK_CONTROL);
    platform::PumpMessages();
    EXPECT_EQ(shell_.FormatModifierKeys(), L"");
}

TEST_F(ZOrderActionLogFormatterTest, LinesGoToTheHubsLoggerOrNowhere)
{
    shell_.WriteLine(shell_.LogButtonHit(0));
    // Stops the test if no line arrived, since lines[0] is read next.
    ASSERT_EQ(logger_->lines.size(), 1u);
    // Searched and not compared, because the logged line holds more than this text, such as the
    // shell's name.
    EXPECT_NE(logger_->lines[0].find(L"Order placement : hit on BuyMkt button (qty: 7)"), std::wstring::npos);
    EXPECT_NE(logger_->lines[0].find(L"ZShell"), std::wstring::npos);

    // The quantity 7 and the price format come through the hub: without it the price reads
    // <unknown> and the quantity is left out.
    shell_.hub = nullptr;
    EXPECT_EQ(shell_.LogButtonHit(2), L"Order placement : hit on BuyLmt button (price: <unknown>)");
    shell_.WriteLine(L"dropped");
    // Still the one line from before: without a hub WriteLine drops its text.
    EXPECT_EQ(logger_->lines.size(), 1u);
}

}  // namespace
