// The drag images on the image-list road (a process without the layered-window functions): the
// system's drag image, shown from DragEnter on, hidden around repaints, and the current picture painted
// from the 32-bit copies or through the list's mask.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "grid/CDragImageControl.h"
#include "grid/CDragImages.h"
#include "platform/core/clock.h"
#include "platform/gdi/image_list.h"
#include "platform/window/desktop.h"
#include "platform/window/window.h"
#include "tests/grid/DragImageFixtures.h"
#include "tests/platform/gdi/canvas.h"

namespace {

using gridtest::Picture;

constexpr UINT kFlags = ILC_MASK | ILC_COLORDDB;

// Turning off the layered-window functions is what sends the drag images down the image-list road.
platform::DesktopSettings WithoutLayeredWindows()
{
    platform::DesktopSettings settings = platform::DesktopSettings::SingleMonitor();
    settings.layeredWindowFunctions = false;
    return settings;
}

// Members are built in order and destroyed in reverse, so the images are created on the simulated
// desktop and are gone before it and the clock are taken down.
class CDragImagesImageListTest : public ::testing::Test {
protected:
    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_{WithoutLayeredWindows()};
    CDragImages images;
};

TEST_F(CDragImagesImageListTest, TheDragImageShowsFromDragEnterAndHidesForPainting)
{
    std::vector<std::uint32_t> words(20 * 10, 0);
    // One pixel at column 5, row 2 of a picture 20 wide; all the others are fully transparent.
    words[2 * 20 + 5] = 0x80707070;
    Picture picture(20, 10, words);
    IImageListInserter* inserter = images.Create(1, 20, 10, kFlags, true, 0);
    ASSERT_NE(inserter, nullptr);
    ASSERT_EQ(inserter->Add(picture.bitmap), 0);

    // The hot spot (10, 9) is halved in whole numbers to (5, 4). With the cursor at (200, 150) the
    // image's corner is therefore at (195, 146), and a move to (300, 200) puts it at (295, 196).
    ASSERT_TRUE(images.Begin(0, 10, 9));
    EXPECT_FALSE(platform::gdi::DragImageOverlay().visible) << "nothing shows before DragEnter";
    // The move is accepted before DragEnter, though nothing is visible yet.
    EXPECT_TRUE(images.DragMove(100, 100));
    ASSERT_TRUE(images.DragEnter(200, 150, GetDesktopWindow()));
    auto overlay = platform::gdi::DragImageOverlay();
    EXPECT_TRUE(overlay.visible);
    EXPECT_EQ(overlay.topLeft, (POINT{195, 146})) << "the halved hot spot at the cursor";
    EXPECT_TRUE(images.DragMove(300, 200));
    EXPECT_EQ(platform::gdi::DragImageOverlay().topLeft, (POINT{295, 196}));

    images.Show(false, true);
    EXPECT_FALSE(platform::gdi::DragImageOverlay().visible) << "hidden around a repaint";
    EXPECT_FALSE(images.IsShown());
    // While the image is hidden a move is refused; it has to be shown again before it can follow
    // the cursor.
    EXPECT_FALSE(images.DragMove(310, 210));
    images.Show(true, true);
    EXPECT_TRUE(platform::gdi::DragImageOverlay().visible);
    EXPECT_EQ(FindWindowW(CDragImageControl::kClassName, nullptr), nullptr) << "no layered window";

    // The popup window's painting takes the 32-bit copy as it is.
    vexa::test::Canvas canvas(20, 10, RGB(9, 9, 9));
    images.DrawCurrentImage(canvas.dc);
    // The word arrives unchanged, alpha included. Blending it with the canvas colour would give
    // another value.
    EXPECT_EQ(canvas.Word(5, 2), 0x80707070u);

    EXPECT_TRUE(images.DragLeave());
    EXPECT_FALSE(platform::gdi::DragImageOverlay().visible);
    images.End();
    EXPECT_FALSE(images.DragMove(10, 10));
    EXPECT_EQ(images.GetCurrentImage(), -1);
}

TEST_F(CDragImagesImageListTest, AColourKeyedPictureIsDrawnThroughItsMask)
{
    constexpr COLORREF kMask = RGB(0x12, 0x34, 0x56);
    Picture first(20, 10, kMask, RECT{2, 2, 6, 6}, RGB(255, 0, 0));
    Picture second(20, 10, kMask, RECT{12, 2, 16, 6}, RGB(0, 0, 255));
    IImageListInserter* inserter = images.Create(1, 20, 10, kFlags, false, kMask);
    ASSERT_NE(inserter, nullptr);
    ASSERT_EQ(inserter->Add(first.bitmap), 0);
    // The replacement goes straight into the list, so drawing has to use the list's present
    // picture and mask and not anything kept from Add.
    ASSERT_TRUE(images.GetImageList()->Replace(0, second.bitmap));
    ASSERT_TRUE(images.Begin(0, 0, 0));

    vexa::test::Canvas canvas(20, 10, RGB(9, 9, 9));
    images.DrawCurrentImage(canvas.dc);
    EXPECT_EQ(canvas.At(13, 3), RGB(0, 0, 255));
    // This point lies in the first picture's red square, which the replacement removed. In the
    // second picture it has the key colour, so the canvas shows through.
    EXPECT_EQ(canvas.At(3, 3), RGB(9, 9, 9));
    EXPECT_EQ(canvas.At(0, 0), RGB(9, 9, 9));
}

}  // namespace
