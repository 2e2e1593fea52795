// The position display and its row over the real hub and router: captions, colours, clicks, the
// details balloon, the font fitting and the placement of the display.
#include "tests/panel/PositionFixture.h"

#include <cmath>
#include <functional>
#include <limits>

#include "tools/TextBalloon.h"

using namespace position_test;

namespace {

constexpr COLORREF kGreen = 0x008000;
constexpr COLORREF kRed = 0x0000CC;
constexpr COLORREF kGrey = 0x363636;
// Comparisons with NaN are false, so a quantity of NaN is neither above nor below zero: the
// caption reads Short N/A while the colour is the grey of a flat position.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row of the caption table. The mode is set before the steps run, so a step may still change
// it; the caption and colour are read only after the steps and the message pump.
struct CaptionCase {
    const char* name;
    int mode;
    std::function<void(PositionTest&)> steps;
    std::wstring caption;
    COLORREF colour;
};

class PositionCaptions : public PositionTest {
public:
    void Run(const CaptionCase& c)
    {
        row.SetOTEDisplayMode(c.mode);
        c.steps(*this);
        platform::PumpMessages();
        EXPECT_EQ(Caption(), c.caption) << c.name;
        EXPECT_EQ(Display().GetTextColor(), c.colour) << c.name;
    }
    // Sends a net position straight to the router with no contract lines. The struct holds the OTE
    // before the price, while SendPosition takes the price before the OTE, so the arguments must
    // not be swapped between the two.
    void Net(double quantity, double ote, double price, double profitLoss)
    {
        const sNetOpenPosition net{quantity, ote, price, profitLoss, 0, VARIANT_TRUE, 0, 0};
        router.OnNetPositionEvent(&net, 0, nullptr);
    }
};

TEST_F(PositionCaptions, FollowThePositionTheModeAndTheConnection)
{
    // Mode 1 | 2 shows the OTE alone and 1 | 4 the sum with the P&L: 12.0 + 3.5 gives 15.50. With
    // all three bits the value is the OTE alone, 12.00, though the label still says OTE+P&L. Mode
    // 0 drops that part and leaves a space after the price.
    const std::vector<CaptionCase> cases{
        {"long with OTE", 1 | 2, [](PositionTest& t) { t.SendPosition(3, 1234.5, 12.0); },
         L"Long 3 @ 1234.50 | OTE: 12.00", kGreen},
        {"short without OTE", 0, [](PositionTest& t) { t.SendPosition(-7, 99.25, 1.0); }, L"Short 7 @ 99.25 ", kRed},
        {"OTE plus P&L", 1 | 4, [](PositionTest& t) { t.SendPosition(3, 1234.5, 12.0, 3.5); },
         L"Long 3 @ 1234.50 | OTE+P&L: 15.50", kGreen},
        {"P&L missing", 1 | 4, [](PositionTest& t) { t.SendPosition(3, 1234.5, 12.0, OM_NO_PRICE); },
         L"Long 3 @ 1234.50 | OTE+P&L: N/A", kGreen},
        {"OTE wins over OTE plus P&L", 1 | 2 | 4, [](PositionTest& t) { t.SendPosition(3, 1234.5, 12.0, 3.5); },
         L"Long 3 @ 1234.50 | OTE+P&L: 12.00", kGreen},
        {"tiny OTE", 1 | 2, [](PositionTest& t) { t.SendPosition(2, 10.0, 0.004); }, L"Long 2 @ 10.00 | OTE: 0",
         kGreen},
        {"flat", 1 | 2, [](PositionTest& t) { t.SendPosition(0, 10.0, 5.0); }, L"Flat", kGrey},
        {"invalid", 1 | 2, [](PositionTest& t) { t.SendPosition(3, 10.0, 5.0, 0.0, true); }, L"Invalid position",
         kGrey},
        {"new symbol", 1 | 2,
         [](PositionTest& t) {
             // The position of the old symbol must not survive under the new one. The caption goes
             // back to no position, but the green of the long 3 stays, as it does in the
             // disconnected and message cases.
             t.SendPosition(3, 10.0, 5.0);
             t.SendSymbol(L"NQ", 2);
         },
         L"No position", kGreen},
        {"same symbol in other case keeps the position", 0,
         [](PositionTest& t) {
             // Symbols are compared without case, so es is still ES and the position stays. Its
             // price is formatted again with the three decimals that came with the symbol: 10.00
             // turns into 10.000.
             t.SendPosition(3, 10.0, 5.0);
             t.SendSymbol(L"es", 3);
         },
         L"Long 3 @ 10.000 ", kGreen},
        {"disconnected", 1 | 2,
         [](PositionTest& t) {
             t.SendPosition(3, 10.0, 5.0);
             t.SetConnected(false);
         },
         L"Not connected", kGreen},
        {"enablement message", 1 | 2,
         [](PositionTest& t) {
             t.SendPosition(3, 10.0, 5.0);
             t.Display().OnEnablementStatus(L"Trading is disabled", false, true);
         },
         L"Trading is disabled", kGreen},
        // A change of the P&L alone is shown, in the mode that shows it and after a switch to it.
        {"P&L change alone", 1 | 4,
         [](PositionTest& t) {
             // The second call differs from the first in the P&L alone, so a check for changes
             // that left the P&L out would keep 5 + 1 = 6.00 on show instead of 7.00.
             t.SendPosition(3, 10.0, 5.0, 1.0);
             t.SendPosition(3, 10.0, 5.0, 2.0);
         },
         L"Long 3 @ 10.00 | OTE+P&L: 7.00", kGreen},
        {"P&L change before a switch to OTE plus P&L", 1 | 2,
         [](PositionTest& t) {
             t.SendPosition(3, 10.0, 5.0, 1.0);
             t.SendPosition(3, 10.0, 5.0, 2.0);
             t.row.SetOTEDisplayMode(1 | 4);
         },
         L"Long 3 @ 10.00 | OTE+P&L: 7.00", kGreen},
        {"combined flag alone", 0,
         [](PositionTest& t) {
             const sNetOpenPosition net{3, 5.0, 10.0, 0.0, 0, VARIANT_TRUE, VARIANT_TRUE, 0};
             t.router.OnNetPositionEvent(&net, 0, nullptr);
         },
         L"Combined Long 3 @ 10.00 ", kGreen},
        {"values that are not numbers", 1 | 2,
         [](PositionTest& t) { static_cast<PositionCaptions&>(t).Net(kNaN, INFINITY, kNaN, 0.0); },
         L"Short N/A @ N/A | OTE: N/A", kGrey},
    };
    // The cases share one fixture, so each starts from a connected ES with two decimals and a
    // position of zero. Without this the disconnected case would spoil the cases after it.
    for (const CaptionCase& c : cases) {
        SetConnected(true);
        SendSymbol(L"ES", 2);
        SendPosition(0, 0.0, 0.0);
        Run(c);
        Display().OnEnablementStatus(L"", false, false);
    }
}

TEST_F(PositionTest, WithoutHubOrFormatterTheNumbersAreMissing)
{
    row.SetShellMgr(nullptr);
    SendPosition(4, 10.0, 5.0);
    EXPECT_EQ(Caption(), L"Long 4 @ N/A | OTE: N/A");
    // A state the host does not produce reads as an invalid position.
    AccountPositionDetails odd;
    odd.state = 7;
    Display().OnPositionDetails(odd, {});
    EXPECT_EQ(Caption(), L"Invalid position");
}

TEST_F(PositionTest, ClicksGoToTheOperationsAndTheView)
{
    SendPosition(-7, 10.0, 5.0);
    platform::PumpMessages();
    const POINT centre = vexa::test::WindowCentre(Display().m_hWnd);
    platform::input::MoveTo(centre);
    platform::input::ButtonDown(platform::input::Button::Left);
    platform::input::ButtonUp(platform::input::Button::Left);
    platform::PumpMessages();
    EXPECT_EQ(operations.clicks, std::vector<bool>{true});
    EXPECT_EQ(ViewReceived(ZPositionInformationControl::kLeftClicked), 1u);
    EXPECT_EQ(ViewReceived(ZPositionInformationControl::kRightClicked), 0u);

    // A right click in the row's margin acts as one on the text.
    ASSERT_GT(DisplayRect().left, 2);
    // The display starts to the right of x = 2, so x = 1 hits the row's own window and not the
    // text.
    POINT margin{1, 12};
    ClientToScreen(row.m_hWnd, &margin);
    platform::input::MoveTo(margin);
    platform::input::ButtonDown(platform::input::Button::Right);
    platform::input::ButtonUp(platform::input::Button::Right);
    platform::PumpMessages();
    EXPECT_EQ(operations.clicks, (std::vector<bool>{true, true}));
    EXPECT_EQ(ViewReceived(ZPositionInformationControl::kRightClicked), 1u);
}

TEST_F(PositionTest, BalloonListsTheContractsByNameAfterTwoSecondsOfRest)
{
    row.SetOTEDisplayMode(0);
    BSTR zb = platform::BstrFromWide(L"ZBM6");
    BSTR ab = platform::BstrFromWide(L"ABM6");
    const sNetOpenPosition net{5, 3.0, 100.0, 0.0, 0, VARIANT_TRUE, VARIANT_TRUE, 0};
    // The lines are sent with ZBM6 first but listed with ABM6 first, so they are sorted by name on
    // the way. The VARIANT_TRUE at the end of the first line marks a manual fill, which adds
    // (manual) to that line and the closing sentence to the text.
    const sNetOpenPositionDetail lines[]{{zb, 2, 1.0, 101.0, 0.0, VARIANT_TRUE}, {ab, 3, 2.0, 99.5, 0.0, 0}};
    router.OnNetPositionEvent(&net, 2, lines);
    // The strings are freed before the text is read: the caller owns them, and what the display
    // shows must not need them after the event.
    SysFreeString(zb);
    SysFreeString(ab);
    EXPECT_EQ(Display().GetDetailsText(), L"Contracts:\n\nLong 3 @ 99.50 ABM6\nLong 2 (manual) @ 101.00 ZBM6\n\n"
                                          L"Manual fills are part of this position.");

    const POINT centre = vexa::test::WindowCentre(Display().m_hWnd);
    platform::input::MoveTo(centre);
    platform::PumpMessages();
    ASSERT_NE(Display().GetBalloon(), nullptr);
    clock.Advance(1000);
    platform::PumpMessages();
    platform::input::MoveTo(POINT{centre.x + 1, centre.y});  // a move restarts the delay
    platform::PumpMessages();
    // At the end of this step 2999 ms have passed since the first move but only 1999 since the
    // second, so the balloon must still be hidden; one more millisecond completes the two seconds.
    clock.Advance(1999);
    platform::PumpMessages();
    EXPECT_FALSE(Display().GetBalloon()->IsShown());
    clock.Advance(1);
    platform::PumpMessages();
    ASSERT_TRUE(Display().GetBalloon()->IsShown());
    EXPECT_EQ(Display().GetBalloon()->text, Display().GetDetailsText());

    // A change reaches the shown balloon; while disconnected it says so.
    SetConnected(false);
    EXPECT_EQ(Display().GetBalloon()->text, L"Not connected");
}

TEST_F(PositionTest, AnUnchangedPositionChangesNothing)
{
    SendPosition(3, 10.0, 5.0, 1.0);
    const LOGFONTW before = row.GetRowFont();
    // The marker takes the place of the caption. Had the repeated position been handled as a
    // change, the caption would have been written again and the marker lost.
    Display().SetText(L"marker");
    SendPosition(3, 10.0, 5.0, 1.0);
    EXPECT_EQ(Caption(), L"marker");
    EXPECT_EQ(row.GetRowFont().lfHeight, before.lfHeight);
}

// The row's font as points at the screen's 96 dots per inch.
int Points(const LOGFONTW& font) { return MulDiv(-font.lfHeight, 72, 96); }

TEST_F(PositionTest, TheFontShrinksAsTheCaptionGrowsNeverBelowTheMinimum)
{
    row.Move(RECT{0, 0, 160, 24});
    row.SetFont(DejaVu(30));
    int previous = Points(row.GetRowFont());
    for (std::size_t length = 10; length <= 40; length += 5) {
        Display().OnEnablementStatus(std::wstring(length, L'x'), false, false);
        const int points = Points(row.GetRowFont());
        EXPECT_LE(points, previous) << length;
        EXPECT_GE(points, 7) << length;
        if (points > 7) {
            EXPECT_LE(Display().GetFullSize(&row.GetRowFont()).cx, 160) << length;
        }
        previous = points;
    }
    EXPECT_EQ(previous, 7) << "40 characters do not fit 160 pixels";
    // A caption of the same length keeps the font, though it may not fit.
    Display().OnEnablementStatus(std::wstring(40, L'.'), false, false);
    // Ten characters instead of forty force a new fit, and dots are so narrow that the font can be
    // large. Ten W are far wider but have the same length, so no new fit takes place.
    Display().OnEnablementStatus(std::wstring(10, L'.'), false, false);
    const int shortFont = Points(row.GetRowFont());
    Display().OnEnablementStatus(std::wstring(10, L'W'), false, false);
    EXPECT_EQ(Points(row.GetRowFont()), shortFont);
}

TEST_F(PositionTest, FittingEndsForAnyMinimumAndHeight)
{
    row.SetFontSizeLimits(0, 0);
    row.Move(RECT{0, 0, 6, 24});
    row.SetFont(DejaVu(30));
    EXPECT_EQ(Points(row.GetRowFont()), 1) << "the floor is one point";
    LOGFONTW cell = DejaVu(30);
    cell.lfHeight = 30;  // a cell height: kept as configured
    row.SetFont(cell);
    EXPECT_EQ(row.GetRowFont().lfHeight, 30);
    row.SetFontSizeLimits(40, 40);
    row.SetFont(DejaVu(16));
    // A height of -16 is 12 points at 96 dots per inch, already under the minimum of 40. The
    // minimum limits how far the font shrinks and does not enlarge it.
    EXPECT_EQ(row.GetRowFont().lfHeight, -16) << "a size below the minimum is kept";
}

TEST_F(PositionTest, TheDisplayIsCentredOrSpansTheRow)
{
    EXPECT_EQ(GetDlgCtrlID(row.m_hWnd), static_cast<int>(kRowId));
    Display().OnEnablementStatus(L"Short", false, false);
    platform::PumpMessages();
    const SIZE text = Display().GetFullSize(&row.GetRowFont());
    RECT r = DisplayRect();
    EXPECT_EQ(r.left, (400 - text.cx) / 2);
    EXPECT_EQ(r.right - r.left, text.cx);
    EXPECT_EQ(r.top, (24 - text.cy) / 2);

    row.Move(RECT{0, 0, 30, 24});
    Display().OnEnablementStatus(L"A caption far wider than the row", false, false);
    platform::PumpMessages();
    r = DisplayRect();
    // A caption that does not fit gets the row less 2 pixels on each side: 2 to 28 in a row of 30.
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.right, 28);

    row.Move(RECT{0, 0, 3, 24});
    platform::PumpMessages();
    r = DisplayRect();
    // Two margins of 2 exceed the width of 3 and would give -1, so the width ends at zero.
    EXPECT_EQ(r.right - r.left, 0);
}

TEST_F(PositionTest, TheRowStaysGreyWhateverTheColours)
{
    ZPanelColors colors;
    colors.colors.fill(0x0000FF);
    row.SetColors(colors);
    row.SetColors(colors);
    platform::PumpMessages();
    EXPECT_EQ(vexa::test::ScreenPixel(row.m_hWnd, 1, 1), 0x919191u);
    EXPECT_EQ(vexa::test::ScreenPixel(row.m_hWnd, 399, 23), 0x919191u);
}

TEST_F(PositionTest, ManyContractLinesAreListed)
{
    std::vector<BSTR> names;
    std::vector<sNetOpenPositionDetail> lines;
    for (int i = 0; i < 500; ++i) {
        // Numbers from 1000 up keep the names equally long, so C1499 is also the last in name
        // order. The vector holds the strings until the event has been sent.
        names.push_back(platform::BstrFromWide(L"C" + std::to_wstring(1000 + i)));
        lines.push_back({names.back(), 1, 0.0, 10.0, 0.0, 0});
    }
    const sNetOpenPosition net{500, 3.0, 10.0, 0.0, 0, VARIANT_TRUE, VARIANT_TRUE, 0};
    router.OnNetPositionEvent(&net, static_cast<int>(lines.size()), lines.data());
    for (BSTR name : names)
        SysFreeString(name);
    EXPECT_NE(Display().GetDetailsText().find(L"C1499"), std::wstring::npos);
    EXPECT_EQ(Display().GetAccountPositionDetails().contractLines.size(), 500u);
}

}  // namespace
