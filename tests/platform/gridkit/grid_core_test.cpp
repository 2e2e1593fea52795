// The grid kit without a window: styles, structure and sizes, fitting, sorting and drawing into a DC.
#include <gtest/gtest.h>

#include "platform/gridkit/gridkit.h"
#include "platform/text/realized_font.h"
#include "tests/platform/gdi/canvas.h"

namespace {

// Win32 reads a negative height as the em height and a positive one as the cell height, so
// SyntheticFont(-10) gives em 10. The braces zero the fields not set here.
LOGFONTW SyntheticFont(int height)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    wcscpy(lf.lfFaceName, platform::text::kSyntheticFaceName);
    return lf;
}

// A grid of rows x cols data cells in the synthetic face (em 10: 6 pixels a character, 10 high).
class GridCoreTest : public ::testing::Test {
protected:
    // The font goes into the standard style, which cells without a font of their own fall back on,
    // so measured sizes can be worked out by hand.
    void Build(ROWCOL rows, ROWCOL cols)
    {
        grid.SetRowCount(rows);
        grid.SetColCount(cols);
        grid.StandardStyle().SetFont(CGXFont(SyntheticFont(-10)));
    }
    // Values go into columns 1, 2 and so on, as column 0 is the header. An empty string moves on
    // to the next column too, so Fill(2, {L"", L"W"}) puts W in column 2.
    void Fill(ROWCOL row, std::initializer_list<const wchar_t*> values)
    {
        ROWCOL col = 1;
        for (const wchar_t* v : values)
            grid.SetValueRange(CGXRange(row, col++), v);
    }
    CGXGridCore grid;
};

TEST(GridStyle, MergeModes)
{
    CGXStyle stored;
    stored.SetValue(CString(L"old")).SetTextColor(RGB(1, 2, 3));
    CGXStyle change;
    change.SetValue(CString(L"new")).SetControl(26084).SetUserAttribute(1, L"id");

    // Override lets the change win where it has an attribute and leaves the rest, so the colour
    // survives.
    CGXStyle overridden = stored;
    overridden.ChangeStyle(change, gxOverride);
    EXPECT_EQ(overridden.GetValue(), L"new");
    EXPECT_EQ(overridden.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(overridden.GetControl(), 26084);

    // Apply-new only fills gaps: the stored value stays, while the attribute that was absent comes
    // in.
    CGXStyle applied = stored;
    applied.ChangeStyle(change, gxApplyNew);
    EXPECT_EQ(applied.GetValue(), L"old");
    EXPECT_EQ(applied.GetUserAttribute(1), L"id");

    // Copy replaces the whole style, so even a colour the change never mentions is lost. A user
    // attribute that was not set reads as an empty string.
    CGXStyle copied = stored;
    copied.ChangeStyle(change, gxCopy);
    EXPECT_FALSE(copied.GetIncludeTextColor());
    EXPECT_EQ(copied.GetUserAttribute(2), L"");

    CGXStyle numeric;
    numeric.SetValue(CString(L"258")).SetValueType(GX_VT_NUMERIC);
    EXPECT_EQ(numeric.GetLongValue(), 258);
    // A style with nothing set still answers, with the static control and no visible border.
    EXPECT_EQ(CGXStyle().GetControl(), GX_IDS_CTRL_STATIC);
    EXPECT_FALSE(CGXStyle().GetBorders(gxBorderTop).IsVisible());
}

TEST(GridStyle, ColoursNameSystemColoursByTheirTopByte)
{
    struct Case {
        COLORREF value;
        COLORREF drawn;
    };
    // The system index is 0xFE less the top byte: 0xF8 gives 6, 0xFE gives 0 and 0x41 gives 254 -
    // 65 = 189. A top byte of zero marks a plain RGB value, which passes unchanged.
    const Case cases[] = {
        {0xF8123456, GetSysColor(6)},  // top byte 0xF8: system colour 6, whatever the low bytes
        {0xFE000000, GetSysColor(0)}, {0x41000000, GetSysColor(189)},  // beyond the known colours: 0
        {0x00123456, 0x00123456},     {GXSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GXResolveColor(c.value), c.drawn) << std::hex << c.value;
    // The 0x41 case above compares two results with each other; this pins the value they share.
    EXPECT_EQ(GetSysColor(189), 0u);
}

TEST_F(GridCoreTest, CountsLeaveOutTheHeadersAndRowsComeAndGo)
{
    Build(3, 2);
    EXPECT_EQ(grid.GetRowCount(), 3u);
    EXPECT_EQ(grid.GetColCount(), 2u);
    Fill(1, {L"a"});
    Fill(2, {L"b"});
    Fill(3, {L"c"});

    // With three rows, position 4 appends and 5 would leave a gap.
    EXPECT_FALSE(grid.InsertRows(5, 1));  // beyond the row after the last
    ASSERT_TRUE(grid.InsertRows(4, 1));
    EXPECT_EQ(grid.GetValueRowCol(4, 1), L"");
    // Inserting at 1 pushes everything down, so the rows now read empty, a, b, c, empty.
    ASSERT_TRUE(grid.InsertRows(1, 1));
    EXPECT_EQ(grid.GetValueRowCol(2, 1), L"a");

    // Both ends are included: a and b go, c moves up to row 2, and 5 - 2 leaves three rows.
    EXPECT_TRUE(grid.RemoveRows(2, 3));
    EXPECT_EQ(grid.GetRowCount(), 3u);
    EXPECT_EQ(grid.GetValueRowCol(2, 1), L"c");
    EXPECT_FALSE(grid.RemoveRows(0, 0));  // the header row stays
    EXPECT_FALSE(grid.RemoveRows(7, 9));
    EXPECT_TRUE(grid.SetRowCount(0));
    EXPECT_EQ(grid.GetRowCount(), 0u);
    EXPECT_EQ(grid.GetValueRowCol(1, 1), L"");
}

TEST_F(GridCoreTest, HiddenRowsAndColumnsMeasureNothing)
{
    Build(3, 3);
    // The range starts at 0, so the headers get a size too and their zero below can come only from
    // hiding.
    grid.SetRowHeight(0, 3, 20);
    grid.SetColWidth(0, 3, 30);
    grid.HideRows(0, 0);
    grid.HideCols(0, 0);
    grid.HideCols(2, 2);
    EXPECT_EQ(grid.GetRowHeight(0), 0);
    EXPECT_EQ(grid.CalcSumOfRowHeights(0, 3), 60);
    EXPECT_EQ(grid.CalcSumOfColWidths(0, 3), 60);
    // A range whose end lies before its start is empty and sums to 0.
    EXPECT_EQ(grid.CalcSumOfRowHeights(2, 1), 0);
    EXPECT_EQ(grid.CalcSumOfColWidths(1, 99), 60);  // cut to the grid
    // Hidden column 2 takes no room, so column 3 starts right after the 30 pixels of column 1.
    EXPECT_EQ(grid.CalcRectFromRowCol(1, 3), (RECT{30, 0, 60, 20}));
    // Hiding keeps the stored width, and showing the column brings back 30.
    grid.HideCols(2, 2, FALSE);
    EXPECT_EQ(grid.GetColWidth(2), 30);
}

TEST_F(GridCoreTest, FittingMeasuresTheStaticTextOfVisibleCells)
{
    Build(3, 2);
    Fill(1, {L"abc", L"x"});
    Fill(2, {L"abcdefgh", L""});
    Fill(3, {L"abcdefghijklmnop", L""});
    grid.HideRows(3, 3);
    CGXStyle big;
    big.SetFont(CGXFont(SyntheticFont(-20)));
    grid.SetStyleRange(CGXRange(2, 2), big);

    ASSERT_TRUE(grid.ResizeColWidthsToFit(CGXRange(1, 1, 3, 2)));
    EXPECT_EQ(grid.GetColWidth(1), 8 * 6 + 2 * CGXStatic::kTextMargin);  // row 3 is hidden
    // The large font in row 2 does not widen the column, because that cell has no text.
    EXPECT_EQ(grid.GetColWidth(2), 1 * 6 + 2 * CGXStatic::kTextMargin);
    ASSERT_TRUE(grid.ResizeRowHeightsToFit(CGXRange().SetRows(1, 2)));
    EXPECT_EQ(grid.GetRowHeight(1), 10 + 2);
    EXPECT_EQ(grid.GetRowHeight(2), 20 + 2);  // the empty cell in the large font

    CGXStyle framed;
    framed.SetBorders(gxBorderTop, CGXPen(PS_SOLID, 1, 0)).SetBorders(gxBorderBottom, CGXPen(PS_SOLID, 2, 0));
    grid.SetStyleRange(CGXRange(1, 1), framed);
    grid.ResizeRowHeightsToFit(CGXRange(1, 1));
    // The two border widths, 1 + 2, come on top of the text height and its 2 pixels.
    EXPECT_EQ(grid.GetRowHeight(1), 10 + 2 + 3);
}

// Sorts by a key that a derived grid answers from its own data, as the order grid does with times.
class KeyedGrid : public CGXGridCore {
public:
    std::map<CString, double> times;
    // Column 2 holds no values; its key is looked up by the id in column 1. An id without a time
    // gives an empty key.
    CString GetSortKey(ROWCOL row, ROWCOL col) override
    {
        if (col != 2)
            return CGXGridCore::GetSortKey(row, col);
        CString key;
        auto it = times.find(GetValueRowCol(row, 1));
        if (it != times.end())
            key.Format(L"%f", it->second);
        return key;
    }
};

TEST(GridSort, StableOnDateKeysFromTheHookWithSelectionAndCurrentCellMoving)
{
    KeyedGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(5);
    const wchar_t* ids[] = {L"late", L"early-a", L"none", L"early-b", L"mid"};
    for (ROWCOL r = 1; r <= 5; ++r)
        grid.SetValueRange(CGXRange(r, 1), ids[r - 1]);
    grid.times = {{L"late", 45000.75}, {L"early-a", 45000.25}, {L"early-b", 45000.25}, {L"mid", 45000.5}};
    grid.SelectRows(4, 4);
    grid.SetCurrentCell(4, 1);

    // The empty key sorts first. Both early rows share 45000.25 and keep their order, so early-b
    // moves from row 4 to row 3, and the selection and current cell set on it must follow.
    ASSERT_TRUE(grid.SortRows(1, 5, {{2, CGXSortInfo::date, CGXSortInfo::ascending}}));
    const wchar_t* sorted[] = {L"none", L"early-a", L"early-b", L"mid", L"late"};
    for (ROWCOL r = 1; r <= 5; ++r)
        EXPECT_EQ(grid.GetValueRowCol(r, 1), sorted[r - 1]) << r;
    std::vector<ROWCOL> selected;
    EXPECT_EQ(grid.GetSelectedRows(selected), 1u);
    EXPECT_EQ(selected[0], 3u);
    ROWCOL row, col;
    ASSERT_TRUE(grid.GetCurrentCell(row, col));
    EXPECT_EQ(row, 3u);
    EXPECT_EQ(grid.GetControl(3, 1)->GetRow(), 3u);

    ASSERT_TRUE(grid.SortRows(1, 5, {{1, CGXSortInfo::text, CGXSortInfo::descending}}));
    EXPECT_EQ(grid.GetValueRowCol(1, 1), L"none");
    EXPECT_EQ(grid.GetValueRowCol(5, 1), L"early-a");
    // A reversed row range and an empty list of keys are both refused.
    EXPECT_FALSE(grid.SortRows(3, 2, {{1}}));
    EXPECT_FALSE(grid.SortRows(1, 5, {}));
}

TEST_F(GridCoreTest, DrawsCellsThroughTheirStylesOverTheBackground)
{
    Build(4, 2);
    grid.HideRows(0, 0);
    grid.HideCols(0, 0);
    grid.SetRowHeight(1, 4, 16);
    grid.SetColWidth(1, 2, 40);
    grid.GetParam()->GetProperties()->SetColor(GX_COLOR_BACKGROUND, RGB(0, 0, 200));
    Fill(1, {L"W"});
    Fill(2, {L"", L"W"});
    CGXStyle look;
    look.SetInterior(RGB(200, 200, 200))
        .SetTextColor(RGB(255, 0, 0))
        .SetBorders(gxBorderTop, CGXPen(PS_SOLID, 1, RGB(0, 128, 0)))
        .SetBorders(gxBorderBottom, CGXPen(PS_NULL, 1, RGB(0, 128, 0)));
    grid.SetStyleRange(CGXRange(2, 1, 2, 2), look);

    // The columns end at x 80 and the four rows would end at 64, so a strip on the right stays
    // uncovered and row 4 is cut off at 60.
    vexa::test::Canvas canvas(100, 60, RGB(1, 1, 1));
    CDC dc;
    dc.Attach(canvas.dc);
    grid.DrawGrid(&dc, RECT{0, 0, 100, 60});
    // An MFC CDC deletes the DC it still holds when it is destroyed, and this one belongs to the
    // canvas.
    dc.Detach();

    EXPECT_EQ(canvas.At(90, 5), RGB(0, 0, 200));       // right of the columns
    EXPECT_EQ(canvas.At(5, 55), RGB(255, 255, 255));   // row 4, the standard window colour
    EXPECT_EQ(canvas.At(10, 16), RGB(0, 128, 0));      // row 2's top border
    EXPECT_EQ(canvas.At(10, 31), RGB(200, 200, 200));  // no bottom line with PS_NULL
    // The text of row 2 column 2 in red, after the margin.
    const RECT box = [&] {
        // The box starts inside out, so the first red pixel sets all four sides. If none is found,
        // left stays 100 and the checks below fail.
        RECT b{100, 100, 0, 0};
        for (int y = 17; y < 32; ++y)
            for (int x = 40; x < 80; ++x)
                if (canvas.At(x, y) == RGB(255, 0, 0)) {
                    b.left = std::min<LONG>(b.left, x);
                    b.right = std::max<LONG>(b.right, x + 1);
                    b.top = std::min<LONG>(b.top, y);
                    b.bottom = std::max<LONG>(b.bottom, y + 1);
                }
        return b;
    }();
    EXPECT_GE(box.left, 40 + CGXStatic::kTextMargin);
    EXPECT_LT(box.left, 40 + CGXStatic::kTextMargin + 3);
    EXPECT_GT(box.bottom, box.top);

    // Scrolled by two rows, row 3 comes first.
    grid.SetTopRow(3);
    EXPECT_EQ(grid.CalcRectFromRowCol(3, 1), (RECT{0, 0, 40, 16}));
    EXPECT_EQ(grid.CalcRectFromRowCol(2, 1).bottom, 0);
    ROWCOL row, col;
    // x 45 lies in column 2 (40 to 80) and y 20 in the second row shown (16 to 32), which is row
    // 4.
    ASSERT_TRUE(grid.HitTest(POINT{45, 20}, row, col));
    EXPECT_EQ(row, 4u);
    EXPECT_EQ(col, 2u);
    // x 85 is past the last column, and a miss also overwrites the row from the hit before.
    EXPECT_FALSE(grid.HitTest(POINT{85, 5}, row, col));
    EXPECT_EQ(row, GX_INVALID);
}

}  // namespace
