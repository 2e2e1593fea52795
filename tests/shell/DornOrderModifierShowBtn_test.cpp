// The order-modifier show button on a push button of a parent that reflects its notifications.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/window/desktop.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "shell/DornOrderModifierShowBtn.h"
#include "tests/support/test_window.h"

namespace {

// Keeps the whole history rather than the last value, so a test can check both what was told and
// how many times.
struct Listener : DornOrderModifierShowBtn::IListener {
    void OnOrderModifierShown(bool shown) override { told.push_back(shown); }
    std::vector<bool> told;
};

// The constructor body runs once the desktop and the parent window exist. Members are destroyed in
// reverse, so the button object goes before the parent window it works with.
class OrderModifierShowBtnTest : public ::testing::Test {
protected:
    OrderModifierShowBtnTest()
    {
        // The view's dialog reflects its children's notifications back to them.
        shell.handler = [this](UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
            // Starts TRUE, so a message counts as answered unless the reflection clears the flag;
            // the empty optional then reports it as unanswered.
            BOOL handled = TRUE;
            const LRESULT result = ATL::detail::ReflectNotification(shell, m, w, l, handled);
            return handled ? std::optional<LRESULT>(result) : std::nullopt;
        };
        // Starts with the opposite caption and with WS_VISIBLE, so the first test's "<<" and
        // hidden window can only come from the set-up calls below.
        control = CreateWindowExW(0, L"BUTTON", L">>", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 168, 11, 26, 20, shell,
                                  reinterpret_cast<HMENU>(26026), nullptr, nullptr);
        button.SetShell(shell);
        EXPECT_TRUE(button.SubclassWindow(control));
        button.Refresh();
        platform::PumpMessages();
    }
    std::wstring Caption() const
    {
        // Room for seven characters and the terminator; a longer caption would come back cut
        // short.
        wchar_t text[8] = {};
        GetWindowTextW(control, text, 8);
        return text;
    }
    void Click()
    {
        platform::input::Click(vexa::test::WindowCentre(control));
        platform::PumpMessages();
    }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    vexa::test::TestWindow shell{WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 200}};
    HWND control = nullptr;
    DornOrderModifierShowBtn button;
};

TEST_F(OrderModifierShowBtnTest, ReadsShownAfterSubclassingAndTogglesOnClicks)
{
    EXPECT_EQ(Caption(), L"<<");
    EXPECT_TRUE(button.IsShown());
    // Not visible until the owner shows it.
    EXPECT_FALSE(button.IsVisible());
    EXPECT_FALSE(IsWindowVisible(control));
    button.Show(true);
    EXPECT_TRUE(IsWindowVisible(control));

    Listener listener;
    button.SetListener(&listener);
    Click();
    EXPECT_EQ(Caption(), L">>");
    EXPECT_FALSE(button.IsShown());
    // The listener is told the new state: the button began as shown, so the first click reports
    // false.
    EXPECT_EQ(listener.told, std::vector<bool>{false});
    EXPECT_EQ(GetFocus(), static_cast<HWND>(shell));

    // Without a listener only the caption and the focus change.
    button.SetListener(nullptr);
    // The first click already left the focus on the parent. Without moving it back, the later
    // focus check would pass even if the second click did nothing.
    SetFocus(control);
    Click();
    EXPECT_EQ(Caption(), L"<<");
    // Still the one entry from the first click, which shows that a null listener detaches the old
    // one.
    EXPECT_EQ(listener.told.size(), 1u);
    EXPECT_EQ(GetFocus(), static_cast<HWND>(shell));
    EXPECT_TRUE(button.IsVisible());
}

}  // namespace
