/*
 * Checks pictures on their way between PNG data, resource modules, icon and bitmap handles, and
 * image lists. Pictures with known pixels are built as surfaces or canvases, passed through an
 * encoder or a handle, then decoded or drawn and compared by single pixels or by the box of
 * changed pixels. The module tests share a fixture that writes a resource file into a temporary
 * directory and loads it before each test. Live-object counts are compared before and after
 * destruction, so other live objects do not matter.
 */
#include <gtest/gtest.h>

#include "platform/core/text.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/icons.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/image_resources.h"
#include "platform/gdi/png.h"
#include "platform/resources/library.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/support/temp_dir.h"

using platform::gdi::Surface;
using vexa::test::Canvas;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A size x size picture: a red disc-ish square inset by one pixel, transparent around it.
Surface Picture(int size)
{
    // The loops leave out rows and columns 0 and size - 1, so Picture(12) has ink from 1 up to and
    // including 10, a box of {1, 1, 11, 11}.
    Surface s(size, size);
    for (int y = 1; y < size - 1; ++y)
        for (int x = 1; x < size - 1; ++x)
            s.SetPixel(x, y, 0xFFFF0000u);
    return s;
}

TEST(Png, RoundTripThroughMemoryAndFile)
{
    Surface s(3, 2);
    s.SetPixel(0, 0, 0x00123456);
    // The top byte is alpha: encoding without it brings 0x80FFFFFF back as 0x00FFFFFF, and
    // encoding with it keeps the 0x80.
    s.SetPixel(2, 1, 0x80FFFFFF);
    const auto rgb = platform::gdi::DecodePng(platform::gdi::EncodePng(s));
    ASSERT_TRUE(rgb);
    EXPECT_FALSE(rgb->hasAlpha);
    EXPECT_EQ(rgb->surface->Pixel(0, 0), 0x00123456u);
    EXPECT_EQ(rgb->surface->Pixel(2, 1), 0x00FFFFFFu);
    const auto rgba = platform::gdi::DecodePng(platform::gdi::EncodePng(s, true));
    ASSERT_TRUE(rgba);
    EXPECT_TRUE(rgba->hasAlpha);
    EXPECT_EQ(rgba->surface->Pixel(2, 1), 0x80FFFFFFu);

    vexa::test::TempDir dir;
    Canvas c(5, 4, kBlue);
    ASSERT_TRUE(platform::gdi::WriteBitmapPng(c.bitmap, dir / "canvas.png"));
    const auto back = platform::gdi::ReadPng(dir / "canvas.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->surface->Width(), 5);
    EXPECT_EQ(back->surface->Height(), 4);
    // The canvas colour is a COLORREF with blue in its third byte, 0x00FF0000, while a surface
    // word has blue in the lowest byte, hence 0x000000FF.
    EXPECT_EQ(back->surface->Pixel(4, 3), 0x000000FFu);
    const std::vector<std::uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(platform::gdi::DecodePng(junk));
}

TEST(Icons, MaskShowsTheDestinationAndScales)
{
    // Mask: white (transparent) everywhere but the centre 2 x 2 of a 4 x 4 icon.
    const WORD maskRows[4] = {0xF000, 0x9000, 0x9000, 0xF000};
    std::vector<BYTE> bits;
    for (WORD r : maskRows) {
        // Rows of a 1-bit bitmap are padded to 16 bits, so each row is two bytes with the leftmost
        // pixel in the highest bit. 0x9000 gives 0x90, whose top bits 1001 make columns 0 and 3
        // transparent and columns 1 and 2 opaque.
        bits.push_back(static_cast<BYTE>(r >> 8));
        bits.push_back(0);
    }
    HBITMAP mask = CreateBitmap(4, 4, 1, 1, bits.data());
    Canvas colour(4, 4, RGB(0, 0, 0));
    const RECT centre{1, 1, 3, 3};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(colour.dc, &centre, red);
    ICONINFO ii{TRUE, 0, 0, mask, colour.bitmap};
    HICON icon = CreateIconIndirect(&ii);
    ASSERT_TRUE(icon);
    const std::size_t icons = platform::gdi::LiveIconCount();

    Canvas dst(16, 16, kBlue);
    // Width and height 0 without DI_DEFAULTSIZE mean the icon's own 4 x 4, so its opaque centre,
    // pixels 1 to 2, lands on 3 to 4.
    ASSERT_TRUE(DrawIconEx(dst.dc, 2, 2, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(dst.At(2, 2), kBlue);
    EXPECT_EQ(dst.At(3, 3), kRed);
    EXPECT_EQ(dst.At(4, 4), kRed);
    EXPECT_EQ(dst.At(5, 5), kBlue);
    dst.Fill(kBlue);
    DrawIconEx(dst.dc, 0, 0, icon, 8, 8, 0, nullptr, DI_NORMAL);
    // Drawn at 8 x 8, each icon pixel doubles, and the centre {1, 1, 3, 3} becomes {2, 2, 6, 6}.
    EXPECT_EQ(dst.InkBox(kBlue), (RECT{2, 2, 6, 6}));

    ICONINFO back{};
    // GetIconInfo hands out new bitmaps that the caller must delete.
    ASSERT_TRUE(GetIconInfo(icon, &back));
    BITMAP bm{};
    GetObject(back.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(back.hbmMask);
    DeleteObject(back.hbmColor);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_EQ(platform::gdi::LiveIconCount(), icons - 1);
    EXPECT_FALSE(DestroyIcon(icon));
    DeleteObject(mask);
    DeleteObject(red);
}

// Loads a module built anew for each test, with an icon of two sizes, a bitmap and a cursor.
// TearDown frees the module before the members are destroyed, so the file is no longer loaded when
// the temporary directory object goes away.
class ImageModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResourceFileWriter writer;
        const Surface small = Picture(12), large = Picture(16);
        // The order matters: a load without a size takes the first image, so 16 must precede 12
        // for the checks on the natural size.
        writer.Add(platform::ResourceType::Icon, 26004,
                   platform::gdi::EncodeIconResource({{&large, 0, 0}, {&small, 0, 0}}));
        Surface bitmap(3, 2);
        bitmap.SetPixel(1, 1, 0x00C8C8C8);
        writer.Add(platform::ResourceType::Bitmap, 4042, platform::gdi::EncodePng(bitmap));
        writer.Add(platform::ResourceType::Cursor, 30980, platform::gdi::EncodeIconResource({{&large, 3, 5}}));
        ASSERT_TRUE(writer.WriteTo(dir_ / "images.dll"));
        module_ = LoadLibraryW(platform::WideFromUtf8((dir_ / "images.dll").string()).c_str());
        ASSERT_TRUE(module_);
    }
    void TearDown() override { FreeLibrary(module_); }

    vexa::test::TempDir dir_;
    HMODULE module_ = nullptr;
};

TEST_F(ImageModule, IconsPickTheirSizeAndSharedLoadsAnswerOneHandle)
{
    HICON natural = static_cast<HICON>(LoadImageW(module_, MAKEINTRESOURCEW(26004), IMAGE_ICON, 0, 0, LR_SHARED));
    ASSERT_TRUE(natural);
    // With LR_SHARED a second load returns the handle of the first. No single caller owns it, so
    // DestroyIcon answers TRUE and leaves the icon usable.
    EXPECT_EQ(LoadImageW(module_, MAKEINTRESOURCEW(26004), IMAGE_ICON, 0, 0, LR_SHARED), natural);
    EXPECT_TRUE(DestroyIcon(natural));
    EXPECT_TRUE(platform::gdi::FindIcon(natural)) << "a shared icon survives DestroyIcon";
    ICONINFO ii{};
    GetIconInfo(natural, &ii);
    BITMAP bm{};
    GetObject(ii.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 16) << "the first image's own size";
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);

    HICON twelve = static_cast<HICON>(LoadImageW(module_, MAKEINTRESOURCEW(26004), IMAGE_ICON, 12, 12, 0));
    Canvas dst(20, 20, kBlue);
    DrawIconEx(dst.dc, 0, 0, twelve, 12, 12, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(dst.InkBox(kBlue), (RECT{1, 1, 11, 11}));
    DestroyIcon(twelve);
    EXPECT_FALSE(LoadImageW(module_, MAKEINTRESOURCEW(26005), IMAGE_ICON, 0, 0, 0));
    EXPECT_FALSE(LoadImageW(nullptr, MAKEINTRESOURCEW(26004), IMAGE_ICON, 0, 0, 0));

    HICON standard = LoadIconW(module_, MAKEINTRESOURCEW(26004));
    GetIconInfo(standard, &ii);
    GetObject(ii.hbmColor, sizeof bm, &bm);
    // LoadIconW asks for the standard 32 x 32, a size the resource lacks, so the icon is scaled
    // from an image it has.
    EXPECT_EQ(bm.bmWidth, 32);
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);

    HICON cursor = static_cast<HICON>(LoadImageW(module_, MAKEINTRESOURCEW(30980), IMAGE_CURSOR, 0, 0, 0));
    GetIconInfo(cursor, &ii);
    EXPECT_FALSE(ii.fIcon);
    EXPECT_EQ(ii.xHotspot, 3u);
    EXPECT_EQ(ii.yHotspot, 5u);
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    DestroyIcon(cursor);
}

TEST(ImageResources, IconDataOfNoImageOrCutShortIsMalformed)
{
    const Surface picture = Picture(12);
    const std::vector<std::uint8_t> good = platform::gdi::EncodeIconResource({{&picture, 0, 0}});
    ASSERT_TRUE(platform::gdi::DecodeIconResource(good));
    // A count of 0 is no picture (the decoder answered an empty list, which LoadImageW then refused).
    const std::vector<std::uint8_t> none{0, 0, 1, 2, 3, 4};
    EXPECT_FALSE(platform::gdi::DecodeIconResource(none));
    // Losing only the last byte must already fail the decoding, not give a shortened picture.
    const std::vector<std::uint8_t> cut(good.begin(), good.end() - 1);
    EXPECT_FALSE(platform::gdi::DecodeIconResource(cut));
}

// An icon resource is chosen from its images' headers, only the chosen image is decoded, and a resource
// whose images hold more pixels together than the limit does not load.
TEST(ImageResources, AnIconDecodesOnlyTheImageItLoads)
{
    const Surface small = Picture(16);
    const Surface large = Picture(32);
    std::vector<std::uint8_t> data = platform::gdi::EncodeIconResource({{&small, 0, 0}, {&large, 0, 0}});
    // The 32-pixel image keeps its header and loses its pixel data.
    const auto entries = platform::gdi::ReadIconEntries(data);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[1].width, 32);
    // The png view points into data, so the difference is its offset there. A PNG's 8-byte
    // signature and 25-byte IHDR chunk take 33 bytes; skipping 40 keeps the size readable and
    // destroys what follows. This image is the last, so the fill leaves the 16-pixel one whole.
    const std::size_t broken = static_cast<std::size_t>((*entries)[1].png.data() - data.data()) + 40;
    std::fill(data.begin() + broken, data.end(), 0);

    platform::gdi::Surface huge(1024, 1024);
    std::vector<platform::gdi::IconPicture> many(5, {&huge, 0, 0});
    const std::vector<std::uint8_t> tooMany = platform::gdi::EncodeIconResource(many);
    EXPECT_FALSE(platform::gdi::ReadIconEntries(tooMany));  // 5 x 2^20 pixels, above 2^22

    vexa::test::TempDir dir;
    platform::ResourceFileWriter writer;
    writer.Add(platform::ResourceType::Icon, 1, data);
    writer.Add(platform::ResourceType::Icon, 2, tooMany);
    ASSERT_TRUE(writer.WriteTo(dir / "icons.dll"));
    HMODULE module = LoadLibraryW(platform::WideFromUtf8((dir / "icons.dll").string()).c_str());
    ASSERT_TRUE(module);
    HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, 0));
    EXPECT_TRUE(icon);
    DestroyIcon(icon);
    EXPECT_FALSE(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0));  // the broken one
    EXPECT_FALSE(LoadImageW(module, MAKEINTRESOURCEW(2), IMAGE_ICON, 16, 16, 0));
    FreeLibrary(module);
}

TEST_F(ImageModule, BitmapsLoadWithTheirDepth)
{
    HBITMAP b = LoadBitmapW(module_, MAKEINTRESOURCEW(4042));
    ASSERT_TRUE(b);
    BITMAP bm{};
    GetObject(b, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
    // The PNG was encoded without alpha, which gives 24 bits per pixel rather than 32.
    EXPECT_EQ(bm.bmBitsPixel, 24);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(200, 200, 200));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(b);
}

TEST(ImageLists, AddMaskedDrawReplaceRemove)
{
    HIMAGELIST list = ImageList_Create(4, 4, ILC_MASK | ILC_COLORDDB, 2, 1);
    ASSERT_TRUE(list);
    // Two pictures side by side on white: a red square and a blue one, white as the mask colour.
    Canvas strip(8, 4, kWhite);
    const RECT a{1, 1, 3, 3}, b{5, 0, 8, 4};
    HBRUSH red = CreateSolidBrush(kRed), blue = CreateSolidBrush(kBlue);
    FillRect(strip.dc, &a, red);
    FillRect(strip.dc, &b, blue);
    // The list cuts the 8-pixel strip into images of its own width 4, adds two and returns the
    // index of the first, 0.
    EXPECT_EQ(ImageList_AddMasked(list, strip.bitmap, kWhite), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    EXPECT_EQ(strip.At(0, 0), RGB(0, 0, 0)) << "masked pixels of the source become black";

    Canvas dst(10, 10, RGB(0, 255, 0));
    ASSERT_TRUE(ImageList_Draw(list, 0, dst.dc, 2, 2, ILD_TRANSPARENT));
    EXPECT_EQ(dst.At(2, 2), RGB(0, 255, 0));
    EXPECT_EQ(dst.At(3, 3), kRed);
    // The red square {1, 1, 3, 3} of image 0 is moved by the drawing position 2, 2; the white
    // around it draws nothing.
    EXPECT_EQ(dst.InkBox(RGB(0, 255, 0)), (RECT{3, 3, 5, 5}));
    ImageList_SetBkColor(list, RGB(9, 9, 9));
    ImageList_Draw(list, 0, dst.dc, 2, 2, ILD_NORMAL);
    // ILD_NORMAL with a background colour set paints the masked pixels in that colour instead of
    // leaving them.
    EXPECT_EQ(dst.At(2, 2), RGB(9, 9, 9));

    IMAGEINFO info{};
    ASSERT_TRUE(ImageList_GetImageInfo(list, 1, &info));
    EXPECT_EQ(info.rcImage, (RECT{4, 0, 8, 4}));
    EXPECT_TRUE(info.hbmImage);
    EXPECT_TRUE(info.hbmMask);

    // A blue square at the red one's place on black: the old mask still makes the black part transparent.
    Canvas other(4, 4, RGB(0, 0, 0));
    FillRect(other.dc, &a, blue);
    EXPECT_TRUE(ImageList_Replace(list, 0, other.bitmap, nullptr));
    dst.Fill(kWhite);
    ImageList_Draw(list, 0, dst.dc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(dst.At(0, 0), kWhite) << "a replacement without a mask keeps the old mask";
    EXPECT_EQ(dst.At(1, 1), kBlue);
    // Removing index 0 leaves one image, so 5 is out of range; -1 removes all that are left.
    EXPECT_TRUE(ImageList_Remove(list, 0));
    EXPECT_EQ(ImageList_GetImageCount(list), 1);
    EXPECT_FALSE(ImageList_Remove(list, 5));
    EXPECT_TRUE(ImageList_Remove(list, -1));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    const std::size_t lists = platform::gdi::LiveImageListCount();
    EXPECT_TRUE(ImageList_Destroy(list));
    EXPECT_EQ(platform::gdi::LiveImageListCount(), lists - 1);
    DeleteObject(red);
    DeleteObject(blue);
}

TEST(ImageLists, DragImageFollowsTheCursorOnlyWhileShown)
{
    HIMAGELIST list = ImageList_Create(4, 4, ILC_MASK, 1, 1);
    Canvas picture(4, 4, kRed);
    ImageList_Add(list, picture.bitmap, nullptr);
    int changes = 0;
    platform::gdi::SetDragChanged([&] { ++changes; });
    platform::gdi::SetDragLockOrigin([](HWND) { return POINT{100, 50}; });
    ASSERT_TRUE(ImageList_BeginDrag(list, 0, 2, 1));
    EXPECT_FALSE(platform::gdi::DragImageOverlay().visible);
    ImageList_DragEnter(nullptr, 10, 10);
    auto overlay = platform::gdi::DragImageOverlay();
    EXPECT_TRUE(overlay.visible);
    // The top-left is the lock origin plus the position minus the hot spot: 100 + 10 - 2 = 108 and
    // 50 + 10 - 1 = 59. After the move it is 100 + 20 - 2 = 118 and 50 + 30 - 1 = 79.
    EXPECT_EQ(overlay.topLeft, (POINT{108, 59}));
    ImageList_DragMove(20, 30);
    EXPECT_EQ(platform::gdi::DragImageOverlay().topLeft, (POINT{118, 79}));
    ImageList_DragShowNolock(FALSE);
    EXPECT_FALSE(platform::gdi::DragImageOverlay().visible);
    ImageList_DragShowNolock(TRUE);
    ImageList_DragLeave(nullptr);
    ImageList_EndDrag();
    EXPECT_FALSE(platform::gdi::DragImageOverlay().visible);
    // Enter, move, hide, show and leave make five; the bound stays open for further notices from
    // begin or end.
    EXPECT_GE(changes, 5);
    // The callback holds a reference to the local counter, so it must be cleared before the test
    // returns.
    platform::gdi::SetDragChanged(nullptr);
    platform::gdi::SetDragLockOrigin(nullptr);
    ImageList_Destroy(list);
}

}  // namespace
