/*
 * Checks the colours that button styles answer for numbered roles, and the visuals that turn those
 * roles into a window shape and a painted face. The style tests call GetColor directly. The shape
 * tests set a region on a real window and read it back pixel by pixel. The face tests draw on a
 * memory canvas and compare pixels with what the same style object answers, so they pin which role
 * lands where, not the colour values themselves.
 */
#include <gtest/gtest.h>

#include "controls/ButtonDrawState.h"
#include "controls/ZButtonStyle.h"
#include "controls/ZButtonVisual.h"
#include "module/site/ZColorScheme.h"
#include "platform/window/window.h"
#include "tests/platform/gdi/canvas.h"

namespace {

using vexa::test::Canvas;

// What the corner checks expect of a pixel that no drawing reached; those canvases are created
// without a fill colour.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A default style whose faces have the outer frame, as a button's own style does.
struct FramedStyle : ZDefaultButtonStyle {
    // The default style answers false. With true, role 3 takes the outermost right and bottom
    // lines and the bevel's role 5 moves one pixel inward.
    bool HasOuterFrame() override { return true; }
};

TEST(ButtonStyleTest, DefaultStyleWithoutBaseAnswersTheDefaultTable)
{
    ZDefaultButtonStyle style;
    // The index is the role. All the values are greys, so the blue-green-red byte order of
    // COLORREF makes no difference here.
    const COLORREF expected[] = {0x333333, 0x858585, 0xFFFFFF, 0xC7C7C7, 0xA2A2A2, 0x666666, 0xF7F7F7,
                                 0xC4C4C4, 0xACACAC, 0x888888, 0xFBFBFB, 0xDEDEDE, 0xBEBEBE, 0xA2A2A2,
                                 0xA2A2A2, 0x666666, 0xBCBCBC, 0xD8D8D8, 0xECECEC, 0xB0B0B0};
    for (int role = 0; role < 20; ++role)
        EXPECT_EQ(style.GetColor(role), expected[role]) << role;
    // A role outside 0 to 19 gives 0 on either side instead of reading past the table.
    EXPECT_EQ(style.GetColor(20), 0u);
    EXPECT_EQ(style.GetColor(-1), 0u);
    EXPECT_FALSE(style.HasOuterFrame());
}

TEST(ButtonStyleTest, BaseColourIsDampenedAndScaledPerRole)
{
    ZDefaultButtonStyle style;
    style.SetBaseColor(0x0000FF);
    // The style keeps the dampened colour, not the one it was given, and the role factors apply to
    // that stored value. A COLORREF of 0x0000FF is pure red.
    const COLORREF stored = DampenColorBrightness(0x0000FF);
    EXPECT_EQ(style.baseColor, stored);
    EXPECT_EQ(style.GetColor(17), ScaleColorBrightness(stored, 0.9f));
    EXPECT_EQ(style.GetColor(3), ScaleColorBrightness(stored, 0.95f));
    EXPECT_EQ(style.GetColor(19), ScaleColorBrightness(stored, 0.75f));
    // Roles without a factor keep their defaults.
    EXPECT_EQ(style.GetColor(0), 0x333333u);
    EXPECT_EQ(style.GetColor(2), 0xFFFFFFu);
    EXPECT_EQ(style.GetColor(20), 0u);
}

TEST(ButtonStyleTest, BorderStyleAnswersItsBorderForEveryBevelRole)
{
    // Roles 4 and 5 colour the raised bevel, 14 and 15 the sunken one, so one border colour serves
    // both looks. It comes back exactly as assigned, without the dampening that the base colour
    // gets.
    ZButtonWithBorderStyle style;
    style.SetBaseColor(0x808080);
    style.borderColor = 0x123456;
    for (int role : {4, 5, 14, 15})
        EXPECT_EQ(style.GetColor(role), 0x123456u) << role;
    // Other roles are still derived from the stored base colour.
    EXPECT_EQ(style.GetColor(13), GetStyleColor(13, style.baseColor));
}

class ButtonVisualTest : public ::testing::Test {
protected:
    // The window is a popup without caption or border, so region coordinates run from 0 to width -
    // 1 and height - 1. The class name must be the one SetUp registers, or creation fails.
    HWND MakeWindow(int width, int height)
    {
        return CreateWindowExW(0, L"ButtonShapeTest", L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr,
                               nullptr);
    }
    void SetUp() override
    {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"ButtonShapeTest";
        RegisterClassExW(&wc);
    }
    // Pixels of row y inside the window region, from x0 to x1 (exclusive).
    static std::vector<bool> RowInRegion(HWND w, int y, int x0, int x1)
    {
        // GetWindowRgn copies into a region that must already exist, hence the empty one. The copy
        // belongs to this function, which deletes it; the window keeps its own.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        GetWindowRgn(w, region);
        std::vector<bool> in;
        for (int x = x0; x < x1; ++x)
            in.push_back(PtInRegion(region, x, y) != FALSE);
        DeleteObject(region);
        return in;
    }

    // As a member it exists before SetUp registers the class and lasts until the test has ended.
    platform::ScopedDesktop desktop_;
};

TEST_F(ButtonVisualTest, FramedShapeCutsThreeAtTopRightAndFourAtBottomRight)
{
    HWND w = MakeWindow(50, 20);
    FramedStyle style;
    ZFlatVisual visual(false);
    visual.SetWindowShape(&w, &style);
    // Columns 45 and 46 are inside and 47 to 49 are cut: three pixels. In the bottom row 46 to 49
    // are cut: four.
    EXPECT_EQ(RowInRegion(w, 0, 45, 50), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(RowInRegion(w, 19, 44, 50), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(RowInRegion(w, 0, 0, 3), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(RowInRegion(w, 19, 0, 3), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(RowInRegion(w, 10, 0, 50) == std::vector<bool>(50, true));
}

TEST_F(ButtonVisualTest, CheckableShapeKeepsCutsOfTwoAndThree)
{
    HWND w = MakeWindow(50, 20);
    FramedStyle style;
    ZFlatVisual visual(true);
    visual.SetWindowShape(&w, &style);
    // Same size and style as the test above, so the visual's constructor flag alone makes the
    // difference: 48 and 49 are cut at the top, 47 to 49 at the bottom, one pixel less at each
    // corner.
    EXPECT_EQ(RowInRegion(w, 0, 46, 50), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(RowInRegion(w, 19, 45, 50), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(ButtonVisualTest, NullWindowIsLeftAlone)
{
    FramedStyle style;
    ZFlatVisual visual(false);
    visual.SetWindowShape(nullptr, &style);  // nothing to shape, nothing to crash
}

// Draws a whole face over the canvas.
void DrawFace(Canvas& canvas, IZButtonVisual& visual, IZButtonStyle& style, UINT state)
{
    // Right and bottom are exclusive: on a 40 x 20 canvas the last painted column is 39 and the
    // last row 19.
    RECT r{0, 0, canvas.Width(), canvas.Height()};
    visual.Draw(&style, canvas.dc, &r, state);
}

TEST(ButtonFaceTest, NormalFaceKeepsTheBevelCornersAndFillsTheMiddle)
{
    Canvas canvas(40, 20);
    ZDefaultButtonStyle style;
    ZFlatVisual visual(false);
    DrawFace(canvas, visual, style, 0);
    EXPECT_EQ(canvas.At(20, 10), style.GetColor(17));
    EXPECT_EQ(canvas.At(20, 0), style.GetColor(4));   // top edge
    EXPECT_EQ(canvas.At(0, 10), style.GetColor(4));   // left edge
    EXPECT_EQ(canvas.At(39, 10), style.GetColor(5));  // right edge
    EXPECT_EQ(canvas.At(20, 19), style.GetColor(5));  // bottom edge
    // The bottom corners of the bevel are not painted over by the background.
    EXPECT_EQ(canvas.At(38, 18), style.GetColor(5));
    // The lower left corner takes the colour of the bottom edge, not that of the left one.
    EXPECT_EQ(canvas.At(1, 18), style.GetColor(5));
    // Outside the cut corners the target stays as it was.
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(canvas.At(39, 19), kWhite);
}

TEST(ButtonFaceTest, HotFlatFaceUsesTheHotBackground)
{
    Canvas canvas(40, 20);
    ZDefaultButtonStyle style;
    ZFlatVisual visual(false);
    DrawFace(canvas, visual, style, eBtnStateHot);
    // Role 18 replaces the 17 of the normal face.
    EXPECT_EQ(canvas.At(20, 10), style.GetColor(18));
}

TEST(ButtonFaceTest, PressedFaceIsSunkenAndFillsItsWholeInnerRectangle)
{
    Canvas canvas(40, 20);
    ZDefaultButtonStyle style;
    ZFlatVisual visual(false);
    DrawFace(canvas, visual, style, eBtnStatePressed);
    // The sunken bevel: role 14 along the upper left, twice; role 15 along the lower right, twice.
    EXPECT_EQ(canvas.At(20, 0), style.GetColor(14));
    // The second line in from the edge shows that this bevel is two pixels thick, which is why the
    // inner rectangle starts at (2, 2).
    EXPECT_EQ(canvas.At(20, 1), style.GetColor(14));
    EXPECT_EQ(canvas.At(39, 10), style.GetColor(15));
    EXPECT_EQ(canvas.At(38, 10), style.GetColor(15));
    // Inside: (2, 2) to (38, 18), corners included.
    for (POINT p : {POINT{2, 2}, POINT{37, 2}, POINT{2, 17}, POINT{37, 17}, POINT{20, 10}})
        EXPECT_EQ(canvas.At(p.x, p.y), style.GetColor(17)) << p.x << "," << p.y;
}

TEST(ButtonFaceTest, CheckableSunkenFaceSwapsTheBevelColours)
{
    Canvas canvas(40, 20);
    ZDefaultButtonStyle style;
    ZFlatVisual visual(true);
    DrawFace(canvas, visual, style, eBtnStateChecked);
    // The reverse of the pressed plain face: here role 15 lies on the upper left and 14 on the
    // lower right.
    EXPECT_EQ(canvas.At(20, 0), style.GetColor(15));
    EXPECT_EQ(canvas.At(39, 10), style.GetColor(14));
}

TEST(ButtonFaceTest, FramedFaceDrawsTheOuterFrameAlongTheLowerRight)
{
    Canvas canvas(40, 20);
    FramedStyle style;
    style.SetBaseColor(0x3060C0);
    ZFlatVisual visual(false);
    DrawFace(canvas, visual, style, 0);
    EXPECT_EQ(canvas.At(39, 10), style.GetColor(3));
    EXPECT_EQ(canvas.At(20, 19), style.GetColor(3));
    // The frame occupies column 39 and row 19, so the bevel is looked for in column 38 and row 18.
    EXPECT_EQ(canvas.At(38, 10), style.GetColor(5));
    EXPECT_EQ(canvas.At(20, 18), style.GetColor(5));
    EXPECT_EQ(canvas.At(20, 10), style.GetColor(17));
}

TEST(ButtonFaceTest, GradientHalvesShareTheMiddleRowOfAnOddHeight)
{
    Canvas canvas(30, 21);
    ZDefaultButtonStyle style;
    ZGradientVisual visual(false);
    RECT r{0, 0, 30, 21};
    // Calls the fill alone, without the bevel, so row 0 already shows the gradient. The 21 rows
    // split into 0 to 10 and 10 to 20, eleven rows each.
    visual.FillBackground(&style, canvas.dc, &r, 0);
    EXPECT_EQ(canvas.At(5, 0), style.GetColor(6));
    // Row 10 belongs to both halves; the lower one, painted last, starts there in role 8.
    EXPECT_EQ(canvas.At(5, 10), style.GetColor(8));
    // Between the ends each half runs linearly toward its bottom colour at its (excluded) bottom edge:
    // row 9 is 9/11 of the way from role 6 to role 7, row 20 is 10/11 of the way from role 8 to role 9.
    auto along = [](COLORREF from, COLORREF to, double t) {
        // One channel is enough because the default colours are grey. The channel values are
        // promoted to int, so a falling gradient gives a negative difference and doesn't wrap.
        return GetRValue(from) + (GetRValue(to) - GetRValue(from)) * t;
    };
    // From 247 toward 196, 9/11 of the way is about 205.3; in the lower half, from 172 toward 136,
    // 10/11 is about 139.3. The tolerance of 2 leaves room for rounding in the fill.
    EXPECT_NEAR(GetRValue(canvas.At(5, 9)), along(style.GetColor(6), style.GetColor(7), 9.0 / 11), 2.0);
    EXPECT_NEAR(GetRValue(canvas.At(5, 20)), along(style.GetColor(8), style.GetColor(9), 10.0 / 11), 2.0);

    // A fresh canvas, so pixels of the first fill can't satisfy the hot checks. The halves are the
    // same, but start in roles 10 and 12 instead of 6 and 8.
    Canvas hot(30, 21);
    visual.FillBackground(&style, hot.dc, &r, eBtnStateHot);
    EXPECT_EQ(hot.At(5, 0), style.GetColor(10));
    EXPECT_EQ(hot.At(5, 10), style.GetColor(12));
}

}  // namespace
