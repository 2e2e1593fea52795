/*
 * Drives a ZButton in a child window with injected mouse input and reads back its commands, draw
 * state, pixels and balloon. The fixture sets up a manual clock, a desktop and a parent window
 * before a test makes its button. The executor's commands and the parent's BN_CLICKED notices go
 * into one shared log, so a test can compare their order as well as their number. The mouse
 * helpers pump messages after each step, while pixel reads do not, so a test decides whether
 * pending painting is included. Tests that depend on time advance the clock explicitly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/ButtonDrawState.h"
#include "controls/ZButton.h"
#include "platform/core/clock.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/mfc/dc.h"
#include "platform/window/compositor.h"
#include "platform/window/window_dc.h"
#include "resources/library/Fonts.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/support/synthetic_font.h"
#include "tests/support/test_window.h"

namespace {

namespace input = platform::input;
using vexa::test::Canvas;
using vexa::test::TestWindow;
using vexa::test::TextExtent;

constexpr RECT kParentRect{100, 100, 400, 300};  // on the screen
constexpr RECT kButtonRect{10, 10, 90, 40};      // in the parent: 80 x 30
constexpr UINT kButtonId = 12;
constexpr int kCommandId = 33;

// The remaining fields stay zero. A negative height asks for the character height without internal
// leading, a positive one for the whole cell.
LOGFONTW Font(int height)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    SetLogFontFaceName(font, L"Tahoma");
    return font;
}

// Reads what the button keeps to itself.
struct ProbeButton : ZButton {
    using ZButton::balloon;
    using ZButton::expansionCache;
    using ZButton::ZButton;
    // Turns true on a second mouse move over the button, not on the first, which is why several
    // tests move twice before they press.
    bool Hot() const { return hover.hot; }
};

// Records the commands and, through the shared log, their order against the parent's notifications.
struct Executor : IZCommandExecutioner {
    bool Execute(int command, int argument) override
    {
        // Recorded before the callback runs, so the call is counted even when the callback
        // destroys the button's window.
        calls.push_back({command, argument});
        if (order)
            order->push_back("command");
        if (onExecute)
            onExecute();
        return true;
    }
    struct Call {
        int command;
        int argument;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    // Stays null until the fixture points it at its log; Execute then skips the logging.
    std::vector<std::string>* order = nullptr;
    std::function<void()> onExecute;
};

class ZButtonTest : public ::testing::Test {
protected:
    // The gradient mode is a static setting shared by the buttons, so it is switched off before
    // one is made; the flat face then gives exact palette colours to compare.
    ZButtonTest()
    {
        CGradientControl::SetGradientMode(false);
        // WM_COMMAND carries the notification code in the high word and the control id in the low
        // word. The handler just records and returns no result of its own.
        parent.handler = [this](UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_COMMAND && HIWORD(w) == BN_CLICKED && LOWORD(w) == kButtonId)
                order.push_back("clicked");
            return std::nullopt;
        };
        executor.order = &order;
    }
    // The static mode outlives the fixture. It is set back to on, not to a remembered earlier
    // value.
    ~ZButtonTest() override { CGradientControl::SetGradientMode(true); }

    // A button of kButtonRect in the parent, with a command of the executor.
    std::unique_ptr<ProbeButton> Make(bool checkable = false, bool right = false,
                                      const std::wstring& caption = L"<layout></layout>")
    {
        // Command, caption and font are set before the window exists, and the pump lets creation
        // and first painting finish. The default caption is an empty layout, so no text covers the
        // pixels that tests sample.
        auto button = std::make_unique<ProbeButton>(checkable, right);
        button->SetCommand(std::make_unique<ZCommand>(&executor, kCommandId));
        button->SetText(caption);
        button->SetFont(Font(-12));
        button->Create(kButtonId, parent, kButtonRect);
        platform::PumpMessages();
        return button;
    }

    // Adds the two origins, which works because the popup parent has no border to shift its client
    // area. Screen(40, 15) is 100 + 10 + 40 = 150 across and 100 + 10 + 15 = 125 down.
    static POINT Screen(int x, int y)
    {
        return POINT{kParentRect.left + kButtonRect.left + x, kParentRect.top + kButtonRect.top + y};
    }
    static POINT Centre() { return Screen(40, 15); }
    // Gives (300, 250): still inside the parent, but past the button, which ends at x 190 and y
    // 140 on the screen.
    static POINT Outside() { return POINT{kParentRect.left + 200, kParentRect.top + 150}; }

    static void MoveTo(POINT p)
    {
        input::MoveTo(p);
        platform::PumpMessages();
    }
    static void Press(input::Button b = input::Button::Left)
    {
        input::ButtonDown(b);
        platform::PumpMessages();
    }
    static void Release(input::Button b = input::Button::Left)
    {
        input::ButtonUp(b);
        platform::PumpMessages();
    }
    // Each step is pumped before the next, so the button has handled the move when the press
    // arrives, and the press when the release does.
    static void ClickAt(POINT p, input::Button b = input::Button::Left)
    {
        MoveTo(p);
        Press(b);
        Release(b);
    }
    // A pixel of the button's own picture, in its client coordinates.
    static COLORREF Pixel(HWND button, int x, int y)
    {
        // Reads what is on the window now, without pumping; an update still pending does not show
        // in the result.
        HDC dc = GetDC(button);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(button, dc);
        return c;
    }
    // The button's whole picture (80 x 30), read in one copy.
    static void Picture(HWND button, Canvas& into)
    {
        HDC dc = GetDC(button);
        // One copy replaces 80 x 30 = 2400 single pixel reads through the window's DC.
        BitBlt(into.dc, 0, 0, 80, 30, dc, 0, 0, SRCCOPY);
        ReleaseDC(button, dc);
    }
    std::vector<int> Arguments() const
    {
        std::vector<int> arguments;
        for (const auto& call : executor.calls) {
            // The command id is checked on the way, so callers need to compare just the arguments.
            EXPECT_EQ(call.command, kCommandId);
            arguments.push_back(call.argument);
        }
        return arguments;
    }

    // Members are constructed in the order written and destroyed in reverse: the clock and the
    // desktop exist before the parent window and outlive it.
    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    TestWindow parent{WS_POPUP | WS_VISIBLE, kParentRect};
    Executor executor;
    std::vector<std::string> order;
};

// ---- Clicks and commands ----

TEST_F(ZButtonTest, LeftClickExecutesTheCommandOnceBeforeTheSystemNotification)
{
    auto button = Make();
    ClickAt(Centre());
    // Without right clicks enabled the command gets this constant instead of a mouse message
    // number.
    EXPECT_EQ(Arguments(), (std::vector<int>{kNoCommandArgument}));
    EXPECT_EQ(order, (std::vector<std::string>{"command", "clicked"}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ZButtonTest, RightClicksCarryTheirReleaseMessageWhenEnabled)
{
    auto right = Make(false, true);
    // A right press counts while the button is hot: the first move only starts the tracking.
    MoveTo(Screen(30, 15));
    ClickAt(Centre(), input::Button::Right);
    ClickAt(Centre(), input::Button::Left);
    // 517 is WM_RBUTTONUP and 514 is WM_LBUTTONUP. Enabling right clicks changes the left click's
    // argument too, which would otherwise be kNoCommandArgument.
    EXPECT_EQ(Arguments(), (std::vector<int>{517, 514}));
    // The right click is the button's own: no system notification for it.
    EXPECT_EQ(order, (std::vector<std::string>{"command", "command", "clicked"}));
}

TEST_F(ZButtonTest, RightClicksAreIgnoredWhenNotEnabled)
{
    auto button = Make(false, false);
    MoveTo(Screen(30, 15));
    // The button is already hot here, so the missing command is due to the disabled option and not
    // to the missing first move.
    ClickAt(Centre(), input::Button::Right);
    EXPECT_TRUE(executor.calls.empty());
    ClickAt(Centre());
    EXPECT_EQ(Arguments(), (std::vector<int>{kNoCommandArgument}));
}

TEST_F(ZButtonTest, RightPressReleasedOutsideExecutesNothing)
{
    auto button = Make(false, true);
    MoveTo(Centre());
    MoveTo(Screen(41, 15));  // hot
    Press(input::Button::Right);
    // The capture keeps mouse messages coming to the button after the cursor leaves it; without it
    // the release outside would go to another window and the press would never end.
    EXPECT_EQ(GetCapture(), button->m_hWnd);
    EXPECT_TRUE(button->GetDrawState() & eBtnStatePressed);
    MoveTo(Outside());
    EXPECT_FALSE(button->GetDrawState() & eBtnStatePressed);
    Release(input::Button::Right);
    EXPECT_TRUE(executor.calls.empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ZButtonTest, CheckableButtonTogglesThenExecutesOnReleaseOverItself)
{
    auto button = Make(true);
    std::vector<bool> seen;
    // Reads the check state from inside Execute, so the test sees what a command would see and not
    // just the state after the click.
    executor.onExecute = [&] { seen.push_back(button->IsChecked()); };
    ClickAt(Centre());
    EXPECT_TRUE(button->IsChecked());
    ClickAt(Centre());
    EXPECT_FALSE(button->IsChecked());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));  // the command sees the new state

    // Released outside, after the system button stopped showing itself pushed: neither, and no
    // system notification either.
    platform::AdvanceAndPump(600);
    // The two earlier clicks have already filled the log, so the press released outside is judged
    // against this count. The executor likewise stays at 2 calls.
    const std::size_t notified = order.size();
    MoveTo(Centre());
    Press();
    MoveTo(Outside());
    Release();
    EXPECT_FALSE(button->IsChecked());
    EXPECT_EQ(executor.calls.size(), 2u);
    EXPECT_EQ(order.size(), notified);
}

TEST_F(ZButtonTest, DisabledButtonTakesNoClicks)
{
    auto button = Make();
    // Disabling must show in three places: IsEnabled, the draw state, and a click that reaches no
    // command.
    button->Enable(false);
    EXPECT_FALSE(button->IsEnabled());
    ClickAt(Centre());
    EXPECT_TRUE(executor.calls.empty());
    EXPECT_TRUE(button->GetDrawState() & eBtnStateDisabled);
}

TEST_F(ZButtonTest, FastClicksAreSeparateClicksForEveryButtonOfTheClass)
{
    auto first = Make();
    // Windows sends double-click messages just to classes with CS_DBLCLKS. Without it the second
    // press arrives as an ordinary button-down, so a double click executes the command twice. The
    // style belongs to the window class and so applies to its other windows too.
    EXPECT_EQ(GetClassLongPtrW(first->m_hWnd, GCL_STYLE) & CS_DBLCLKS, 0u);
    input::DoubleClick(Centre());
    platform::PumpMessages();
    EXPECT_EQ(executor.calls.size(), 2u);
}

TEST_F(ZButtonTest, FocusGoesBackToTheWindowThatHadItBeforeTheClick)
{
    // Lies at x 150 to 190 in the parent, clear of the button, which ends at 90.
    TestWindow other{WS_CHILD | WS_VISIBLE, RECT{150, 10, 190, 40}, parent};
    auto button = Make();
    SetFocus(other);
    ClickAt(Centre());
    EXPECT_EQ(GetFocus(), other.hwnd);
}

TEST_F(ZButtonTest, CommandThatDestroysTheButtonWindowEndsTheRelease)
{
    auto button = Make();
    // Runs while the button's own release handling is still on the stack. Just the window goes;
    // the ProbeButton object lives on in the unique_ptr, so its null handle can be checked
    // afterwards.
    executor.onExecute = [&] { button->Destroy(); };
    ClickAt(Centre());
    EXPECT_EQ(executor.calls.size(), 1u);
    EXPECT_EQ(button->m_hWnd, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
}

// ---- Check state ----

TEST_F(ZButtonTest, SetCheckTakesZeroOrOneOnCheckableButtonsAndShowsAtOnce)
{
    auto plain = Make(false);
    plain->SetCheck(1);
    EXPECT_FALSE(plain->IsChecked());
    // Both buttons use the same id and rectangle, so the first is dropped before the second is
    // made.
    plain.reset();

    auto button = Make(true);
    const HWND w = button->m_hWnd;
    // A checkable face has no outer frame: its top edge is the raised bevel (role 4, panel entry 7).
    EXPECT_EQ(Pixel(w, 40, 0), ZPanelColors()[7]);
    // A value other than 0 or 1 is ignored, not taken as true: the button was unchecked and stays
    // so.
    button->SetCheck(2);
    EXPECT_FALSE(button->IsChecked());
    button->SetCheck(1);
    EXPECT_TRUE(button->IsChecked());
    // Shown without pumping: the sunken bevel of a checkable face starts with role 15.
    EXPECT_EQ(Pixel(w, 40, 0), button->GetColor(15));
    button->SetCheck(0);
    EXPECT_EQ(Pixel(w, 40, 0), ZPanelColors()[7]);
}

// ---- Faces ----

TEST_F(ZButtonTest, FlatFaceFollowsHoverAndPress)
{
    auto button = Make();
    const HWND w = button->m_hWnd;
    // Default-constructed panel colours are the reference, since the test never gives the button a
    // palette of its own.
    const ZPanelColors colors;
    EXPECT_EQ(Pixel(w, 40, 15), colors[2]);  // role 17
    MoveTo(Centre());
    EXPECT_FALSE(button->Hot());  // the first move only starts the tracking
    MoveTo(Screen(41, 15));
    EXPECT_TRUE(button->Hot());
    platform::PumpMessages();
    EXPECT_EQ(Pixel(w, 40, 15), colors[3]);  // role 18, hot
    Press();
    EXPECT_TRUE(button->GetDrawState() & eBtnStatePressed);
    // Sampled on the top edge, where the sunken bevel lies; the middle of the face would not show
    // it.
    EXPECT_EQ(Pixel(w, 40, 0), button->GetColor(14));  // sunken
    Release();
    MoveTo(Outside());
    EXPECT_FALSE(button->Hot());
    EXPECT_EQ(Pixel(w, 40, 15), colors[2]);
    // The framed window shape: the corners are cut.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies the shape into an existing region, which the caller must delete, and
    // returns ERROR when the window has none. The points are relative to the window: x 79 with y 0
    // and y 29 are the two right-hand corners of the 80 x 30 button.
    ASSERT_NE(GetWindowRgn(w, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 79, 0));
    EXPECT_FALSE(PtInRegion(region, 79, 29));
    EXPECT_TRUE(PtInRegion(region, 40, 15));
    DeleteObject(region);
}

TEST_F(ZButtonTest, GradientFaceRunsFromLightToDarkAndSwitchesWithTheLook)
{
    auto button = Make();
    const HWND w = button->m_hWnd;
    // The button already exists, so this also checks that a change of the shared mode reaches a
    // live window once messages are pumped.
    CGradientControl::SetGradientMode(true);
    platform::PumpMessages();
    // Derived from base colour 0: the default roles 6 (top) and 9 (toward the bottom).
    const COLORREF top = Pixel(w, 40, 3), bottom = Pixel(w, 40, 26);
    EXPECT_GT(GetRValue(top), GetRValue(bottom));
    // Rows 3 and 26 lie a little inside the gradient's ends, so the colours come near the end
    // roles without matching them; 12 levels of red are allowed.
    EXPECT_NEAR(GetRValue(top), GetRValue(button->GetColor(6)), 12);
    EXPECT_NEAR(GetRValue(bottom), GetRValue(button->GetColor(9)), 12);
    CGradientControl::SetGradientMode(false);
    platform::PumpMessages();
    EXPECT_EQ(Pixel(w, 40, 3), ZPanelColors()[2]);
}

TEST_F(ZButtonTest, DisabledCaptionIgnoresCellColours)
{
    // A COLORREF keeps red in its lowest byte, so the 255 in the markup is RGB(255, 0, 0).
    auto button = Make(false, false, L"<layout autoUpdate='1'><row><cell textColor='255'>MMM</cell></row></layout>");
    const HWND w = button->m_hWnd;
    // Takes a fresh picture on each call and counts exact matches, so blended edge pixels do not
    // count towards a colour.
    auto count = [&](COLORREF colour) {
        Canvas picture(80, 30);
        Picture(w, picture);
        int n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 80; ++x)
                n += picture.At(x, y) == colour;
        return n;
    };
    EXPECT_GT(count(RGB(255, 0, 0)), 0);
    button->Enable(false);
    platform::PumpMessages();
    // Entry 12 has to replace the cell's own colour completely; a single remaining red pixel fails
    // the test.
    EXPECT_EQ(count(RGB(255, 0, 0)), 0);
    EXPECT_GT(count(ZPanelColors()[12]), 0);  // the caption
    EXPECT_GT(count(ZPanelColors()[13]), 0);  // its raised shadow
}

// ---- Sizes and captions ----

TEST_F(ZButtonTest, PreferredSizeAddsFrameAndMargins)
{
    const LOGFONTW font = Font(-12);
    ZButton plain;
    plain.SetText(L"Buy");  // not markup: measured whole, in the given font
    const SIZE text = TextExtent(font, L"Buy");
    // The frame takes 1 pixel on each side, 2 in all, and the default margins add 10 across and 8
    // down.
    EXPECT_EQ(plain.GetPreferredSize(&font), (SIZE{text.cx + 2 + 10, text.cy + 2 + 8}));

    ZButton optional;
    optional.SetText(L"<layout><row><cell>a</cell><cell optional='1'>bb</cell></row></layout>");
    // The preferred width leaves the optional cell out and the full width includes it. The 12 is
    // the 2 of the frame plus the 10 of the margins.
    EXPECT_EQ(optional.GetPreferredSize(&font).cx, TextExtent(font, L"a").cx + 12);
    EXPECT_EQ(optional.GetFullSize(&font).cx, TextExtent(font, L"a").cx + TextExtent(font, L"bb").cx + 12);

    ZButton scaled;
    scaled.SetText(L"<layout></layout>");
    // Margins count on both sides: 2 + 2 * 29 = 60 across and 2 + 2 * 9 = 20 down. Scaling to
    // height 30 keeps the proportion, 60 * 30 / 20 = 90.
    scaled.SetMargins(SIZE{29, 9});  // an empty caption: 60 x 20
    EXPECT_EQ(scaled.GetPreferredSize(&font), (SIZE{60, 20}));
    EXPECT_EQ(scaled.GetScaledSize(&font, 30), (SIZE{90, 30}));
    ZButton flat;
    flat.SetText(L"<layout></layout>");
    // A margin of -1 cancels the frame: 2 + 2 * -1 = 0 high, and 2 + 2 * 10 = 22 wide. With no
    // height to divide by, the size comes back unscaled instead of stretched to 30.
    flat.SetMargins(SIZE{10, -1});
    EXPECT_EQ(flat.GetScaledSize(&font, 30), (SIZE{22, 0}));
}

TEST_F(ZButtonTest, PlainCaptionIsDrawnCentredInTheButtonsFont)
{
    auto button = Make(false, false, L"Buy");
    const HWND w = button->m_hWnd;
    Canvas expected(80, 30);
    // The same face, then the text centred in the caption rectangle (frame, inset and margins off).
    RECT face{0, 0, 80, 30};
    ZFlatVisual(false).Draw(button.get(), expected.dc, &face, 0);
    const LOGFONTW font = Font(-12);
    HFONT handle = CreateFontIndirectW(&font);
    HGDIOBJ previous = SelectObject(expected.dc, handle);
    // Without this the text would be drawn on boxes of the DC's background colour and hide the
    // face behind it.
    SetBkMode(expected.dc, TRANSPARENT);
    SetTextColor(expected.dc, ZPanelColors()[10]);
    // The rectangle is 65 x 18 and not centred in the face: 7 pixels are off at the left and 8 at
    // the right, 5 at the top and 7 at the bottom. Centring in the full face would shift the text.
    RECT caption{7, 5, 72, 23};
    DrawTextW(expected.dc, L"Buy", 3, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // A font must not be deleted while it is selected into a DC, so the previous one goes back
    // first.
    SelectObject(expected.dc, previous);
    DeleteObject(handle);
    Canvas drawn(80, 30);
    Picture(w, drawn);
    // A border of 3 pixels is left out on each side, so the comparison covers the caption and the
    // inner face but not the frame.
    for (int y = 3; y < 27; ++y)
        for (int x = 3; x < 77; ++x)
            ASSERT_EQ(drawn.At(x, y), expected.At(x, y)) << x << "," << y;
}

TEST_F(ZButtonTest, LayoutVariablesRepaintOnlyWhenTheirValueChanges)
{
    auto button = Make(false, false, L"<layout autoUpdate='1'><row><cell>(q)</cell></row></layout>");
    const HWND w = button->m_hWnd;
    button->SetLayoutVariable(L"(q)", L"5");
    platform::PumpMessages();
    EXPECT_EQ(button->ExpandText(L"(q)"), L"5");
    EXPECT_EQ(button->expansionCache.size(), 1u);
    button->SetLayoutVariable(L"(q)", L"5");
    EXPECT_EQ(button->expansionCache.size(), 1u);  // the same value keeps the cache
    RECT update{};
    // The pump above has emptied the update region, so a region found here could come just from
    // setting the same value again.
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
    button->SetLayoutVariable(L"(q)", L"77");
    EXPECT_TRUE(button->expansionCache.empty());
    // Checked before pumping, because painting validates the window and would empty the region
    // again.
    EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
    platform::PumpMessages();
    EXPECT_EQ(button->ExpandText(L"(q)"), L"77");
    // An empty or missing name changes nothing and never hangs the expansion.
    button->SetLayoutVariable(L"", L"x");
    button->SetLayoutVariable(nullptr, L"x");
    // The variable is replaced inside longer text too, and the two calls with unusable names have
    // left its value 77 in place.
    EXPECT_EQ(button->ExpandText(L"a(q)b"), L"a77b");
}

TEST_F(ZButtonTest, FontOfHeightZeroKeepsTheWindowsFontWithoutADanglingHandle)
{
    auto button = Make();
    const HWND w = button->m_hWnd;
    // Counted after the button has made its own font, so that font is part of the baseline.
    const std::size_t fonts = platform::gdi::LiveObjectCount(platform::gdi::ObjectKind::Font);
    LOGFONTW zero{};
    button->SetFont(zero);
    const HFONT kept = reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0));
    LOGFONTW read{};
    // GetObjectW returns the number of bytes copied and fails on a deleted handle, so this shows
    // that the window still holds a live font.
    ASSERT_EQ(GetObjectW(kept, sizeof read, &read), static_cast<int>(sizeof read));
    EXPECT_EQ(read.lfHeight, -12);  // the font the window had
    EXPECT_EQ(platform::gdi::LiveObjectCount(platform::gdi::ObjectKind::Font), fonts);
    button->SetFont(Font(-15));
    button->Destroy();
    button.reset();
    // The font of height -15 took the place of the -12 one, and with the button gone it is deleted
    // as well: one fewer than the baseline, which included the button's font.
    EXPECT_EQ(platform::gdi::LiveObjectCount(platform::gdi::ObjectKind::Font), fonts - 1);
}

TEST_F(ZButtonTest, DrawsItsPictureIntoACallersDC)
{
    auto button = Make();
    Canvas target(200, 100, RGB(1, 2, 3));
    CDC dc;
    dc.Attach(target.dc);
    // Values 1 and 2 are both accepted and answered with 1; the message carries a pointer to a
    // CDC, not a raw HDC.
    EXPECT_EQ(SendMessageW(button->m_hWnd, kDrawToDCMessage, 1, reinterpret_cast<LPARAM>(&dc)), 1);
    EXPECT_EQ(SendMessageW(button->m_hWnd, kDrawToDCMessage, 2, reinterpret_cast<LPARAM>(&dc)), 1);
    // The canvas owns the DC, so it is taken back before the CDC is destroyed; an attached CDC
    // would delete it.
    dc.Detach();
    EXPECT_EQ(target.At(40, 15), ZPanelColors()[2]);
    // This point is outside the button's 80 x 30 picture, so the canvas must keep its fill colour
    // there.
    EXPECT_EQ(target.At(100, 50), RGB(1, 2, 3));
}

TEST_F(ZButtonTest, ReflectedDrawItemPaintsTheRecordsStateIntoItsDC)
{
    auto button = Make();
    Canvas target(80, 30, RGB(1, 2, 3));
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = kButtonId;
    item.itemAction = ODA_SELECT;
    item.itemState = ODS_SELECTED;
    item.hwndItem = button->m_hWnd;
    item.hDC = target.dc;
    item.rcItem = RECT{0, 0, 80, 30};
    // OCM_DRAWITEM is WM_DRAWITEM as a parent reflects it to the control. The button itself is not
    // pressed, so a sunken edge can come just from the record's ODS_SELECTED.
    EXPECT_EQ(SendMessageW(button->m_hWnd, ATL::OCM_DRAWITEM, kButtonId, reinterpret_cast<LPARAM>(&item)), TRUE);
    EXPECT_EQ(target.At(40, 0), button->GetColor(14));  // the sunken face of a pressed button
    EXPECT_EQ(target.At(40, 15), ZPanelColors()[2]);
}

// ---- Tooltip ----

TEST_F(ZButtonTest, TooltipShowsAfterTheCursorRestedOverTheHotButton)
{
    auto button = Make();
    button->SetTooltipText(L"Buy at the offer");
    MoveTo(Centre());
    MoveTo(Screen(41, 15));  // hot now
    MoveTo(Screen(42, 15));  // the balloon's delay starts
    platform::AdvanceAndPump(300);
    MoveTo(Screen(43, 15));  // and starts again
    platform::AdvanceAndPump(399);
    // The restarted delay is 400 ms: 399 is one short and the next advance completes it. Without
    // the restart 300 + 399 = 699 ms would have passed and the balloon would be up already.
    EXPECT_FALSE(button->balloon.IsShown());
    platform::AdvanceAndPump(1);
    EXPECT_TRUE(button->balloon.IsShown());
    EXPECT_EQ(button->balloon.text, L"Buy at the offer");
    Press();
    EXPECT_FALSE(button->balloon.IsShown());
    Release();

    // The cursor never left the button, so a single move is enough to start the delay again after
    // the press hid the balloon.
    MoveTo(Screen(44, 15));
    platform::AdvanceAndPump(400);
    EXPECT_TRUE(button->balloon.IsShown());
    MoveTo(Outside());
    EXPECT_FALSE(button->balloon.IsShown());
}

}  // namespace
