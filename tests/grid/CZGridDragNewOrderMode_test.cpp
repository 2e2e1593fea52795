// The drag-new-order mode: the picture for each column, a drag from a depth cell over the order columns
// and off the ladder (the column follows, the row stays, the price column is current after the drop),
// the pictures replaced when the order types or the quantity change, and the highlight over depth.
#include <gtest/gtest.h>

#include <vector>

#include "grid/CImageListImpl.h"
#include "grid/CZGridDragNewOrderMode.h"
#include "ordermodel/OrderIcon.h"
#include "platform/gdi/device_context.h"
#include "platform/window/compositor.h"
#include "tests/grid/DragModeFixture.h"
#include "tests/support/class_library_resources.h"

#pragma GCC visibility push(hidden)

namespace {

using namespace gridtest;
using Mode4 = CZGridDragNewOrderMode;

// Checks the choice of drag picture as a plain function first, then runs whole drags on a live
// ladder with simulated mouse input. A drag starts with a press on a depth cell and a short move,
// which puts the mode in place; further moves change the current column and picture, and the
// release ends it. Two tests enter the mode directly and call its drag methods themselves, to
// reach states the mouse would not give. The pictures are compared pixel by pixel, since a
// replacement shows only in the image list's contents.
TEST(CZGridDragNewOrderModeImagesTest, ThePictureFollowsTheColumnTypeAndWhereTheCursorCameFrom)
{
    struct Case {
        EColumnType type;
        bool buyFirst;
        int current, image;
    };
    // Over an order column the side and buyFirst decide: sell is the first column unless buyFirst
    // is set, then buy is. Other columns give kOtherColumn. Off the ladder the previous picture
    // decides, so the picture remembers the column the cursor left: from kSecondColumn it becomes
    // kOutsideSecond, from kOtherColumn kOutsideFirst. The last row passes kImages, which is no
    // picture, and gets kOutsideSecond.
    const Case cases[] = {
        {eSell, false, Mode4::kOtherColumn, Mode4::kFirstColumn},
        {eBuy, false, Mode4::kOtherColumn, Mode4::kSecondColumn},
        {eSell, true, Mode4::kOtherColumn, Mode4::kSecondColumn},
        {eBuy, true, Mode4::kOtherColumn, Mode4::kFirstColumn},
        {eDOM, false, Mode4::kFirstColumn, Mode4::kOtherColumn},
        {ePrice, true, Mode4::kSecondColumn, Mode4::kOtherColumn},
        {Z_NO_COLUMN, false, Mode4::kOtherColumn, Mode4::kOutsideFirst},
        {Z_NO_COLUMN, false, Mode4::kOutsideFirst, Mode4::kOutsideFirst},
        {Z_NO_COLUMN, false, Mode4::kFirstColumn, Mode4::kOutsideFirst},
        {Z_NO_COLUMN, false, Mode4::kOutsideSecond, Mode4::kOutsideSecond},
        {Z_NO_COLUMN, true, Mode4::kSecondColumn, Mode4::kOutsideSecond},
        {Z_NO_COLUMN, false, Mode4::kImages, Mode4::kOutsideSecond},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mode4::ImageForColumn(c.type, c.buyFirst, c.current), c.image)
            << c.type << " " << c.buyFirst << " " << c.current;
}

class CZGridDragNewOrderModeTest : public DragModeTest {
protected:
    void SetUp() override
    {
        DragModeTest::SetUp();
        // These answers have to be in place before a press, as they allow the drag to begin; the
        // quantity of 7 is what the mode later reports.
        owner.canDragNewOrder = true;
        owner.canStartDrag = true;
        owner.dragQuantity = 7;
        Pump();
    }
    // Presses the depth cell at the price and drags out of the drag-start area.
    Mode4& StartDragAt(double price)
    {
        const POINT start = CellCentre(price, eDOM);
        MoveTo(start);
        Button(true);
        // Only y changes, so the cursor is still in the depth column and the drag begins with that
        // column's picture.
        MoveTo(POINT{start.x, start.y + 6});
        EXPECT_TRUE(grid->IsDragging());
        return *dynamic_cast<Mode4*>(Mode());
    }
    // The list's own pixels of each picture.
    static std::vector<std::vector<DWORD>> Pictures(const CDragImages& images)
    {
        std::vector<std::vector<DWORD>> pictures;
        const IImageList* list = images.GetImageList();
        IMAGEINFO info{};
        // Without a list, or when its first image cannot be read, the result is empty; callers
        // check the count before they index it.
        if (!list || !list->GetImageInfo(0, &info))
            return pictures;
        const SIZE size = list->GetImageSize();
        // The list keeps its pictures side by side in one bitmap, so a row of the strip is the
        // picture width times the count. With five pictures 10 wide, pixel (3, 2) of picture 1 is
        // at 2 * 50 + 10 + 3 = 113.
        std::vector<DWORD> strip(static_cast<std::size_t>(size.cx * list->GetCount() * size.cy));
        // The size is given in bytes, four for each 32-bit pixel.
        GetBitmapBits(info.hbmImage, static_cast<LONG>(strip.size() * 4), strip.data());
        for (int k = 0; k < list->GetCount(); ++k) {
            std::vector<DWORD> picture;
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x)
                    picture.push_back(
                        strip[static_cast<std::size_t>(y * size.cx * list->GetCount() + k * size.cx + x)]);
            pictures.push_back(std::move(picture));
        }
        return pictures;
    }
    // Looks the window up by class name each time, so it gives null once the picture has been
    // destroyed.
    HWND PictureWindow() const { return FindWindowW(L"DragImageControl", nullptr); }
};

TEST_F(CZGridDragNewOrderModeTest, TheColumnFollowsTheCursorTheRowStaysAndThePriceColumnIsCurrentAfterTheDrop)
{
    Mode4& mode = StartDragAt(11);
    EXPECT_EQ(ModeId(), 4);
    EXPECT_EQ(CurrentType(), eDOM);
    EXPECT_EQ(GetCapture(), grid->GetFlexWindow());
    EXPECT_EQ(mode.GetCurrentImage(), Mode4::kOtherColumn);
    EXPECT_EQ(mode.GetQuantity(), 7);
    // As first built, the pictures sit in the list in the order of their numbers.
    for (int image = 0; image < Mode4::kImages; ++image)
        EXPECT_EQ(mode.GetImageIndex(image), image);
    ASSERT_TRUE(IsWindow(PictureWindow())) << "the layered picture shows from the start";

    // The target is on the row of 13 while the drag began at 11, which separates following the
    // column from following the row.
    MoveTo(CellCentre(13, eBuy));
    EXPECT_EQ(CurrentType(), eBuy);
    EXPECT_EQ(CurrentPrice(), 11.0) << "the row stays";
    EXPECT_EQ(mode.GetCurrentImage(), Mode4::kSecondColumn);
    EXPECT_TRUE(IsActive(11, eBuy));

    // The cursor leaves to the right from the buy column and later to the left from the sell
    // column. The stop over depth in between resets the picture to kOtherColumn, so the second
    // exit cannot inherit the first one's side.
    const RECT window = LadderRect();
    MoveTo(POINT{window.right + 40, window.top + 20});
    EXPECT_EQ(mode.GetCurrentImage(), Mode4::kOutsideSecond);
    EXPECT_EQ(CurrentType(), eBuy) << "off the ladder the column stays";
    MoveTo(CellCentre(14, eDOM));
    EXPECT_EQ(mode.GetCurrentImage(), Mode4::kOtherColumn);
    MoveTo(CellCentre(9, eSell));
    EXPECT_EQ(mode.GetCurrentImage(), Mode4::kFirstColumn);
    MoveTo(POINT{window.left - 40, window.top + 20});
    EXPECT_EQ(mode.GetCurrentImage(), Mode4::kOutsideFirst);

    // The release gives back the capture and drops both the image list and the picture window, but
    // the mode object itself is still there to be asked.
    Button(false);
    EXPECT_FALSE(grid->IsDragging());
    EXPECT_EQ(CurrentType(), ePrice);
    EXPECT_EQ(CurrentPrice(), 11.0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(mode.GetDragImages().GetImageList(), nullptr);
    EXPECT_FALSE(IsWindow(PictureWindow()));
}

TEST_F(CZGridDragNewOrderModeTest, NewOrderTypesOrQuantityReplaceTheirPicturesAndTheSameValuesNothing)
{
    Mode4& mode = StartDragAt(11);
    const HWND window = PictureWindow();
    const auto before = Pictures(mode.GetDragImages());
    ASSERT_EQ(before.size(), 5u);
    // A restart of the drag image updates the layered window once more, so this count tells a
    // restart from a call that did nothing.
    const unsigned updates = platform::LayeredUpdateCount(window);

    mode.SetDragOrderTypes(mode.GetFirstIcon(), mode.GetSecondIcon(), mode.GetQuantity());
    EXPECT_EQ(platform::LayeredUpdateCount(window), updates) << "no restart";
    EXPECT_EQ(Pictures(mode.GetDragImages()), before);

    // Picks an icon that is certain to differ from the present one, as equal values would replace
    // nothing.
    const int otherIcon = mode.GetSecondIcon() == 3 ? 4 : 3;
    mode.SetDragOrderTypes(mode.GetFirstIcon(), otherIcon, mode.GetQuantity());
    EXPECT_EQ(platform::LayeredUpdateCount(window), updates + 1) << "restarted";
    const auto second = Pictures(mode.GetDragImages());
    // Only the two pictures of the second column, over it and outside, may change; the other three
    // must keep their pixels.
    for (int image = 0; image < Mode4::kImages; ++image)
        EXPECT_EQ(second[image] != before[image], image == Mode4::kOutsideSecond || image == Mode4::kSecondColumn)
            << image;

    // The quantity is drawn on all five pictures, so going from 7 to 12345 changes each of them.
    mode.SetDragOrderTypes(mode.GetFirstIcon(), otherIcon, 12345);
    const auto quantity = Pictures(mode.GetDragImages());
    for (int image = 0; image < Mode4::kImages; ++image)
        EXPECT_NE(quantity[image], second[image]) << image;
    Button(false);
}

TEST_F(CZGridDragNewOrderModeTest, WithoutPicturesTheDragRunsWithoutAnImageAndChangesNothing)
{
    // The mode is entered without the mouse, so the column has to be handed over as pending before
    // the switch.
    grid->SetPendingColumn(grid->GetColumnIndex(eDOM));
    ASSERT_TRUE(grid->SetMode(4));
    Mode4& mode = *dynamic_cast<Mode4*>(Mode());
    // No row, no height: no list can be made.
    grid->SetCurrentRow(-1);
    // The quantity of 5 is taken over even though no list is made.
    mode.BeginDrag(2, 3, 5);
    EXPECT_EQ(mode.GetDragImages().GetImageList(), nullptr);
    // An index of -1 marks a picture that has no place in a list.
    for (int image = 0; image < Mode4::kImages; ++image)
        EXPECT_EQ(mode.GetImageIndex(image), -1);
    EXPECT_FALSE(mode.GetDragImages().IsShown());
    mode.DragOver(grid->GetColumnIndex(eBuy), 2);
    // With no list the call returns without storing its values, so the quantity stays 5 and does
    // not become 9.
    mode.SetDragOrderTypes(4, 4, 9);
    EXPECT_EQ(mode.GetQuantity(), 5) << "nothing to replace";
    // No button was pressed, so the end is called directly; it must still make the price column
    // current.
    mode.EndDrag();
    EXPECT_EQ(CurrentType(), ePrice);
}

TEST_F(CZGridDragNewOrderModeTest, WithoutAnOrderTypeIconEveryPictureShowsTheMarker)
{
    // The module's icons for the pictures.
    const vexa::test::ScopedClassLibraryResources icons;
    Mode4& mode = StartDragAt(11);
    ASSERT_EQ(mode.GetFirstIcon(), OrderIcon::kNone);  // the owner's types have no icon
    ASSERT_EQ(mode.GetSecondIcon(), OrderIcon::kNone);
    // Reads one picture from its own copy. If there is no list or copy, the bitmap info stays zero
    // and the result is empty.
    const auto words = [&mode](int image) {
        const auto* list = dynamic_cast<const CDragImages::CImageListImpl*>(mode.GetDragImages().GetImageList());
        BITMAP info{};
        const HBITMAP copy = list ? list->GetCopy(image) : nullptr;
        GetObjectW(copy, sizeof info, &info);
        std::vector<DWORD> pixels(static_cast<std::size_t>(info.bmWidth * info.bmHeight));
        GetBitmapBits(copy, static_cast<LONG>(pixels.size() * 4), pixels.data());
        return pixels;
    };
    // No icon anywhere: the five pictures are the marker and the text alike, as built and as replaced
    // (read from their 32-bit copies: the list's own strip keys the black marker out).
    for (const char* road : {"built", "replaced"}) {
        // The second pass sets real icons first and then removes them. Passing kNone straight away
        // would equal the current values and redraw nothing, so the replacing path would go
        // untested.
        if (road[0] == 'r') {
            mode.SetDragOrderTypes(2, 3, mode.GetQuantity());
            mode.SetDragOrderTypes(OrderIcon::kNone, OrderIcon::kNone, mode.GetQuantity());
        }
        const std::vector<DWORD> marked = words(Mode4::kOtherColumn);
        // Guards the comparison below, since empty results would all be equal.
        ASSERT_FALSE(marked.empty());
        for (int image = 1; image < Mode4::kImages; ++image)
            EXPECT_EQ(words(image), marked) << road << " " << image;
    }
    Button(false);
}

TEST_F(CZGridDragNewOrderModeTest, AFailedSizeReadWhileThePicturesAreMadeLeavesNoDCBehind)
{
    grid->SetPendingColumn(grid->GetColumnIndex(eDOM));
    ASSERT_TRUE(grid->SetMode(4));
    Mode4& mode = *dynamic_cast<Mode4*>(Mode());
    // The grid has lost the current row: reading its height fails.
    const LONG rows = grid->GetFlexGrid().GetRows();
    // A row count equal to the current row's index cuts off exactly that row: with index 3, rows 0
    // to 2 remain.
    grid->GetFlexGrid().PutRows(grid->CurrentRow());
    // Counted just before the call, so that a DC opened on the way to the exception and not
    // released shows as a difference.
    const std::size_t dcs = platform::gdi::LiveDCCount();
    EXPECT_THROW(mode.BeginDrag(2, 3, 5), _com_error);
    EXPECT_EQ(platform::gdi::LiveDCCount(), dcs);
    // Puts the rows back so that the fixture is torn down with a full ladder.
    grid->GetFlexGrid().PutRows(rows);
}

TEST_F(CZGridDragNewOrderModeTest, TheHighlightOverADepthColumnSetsAndRepaintsNothing)
{
    StartDragAt(11);
    Mode4& mode = *dynamic_cast<Mode4*>(Mode());
    EXPECT_FALSE(IsActive(11, eDOM));
    // Over an order column the highlight makes the cell active; over depth the same call must
    // neither set that state nor cause a repaint, so both are checked.
    const auto painted = PaintedCells([&] { mode.Highlight(true); });
    EXPECT_TRUE(painted.empty());
    EXPECT_FALSE(IsActive(11, eDOM));
    Button(false);
}

}  // namespace

#pragma GCC visibility pop
