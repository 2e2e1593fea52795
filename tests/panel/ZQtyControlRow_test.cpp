/*
 * Drives a quantity row with synthetic mouse, key and pen input inside a test window and checks
 * the command and argument pairs that reach a recording executor. The fixture sets up a manual
 * clock and a desktop whose tablet metric helps choose between plain and gesture buttons; a test
 * then calls Create, which makes the children, sets the font and moves the row. Helpers address
 * the six value buttons by position and pump messages after their input, so the recorded calls can
 * be read right away. Teardown destroys the row and expects no ink collector to be left.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "controls/ZOrderSizeLabel.h"
#include "panel/ZDefaultQuantityEdit.h"
#include "panel/ZLeftRightGestureButton.h"
#include "panel/ZQtyControlRow.h"
#include "platform/core/clock.h"
#include "platform/ink/ink_settings.h"
#include "platform/window/window.h"
#include "resources/library/Fonts.h"
#include "tests/support/recording_executor.h"
#include "tests/support/test_window.h"

namespace {

namespace input = platform::input;
using platform::ink::InkSettings;
using vexa::test::TestWindow;
using vexa::test::WindowCentre;
using Calls = std::vector<std::pair<int, int>>;

constexpr RECT kRowRect{0, 0, 590, 30};

platform::DesktopSettings Desktop(bool tablet)
{
    platform::DesktopSettings settings = platform::DesktopSettings::SingleMonitor();
    if (tablet)
        settings.metrics[SM_TABLETPC] = 1;
    return settings;
}

LOGFONTW Font(LONG weight)
{
    LOGFONTW font{};
    font.lfHeight = -16;
    font.lfWeight = weight;
    SetLogFontFaceName(font, L"Tahoma");
    return font;
}

// Counts the layouts of the row.
struct CountingRow : ZQtyControlRow {
    using ZQtyControlRow::ZQtyControlRow;
    void Layout() override
    {
        ++layouts;
        ZQtyControlRow::Layout();
    }
    int layouts = 0;
};

class ZQtyControlRowTest : public ::testing::Test {
protected:
    // Ink settings are static and outlive a test, so they are reset before and after it; otherwise
    // one test's SetInstalled(false) would reach the next.
    explicit ZQtyControlRowTest(bool tablet = false) : desktop_(Desktop(tablet)) { InkSettings::Reset(); }
    ~ZQtyControlRowTest() override
    {
        row_.Destroy();
        EXPECT_EQ(InkSettings::LiveCollectors(), 0);
        InkSettings::Reset();
    }

    void Create(RECT rect = kRowRect)
    {
        row_.Create(2, host_, rect);
        row_.SetFont(Font(FW_NORMAL));
        // The font goes in before the move because the move lays the buttons out, with their
        // widths taken from the font.
        row_.Move(rect);
        platform::PumpMessages();
    }
    IZControl& Child(std::size_t i) { return *row_.GetChildren().at(i).control; }
    // The first two children are not value buttons, so value button i is child i + 2: button 0 is
    // child 2 and button 5 is child 7. Child 8 is one more button, which the width test expects to
    // be hidden.
    ZButton& Button(int i) { return dynamic_cast<ZButton&>(Child(2 + static_cast<std::size_t>(i))); }
    HWND ButtonWindow(int i) { return Button(i).m_hWnd; }
    int ShownButtons()
    {
        int shown = 0;
        for (int i = 0; i < 6; ++i)
            if (IsWindowVisible(ButtonWindow(i))) {
                EXPECT_EQ(i, shown) << "the shown buttons are the leftmost";
                ++shown;
            }
        return shown;
    }
    // A button turns hot on the second mouse move over it, and only a hot button takes a right click.
    void ClickButton(int i, input::Button button = input::Button::Left)
    {
        // Passing 600 ms, more than the 500 ms Windows allows for a double click by default, keeps
        // two clicks on one button apart.
        platform::AdvanceAndPump(600);
        const POINT c = WindowCentre(ButtonWindow(i));
        input::MoveTo(c.x - 1, c.y);
        input::Click(c, button);
        platform::PumpMessages();
    }
    void FlickButton(int i, int dx)
    {
        const POINT c = WindowCentre(ButtonWindow(i));
        input::PenStroke({c, POINT{c.x + dx, c.y}});
        platform::PumpMessages();
    }

    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_;
    TestWindow host_{WS_POPUP | WS_VISIBLE, RECT{100, 100, 700, 200}};
    vexa::test::RecordingExecutor executor_;
    // Declared last so that it is destroyed first: it holds the address of the executor and its
    // windows belong to the host.
    CountingRow row_{&executor_};
};

TEST_F(ZQtyControlRowTest, ButtonsShowTheirValuesAndStepTheQuantity)
{
    Create();
    ASSERT_EQ(row_.GetChildren().size(), 9u);
    const std::vector<UINT> ids{2848, 2840, 3468, 3469, 3470, 3471, 3472, 3473, 3474};
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(row_.GetChildren()[i].id, ids[i]);
    const std::vector<std::wstring> texts{L"1", L"5", L"10", L"20", L"50", L"100"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Button(i).ExpandText(L"(QtyButton)"), texts[static_cast<std::size_t>(i)]);
    EXPECT_EQ(dynamic_cast<ZButton&>(Child(8)).ExpandText(L"(QtyButton)"), L"20");
    EXPECT_EQ(dynamic_cast<ZLeftRightGestureButton*>(&Button(0)), nullptr);  // not a tablet

    ClickButton(1);
    ClickButton(1, input::Button::Right);
    input::Click(WindowCentre(dynamic_cast<ZOrderSizeLabel&>(Child(0)).m_hWnd));
    platform::PumpMessages();
    // Command 18 carries the step, positive for a left click and negative for a right one; the
    // label sends 20 with no argument.
    EXPECT_EQ(executor_.calls, (Calls{{18, 5}, {18, -5}, {20, kNoCommandArgument}}));

    executor_.calls.clear();
    row_.SetQuantities({1, 1000, 25000, 3, 4, 5});
    EXPECT_EQ(Button(1).ExpandText(L"(QtyButton)"), L"1000");
    EXPECT_EQ(Button(2).ExpandText(L"(QtyButton)"), L"25K");
    row_.Move(kRowRect);
    ClickButton(2, input::Button::Right);
    EXPECT_EQ(executor_.calls, (Calls{{18, -25000}}));
}

TEST_F(ZQtyControlRowTest, ANarrowRowShowsTheFirstButtonsThatFitAndAlwaysOne)
{
    Create();
    // This is the width at which all six just fit, so one pixel less drops a button; at 4 pixels
    // one is still shown.
    const LONG full = row_.GetFullSize(nullptr).cx;
    struct Case {
        LONG width;
        int shown;
    } cases[] = {{full + 40, 6}, {full, 6}, {full - 1, 5}, {60, 1}, {4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        row_.Move(RECT{0, 0, c.width, 30});
        EXPECT_EQ(ShownButtons(), c.shown);
        EXPECT_FALSE(IsWindowVisible(dynamic_cast<ZButton&>(Child(8)).m_hWnd));
    }
    // Between the extremes the count never grows as the row narrows.
    int previous = 6;
    for (LONG width = full; width > 0; width -= 7) {
        row_.Move(RECT{0, 0, width, 30});
        const int shown = ShownButtons();
        EXPECT_LE(shown, previous);
        previous = shown;
    }
}

TEST_F(ZQtyControlRowTest, OnlyANewSetOfSixValuesIsTakenAndLaidOut)
{
    Create();
    const int layouts = row_.layouts;
    row_.SetQuantities({1, 5, 10, 20, 50, 100});
    row_.SetQuantities({2, 3});
    row_.SetQuantities({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(row_.layouts, layouts);
    EXPECT_EQ(row_.GetQuantities(), (std::vector<int>{1, 5, 10, 20, 50, 100}));
    row_.SetQuantities({2, 4, 6, 8, 10, std::numeric_limits<int>::min()});
    EXPECT_EQ(row_.layouts, layouts + 1);
    row_.Move(kRowRect);
    // A right click sends the value negated. The negative of the smallest int does not fit an int,
    // so the largest int is sent instead.
    ClickButton(5, input::Button::Right);
    EXPECT_EQ(executor_.calls, (Calls{{18, std::numeric_limits<int>::max()}}));
}

TEST_F(ZQtyControlRowTest, ColoursFontAndTheEditFollowTheShell)
{
    Create();
    ZPanelColors colors;
    colors[ZPanelColors::kText] = RGB(200, 0, 0);
    row_.SetColors(colors);
    EXPECT_EQ(row_.GetCaptionTextColor(), RGB(200, 0, 0));
    platform::PumpMessages();
    EXPECT_TRUE(vexa::test::ScreenShows(ButtonWindow(0), RGB(200, 0, 0)));

    // A bold panel font measures as the normal one.
    const LOGFONTW bold = Font(FW_BOLD), normal = Font(FW_NORMAL);
    EXPECT_EQ(row_.GetPreferredSize(&bold).cx, row_.GetPreferredSize(&normal).cx);
    EXPECT_LT(row_.GetPreferredSize(nullptr).cx, row_.GetFullSize(nullptr).cx);

    ZDefaultQuantityEdit* edit = row_.GetQuantityEdit();
    ASSERT_NE(edit, nullptr);
    row_.SetQuantity(7, L"7");
    EXPECT_EQ(std::wstring(edit->GetDisplayText(false).GetString()), L"7");
    row_.EnableQuantityEdit(false);
    EXPECT_FALSE(IsWindowEnabled(edit->m_hWnd));
    row_.EnableQuantityEdit(true);
    input::Click(WindowCentre(edit->m_hWnd));
    input::KeyPress('3');
    platform::PumpMessages();
    // The edit held 7, so 3 and not 73 shows that the first typed digit replaces the old text.
    EXPECT_EQ(executor_.calls, (Calls{{21, 3}}));
}

TEST_F(ZQtyControlRowTest, ARowWithoutChildrenTakesEveryCallAndIsMadeOnce)
{
    row_.SetQuantity(5, L"5");
    row_.EnableQuantityEdit(false);
    // Values given before the children exist are kept, and Create puts them on the buttons: the
    // first one reads 2 later.
    row_.SetQuantities({2, 4, 6, 8, 10, 12});
    row_.SetColors(ZPanelColors{});
    row_.Layout();
    EXPECT_EQ(row_.GetQuantityEdit(), nullptr);
    EXPECT_GT(row_.GetPreferredSize(nullptr).cx, 0);
    Create();
    EXPECT_EQ(Button(0).ExpandText(L"(QtyButton)"), L"2");
    row_.Destroy();
    Create();
    EXPECT_EQ(row_.GetChildren().size(), 9u);
    EXPECT_TRUE(IsWindow(ButtonWindow(5)));
    EXPECT_EQ(row_.GetFontParams(1), (FontScale{65, 7, 23}));
    EXPECT_EQ(row_.GetFontParams(3), FontScale{});
}

class ZQtyControlRowTabletTest : public ZQtyControlRowTest {
protected:
    ZQtyControlRowTabletTest() : ZQtyControlRowTest(true) {}
};

TEST_F(ZQtyControlRowTabletTest, FlicksOnTheButtonsStepTheQuantity)
{
    Create();
    ASSERT_NE(dynamic_cast<ZLeftRightGestureButton*>(&Button(2)), nullptr);
    EXPECT_TRUE(dynamic_cast<ZLeftRightGestureButton&>(Button(2)).HasGestures());
    EXPECT_EQ(InkSettings::LiveCollectors(), 6);
    FlickButton(2, -30);
    FlickButton(2, 30);
    FlickButton(2, 5);  // too short for a flick
    // A flick to the left adds the button's value of 10 and one to the right takes it away; 5
    // pixels send nothing.
    EXPECT_EQ(executor_.calls, (Calls{{18, 10}, {18, -10}}));

    // Each button's collector goes before its window, and a flick after the row is gone reaches nothing.
    std::vector<int> collectorsAtDestroy;
    // WM_PARENTNOTIFY arrives while a child window is being destroyed, so the collectors still
    // alive at that moment can be counted.
    host_.handler = [&](UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_PARENTNOTIFY && LOWORD(w) == WM_DESTROY)
            collectorsAtDestroy.push_back(InkSettings::LiveCollectors());
        return std::nullopt;
    };
    const POINT c = WindowCentre(ButtonWindow(2));
    row_.Destroy();
    // The nine children go in order. The first two own no collector, so 6 stays; each value button
    // has released its own by the time its window goes, giving 5 down to 0; the last child leaves
    // it at 0.
    EXPECT_EQ(collectorsAtDestroy, (std::vector<int>{6, 6, 5, 4, 3, 2, 1, 0, 0}));
    input::PenStroke({c, POINT{c.x - 30, c.y}});
    platform::PumpMessages();
    EXPECT_EQ(executor_.calls.size(), 2u);
}

TEST_F(ZQtyControlRowTabletTest, WithoutTheInkCollectorTheButtonsArePlain)
{
    // Must come before Create, which picks the kind of button. The tablet metric alone is not
    // enough for gesture buttons.
    InkSettings::SetInstalled(false);
    Create();
    EXPECT_EQ(dynamic_cast<ZLeftRightGestureButton*>(&Button(0)), nullptr);
    ClickButton(0);
    EXPECT_EQ(executor_.calls, (Calls{{18, 1}}));
}

}  // namespace
