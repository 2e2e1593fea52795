// The drag-new-order mode on the image-list road: its first picture is begun but never entered, so the
// floating image stays invisible while the cursor keeps picture 0 and shows from the first change on.
#include <gtest/gtest.h>

#include "grid/CZGridDragNewOrderMode.h"
#include "platform/gdi/image_list.h"
#include "tests/grid/DragModeFixture.h"

#pragma GCC visibility push(hidden)

namespace {

using namespace gridtest;

class CZGridDragNewOrderModeImageListTest : public DragModeTest {};

TEST_F(CZGridDragNewOrderModeImageListTest, TheImageShowsOnlyFromTheFirstChangeOfPicture)
{
    owner.canDragNewOrder = true;
    owner.canStartDrag = true;
    Pump();
    const POINT start = CellCentre(11, eDOM);
    MoveTo(start);
    Button(true);
    MoveTo(start.x, start.y + 6);
    ASSERT_TRUE(grid->IsDragging());
    auto& mode = *dynamic_cast<CZGridDragNewOrderMode*>(Mode());
    EXPECT_EQ(FindWindowW(L"DragImageControl", nullptr), nullptr) << "no layered window";
    MoveTo(CellCentre(13, eDOM));
    MoveTo(CellCentre(9, ePrice));
    EXPECT_EQ(mode.GetCurrentImage(), CZGridDragNewOrderMode::kOtherColumn);
    EXPECT_FALSE(platform::gdi::DragImageOverlay().visible);

    const POINT buy = CellCentre(11, eBuy);
    MoveTo(buy);
    EXPECT_EQ(mode.GetCurrentImage(), CZGridDragNewOrderMode::kSecondColumn);
    const platform::gdi::DragOverlay overlay = platform::gdi::DragImageOverlay();
    EXPECT_TRUE(overlay.visible);
    // The hot spot (half the picture's width, 4 above its bottom) is halved by the road.
    const SIZE size = mode.GetDragImages().GetImageList()->GetImageSize();
    EXPECT_EQ(overlay.topLeft.x, buy.x - size.cx / 2 / 2);
    EXPECT_EQ(overlay.topLeft.y, buy.y - (size.cy - 4) / 2);
    Button(false);
    EXPECT_FALSE(platform::gdi::DragImageOverlay().visible);
}

}  // namespace

#pragma GCC visibility pop
