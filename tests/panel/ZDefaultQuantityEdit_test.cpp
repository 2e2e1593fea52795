/*
 * Types, clicks and scrolls in a real quantity field and checks what it sends and what it shows.
 * Input goes through the simulated desktop to the focused window, the field turns it into a
 * quantity, and its command passes that to a recording executor. The executor can call back into
 * the field while the command still runs, which is how the tests play the shell's answer. The
 * field sits in a parent and a grandparent window, so keys it refuses and its focus notice can be
 * followed upwards. Time moves by a manual clock, which keeps clicks from pairing into double
 * clicks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "panel/ZDefaultQuantityEdit.h"
#include "platform/core/clock.h"
#include "platform/window/window.h"
#include "resources/library/Fonts.h"
#include "tests/support/recording_executor.h"
#include "tests/support/test_window.h"

namespace {

namespace input = platform::input;
using vexa::test::TestWindow;
using vexa::test::WindowCentre;

constexpr UINT kEditId = 2840;
constexpr int kCommand = 21;

// An executor that can answer a command with a quantity pushed back into the field, as the shell does.
struct PushingExecutor : vexa::test::RecordingExecutor {
    // Records the call before it runs pushBack, so the call is in the list even though the field
    // is entered again from inside its own command.
    bool Execute(int command, int argument) override
    {
        RecordingExecutor::Execute(command, argument);
        if (pushBack)
            pushBack(argument);
        return true;
    }
    std::function<void(int)> pushBack;
};

class ZDefaultQuantityEditTest : public ::testing::Test {
protected:
    // The font scale has to be set before Create, because the field ignores a new scale once its
    // window exists.
    ZDefaultQuantityEditTest()
    {
        edit_.SetCommand(std::make_unique<ZCommand>(&executor_, kCommand));
        edit_.SetFontScale(FontScale{65, 7, 23});
        edit_.Create(kEditId, parent_, RECT{10, 10, 70, 34});
        LOGFONTW font{};
        font.lfHeight = -16;
        font.lfWeight = FW_NORMAL;
        SetLogFontFaceName(font, L"Tahoma");
        edit_.SetFont(font);
    }

    // Clicks into the field (the first click selects the whole text and takes the focus, the next one
    // clears the selection), late enough not to be a double click.
    void ClickIn()
    {
        platform::AdvanceAndPump(600);
        input::Click(WindowCentre(edit_.m_hWnd));
        platform::PumpMessages();
    }
    void Type(const std::vector<int>& keys)
    {
        for (int key : keys)
            input::KeyPress(key);
        platform::PumpMessages();
    }
    // Returns the arguments alone, in sending order, after checking that each call carries the
    // field's command number.
    std::vector<int> Sent() const
    {
        std::vector<int> values;
        for (const auto& [command, argument] : executor_.calls) {
            EXPECT_EQ(command, kCommand);
            values.push_back(argument);
        }
        return values;
    }
    std::wstring Shown() { return std::wstring(edit_.GetDisplayText(false).GetString()); }

    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_;
    TestWindow grandparent_{WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 300}};
    TestWindow parent_{WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 100}, grandparent_};
    // The field's command holds a pointer to the executor, so the executor is declared before the
    // field and outlives it. The windows come earlier still, as the field is a child of parent_.
    PushingExecutor executor_;
    ZDefaultQuantityEdit edit_;
};

TEST_F(ZDefaultQuantityEditTest, KeysSendTheQuantityAtOnce)
{
    struct Case {
        const char* what;
        int pushed;  // the shell's quantity before the typing
        bool deselect;
        std::vector<int> keys;
        std::vector<int> sent;
        std::wstring shown;
    } cases[] = {
        {"a digit", 1, false, {'5'}, {5}, L"5"},
        {"a number with a magnitude", 1, false, {'1', '5', 'K'}, {1, 15, 15000}, L"15K"},
        {"typing replaces the selected text", 1234, false, {'7'}, {7}, L"7"},
        {"Backspace leaving a digit", 15, true, {VK_BACK}, {1}, L"1"},
        {"Backspace on the last digit empties the field", 5, true, {VK_BACK}, {}, L""},
        {"a 0 over the selection empties the field", 5, false, {'0'}, {}, L""},
        {"a magnitude over the selection puts the old value back", 5, false, {'K'}, {}, L"5"},
        {"T is no quantity key", 5, false, {'T'}, {}, L"5"},
        {"Delete and arrows are no quantity keys", 5, false, {VK_DELETE, VK_LEFT}, {}, L"5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        executor_.calls.clear();
        edit_.SetQuantity(c.pushed, std::to_wstring(c.pushed));
        ClickIn();
        if (c.deselect)
            ClickIn();  // a second click clears the selection
        Type(c.keys);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(Shown(), c.shown);
        // Taking the focus away makes the next case's first click select the whole text again.
        SetFocus(parent_);
        platform::PumpMessages();
    }
}

TEST_F(ZDefaultQuantityEditTest, RefusedKeysReachTheParentAndTheGrandparentOnce)
{
    ClickIn();
    Type({VK_LEFT, 'T'});
    // Both windows get each refused key exactly once, in typing order and with its original
    // parameters.
    for (const TestWindow* w : {&parent_, &grandparent_}) {
        const auto keys = w->Received(WM_KEYDOWN);
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_LEFT));
        EXPECT_EQ(keys[1].wParam, static_cast<WPARAM>('T'));
        EXPECT_EQ(LOWORD(keys[1].lParam), 1);  // the repeat count
    }
    EXPECT_TRUE(executor_.calls.empty());
}

TEST_F(ZDefaultQuantityEditTest, ARepeatedKeyIsTypedAsOftenAsItRepeats)
{
    edit_.SetQuantity(1, L"1");
    ClickIn();
    ClickIn();
    // A repeat count of 3 in the low word stands for three presses, and each one sends its own
    // quantity. The first result is 5 and not 15, so the first digit replaces the pushed 1
    // although the second click cleared the selection.
    SendMessageW(edit_.m_hWnd, WM_KEYDOWN, '5', MAKELPARAM(3, 0));
    EXPECT_EQ(Sent(), (std::vector<int>{5, 55, 555}));
}

TEST_F(ZDefaultQuantityEditTest, TheWheelStepsByNotchesWithinTheQuantityRange)
{
    struct Case {
        const char* what;
        int pushed;
        std::vector<int> deltas;
        std::vector<int> sent;
    } cases[] = {
        {"one notch up", 1, {120}, {2}},
        {"down from 1 stays at 1", 1, {-120}, {1}},
        {"two half notches make one step", 1, {60, 60}, {2}},
        {"three notches at once", 10, {-360}, {7}},
        {"large deltas add up without wrapping", 1, {32767, 32767}, {274, 547}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        executor_.calls.clear();
        edit_.SetQuantity(c.pushed, std::to_wstring(c.pushed));
        ClickIn();
        for (int delta : c.deltas)
            input::Wheel(delta);
        platform::PumpMessages();
        EXPECT_EQ(Sent(), c.sent);
        SetFocus(parent_);
        platform::PumpMessages();
    }
    // Without the focus the wheel is not taken.
    SendMessageW(edit_.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    // The two calls are the 274 and 547 of the last case, so the notch without the focus added
    // none.
    EXPECT_EQ(executor_.calls.size(), 2u);
}

TEST_F(ZDefaultQuantityEditTest, EscapeGoesBackToTheQuantityTheShellHolds)
{
    // The shell answers the command by pushing the quantity it now holds; the text being typed stays.
    executor_.pushBack = [this](int q) {
        // The pushed text differs from the typed digits on purpose: if the field took it during a
        // commit, the checks below would find 9999.
        edit_.SetQuantity(q, L"9999");
        EXPECT_TRUE(edit_.IsCommitting());
    };
    edit_.SetQuantity(5, L"5");
    ClickIn();
    Type({'1', '2'});
    EXPECT_EQ(Shown(), L"12");
    EXPECT_EQ(edit_.GetQuantity(), 12);
    // The shell has confirmed 123 by now, so Escape returns to 123 and not to the 5 from before
    // the typing. It also gives up the focus.
    Type({'3', VK_ESCAPE});
    EXPECT_EQ(Shown(), L"123");
    EXPECT_NE(GetFocus(), edit_.m_hWnd);

    // Without an answer the field goes back to the quantity from before the typing, and sends nothing.
    executor_.pushBack = nullptr;
    ClickIn();
    Type({'4'});
    // The 4 was sent while it was typed; the count is taken after it so that a call made by Escape
    // would show.
    const std::size_t sent = executor_.calls.size();
    Type({VK_ESCAPE});
    EXPECT_EQ(Shown(), L"123");
    EXPECT_EQ(executor_.calls.size(), sent);
}

TEST_F(ZDefaultQuantityEditTest, FocusLossTellsTheParentAndCommitsNothing)
{
    edit_.SetQuantity(5, L"5");
    ClickIn();
    ClickIn();
    Type({VK_BACK});
    EXPECT_EQ(Shown(), L"");
    SetFocus(parent_);
    platform::PumpMessages();
    const auto commands = parent_.Received(WM_COMMAND);
    // Exactly one notification arrives, with the control id in the low word and the code in the
    // high word, as Windows controls send it.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(kEditId, EN_KILLFOCUS));
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(edit_.m_hWnd));
    EXPECT_TRUE(executor_.calls.empty());
    // The emptied field shows the quantity that is still in force, not a 0.
    EXPECT_EQ(Shown(), L"5");
}

TEST_F(ZDefaultQuantityEditTest, ItsSizeFitsFourDigitsWhateverItShows)
{
    edit_.SetQuantity(1, L"1");
    const SIZE small = edit_.GetPreferredSize(nullptr);
    edit_.SetQuantity(123456789, L"123M");
    // The width does not depend on the content: nine digits shown as 123M need no more room than a
    // single 1, so a new quantity cannot shift the layout around the field.
    EXPECT_EQ(edit_.GetPreferredSize(nullptr).cx, small.cx);
    EXPECT_EQ(edit_.GetFullSize(nullptr).cx, small.cx);
    // The font scale is fixed once the window exists.
    edit_.SetFontScale(FontScale{});
    EXPECT_EQ(edit_.GetFontScale(), (FontScale{65, 7, 23}));

    ZPanelColors colors;
    colors[ZPanelColors::kEditBackground] = RGB(1, 2, 3);
    colors[ZPanelColors::kText] = RGB(4, 5, 6);
    edit_.SetColors(colors);
    EXPECT_EQ(edit_.GetBackColor(), RGB(1, 2, 3));
    EXPECT_EQ(edit_.GetTextColor(), RGB(4, 5, 6));
}

}  // namespace
