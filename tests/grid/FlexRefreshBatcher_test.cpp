// The refresh batcher over the real flex grid (seen through a proxy that records the refreshes it
// asks for): refreshes at once outside a batch, one per dirty column at the end of the outermost
// batch with the left neighbour, rows cut to the last visible row, nothing while disabled.
#include <gtest/gtest.h>

#include <limits>

#include "grid/FlexRefreshBatcher.h"
#include "tests/platform/flexgrid/flexgrid_fixture.h"

namespace vexa::test {
namespace {

// The grid's interface, passed on to the real grid; every refresh is noted as "row1,col1-row2,col2".
class RecordingGrid final : public IVSFlexGrid {
public:
    explicit RecordingGrid(IVSFlexGrid* grid) : grid_(grid) {}

    STDMETHOD(QueryInterface)(REFIID riid, void** object) override
    {
        if (riid != IID_IUnknown && riid != IID_IVSFlexGrid)
            return E_NOINTERFACE;
        *object = static_cast<IVSFlexGrid*>(this);
        return S_OK;
    }
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(get_Rows)(LONG* v) override { return grid_->get_Rows(v); }
    STDMETHOD(put_Rows)(LONG v) override { return grid_->put_Rows(v); }
    STDMETHOD(get_Cols)(LONG* v) override { return grid_->get_Cols(v); }
    STDMETHOD(put_Cols)(LONG v) override { return grid_->put_Cols(v); }
    STDMETHOD(get_RowHeight)(LONG r, LONG* v) override { return grid_->get_RowHeight(r, v); }
    STDMETHOD(put_RowHeight)(LONG r, LONG v) override { return grid_->put_RowHeight(r, v); }
    STDMETHOD(get_ColWidth)(LONG c, LONG* v) override { return grid_->get_ColWidth(c, v); }
    STDMETHOD(put_ColWidth)(LONG c, LONG v) override { return grid_->put_ColWidth(c, v); }
    STDMETHOD(get_ColHidden)(LONG c, VARIANT_BOOL* v) override { return grid_->get_ColHidden(c, v); }
    STDMETHOD(put_ColHidden)(LONG c, VARIANT_BOOL v) override { return grid_->put_ColHidden(c, v); }
    STDMETHOD(get_TopRow)(LONG* v) override { return grid_->get_TopRow(v); }
    STDMETHOD(get_BottomRow)(LONG* v) override { return grid_->get_BottomRow(v); }
    STDMETHOD(get_LeftCol)(LONG* v) override { return grid_->get_LeftCol(v); }
    STDMETHOD(get_RightCol)(LONG* v) override { return grid_->get_RightCol(v); }
    STDMETHOD(get_MouseRow)(LONG* v) override { return grid_->get_MouseRow(v); }
    STDMETHOD(get_MouseCol)(LONG* v) override { return grid_->get_MouseCol(v); }
    STDMETHOD(get_Cell)(CellPropertySettings s, LONG r, LONG c, VARIANT* v) override
    {
        return grid_->get_Cell(s, r, c, v);
    }
    STDMETHOD(put_Cell)(CellPropertySettings s, LONG r1, LONG c1, LONG r2, LONG c2, VARIANT v) override
    {
        if (s == cellRefresh && v.vt == VT_I4 && v.lVal == 1)
            refreshes.push_back(std::to_string(r1) + "," + std::to_string(c1) + "-" + std::to_string(r2) + "," +
                                std::to_string(c2));
        return grid_->put_Cell(s, r1, c1, r2, c2, v);
    }
    STDMETHOD(get_hWnd)(LONG* v) override { return grid_->get_hWnd(v); }

    std::vector<std::string> refreshes;

private:
    CComPtr<IVSFlexGrid> grid_;
};

using Refreshes = std::vector<std::string>;

class FlexRefreshBatcherTest : public FlexGridTest {
protected:
    FlexRefreshBatcherTest() : FlexGridTest(8, 4)
    {
        EXPECT_TRUE(Open(dialog, 256, 96));  // six rows of 16 pixels in view
        grid = std::make_unique<RecordingGrid>(dialog.grid);
        batcher = std::make_unique<FlexRefreshBatcher>(grid.get());
    }
    FlexGridDialog dialog;
    std::unique_ptr<RecordingGrid> grid;
    std::unique_ptr<FlexRefreshBatcher> batcher;
};

TEST_F(FlexRefreshBatcherTest, OutsideABatchCellsRefreshAtOnceWithTheRowAboveAndTheColumnLeft)
{
    batcher->MarkDirty(0, 0, 1, 1);
    batcher->MarkDirty(3, 2, 2, 1);
    batcher->MarkDirty(4, 0, 10, 1);                               // cut to the last visible row
    batcher->MarkDirty(1, 1, std::numeric_limits<int>::max(), 1);  // no overflow
    batcher->MarkDirty(-1, 0, 1, 1);
    batcher->MarkDirty(0, -2, 1, 1);
    batcher->MarkDirty(0, 0, 0, 1);
    batcher->MarkDirty(0, 0, 1, -4);
    EXPECT_EQ(grid->refreshes, (Refreshes{"0,0-0,0", "2,1-4,2", "3,0-5,0", "0,0-5,1"}));
}

TEST_F(FlexRefreshBatcherTest, OnlyTheOutermostEndRefreshesEachDirtyColumnWithItsLeftNeighbour)
{
    batcher->Begin();
    batcher->Begin();
    batcher->MarkDirty(2, 1, 1, 1);
    batcher->MarkDirty(4, 1, 1, 1);
    batcher->MarkDirty(0, 3, 1, 1);
    batcher->End();
    EXPECT_TRUE(grid->refreshes.empty());
    batcher->End();
    EXPECT_EQ(grid->refreshes, (Refreshes{"1,0-4,1", "0,2-0,3"}));
    EXPECT_EQ(batcher->Depth(), 0);
    grid->refreshes.clear();
    batcher->End();  // every range is clean again
    EXPECT_TRUE(grid->refreshes.empty());
}

TEST_F(FlexRefreshBatcherTest, AColumnBesideADirtyOneRefreshesItsNeighbourOnlyWhereItReachesBeyondIt)
{
    batcher->Begin();
    batcher->MarkDirty(2, 1, 3, 1);  // rows 2..4, refreshed from row 1
    batcher->MarkDirty(1, 2, 5, 1);  // rows 1..5, refreshed from row 0
    batcher->End();
    // Column 1 was refreshed over rows 1..4, so column 2 adds rows 0..1 and 4..5 of it.
    EXPECT_EQ(grid->refreshes, (Refreshes{"1,0-4,1", "0,1-1,1", "4,1-5,1", "0,2-5,2"}));
}

TEST_F(FlexRefreshBatcherTest, DisablingFlushesTheOpenBatchAndThenDropsEveryRequest)
{
    batcher->Begin();
    batcher->MarkDirty(2, 2, 1, 1);
    batcher->SetEnabled(false);
    EXPECT_EQ(grid->refreshes, (Refreshes{"1,1-2,2"}));
    EXPECT_EQ(batcher->Depth(), 0);
    batcher->Begin();
    batcher->MarkDirty(0, 0, 1, 1);
    batcher->End();
    EXPECT_EQ(grid->refreshes.size(), 1u);
    batcher->SetEnabled(true);
    batcher->MarkDirty(0, 0, 1, 1);
    EXPECT_EQ(grid->refreshes.size(), 2u);
}

TEST_F(FlexRefreshBatcherTest, ARefreshBeyondTheGridsColumnsRaisesTheGridsError)
{
    batcher->Begin();
    try {
        batcher->MarkDirty(0, 3, 1, 2);  // past the ranges: at once, and past the grid
        ADD_FAILURE() << "no COM error";
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), E_INVALIDARG);
        EXPECT_EQ(error.GUID(), IID_IVSFlexGrid);
    }
    EXPECT_THROW(FlexRefreshBatcher(nullptr), _com_error);
}

}  // namespace
}  // namespace vexa::test
