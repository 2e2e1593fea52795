// The drag images on the layered road (the layered-window functions exist): the list's refusals, a
// window with per-pixel alpha whose picture is drawn once and only moved with the cursor, and a
// colour-keyed window on a 16-bit display keyed by the nearest colour the screen shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "grid/CDragImageControl.h"
#include "grid/CDragImages.h"
#include "platform/core/clock.h"
#include "platform/gdi/screen.h"
#include "platform/window/compositor.h"
#include "platform/window/desktop.h"
#include "platform/window/window.h"
#include "tests/grid/DragImageFixtures.h"

namespace {

using gridtest::Picture;

// These tests take a CDragImages through its life on a manual clock and a test desktop. Create
// hands out the inserter that fills the list, Begin shows one picture at the cursor, DragMove
// shifts its window, End hides it, and Reset destroys the window and drops the list. The window is
// looked up by class name so its state can be read directly. The alpha road is judged by how often
// the layered picture is uploaded, the colour-keyed one by its key, the desktop's pixels and the
// pending update region.
constexpr UINT kFlags = ILC_MASK | ILC_COLORDDB;

class CDragImagesTest : public ::testing::Test {
protected:
    // Yields null until a window of this class exists, so the tests call it only after a Begin
    // that succeeded.
    static HWND Window() { return FindWindowW(CDragImageControl::kClassName, nullptr); }
    static RECT WindowRect()
    {
        RECT r{};
        GetWindowRect(Window(), &r);
        return r;
    }

    // Members are destroyed in reverse order, so the drag images and their window go before the
    // desktop they stand on and the clock.
    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_;
    CDragImages images;
};

TEST_F(CDragImagesTest, BadInputIsRefusedAndLeavesTheListAsItWas)
{
    // The first argument is the capacity and the second the width; zero or negative capacity and
    // zero width each give no inserter and leave no list behind.
    EXPECT_EQ(images.Create(0, 20, 10, kFlags, true, 0), nullptr);
    EXPECT_EQ(images.Create(-1, 20, 10, kFlags, true, 0), nullptr);
    EXPECT_EQ(images.Create(1, 0, 10, kFlags, false, 0), nullptr);
    EXPECT_EQ(images.GetImageList(), nullptr);
    // Without a list and a road nothing is shown and nothing fails loudly.
    EXPECT_FALSE(images.Begin(0, 4, 4));
    EXPECT_EQ(images.GetCurrentImage(), -1);
    EXPECT_FALSE(images.DragEnter(0, 0, GetDesktopWindow()));
    EXPECT_FALSE(images.DragMove(5, 5));
    EXPECT_FALSE(images.DragLeave());
    images.Show(true, false);
    EXPECT_FALSE(images.IsShown());
    images.End();

    IImageListInserter* inserter = images.Create(2, 20, 10, kFlags, true, 0);
    ASSERT_NE(inserter, nullptr);
    IImageList* list = images.GetImageList();
    Picture picture(20, 10, RGB(0, 0, 0), RECT{2, 2, 6, 6}, RGB(255, 0, 0));
    Picture wide(40, 10, RGB(0, 0, 0), RECT{2, 2, 30, 6}, RGB(0, 0, 255));
    EXPECT_EQ(inserter->Add(nullptr), -1);
    // The bitmap is 40 wide, room for two pictures of 20, yet it takes up index 0 alone. The next
    // Add therefore returns 1, and the third meets the capacity of 2 and returns -1.
    EXPECT_EQ(inserter->Add(wide.bitmap), 0);
    IMAGEINFO info{};
    EXPECT_FALSE(list->GetImageInfo(1, &info)) << "a wider bitmap leaves one picture";
    ASSERT_TRUE(list->GetImageInfo(0, &info));
    EXPECT_EQ(info.rcImage, (RECT{0, 0, 20, 10}));
    EXPECT_EQ(inserter->Add(picture.bitmap), 1);
    EXPECT_EQ(inserter->Add(picture.bitmap), -1) << "beyond the capacity";
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_FALSE(list->GetImageInfo(2, &info));
    // Index 2 equals the count and is already out of range, since Replace cannot append. A
    // successful Replace leaves the count at 2.
    EXPECT_FALSE(list->Replace(2, picture.bitmap));
    EXPECT_FALSE(list->Replace(-1, picture.bitmap));
    EXPECT_FALSE(list->Replace(0, nullptr));
    EXPECT_TRUE(list->Replace(0, picture.bitmap));
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetImageSize().cx, 20);
    EXPECT_TRUE(list->IsAlpha());
}

TEST_F(CDragImagesTest, AnAlphaPictureIsDrawnOncePremultipliedAndThenOnlyMoved)
{
    // Begin places the window by the cursor, so the cursor is set first, and the desktop's colour
    // is read before anything covers it.
    SetCursorPos(200, 150);
    const COLORREF under = platform::DesktopPixel(200, 150);
    // Transparent, half-transparent grey, opaque red.
    std::vector<std::uint32_t> first(20 * 10, 0), second(20 * 10, 0xFF00FF00);
    // Pixels are stored row by row, 20 to a row: this fills row 2 from x 4 to 11, which includes
    // the pixel (5, 2) read back below.
    for (int x = 4; x < 12; ++x)
        first[static_cast<std::size_t>(2 * 20 + x)] = 0x80707070;
    first[5 * 20 + 8] = 0xFFFF0000;
    Picture a(20, 10, first), b(20, 10, second);
    IImageListInserter* inserter = images.Create(2, 20, 10, kFlags, true, 0);
    ASSERT_NE(inserter, nullptr);
    ASSERT_EQ(inserter->Add(a.bitmap), 0);
    ASSERT_EQ(inserter->Add(b.bitmap), 1);

    ASSERT_TRUE(images.Begin(0, 10, 9));
    const HWND window = Window();
    ASSERT_TRUE(IsWindow(window));
    // The hot spot (10, 9) is halved in whole numbers to (5, 4), so the window starts at (200 - 5,
    // 150 - 4) = (195, 146) and spans 20 by 10.
    EXPECT_EQ(WindowRect(), (RECT{195, 146, 215, 156})) << "the halved hot spot at the cursor";
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)) & CDragImageControl::kExStyle,
              CDragImageControl::kExStyle);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(platform::LayeredUpdateCount(window), 1u);
    EXPECT_EQ(platform::LayeredPicturePixel(window, 0, 0), 0u);
    // Each channel is scaled by the alpha: 0x70 * 0x80 / 0xFF is 112 * 128 / 255, about 56, which
    // is 0x38.
    EXPECT_EQ(platform::LayeredPicturePixel(window, 5, 2), 0x80383838u) << "premultiplied";
    EXPECT_EQ(platform::LayeredPicturePixel(window, 8, 5), 0xFFFF0000u);
    // The window's corner shows picture pixel (0, 0) with alpha 0. The comparison colour was taken
    // at (200, 150), so this relies on a desktop of one colour in that area.
    EXPECT_EQ(platform::DesktopPixel(195, 146), under) << "the transparent surround";

    EXPECT_TRUE(images.DragEnter(200, 150, GetDesktopWindow()));
    EXPECT_TRUE(images.DragMove(300, 200));
    EXPECT_EQ(WindowRect(), (RECT{295, 196, 315, 206}));
    EXPECT_TRUE(images.Begin(0, 10, 9)) << "the same picture again";
    EXPECT_EQ(platform::LayeredUpdateCount(window), 1u) << "moving draws nothing";
    // Another index is another picture, so here a second upload is due, while beginning the same
    // index again left the count at 1.
    EXPECT_TRUE(images.Begin(1, 10, 9));
    EXPECT_EQ(platform::LayeredUpdateCount(window), 2u);
    EXPECT_EQ(platform::LayeredPicturePixel(window, 0, 0), 0xFF00FF00u);

    // With the second argument true the request to hide is ignored and IsShown stays true. With
    // false the window really hides, and DragMove is refused while it is hidden.
    images.Show(false, true);
    EXPECT_TRUE(IsWindowVisible(window)) << "no hiding around a repaint";
    EXPECT_TRUE(images.IsShown());
    images.Show(false, false);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(images.DragMove(400, 400));
    images.Show(true, false);
    EXPECT_TRUE(IsWindowVisible(window));

    // End only hides the window: the handle stays valid and later moves leave its place unchanged.
    // It takes Reset to destroy it.
    images.End();
    EXPECT_FALSE(IsWindowVisible(window));
    const RECT ended = WindowRect();
    EXPECT_FALSE(images.DragMove(10, 10));
    EXPECT_EQ(WindowRect(), ended);
    images.Reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(images.GetImageList(), nullptr);
}

TEST_F(CDragImagesTest, AColourKeyedPictureOnA16BitDisplayIsKeyedByTheNearestColourAndItsOwnMask)
{
    // The colour depth must be in force before Create and Begin, because the key is expected in
    // the colours this screen can show.
    const platform::gdi::ScopedScreenSettings screen({.bitsPerPixel = 16});
    constexpr COLORREF kMask = RGB(0x12, 0x34, 0x56);
    SetCursorPos(300, 300);
    // With a zero hot spot the window starts at (300, 300), so (313, 303) falls in the blue
    // picture's square and (303, 303) in the red one's.
    const COLORREF under = platform::DesktopPixel(313, 303);
    Picture red(20, 10, kMask, RECT{2, 2, 6, 6}, RGB(255, 0, 0));
    Picture blue(20, 10, kMask, RECT{12, 2, 16, 6}, RGB(0, 0, 255));
    IImageListInserter* inserter = images.Create(1, 20, 10, kFlags, false, kMask);
    ASSERT_NE(inserter, nullptr);
    ASSERT_EQ(inserter->Add(red.bitmap), 0);

    ASSERT_TRUE(images.Begin(0, 0, 0));
    const HWND window = Window();
    COLORREF key = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window, &key, nullptr, &flags));
    // Red 0x12 keeps 5 bits, 2, and widens to 0x10; green 0x34 keeps 6 bits, 13, and comes back as
    // 0x34; blue 0x56 keeps 5 bits, 10, and widens to 0x52.
    EXPECT_EQ(key, RGB(0x10, 0x34, 0x52)) << "the mask colour rounded to 5-6-5";
    EXPECT_EQ(flags, LWA_COLORKEY);
    // This window draws itself when its paint message arrives, so the messages must run before
    // desktop pixels are read.
    platform::PumpMessages();
    EXPECT_EQ(platform::DesktopPixel(303, 303), RGB(255, 0, 0));
    EXPECT_EQ(platform::DesktopPixel(313, 303), under);

    // The replaced picture brings its own transparency: the blue square shows, the red one's place
    // does not.
    ASSERT_TRUE(images.GetImageList()->Replace(0, blue.bitmap));
    images.End();
    ASSERT_TRUE(images.Begin(0, 0, 0));
    platform::PumpMessages();
    EXPECT_EQ(platform::DesktopPixel(313, 303), RGB(0, 0, 255));
    // The point (330, 330) lies outside the 20 by 10 window, so it gives the bare desktop to
    // compare with.
    EXPECT_EQ(platform::DesktopPixel(303, 303), platform::DesktopPixel(330, 330));
    EXPECT_EQ(platform::LayeredUpdateCount(window), 0u);

    // The same picture again is repainted all the same.
    ASSERT_TRUE(images.Begin(0, 0, 0));
    // The update region is read without pumping messages first, because painting would empty it.
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
}

}  // namespace
