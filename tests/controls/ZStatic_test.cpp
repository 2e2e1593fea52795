/*
 * Tests text labels, the links built on them and a label that runs a command when clicked.
 * Expected sizes come from measuring the same font through TextExtent, and painting is checked by
 * reading pixels back from the window. The link tests move a simulated mouse over a host at the
 * screen's origin, so screen and host coordinates are equal. Input is followed by pumping
 * messages, since colours, underline and clicks change only once the messages are handled.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <utility>
#include <vector>

#include "ControlSpy.h"
#include "controls/ZOrderSizeLabel.h"
#include "controls/ZStatic.h"
#include "platform/window/input.h"
#include "platform/window/window_dc.h"
#include "tests/platform/window/window_fixture.h"
#include "tests/support/synthetic_font.h"

namespace {

using vexa::test::TextExtent;

LOGFONTW LogFont(LONG height, LONG weight = FW_NORMAL)
{
    LOGFONTW lf{};
    // A negative height asks for a character height rather than a cell height, so -16 is 12 points
    // at 96 dpi.
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::wcscpy(lf.lfFaceName, L"DejaVu Sans");
    return lf;
}

class ZStaticTest : public vexa::test::WindowTest {
protected:
    ZStaticTest() : host(Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200})) { platform::PumpMessages(); }

    // The rows of a window's client area that hold a pixel other than the background.
    static std::pair<int, int> InkRows(HWND window, COLORREF background)
    {
        RECT client{};
        GetClientRect(window, &client);
        const HDC dc = GetDC(window);
        // Both stay at -1 when the window shows no ink, which callers can tell from a real row.
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                if (GetPixel(dc, x, y) != background) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    // Leaves only the inner loop: one differing pixel marks the row, and the scan
                    // goes on to find the last such row.
                    break;
                }
        ReleaseDC(window, dc);
        return {top, bottom};
    }
    static int CountPixels(HWND window, COLORREF colour)
    {
        RECT client{};
        GetClientRect(window, &client);
        const HDC dc = GetDC(window);
        int count = 0;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                count += GetPixel(dc, x, y) == colour;
        ReleaseDC(window, dc);
        return count;
    }
    static void Paint(HWND window)
    {
        // Posted messages are handled first, then any paint still outstanding is forced, so pixels
        // read afterwards are current.
        platform::PumpMessages();
        UpdateWindow(window);
    }

    HWND host;
};

TEST_F(ZStaticTest, PrefersTheWidestLineByTheSumOfTheLines)
{
    const LOGFONTW font = LogFont(-16);
    const LONG line = TextExtent(font, L"a").cy;
    ASSERT_GT(line, 0);
    ASSERT_GT(TextExtent(font, L"bc").cx, TextExtent(font, L"a").cx);
    // The size text competes for the width only: "1" with "88888" is as wide as the five digits
    // but still one line high. An empty label keeps the height of one line.
    const struct {
        const wchar_t* text;
        const wchar_t* sizeText;
        const wchar_t* widest;
        LONG lines;
    } cases[] = {
        {L"a\nbc", L"", L"bc", 2},
        {L"a\n", L"", L"a", 2},  // a trailing line break adds an empty line
        {L"1", L"88888", L"88888", 1},
        {L"", L"", L"", 1},
    };
    for (const auto& c : cases) {
        ZStatic label(DT_LEFT);
        label.SetText(c.text);
        label.SetSizeText(c.sizeText);
        const SIZE size = label.GetPreferredSize(&font);
        EXPECT_EQ(size.cx, TextExtent(font, c.widest).cx) << c.text;
        EXPECT_EQ(size.cy, c.lines * line) << c.text;
        EXPECT_EQ(label.GetFullSize(&font).cx, size.cx);
    }
    ZBaseHyperlink link(0, 0, 0, DT_LEFT);
    link.SetText(L"a\nbc");
    // A link prefers 5 pixels more than its widest line.
    EXPECT_EQ(link.GetPreferredSize(&font).cx, TextExtent(font, L"bc").cx + 5);
}

TEST_F(ZStaticTest, AFontScaleAppliesOnlyBeforeTheWindowExists)
{
    const LOGFONTW twelvePoints = LogFont(-16);
    ZStatic label(DT_LEFT);
    label.SetText(L"Quantity");
    // Half of 12 points is 6, below the minimum of 8; 8 * 96 / 72 is 10.67, rounded to 11 pixels.
    label.SetFontScale(FontScale{50, 8, -1});  // 6 points raised to 8: -11 at 96 dpi
    EXPECT_EQ(label.GetPreferredSize(&twelvePoints).cx, TextExtent(LogFont(-11), L"Quantity").cx);
    EXPECT_LT(TextExtent(LogFont(-11), L"Quantity").cx, TextExtent(twelvePoints, L"Quantity").cx);

    label.Create(1, host, RECT{0, 0, 100, 20});
    // With a window in place this call is ignored, so the earlier scale stays and also shrinks the
    // font set below from -16 to -11.
    label.SetFontScale(FontScale{});
    EXPECT_EQ(label.GetFontScale(), (FontScale{50, 8, -1}));
    label.SetFont(twelvePoints);
    LOGFONTW applied{};
    // Asks the window itself for its font, so the check covers what was applied and not just what
    // the label stores.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(label.m_hWnd, WM_GETFONT, 0, 0)), sizeof applied, &applied);
    EXPECT_EQ(applied.lfHeight, -11);
}

TEST_F(ZStaticTest, ATextSetsItsLinesAndAFontSetBeforeCreationReachesTheWindow)
{
    ZStatic label(DT_LEFT);
    label.SetText(L"one\ntwo\n");
    // Two line breaks make three lines, the last one empty.
    EXPECT_EQ(label.GetLineCount(), 3);
    label.SetFont(LogFont(-14));
    label.Create(3, host, RECT{10, 10, 110, 40});
    ASSERT_TRUE(IsWindow(label.m_hWnd));
    EXPECT_EQ(GetDlgCtrlID(label.m_hWnd), 3);
    EXPECT_EQ(GetWindowLongW(label.m_hWnd, GWL_STYLE) & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    wchar_t caption[32] = {};
    GetWindowTextW(label.m_hWnd, caption, 32);
    EXPECT_STREQ(caption, L"one\ntwo\n");
    EXPECT_NE(SendMessageW(label.m_hWnd, WM_GETFONT, 0, 0), 0);

    // A locked label takes no repaint.
    platform::PumpMessages();
    // The pump above has used up the paint left from creation. Otherwise the update region would
    // not be empty and the check on the locked label would fail.
    RECT update{};
    label.LockUpdate(true);
    label.SetText(L"three");
    EXPECT_FALSE(GetUpdateRect(label.m_hWnd, &update, FALSE));
    label.LockUpdate(false);
    label.SetText(L"four");
    EXPECT_TRUE(GetUpdateRect(label.m_hWnd, &update, FALSE));

    const HWND first = label.m_hWnd;
    label.Create(3, host, RECT{0, 0, 5, 5});  // a window exists: nothing
    EXPECT_EQ(label.m_hWnd, first);
    label.Destroy();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(label.m_hWnd, nullptr);
}

TEST_F(ZStaticTest, PaintsTheBackgroundAndTheTextInThePanelColours)
{
    ZStatic label(DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    // Entry 0 is the background and entry 10 the text.
    ZPanelColors colors;
    colors[0] = RGB(0, 0, 200);
    colors[10] = RGB(255, 255, 0);
    label.SetColors(colors);
    EXPECT_EQ(label.GetTextColor(), RGB(255, 255, 0));
    label.Create(1, host, RECT{10, 10, 110, 50});
    label.SetFont(LogFont(-16, FW_BOLD));
    label.SetText(L"HH");
    Paint(label.m_hWnd);
    const HDC dc = GetDC(label.m_hWnd);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 200));
    // The last pixel of the 100 by 40 label, so the background reaches the far corner too.
    EXPECT_EQ(GetPixel(dc, 99, 39), RGB(0, 0, 200));
    ReleaseDC(label.m_hWnd, dc);
    EXPECT_GT(CountPixels(label.m_hWnd, RGB(255, 255, 0)), 10);
    // Centred vertically: as much room above the ink as below, within a pixel or two of the glyphs.
    const auto [top, bottom] = InkRows(label.m_hWnd, RGB(0, 0, 200));
    // The label is 40 high, so 39 - bottom counts the empty rows below the ink, while top counts
    // those above it.
    EXPECT_NEAR(top, 40 - 1 - bottom, 4);
}

TEST_F(ZStaticTest, AWrappingLabelCentresItsLinesOnlyWhenALineFits)
{
    const LOGFONTW font = LogFont(-16, FW_BOLD);
    const LONG line = TextExtent(font, L"A").cy;
    ZPanelColors colors;
    colors[0] = RGB(255, 255, 255);
    colors[10] = RGB(0, 0, 0);

    ZStatic tall(DT_LEFT | DT_WORDBREAK);
    tall.SetColors(colors);
    tall.Create(1, host, RECT{0, 0, 60, 120});
    tall.SetFont(font);
    tall.SetText(L"A\nB");
    Paint(tall.m_hWnd);
    // The height left over by two lines; half of it lies above the first line when the block is
    // centred.
    const int free = 120 - 2 * line;
    const auto [tallTop, tallBottom] = InkRows(tall.m_hWnd, RGB(255, 255, 255));
    EXPECT_GE(tallTop, free / 2);
    EXPECT_LT(tallBottom, free / 2 + 2 * line);

    // Lower than one line: drawn from the top, the first line visible.
    ZStatic low(DT_LEFT | DT_WORDBREAK);
    low.SetColors(colors);
    // Three pixels lower than a line. Centring two lines here would give a negative offset and
    // push the first one out at the top.
    low.Create(2, host, RECT{100, 0, 160, line - 3});
    low.SetFont(font);
    low.SetText(L"A\nB");
    Paint(low.m_hWnd);
    const auto [lowTop, lowBottom] = InkRows(low.m_hWnd, RGB(255, 255, 255));
    // InkRows gives -1 when nothing was drawn, so this also proves that some text is visible.
    EXPECT_GE(lowTop, 0);
    EXPECT_LT(lowTop, line / 2);
}

// A link that counts its clicks.
class Link : public ZBaseHyperlink {
public:
    // The colours are, in order, normal, hovered and pressed. They differ from each other, so
    // GetTextColor and a count of pixels can tell the states apart.
    Link() : ZBaseHyperlink(RGB(1, 1, 1), RGB(250, 0, 0), RGB(0, 250, 0), DT_LEFT) {}
    // The flag is true for the left button and false for the right one, so the list keeps both the
    // order and the button of the clicks.
    void OnClick(bool left) override { clicks.push_back(left); }
    std::vector<bool> clicks;
};

// Starts each test with a link that is already painted at 10, 10 to 110, 40 of the host. The point
// 40, 25 used below is inside it and 200, 150 is outside it but still on the host.
class ZBaseHyperlinkTest : public ZStaticTest {
protected:
    ZBaseHyperlinkTest()
    {
        link.SetColors(ZPanelColors());
        link.Create(1, host, RECT{10, 10, 110, 40});
        link.SetFont(LogFont(-16, FW_BOLD));
        link.SetText(L"Link");
        Paint(link.m_hWnd);
    }
    bool Underlined() const
    {
        LOGFONTW lf{};
        // The underline is read from the font the window holds, so a hover that changed only the
        // link's own state would not pass.
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(link.m_hWnd, WM_GETFONT, 0, 0)), sizeof lf, &lf);
        return lf.lfUnderline != 0;
    }
    void Step()
    {
        platform::PumpMessages();
        UpdateWindow(link.m_hWnd);
    }

    Link link;
};

TEST_F(ZBaseHyperlinkTest, HoverUnderlinesAndPressAndReleaseClick)
{
    EXPECT_NE(GetWindowLongW(link.m_hWnd, GWL_STYLE) & SS_NOTIFY, 0);
    // The link was built with DT_LEFT alone; the single line and the vertical centring are added
    // by the class.
    EXPECT_EQ(link.GetFormat() & (DT_SINGLELINE | DT_VCENTER), DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(link.GetTextColor(), RGB(1, 1, 1));  // the link's colour, not entry 10
    EXPECT_EQ(link.GetBackgroundColor(), 0x919191u);
    EXPECT_EQ(CountPixels(link.m_hWnd, RGB(250, 0, 0)), 0);

    platform::input::MoveTo(40, 25);
    Step();
    EXPECT_TRUE(link.IsHovering());
    EXPECT_TRUE(Underlined());
    EXPECT_GT(CountPixels(link.m_hWnd, RGB(250, 0, 0)), 10);  // the text and its underline

    platform::input::ButtonDown();
    Step();
    EXPECT_TRUE(link.IsPressed());
    EXPECT_EQ(link.GetTextColor(), RGB(0, 250, 0));
    EXPECT_GT(CountPixels(link.m_hWnd, RGB(0, 250, 0)), 10);

    platform::input::ButtonUp();
    Step();
    EXPECT_EQ(link.clicks, std::vector<bool>{true});
    EXPECT_FALSE(link.IsPressed());
    // The cursor is still over the link after the release, so the colour goes back to the hovered
    // one, not to the normal one.
    EXPECT_EQ(link.GetTextColor(), RGB(250, 0, 0));

    platform::input::MoveTo(200, 150);
    Step();
    EXPECT_FALSE(link.IsHovering());
    EXPECT_FALSE(Underlined());
    EXPECT_EQ(link.GetTextColor(), RGB(1, 1, 1));
    EXPECT_EQ(CountPixels(link.m_hWnd, RGB(250, 0, 0)), 0);
}

TEST_F(ZBaseHyperlinkTest, LeavingForgetsAPressAndAReleaseClicksWhereverThePressBegan)
{
    platform::input::MoveTo(40, 25);
    // A press with the right button counts as a press as well; leaving the link clears it, so the
    // release outside makes no click.
    platform::input::ButtonDown(platform::input::Button::Right);
    Step();
    EXPECT_TRUE(link.IsPressed());
    platform::input::MoveTo(200, 150);
    Step();
    EXPECT_FALSE(link.IsPressed());
    platform::input::ButtonUp(platform::input::Button::Right);
    Step();
    EXPECT_TRUE(link.clicks.empty());

    // Pressed on the host, released over the link: a click all the same.
    platform::input::ButtonDown();
    Step();
    platform::input::MoveTo(40, 25);
    platform::input::ButtonUp();
    Step();
    platform::input::Click(POINT{40, 25}, platform::input::Button::Right);
    Step();
    // The first entry is the left release over the link, the second the right click.
    EXPECT_EQ(link.clicks, (std::vector<bool>{true, false}));
}

TEST_F(ZBaseHyperlinkTest, ANewNormalColourShowsAtOnce)
{
    link.SetNormalColor(RGB(9, 9, 9));
    EXPECT_EQ(link.GetTextColor(), RGB(9, 9, 9));
    ZPanelColors colors;
    colors[0] = RGB(20, 30, 40);
    colors[10] = RGB(200, 200, 200);
    // Entry 0 still sets the link's background, but entry 10 must not replace the normal colour
    // set above.
    link.SetColors(colors);
    EXPECT_EQ(link.GetTextColor(), RGB(9, 9, 9));
    EXPECT_EQ(link.GetBackgroundColor(), RGB(20, 30, 40));
}

TEST_F(ZStaticTest, TheOrderSizeLabelExecutesItsCommandOnALeftClickOnly)
{
    controls_test::RecordingExecutor executor;
    ZOrderSizeLabel label(&executor);
    EXPECT_EQ(label.GetFormat(), static_cast<UINT>(DT_SINGLELINE | DT_VCENTER));
    label.SetColors(ZPanelColors());
    EXPECT_EQ(label.GetTextColor(), 0x393939u);
    label.Create(1, host, RECT{10, 10, 110, 40});
    label.SetFont(LogFont(-13));
    label.SetText(L"Qty");
    platform::PumpMessages();

    platform::input::Click(POINT{40, 25});
    platform::PumpMessages();
    // One left click gives one call, with command 20 and the constant that stands for no argument.
    EXPECT_EQ(executor.calls, (std::vector<std::pair<int, int>>{{20, kNoCommandArgument}}));
    EXPECT_EQ(label.GetTextColor(), 0x9F3800u);  // still hovered
    platform::input::Click(POINT{40, 25}, platform::input::Button::Right);
    platform::PumpMessages();
    // The count is still that of the left click, so the right click executed nothing.
    EXPECT_EQ(executor.calls.size(), 1u);
}

}  // namespace
