/*
 * Paints a combo box face into a memory bitmap and compares the result with pixels read straight
 * from the skin resource. The fixture owns the canvas and a font without smoothing; Paint draws
 * one state, At reads a point, and BoxOf finds the extent of a colour, which is how captions, halo
 * and focus frame are located. Paints within a test land on the same canvas one after another. The
 * last tests leave the picture aside and check bitmap caching, the skin's part rectangles and the
 * default font.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/clock.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/mfc/afx.h"
#include "tests/support/class_library_resources.h"
#include "tests/tools/skin_pixels.h"
#include "tools/TPComboVisual.h"

namespace {

using vexa::test::SkinPixel;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr int kWidth = 100;
constexpr int kHeight = 23;  // one skin row: no vertical stretching

// The skin's pixel at a point of a row.

struct Box {
    // Starts inside out, with left and top beyond the canvas and right and bottom before it, so
    // the first matching pixel sets all four. Right and bottom are the last matching pixel, not
    // one past it.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

// A canvas of kWidth x kHeight the visual paints into.
class TPComboVisualTest : public ::testing::Test {
protected:
    TPComboVisualTest()
    {
        canvas.CreateCompatibleDC(nullptr);
        CClientDC screen(nullptr);
        // Made compatible with the screen, because a new memory DC holds a monochrome bitmap and
        // would give a monochrome copy.
        bitmap.CreateCompatibleBitmap(&screen, kWidth, kHeight);
        old = canvas.SelectObject(&bitmap);
        Fill(RGB(0, 0, 200));
    }
    // The bitmap member is destroyed before the canvas, and GDI does not delete a bitmap that is
    // still selected, so the old one goes back first.
    ~TPComboVisualTest() override { canvas.SelectObject(old); }

    void Fill(COLORREF colour)
    {
        const RECT all{0, 0, kWidth, kHeight};
        canvas.FillSolidRect(&all, colour);
    }
    // The default background, 0xFFFFFFFF, asks for no fill. The canvas is not cleared here, so
    // whatever the visual leaves alone still shows the previous paint.
    void Paint(UINT state, const CString& caption = CString(), bool gradient = false, COLORREF background = 0xFFFFFFFF,
               RECT area = RECT{0, 0, kWidth, kHeight})
    {
        TPControlFlags flags;
        flags.gradient = gradient;
        flags.centred = true;
        visual.Draw(&caption, &flags, &canvas, &area, state, background, &font);
    }
    COLORREF At(int x, int y) { return canvas.GetPixel(x, y); }
    // The bounding box of the pixels of a colour.
    Box BoxOf(COLORREF colour)
    {
        Box b;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (At(x, y) == colour) {
                    b.left = std::min(b.left, x);
                    b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }

    platform::ScopedManualClock clock;
    vexa::test::ScopedClassLibraryResources resources;
    TPComboVisual visual;
    CDC canvas;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    // Whole pixels in the caption's exact colours.
    LOGFONTW font = [] {
        LOGFONTW f{};
        f.lfHeight = -12;
        f.lfQuality = NONANTIALIASED_QUALITY;
        wcscpy(f.lfFaceName, L"Tahoma");
        return f;
    }();
};

TEST_F(TPComboVisualTest, EachDrawStatePaintsItsRowOfTheSkin)
{
    // Pairs of draw state and top of the skin row. 8 and 10 use the rows of 0 and 2, so the focus
    // bit does not change the row, while 7 falls back to row 0 although it contains the bits of 1
    // and 2.
    const std::pair<UINT, int> rows[] = {{0, 0}, {4, 0}, {8, 0}, {2, 30}, {10, 30}, {1, 60}, {32, 90}, {7, 0}};
    for (const auto& [state, row] : rows) {
        Paint(state);
        // The middle is skin column 6 stretched sideways, so x = 50 is compared with that column.
        // The right cap keeps its distance from the right edge: canvas x 100 - 11 = 89 matches
        // skin x 89 - 11 = 78.
        for (const int y : {1, 5, 11, 21}) {
            EXPECT_EQ(At(50, y), SkinPixel(kComboSkinFlat, 6, row + y)) << "middle, state " << state << " y " << y;
            EXPECT_EQ(At(1, y), SkinPixel(kComboSkinFlat, 1, row + y)) << "left cap, state " << state;
            // The arrow's column of the right cap.
            EXPECT_EQ(At(kWidth - 11, y), SkinPixel(kComboSkinFlat, 89 - 11, row + y)) << "right cap, state " << state;
        }
    }
}

TEST_F(TPComboVisualTest, TheGradientLookTakesTheOtherSkin)
{
    Paint(0, CString(), true);
    EXPECT_EQ(At(50, 5), SkinPixel(kComboSkinGradient, 6, 5));
    // Checks the skin itself: rows 5 and 18 have to differ for the look to be a gradient.
    EXPECT_NE(SkinPixel(kComboSkinGradient, 6, 5), SkinPixel(kComboSkinGradient, 6, 18)) << "a gradient";
    Paint(0, CString(), false);
    EXPECT_EQ(At(50, 5), SkinPixel(kComboSkinFlat, 6, 5));
    EXPECT_EQ(visual.GetBitmapId(nullptr), kComboSkinFlat);
}

TEST_F(TPComboVisualTest, TheBackgroundShowsWhereTheSkinIsWhite)
{
    Paint(0, CString(), false, kRed);
    EXPECT_EQ(At(0, 0), kRed) << "the transparent corner";
    EXPECT_NE(At(50, 11), kRed);
    // The canvas corner is red from the paint before. Black there means the off-screen picture is
    // copied over whole, not blended with what was on the canvas.
    Paint(0);
    EXPECT_EQ(At(0, 0), RGB(0, 0, 0)) << "no fill: the off-screen picture's black";
}

TEST_F(TPComboVisualTest, AnAreaUnderFivePixelsPaintsNothing)
{
    Paint(0, CString(L"x"), false, kRed, RECT{0, 0, kWidth, 4});
    Paint(0, CString(L"x"), false, kRed, RECT{0, 0, 4, kHeight});
    // Blue still reaches both side edges and no red appears, so the background fill was skipped
    // along with the skin.
    EXPECT_TRUE(BoxOf(RGB(0, 0, 200)).left == 0 && BoxOf(RGB(0, 0, 200)).right == kWidth - 1);
    EXPECT_TRUE(BoxOf(kRed).Empty());
    Paint(0, CString(), false, kRed, RECT{0, 0, 5, 5});
    EXPECT_NE(At(0, 0), RGB(0, 0, 200)) << "five pixels are painted";
}

TEST_F(TPComboVisualTest, CaptionColoursFollowTheStateAndADisabledOneHasAHalo)
{
    Paint(0, CString(L"Day"));
    EXPECT_FALSE(BoxOf(0x333333).Empty());
    Paint(1, CString(L"Day"));
    EXPECT_FALSE(BoxOf(0xFFFFFF).Empty()) << "white on the pressed row";

    Paint(32, CString(L"Day"));
    // A halo made of one diagonal copy would start a pixel further right and lower than the text.
    // Equal left and top edges need copies moved right and down separately.
    const Box text = BoxOf(0x858585), halo = BoxOf(0xCDCDCD);
    ASSERT_FALSE(text.Empty());
    ASSERT_FALSE(halo.Empty());
    EXPECT_EQ(halo.left, text.left);
    EXPECT_EQ(halo.top, text.top);
    EXPECT_EQ(halo.right, text.right + 1) << "right of the text";
    EXPECT_EQ(halo.bottom, text.bottom + 1) << "below the text";
}

TEST_F(TPComboVisualTest, TheFocusFrameNeedsTheFocusBitAndACaption)
{
    Paint(8, CString(L"Day"));
    // The frame shares its colour with disabled text, but in state 8 the caption is 0x333333, so
    // the two boxes can be told apart.
    const Box frame = BoxOf(0x858585);
    ASSERT_FALSE(frame.Empty());
    const Box text = BoxOf(0x333333);
    EXPECT_LT(frame.left, text.left);
    EXPECT_GT(frame.right, text.right);
    Paint(8, CString());
    EXPECT_TRUE(BoxOf(0x858585).Empty());
    Paint(0, CString(L"Day"));
    EXPECT_TRUE(BoxOf(0x858585).Empty());
}

TEST_F(TPComboVisualTest, SkinsLoadOnceAndAMissingOneIsNotKept)
{
    Paint(0);
    CBitmap* first = LoadCachedBitmap(kComboSkinFlat, 0xFFFFFFFF);
    // Counted after the skin is loaded. An equal count later also means that any bitmap a paint
    // makes for itself is gone again.
    const std::size_t bitmaps = platform::gdi::LiveObjectCount(platform::gdi::ObjectKind::Bitmap);
    Paint(2);
    Paint(0);
    EXPECT_EQ(LoadCachedBitmap(kComboSkinFlat, 0xFFFFFFFF), first);
    EXPECT_EQ(platform::gdi::LiveObjectCount(platform::gdi::ObjectKind::Bitmap), bitmaps) << "nothing loaded again";
    EXPECT_EQ(LoadCachedBitmap(9999, 0xFFFFFFFF), nullptr);
    EXPECT_EQ(platform::gdi::LiveObjectCount(platform::gdi::ObjectKind::Bitmap), bitmaps);
}

TEST_F(TPComboVisualTest, PartsAndRowsOfTheComboSkin)
{
    // The skin's size: four rows 30 apart, 23 pixels of each used. State 10 takes the second row,
    // 30 to 53, and the returned 53 equals that bottom edge.
    const SIZE size{89, 120};
    RECT r{};
    EXPECT_EQ(visual.GetPartRect(10, 0, &size, &r), 53);
    EXPECT_EQ(r, (RECT{0, 30, 4, 53}));
    visual.GetPartRect(32, 1, &size, &r);
    EXPECT_EQ(r, (RECT{6, 90, 7, 113}));
    visual.GetPartRect(1, 2, &size, &r);
    EXPECT_EQ(r, (RECT{67, 60, 89, 83}));

    // Has no device context behind it, so GetFont must refuse it, just as it refuses an empty
    // area.
    CDC none;
    LOGFONTW font{};
    const RECT area{0, 0, 10, 10}, empty{};
    EXPECT_FALSE(visual.GetFont(&none, &area, &font));
    EXPECT_FALSE(visual.GetFont(&canvas, &empty, &font));
    ASSERT_TRUE(visual.GetFont(&canvas, &area, &font));
    EXPECT_STREQ(font.lfFaceName, L"Tahoma");
    // Eight points as a negative character height: at 96 dots per inch 8 * 96 / 72 = 10.67,
    // rounded to -11.
    EXPECT_EQ(font.lfHeight, -MulDiv(8, canvas.GetDeviceCaps(LOGPIXELSY), 72));
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
}

}  // namespace
