// The compression buttons in a test parent: clicks, tints, icons and hints over the English module.
#include <gtest/gtest.h>

#include <boost/format.hpp>

#include "controls/ButtonDrawState.h"
#include "controls/ZButtonStyle.h"
#include "module/site/ZColorScheme.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/resources/library.h"
#include "platform/window/desktop.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "resources/library/ResourceLibraryRegistry.h"
#include "shell/controls/CDomCompressionButton.h"
#include "shell/controls/CScaleCompressionButton.h"
#include "tests/resources/library/support/english_resources.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_window.h"

namespace {

namespace input = platform::input;
using vexa::test::TestWindow;

constexpr RECT kParentRect{100, 100, 300, 200};
constexpr RECT kButtonRect{10, 10, 42, 30};

class CompressionButtonTest : public ::testing::Test {
protected:
    CompressionButtonTest()
    {
        CGradientControl::SetGradientMode(false);
        vexa::test::RegisterEnglishResources();
        module = LoadLibraryW(
            platform::WideFromUtf8((vexa::test::BuildDir() / "resources" / "VexaRes.dll").string()).c_str());
        EXPECT_TRUE(module);
        previous = ATL::_AtlBaseModule.SetResourceInstance(module);
    }
    ~CompressionButtonTest() override
    {
        ATL::_AtlBaseModule.SetResourceInstance(previous);
        FreeLibrary(module);
        CGradientControl::SetGradientMode(true);
    }

    template <class Button>
    std::unique_ptr<Button> Make(RECT rect = kButtonRect)
    {
        auto button = std::make_unique<Button>([this](bool value) { requests.push_back(value); });
        button->Create(1, parent, rect);
        platform::PumpMessages();
        return button;
    }
    static POINT Screen(int x, int y)
    {
        return POINT{kParentRect.left + kButtonRect.left + x, kParentRect.top + kButtonRect.top + y};
    }
    static void Do(void (*step)(input::Button), input::Button button)
    {
        step(button);
        platform::PumpMessages();
    }
    static void MoveTo(POINT p)
    {
        input::MoveTo(p);
        platform::PumpMessages();
    }
    static void Click(POINT p, input::Button button = input::Button::Left)
    {
        MoveTo(p);
        Do(input::ButtonDown, button);
        Do(input::ButtonUp, button);
    }

    HMODULE module = nullptr;
    HINSTANCE previous = nullptr;
    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    TestWindow parent{WS_POPUP | WS_VISIBLE, kParentRect};
    std::vector<bool> requests;
};

// The owner's step of the DOM compression: one level more or less, limited to -2..0.
int Step(int mode, bool more) { return std::clamp(more ? mode - 1 : mode + 1, -2, 0); }

TEST_F(CompressionButtonTest, DomButtonAsksMoreOnLeftAndLessOnRightClicks)
{
    auto button = Make<CDomCompressionButton>();
    EXPECT_EQ(button->GetIcon(), LoadSharedIcon(module, CDomCompressionButton::kEnabledIcon).get());
    // The shell's callback at each level: 0 -> -1 -> -2 -> -2; a right click at 0 stays 0.
    int mode = 0;
    for (int expected : {-1, -2, -2}) {
        Click(Screen(16, 10));
        ASSERT_FALSE(requests.empty());
        mode = Step(mode, requests.back());
        button->SetState(mode);
        EXPECT_EQ(mode, expected);
    }
    EXPECT_EQ(requests, (std::vector<bool>{true, true, true}));
    requests.clear();
    Click(Screen(16, 10), input::Button::Right);
    EXPECT_EQ(requests, std::vector<bool>{false});
    EXPECT_EQ(Step(0, false), 0);

    // A command run without a click argument asks for one level less.
    requests.clear();
    button->ExecuteCommand(kNoCommandArgument);
    EXPECT_EQ(requests, std::vector<bool>{false});

    // A press released outside the button asks for nothing.
    requests.clear();
    MoveTo(Screen(16, 10));
    Do(input::ButtonDown, input::Button::Left);
    MoveTo(Screen(150, 60));
    Do(input::ButtonUp, input::Button::Left);
    EXPECT_TRUE(requests.empty());
}

TEST_F(CompressionButtonTest, DomButtonTintsItsFaceByTheLevel)
{
    auto button = Make<CDomCompressionButton>();
    const COLORREF light = ScaleColorBrightness(RGB(135, 206, 250), 10.0f / 9.0f);
    const COLORREF deep = ScaleColorBrightness(RGB(0, 191, 255), 10.0f / 9.0f);
    ZButton plain;
    for (int role : {0, 5, 6, 9, 13, 14, 16, 17, 18, 19}) {
        const bool tinted = (role >= 6 && role <= 13) || role == 17 || role == 18;
        button->SetState(0);
        EXPECT_EQ(button->GetColor(role), plain.GetColor(role)) << role;
        button->SetState(-1);
        EXPECT_EQ(button->GetColor(role), tinted ? GetStyleColor(role, light) : plain.GetColor(role)) << role;
        button->SetState(-2);
        EXPECT_EQ(button->GetColor(role), tinted ? GetStyleColor(role, deep) : plain.GetColor(role)) << role;
    }
    EXPECT_NE(GetStyleColor(6, light), GetStyleColor(6, deep));
}

TEST_F(CompressionButtonTest, ScaleButtonPassesTheNewCheckStateOfACompletedClick)
{
    auto button = Make<CScaleCompressionButton>();
    ZButton plain;
    EXPECT_EQ(button->GetColor(6), plain.GetColor(6));
    Click(Screen(16, 10));
    EXPECT_TRUE(button->IsChecked());
    EXPECT_EQ(button->GetColor(6), GetStyleColor(6, ScaleColorBrightness(RGB(241, 102, 35), 10.0f / 9.0f)));
    EXPECT_EQ(button->GetColor(3), plain.GetColor(3));
    Click(Screen(16, 10));
    EXPECT_FALSE(button->IsChecked());
    EXPECT_EQ(requests, (std::vector<bool>{true, false}));

    // Released outside: no pressed bit, nothing changes and nothing is called.
    MoveTo(Screen(16, 10));
    Do(input::ButtonDown, input::Button::Left);
    MoveTo(Screen(150, 60));
    Do(input::ButtonUp, input::Button::Left);
    EXPECT_FALSE(button->IsChecked());
    EXPECT_EQ(requests.size(), 2u);
    // The owner's refresh sets the state without a call.
    button->SetCheck(1);
    EXPECT_TRUE(button->IsChecked());
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(CompressionButtonTest, DisablingSwitchesTheIcons)
{
    auto scale = Make<CScaleCompressionButton>(RECT{60, 10, 92, 30});
    auto dom = Make<CDomCompressionButton>();
    scale->Enable(false);
    dom->Enable(false);
    EXPECT_EQ(scale->GetIcon(), LoadSharedIcon(module, CScaleCompressionButton::kDisabledIcon).get());
    EXPECT_EQ(dom->GetIcon(), LoadSharedIcon(module, CDomCompressionButton::kDisabledIcon).get());
    EXPECT_TRUE(scale->GetIcon());
    EXPECT_TRUE(dom->GetIcon());
    EXPECT_FALSE(scale->IsEnabled());
    scale->Enable(true);
    EXPECT_EQ(scale->GetIcon(), LoadSharedIcon(module, CScaleCompressionButton::kEnabledIcon).get());

    // A disabled button asks for nothing.
    dom->Enable(false);
    Click(Screen(16, 10));
    EXPECT_TRUE(requests.empty());
}

TEST_F(CompressionButtonTest, HintsShowAfterTwoSecondsOfRestWithNoButtonHeld)
{
    auto dom = Make<CDomCompressionButton>();
    // The first move arms the tracking, the second makes the button hot, the third asks for the hint.
    for (int x : {12, 13, 14})
        MoveTo(Screen(x, 9));
    platform::AdvanceAndPump(1999);
    EXPECT_FALSE(dom->IsHintShown());
    platform::AdvanceAndPump(1);
    EXPECT_TRUE(dom->IsHintShown());
    const std::wstring format = LoadResString(291);
    ASSERT_FALSE(format.empty());
    EXPECT_EQ(dom->GetHintText(), (boost::wformat(format) % 10).str());
    // A press hides it.
    Do(input::ButtonDown, input::Button::Right);
    EXPECT_FALSE(dom->IsHintShown());
    Do(input::ButtonUp, input::Button::Right);

    // With the left button held over the hot button, no hint.
    auto scale = std::make_unique<CScaleCompressionButton>(nullptr);
    scale->Create(2, parent, RECT{60, 10, 92, 30});
    platform::PumpMessages();
    MoveTo(POINT{kParentRect.left + 70, kParentRect.top + 15});
    Do(input::ButtonDown, input::Button::Left);
    MoveTo(POINT{kParentRect.left + 72, kParentRect.top + 16});
    platform::AdvanceAndPump(2500);
    EXPECT_FALSE(scale->IsHintShown());
    Do(input::ButtonUp, input::Button::Left);

    // A disabled scale button hints with its own text. A disabled window gets no mouse input, so the
    // moves are sent as a hover of the parent would pass them on.
    scale->Enable(false);
    for (int x : {10, 11, 12})
        scale->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, 6));
    EXPECT_EQ(scale->GetHintText(), LoadResString(236));
    scale->Enable(true);
    for (int x : {70, 71, 72})
        MoveTo(POINT{kParentRect.left + x, kParentRect.top + 15});
    EXPECT_EQ(scale->GetHintText(), LoadResString(235));
    EXPECT_NE(LoadResString(235), LoadResString(236));
}

}  // namespace
