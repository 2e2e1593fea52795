// The second family's base mode on the image-list road: its first picture is begun but never entered,
// and since no move keeps picture 0, the floating image shows from the first move on.
#include <gtest/gtest.h>

#include "grid/CZGridTrelvoMode.h"
#include "platform/gdi/image_list.h"
#include "tests/grid/TrelvoModeFixture.h"

#pragma GCC visibility push(hidden)

namespace {

using namespace gridtest;

class CZGridTrelvoModeImageListTest : public TrelvoModeTest {};

TEST_F(CZGridTrelvoModeImageListTest, TheImageShowsFromTheFirstMove)
{
    owner.canStartDrag = true;
    SelectRow(11);
    const int dom = grid->GetColumnIndex(eDOM);
    grid->SetCurrentColumn(dom);
    grid->StartDrag(dom, RowOf(11));
    ASSERT_TRUE(grid->IsDragging());
    auto& mode = As<CZGridTrelvoMode>();
    ASSERT_NE(mode.GetDragImages().GetImageList(), nullptr);
    EXPECT_EQ(FindWindowW(L"DragImageControl", nullptr), nullptr) << "no layered window";
    EXPECT_FALSE(platform::gdi::DragImageOverlay().visible);

    const POINT cursor = CellCentre(11, eDOM);
    MoveTo(cursor);
    grid->DragOver(dom, RowOf(11));
    EXPECT_EQ(mode.GetCurrentImage(), 1);
    const platform::gdi::DragOverlay overlay = platform::gdi::DragImageOverlay();
    EXPECT_TRUE(overlay.visible);
    // The hot spot (half the picture's width, 4 above its bottom) is halved by the road.
    const SIZE size = mode.GetDragImages().GetImageList()->GetImageSize();
    EXPECT_EQ(overlay.topLeft.x, cursor.x - size.cx / 2 / 2);
    EXPECT_EQ(overlay.topLeft.y, cursor.y - (size.cy - 4) / 2);
    grid->CancelDrag();
    EXPECT_FALSE(platform::gdi::DragImageOverlay().visible);
    EXPECT_EQ(grid->CurrentColumn(), dom);
}

}  // namespace

#pragma GCC visibility pop
