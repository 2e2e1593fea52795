// The images of the English module as the controls read them: the drop-down skins and the splitter
// cursors.
#include <gtest/gtest.h>

#include "platform/core/text.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/icons.h"
#include "platform/resources/library.h"
#include "tests/support/temp_dir.h"

namespace {

class ModuleImages : public ::testing::Test {
protected:
    ModuleImages()
        : module(LoadLibraryW(
              platform::WideFromUtf8((vexa::test::BuildDir() / "resources" / "VexaRes.dll").string()).c_str()))
    {
    }
    ~ModuleImages() override { FreeLibrary(module); }
    HMODULE module;
};

// The pixel of a bitmap through a memory DC.
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

TEST_F(ModuleImages, TheSkinsHaveFourRowsOfTwentyThreePixelsOnWhite)
{
    ASSERT_TRUE(module);
    for (const int id : {4042, 4043}) {
        HBITMAP skin = LoadBitmapW(module, MAKEINTRESOURCEW(id));
        ASSERT_TRUE(skin) << id;
        BITMAP info{};
        GetObjectW(skin, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 89);
        EXPECT_EQ(info.bmHeight, 120);
        EXPECT_EQ(info.bmBitsPixel, 24);
        for (const int top : {0, 30, 60, 90}) {
            // Inside the row: no white (transparent) pixel in the caps' and the middle's columns.
            for (int y = top + 2; y < top + 21; ++y)
                for (const int x : {1, 2, 3, 6, 40, 70, 87})
                    EXPECT_NE(BitmapPixel(skin, x, y), 0xFFFFFFu) << id << " " << x << "," << y;
            // The middle column repeats: its neighbours look the same.
            for (int y = top; y < top + 23; ++y)
                EXPECT_EQ(BitmapPixel(skin, 6, y), BitmapPixel(skin, 40, y)) << id << " row " << y;
            // Below the row, up to the next one: transparent.
            for (int y = top + 23; y < top + 30 && y < 120; ++y)
                EXPECT_EQ(BitmapPixel(skin, 44, y), 0xFFFFFFu) << id << " gap " << y;
        }
        DeleteObject(skin);
    }
}

TEST_F(ModuleImages, TheSplitterCursorsAreHotInTheMiddle)
{
    ASSERT_TRUE(module);
    for (const int id : {30980, 30981}) {
        auto cursor = static_cast<HCURSOR>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_CURSOR, 0, 0, 0));
        ASSERT_TRUE(cursor) << id;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, 15u);
        EXPECT_EQ(info.yHotspot, 15u);
        BITMAP mask{};
        GetObjectW(info.hbmMask, sizeof mask, &mask);
        EXPECT_EQ(mask.bmWidth, 32);
        EXPECT_EQ(BitmapPixel(info.hbmMask, 0, 0), 0xFFFFFFu) << "the corner is transparent";
        EXPECT_EQ(BitmapPixel(info.hbmMask, 15, 15), 0u) << "the hotspot is drawn";
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
        DestroyIcon(cursor);
    }
}

}  // namespace
