// The trading view's interface of the ladder over the real ladder: highlight batches, the quantity, the
// tracking limits, the column order and visibility, the window's size in whole rows, the scale
// distance, the drop test, the refusals of cells outside the ladder, the display setters, the gradient
// switch and the best-price frame drawn again after a layout change.
#include <gtest/gtest.h>

#include <climits>

#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CVolumeCell.h"
#include "grid/GridTexts.h"
#include "platform/window/desktop.h"
#include "tests/grid/ZGridFixture.h"
#include "tools/CGradientControl.h"

using namespace gridtest;

namespace {

// The view's font fitting: every width gives the same point size, every font the width it was asked
// for last.
class WidthMatcher : public IFontSizeMatcher<unsigned int> {
public:
    unsigned int GetWidthForFont(const LOGFONTW& font, bool) override
    {
        heights.push_back(font.lfHeight);
        return width;
    }
    unsigned int FindFontSizeForWidth(unsigned int) override { return 9; }
    unsigned int FindFontSizeForHeight(unsigned int) override { return 9; }
    unsigned int FindFontSizeForSize(const SIZE&) override { return 9; }
    unsigned int GetMinWidth() override { return 0; }
    unsigned int GetMaxWidth() override { return width; }
    bool IsValid() override { return valid; }
    unsigned int width = 200;
    bool valid = true;
    std::vector<LONG> heights;
};

// Each test starts with 11 rows from 101.25 down to 98.75 in steps of 0.25, so row 5 is at 100,
// and with a recording mode installed.
class ZGridInterfaceTest : public ZGridTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenRows(11, 600, 400));
        SendSymbol();
        mode = new RecordingMode("mode", modeLog);
        grid->Modes().Install(mode);
        // Opening, the symbol and the install may leave entries of their own; the tests count from
        // empty logs.
        modeLog.clear();
        owner.calls.clear();
    }
    int Column(EColumnType type) const { return grid->GetColumnIndex(type); }
    RecordingMode* mode = nullptr;
};

}  // namespace

TEST_F(ZGridInterfaceTest, HighlightBatchesReHighlightOnceAtTheLastEnd)
{
    grid->EndUpdate();  // without a BeginUpdate: one re-highlight, the depth stays 0
    EXPECT_EQ(modeLog, (std::vector<std::string>{"mode Highlight 1"}));
    EXPECT_EQ(grid->GetHighlightDepth(), 0);
    modeLog.clear();
    grid->BeginUpdate();
    EXPECT_EQ(grid->GetHighlightDepth(), 1);
    grid->BeginUpdate();
    grid->CenterRow(2);  // switches the highlight off, and not on inside the batch
    grid->EndUpdate();
    // The inner end only brings the depth from 2 to 1, so the highlight is still off.
    EXPECT_EQ(modeLog, (std::vector<std::string>{"mode Highlight 0"}));
    grid->EndUpdate();
    EXPECT_EQ(modeLog, (std::vector<std::string>{"mode Highlight 0", "mode Highlight 1"}));
}

TEST_F(ZGridInterfaceTest, TheQuantityAsksTheModeAgainWhenEitherPartChanges)
{
    grid->SetQuantity(5, L"5");
    EXPECT_EQ(modeLog, (std::vector<std::string>{"mode OnGridChanged"}));
    modeLog.clear();
    grid->SetQuantity(5, L"5");
    EXPECT_TRUE(modeLog.empty());
    // The number is the same and only the text differs, which is enough to count as a change.
    grid->SetQuantity(5, L"5K");
    EXPECT_EQ(modeLog, (std::vector<std::string>{"mode OnGridChanged"}));
    EXPECT_EQ(grid->GetQuantity(), 5);
    EXPECT_EQ(grid->GetQuantityText(), L"5K");
}

TEST_F(ZGridInterfaceTest, TheTrackingLimitsComeFromTheMatcherAndTheRowHeight)
{
    SIZE min{}, max{};
    grid->GetMinMaxSize(min, max, true);  // no matcher
    EXPECT_EQ(min.cx, 250);
    EXPECT_EQ(min.cy, 400);
    EXPECT_EQ(max.cx, GetSystemMetrics(SM_CXMAXTRACK));

    WidthMatcher matcher;
    grid->SetCallbacks(&matcher, nullptr, owner.All(), &compression);
    grid->GetMinMaxSize(min, max, true);
    EXPECT_EQ(min.cx, 200);
    EXPECT_EQ(max.cx, 240);  // the largest font's width and a fifth
    EXPECT_EQ(min.cy, 160);  // ten rows of 16
    EXPECT_EQ(max.cy, GetSystemMetrics(SM_CYMAXTRACK));
    grid->GetMinMaxSize(min, max, false);
    // With false as the last argument the minimum height is a single row.
    EXPECT_EQ(min.cy, 16);
    matcher.width = 1000000;
    grid->GetMinMaxSize(min, max, false);
    // 1000000 and a fifth is far beyond the system's tracking limit, which caps it.
    EXPECT_EQ(max.cx, GetSystemMetrics(SM_CXMAXTRACK));
    matcher.valid = false;
    grid->GetMinMaxSize(min, max, false);
    EXPECT_EQ(min.cx, 250);
}

TEST_F(ZGridInterfaceTest, MovingAColumnRotatesTheWidthsAndCellsAndKeepsTheCurrentType)
{
    IVSFlexGridPtr flex = grid->GetFlexGrid();
    // Widths of 10, 20 and 30 pixels let each column be told apart after the move.
    for (int column = 0; column < 3; ++column)
        grid->SetRowHeight(-1, 16), flex.PutColWidth(column, grid->Twips(10 * (column + 1)));
    // Hides through the flex grid, which leaves the width of 20 alone; ShowColumn would take it to
    // 0.
    flex.PutColHidden(1, true);
    grid->SetCurrentColumn(Column(eSell));  // column 0
    const EColumnType moved = grid->GetColumnType(2);
    const CCell* cell = grid->GetRows().As<CCellRow>(3).GetCellAt(2);
    // Column 2 goes to the front and the two before it shift right by one: 10, 20, 30 becomes 30,
    // 10, 20.
    grid->MoveColumn(2, 0);
    EXPECT_EQ(grid->GetColumnWidth(0), 30);
    EXPECT_EQ(grid->GetColumnWidth(1), 10);
    EXPECT_EQ(grid->GetColumnWidth(2), 20);
    EXPECT_TRUE(flex.GetColHidden(2));  // the hidden flag moved with its width
    EXPECT_EQ(grid->GetColumnType(0), moved);
    // The same pointer shows that the cell object itself moved and was not made anew.
    EXPECT_EQ(grid->GetRows().As<CCellRow>(3).GetCellAt(0), cell);
    EXPECT_EQ(grid->GetCurrentColumn(), Column(eSell));
    // The sell column went from 0 to 1, and the current column followed its type, not its index.
    EXPECT_EQ(grid->GetCurrentColumn(), 1);
    EXPECT_EQ(modeLog.front(), "mode Highlight 0");
}

TEST_F(ZGridInterfaceTest, ColumnTypesMoveTheColumnsAndBadListsChangeOnlyWhatTheyCan)
{
    std::vector<int> types;
    grid->GetColumnTypes(types);
    ASSERT_EQ(types.size(), 10u);
    EXPECT_FALSE(grid->IsBuyColumnFirst());
    // A list shorter than the ladder sets the first places only; the other columns follow behind
    // them.
    grid->SetColumnTypes({eBuy, ePrice, eSell});
    std::vector<int> now;
    grid->GetColumnTypes(now);
    EXPECT_EQ(std::vector<int>(now.begin(), now.begin() + 3), (std::vector<int>{eBuy, ePrice, eSell}));
    EXPECT_TRUE(grid->IsBuyColumnFirst());
    // Unknown and repeated types, a list longer than the ladder: every column stays a column of its own.
    grid->SetColumnTypes({-1, 42, eBuy, eBuy, eSell, eSell, 3, 3, 3, 3, 3, 3, 3});
    grid->GetColumnTypes(now);
    // Sorting leaves only the question of which types are there: each of the ten must still occur
    // exactly once.
    std::vector<int> sorted = now;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Moves outside the ladder change nothing.
    grid->GetColumnTypes(types);
    // Valid columns are 0 to 9, so -1 is refused as a source and 10 as a target; a move onto
    // itself is no move either.
    grid->MoveColumn(-1, 0);
    grid->MoveColumn(0, 10);
    grid->MoveColumn(3, 3);
    grid->GetColumnTypes(now);
    EXPECT_EQ(now, types);
}

TEST_F(ZGridInterfaceTest, ShowingAColumnHidesItsWidthAndMeasuresItAgain)
{
    // Hiding through ShowColumn also takes the width to 0, so showing has to give the column a new
    // one.
    grid->ShowColumn(eAvgPrice, false);
    EXPECT_TRUE(grid->IsColumnHidden(eAvgPrice));
    EXPECT_EQ(grid->GetColumnWidth(Column(eAvgPrice)), 0);
    grid->ShowColumn(eAvgPrice, true);
    EXPECT_FALSE(grid->IsColumnHidden(eAvgPrice));
    EXPECT_GT(grid->GetColumnWidth(Column(eAvgPrice)), 0);
}

TEST_F(ZGridInterfaceTest, TheWindowTakesWholeRowsAndOnePixel)
{
    struct Case {
        int height, rows, windowHeight;
    };
    // The height holds (height - 1) / 16 whole rows, at least one, and the window becomes rows *
    // 16 + 1 high. So 97 keeps 6 rows and 97 pixels, 10 is raised to 1 row and 17 pixels, and 400
    // gives 24 rows and 385 pixels.
    for (const Case& c : {Case{97, 6, 97}, Case{10, 1, 17}, Case{400, 24, 385}}) {
        grid->MoveTo(RECT{0, 0, 600, c.height}, false);
        RECT window{};
        grid->GetWindowRect(&window);
        EXPECT_EQ(grid->GetRowCount(), c.rows) << c.height;
        EXPECT_EQ(window.bottom - window.top, c.windowHeight) << c.height;
    }
    grid->MoveTo(RECT{0, 0, 600, 0}, false);  // no height: nothing
    EXPECT_EQ(grid->GetRowCount(), 24);
}

TEST_F(ZGridInterfaceTest, CellsOutsideTheLadderAnswerNothing)
{
    EXPECT_EQ(grid->GetRowHeight(-1), -1);
    EXPECT_EQ(grid->GetRowHeight(11), -1);
    EXPECT_EQ(grid->GetColumnWidth(10), -1);
    EXPECT_EQ(grid->GetRowPrice(-1), OM_NO_PRICE);
    grid->SetCurrentRow(-1);
    EXPECT_EQ(grid->GetCurrentRowPrice(), OM_NO_PRICE);
    EXPECT_EQ(grid->GetRowMarketPosition(11), 3);
    EXPECT_FALSE(grid->GetCellKindFlag(-1, 0));
    EXPECT_FALSE(grid->GetCellKindFlag(10, 0));
    // The drop test takes the row before the column, unlike GetCellKindFlag above.
    EXPECT_FALSE(grid->IsCellFreeForDrop(-1, 0, 0));
    EXPECT_FALSE(grid->IsCellFreeForDrop(0, 10, 0));
    EXPECT_EQ(grid->FindRowOfOrder(L"x", eBuy), -1);
    for (auto [column, row] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {10, 0}, {0, 11}}) {
        // Filled with ones so that an untouched rectangle would fail. IsRectEmpty alone would pass
        // it, since {1, 1, 1, 1} has no area; the check of left does the work.
        RECT rect{1, 1, 1, 1}, icon{1, 1, 1, 1};
        grid->GetCellScreenRect(rect, column, row);
        grid->GetCellIconScreenRect(icon, column, row);
        EXPECT_TRUE(IsRectEmpty(&rect) && rect.left == 0 && IsRectEmpty(&icon) && icon.left == 0);
    }
    // Rows below -1 are refused; -1 sets every row.
    grid->SetRowHeight(-2, 30);
    EXPECT_EQ(grid->GetRowHeight(0), 16);
    grid->SetRowHeight(-1, 20);
    EXPECT_EQ(grid->GetRowHeight(10), 20);
    // Every price cell is a kind-flag cell only with study marks; the editor hides every flag.
    grid->OpenSymbolEditor();
    EXPECT_FALSE(grid->GetCellKindFlag(Column(eBuy), 0));
}

TEST_F(ZGridInterfaceTest, TheScaleDistanceCountsPositionsDownFromTheRow)
{
    const double price = grid->GetRowPrice(5);
    EXPECT_EQ(grid->GetScaleDistance(5, price), 0);
    // Lower prices lie further down: 0.5 below is 0.5 / 0.25 = 2 positions, and 0.25 above is -1.
    EXPECT_EQ(grid->GetScaleDistance(5, price - 0.5), 2);
    EXPECT_EQ(grid->GetScaleDistance(5, price + 0.25), -1);
    // 0 and -1 are real distances here, so a missing price needs a value outside the usual range.
    EXPECT_EQ(grid->GetScaleDistance(-1, price), INT_MIN);  // a row without a price
}

TEST_F(ZGridInterfaceTest, AnOrderCellIsFreeForADropUnlessItShowsSomethingAndFlagsSayNo)
{
    const double price = grid->GetRowPrice(4);
    SendOrders({&orders.Make(L"a", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, price, 2, OM_O_STAT_IN_ORDER_BOOK)});
    const int buy = Column(eBuy);
    // The flags decide for a filled cell: 2 refuses it and 0 lets it through. An empty order cell
    // and a price cell are free even with 2.
    EXPECT_FALSE(grid->IsCellFreeForDrop(4, buy, 2));
    EXPECT_TRUE(grid->IsCellFreeForDrop(4, buy, 0));
    EXPECT_TRUE(grid->IsCellFreeForDrop(5, buy, 2));
    EXPECT_TRUE(grid->IsCellFreeForDrop(4, Column(ePrice), 2));
    EXPECT_EQ(
        grid->FindRowOfOrder(grid->GetRows().As<CCellRow>(4).GetCellAs<COrderCell>(eBuy)->GetOrderIds().front(), eBuy),
        4);
    std::list<std::wstring> ids;
    grid->SetCurrentColumn(buy);
    grid->SetCurrentRow(4);
    grid->GetCurrentCellOrders(ids);
    EXPECT_EQ(ids.size(), 1u);
    // The list still has the order from the call above, so an empty one shows that the call clears
    // it first.
    grid->GetCellOrders(ids, Column(ePrice), 4);
    EXPECT_TRUE(ids.empty());
}

TEST_F(ZGridInterfaceTest, ThePreferredSizeNeedsTheWindowAndFitsTheFont)
{
    // Its window is never created, and without one there is nothing to measure on, so the size is
    // 0 by 0.
    ZGrid unmade(ZColorScheme{}, 0);
    LOGFONTW font = grid->GetFont();
    EXPECT_EQ(unmade.GetPreferredSize(&font).cx, 0);
    EXPECT_EQ(unmade.GetPreferredSize(&font).cy, 0);
    const SIZE size = grid->GetPreferredSize(&font);
    EXPECT_GT(size.cx, GetSystemMetrics(SM_CXEDGE));
    EXPECT_GT(size.cy, GetSystemMetrics(SM_CYEDGE));
    // Measured with the margins and icons the cells lay out with, so that the view's fitter gives the
    // ladder the width its columns take.
    GridFontSet fonts(grid->GetFontSet());
    fonts.Rebuild(font, grid->m_hWnd);
    const HDC dc = GetDC(grid->m_hWnd);
    EXPECT_EQ(size.cx, grid->GetPreferredWidth(dc, fonts, grid->GetCellLayoutSettings()) + GetSystemMetrics(SM_CXEDGE));
    ReleaseDC(grid->m_hWnd, dc);
    font.lfHeight *= 2;
    const SIZE larger = grid->GetPreferredSize(&font);
    EXPECT_GT(larger.cx, size.cx);
    EXPECT_GT(larger.cy, size.cy);
    // font was doubled above, so half of it is the height the ladder started with.
    EXPECT_EQ(grid->GetFont().lfHeight, font.lfHeight / 2);  // the ladder's own fonts stay
}

TEST_F(ZGridInterfaceTest, EachDisplaySetterChangesWhatItsRowsShow)
{
    // A trade at 100 (the flow mark of its price cell) and a traded volume of 9 there.
    hubtest::DepthUpdate depth;
    depth.Level(100.25, 0, 7).Level(100.0, 5, 0, true).LastTrade(100.0);
    hub.OnDomData(depth.update);
    ZVolumeMap volumes;
    volumes.volumes[100.0] = {9, 9};
    hub.OnVolumeData(volumes, true, true);
    const int traded = RowOf(100.0);
    ZColorScheme colours = grid->GetColorTable();
    // All three price backgrounds get the same colour, so the pixel read below does not depend on
    // which side of the market its row is.
    for (const EColorIndexes index : {eBkgPriceAboveMkt, eBkgPriceBelowMkt, eBkgPriceInMkt})
        colours.colors[index] = RGB(1, 2, 3);
    owner.clickBuy = ZOrderType::Stop(false, false);
    const auto hex = [](COLORREF colour) { return std::to_wstring(colour); };
    const auto watermark = [&](EColumnType type) { return CellAt<COrderCell>(0, type).GetWatermark1(); };

    // before prepares the state, set makes the call under test, and read fetches what the row then
    // shows, which has to equal shown.
    struct Case {
        const char* setter;
        std::function<void()> before, set;
        std::function<std::wstring()> read;
        std::wstring shown;
    };
    // All cases run in order on the same ladder and nothing is reset between them. The stop-limit
    // watermarks set before the SetDefaultStopAction case are therefore still on for
    // SetShowLastTradeVolume, which has no preparation of its own.
    const Case cases[] = {
        {"SetColorTable", [] {}, [&] { grid->SetColorTable(colours); },
         [&] {
             // A pixel inside the top row's price cell, off its text.
             Pump();
             RECT cell{};
             grid->GetCellScreenRect(cell, Column(ePrice), 0);
             POINT inside{cell.left + 2, cell.top + 2};
             ScreenToClient(grid->GetFlexWindow(), &inside);
             return hex(FlexPixel(inside.x, inside.y));
         },
         hex(RGB(1, 2, 3))},
        {"SetWatermarksMode", [] {}, [&] { grid->SetWatermarksMode(Z_WM_BUYSELL); }, [&] { return watermark(eBuy); },
         GridTexts::BuyWatermark()},
        {"SetDefaultStopAction", [&] { grid->SetWatermarksMode(Z_WM_STOPLIMIT); },
         [&] { grid->SetDefaultStopAction(Z_STOP_LIMIT_ACTION); }, [&] { return watermark(eBuy); },
         ZOrderType(Z_STOP_LIMIT_ACTION).GetDisplayName()},
        {"SetShowLastTradeVolume", [] {}, [&] { grid->SetShowLastTradeVolume(true); }, [&] { return watermark(eSell); },
         GridTexts::StopLimitWatermark()},
        {"SetDisplayTradeVolumeMode", [&] { grid->SetDisplayTradeVolumeMode(Z_TV_NUMERIC); },
         [&] { grid->SetDisplayTradeVolumeMode(Z_TV_NONE); },
         [&] { return CellAt<CVolumeCell>(traded, eVolume).GetText(); }, L""},
        {"SetMarketFlowVisible", [] {}, [&] { grid->SetMarketFlowVisible(false); },
         [&] { return std::to_wstring(CellAt<CPriceCell>(traded, ePrice).GetVolumeRatio()); }, std::to_wstring(0.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setter);
        c.before();
        // The value must differ first, or a setter that does nothing would pass.
        EXPECT_NE(c.read(), c.shown) << "shown already";
        c.set();
        EXPECT_EQ(c.read(), c.shown);
    }
}

TEST_F(ZGridInterfaceTest, TheGradientSwitchSetsTheLookAndRepaintsEveryVisibleCell)
{
    // The full repaint gives the list to compare with; the switch has to repaint exactly these
    // cells.
    const auto visible = PaintedCells([&] { grid->InvalidateAll(); });
    ASSERT_FALSE(visible.empty());
    // Both values are taken before the loop starts, so the first turn flips the mode and the
    // second puts the shared setting back.
    for (const bool gradient : {!CGradientControl::IsGradientMode(), CGradientControl::IsGradientMode()}) {
        SCOPED_TRACE(gradient);
        // A value the call has to overwrite, so that a null answer can only come from it.
        HWND answer = reinterpret_cast<HWND>(1);
        EXPECT_EQ(PaintedCells([&] { answer = grid->OnGradientModeChanged(gradient); }), visible);
        EXPECT_EQ(answer, nullptr);
        EXPECT_EQ(grid->IsFlat(), !gradient);
    }
}

TEST_F(ZGridInterfaceTest, TheBestPriceFrameIsDrawnAgainBesideTheColumnsNowShown)
{
    SendDepth({{100.25, 0, 7}, {100.0, 5, 0}});
    const int ask = RowOf(100.25), bid = RowOf(100.0);
    const auto frames = [&](EColumnType type) {
        std::vector<std::uint32_t> flags;
        // Reads rows 3, 4 and 5: the one above the ask, the ask and the bid, so each list has
        // three entries.
        for (int row = ask - 1; row <= bid; ++row)
            flags.push_back(CellAt<CCell>(row, type).GetFrameFlags());
        return flags;
    };
    // Above the ask the bottom edge (and the corner left of it), then the right edges, the bid's bottom.
    const std::vector<std::uint32_t> price{CCell::kFrameBottom, CCell::kFrameRight,
                                           CCell::kFrameRight | CCell::kFrameBottom};
    const std::vector<std::uint32_t> left{CCell::kFrameCorner, CCell::kFrameRight, CCell::kFrameRight};
    const std::vector<std::uint32_t> none(3, 0);
    ASSERT_EQ(frames(ePrice), price);
    ASSERT_EQ(frames(eVolume), left);

    // The volume column left of the prices is hidden: the frame moves to the next one shown.
    grid->GetFlexGrid().PutColHidden(Column(eVolume), true);
    // The frame is worked out anew from the columns shown now, and the flags on the hidden column
    // must go too.
    grid->RedrawBestPriceFrame();
    EXPECT_EQ(frames(ePrice), price);
    EXPECT_EQ(frames(eVolume), none);
    EXPECT_EQ(frames(eSell), left);

    // Without best prices nothing is framed.
    SendDepth({});
    // With an empty depth there is no bid or ask, so the old flags must be cleared, not merely
    // left undrawn.
    grid->RedrawBestPriceFrame();
    for (EColumnType type : {ePrice, eVolume, eSell})
        EXPECT_EQ(frames(type), none) << type;
}
