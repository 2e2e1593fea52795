/*
 * Checks a button that shows an icon picked by resource id: its fixed size, where the icon lands
 * on the face, and how long an icon shared by two buttons stays alive. The fixture writes a
 * library holding one icon to a temporary directory, loads it and makes it the resource instance,
 * so SetIcon can find the icon by its id. Drawing is judged by single pixels read from the
 * button's window once the pending messages have been pumped.
 */
#include <gtest/gtest.h>

#include "controls/ZIconButton.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/icons.h"
#include "platform/gdi/image_resources.h"
#include "platform/resources/library.h"
#include "platform/resources/resource_file.h"
#include "platform/window/window_dc.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_window.h"

namespace {

using vexa::test::TestWindow;

constexpr UINT kIconId = 26410;
constexpr COLORREF kIconColour = RGB(200, 30, 40);

class ZIconButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This setting is static and outlives the test, so TearDown turns it on again. With
        // gradients off the face can be compared with one plain colour.
        CGradientControl::SetGradientMode(false);
        // A 16 x 16 icon: a solid square with a transparent border of 2 pixels.
        platform::gdi::Surface picture(16, 16);
        for (int y = 2; y < 14; ++y)
            for (int x = 2; x < 14; ++x)
                picture.SetPixel(x, y, 0xFF000000u | 0x00C81E28u);  // alpha 255, RGB(200, 30, 40)
        platform::ResourceFileWriter writer;
        writer.Add(platform::ResourceType::Icon, kIconId, platform::gdi::EncodeIconResource({{&picture, 0, 0}}));
        ASSERT_TRUE(writer.WriteTo(dir / "icons.dll"));
        module = LoadLibraryW(platform::WideFromUtf8((dir / "icons.dll").string()).c_str());
        ASSERT_TRUE(module);
        // The call hands back the instance it replaces, which TearDown needs in order to restore
        // it.
        previousInstance = ATL::_AtlBaseModule.SetResourceInstance(module);
    }
    void TearDown() override
    {
        // The library stops being the resource instance before it is freed, so no later lookup
        // goes to an unloaded module.
        ATL::_AtlBaseModule.SetResourceInstance(previousInstance);
        FreeLibrary(module);
        CGradientControl::SetGradientMode(true);
    }
    COLORREF Pixel(HWND w, int x, int y)
    {
        HDC dc = GetDC(w);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(w, dc);
        return c;
    }

    // Declared first and so destroyed last, after TearDown has let go of the library file inside
    // it.
    vexa::test::TempDir dir;
    HMODULE module = nullptr;
    HINSTANCE previousInstance = nullptr;
    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    TestWindow parent{WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 200}};
};

TEST_F(ZIconButtonTest, MeasuresThirtyTwoByTwentyWhateverTheFont)
{
    ZIconButton button;
    LOGFONTW big{};
    big.lfHeight = -40;
    EXPECT_EQ(button.GetPreferredSize(&big), (SIZE{32, 20}));
    EXPECT_EQ(button.GetFullSize(nullptr), (SIZE{32, 20}));
}

TEST_F(ZIconButtonTest, DrawsItsIconCentredOverTheFaceOrOnlyTheFace)
{
    ZIconButton plain, iconic;
    plain.Create(1, parent, RECT{10, 10, 42, 30});
    iconic.SetIcon(kIconId);
    iconic.Create(2, parent, RECT{50, 10, 82, 30});
    platform::PumpMessages();
    const COLORREF face = ZPanelColors()[2];
    EXPECT_EQ(Pixel(plain.m_hWnd, 15, 10), face);
    // The caption rectangle of a 32 x 20 button is (10, 3, 21, 15): the icon sits at (8, 1).
    EXPECT_EQ(Pixel(iconic.m_hWnd, 15, 10), kIconColour);
    // With the icon at (8, 1) its solid square covers x 10 to 21 and y 3 to 14. (10, 3) and (21,
    // 14) are its opposite corners; (9, 2) and (22, 15) lie one pixel outside them.
    EXPECT_EQ(Pixel(iconic.m_hWnd, 10, 3), kIconColour);
    EXPECT_EQ(Pixel(iconic.m_hWnd, 9, 2), face);  // the icon's transparent border
    EXPECT_EQ(Pixel(iconic.m_hWnd, 21, 14), kIconColour);
    EXPECT_EQ(Pixel(iconic.m_hWnd, 22, 15), face);
}

TEST_F(ZIconButtonTest, SharedIconLivesUntilItsLastButtonGoes)
{
    const std::size_t icons = platform::gdi::LiveIconCount();
    auto first = std::make_unique<ZIconButton>();
    auto second = std::make_unique<ZIconButton>();
    first->SetIcon(kIconId);
    second->SetIcon(kIconId);
    ASSERT_TRUE(first->GetIcon());
    EXPECT_EQ(first->GetIcon(), second->GetIcon());
    EXPECT_EQ(platform::gdi::LiveIconCount(), icons + 1);
    const HICON shared = first->GetIcon();
    first.reset();
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(shared, &info)) << "the other button still shows it";
    // GetIconInfo makes new bitmaps for the caller, who has to delete both.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    second.reset();
    EXPECT_EQ(platform::gdi::LiveIconCount(), icons);

    ZIconButton missing;
    missing.SetIcon(999);
    EXPECT_EQ(missing.GetIcon(), nullptr);
}

}  // namespace
