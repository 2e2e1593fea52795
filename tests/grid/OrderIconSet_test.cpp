// The order icons: drawn plainly, or tinted in the icon's shape only (highlighted over disabled), and
// the module's two sets, every index at 16 and at 12 pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "grid/OrderIconSet.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/icons.h"
#include "tests/grid/CellFixtures.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kIconColour = RGB(255, 0, 0);

// A 4 x 4 icon whose left two columns are its shape, in kIconColour.
HICON ShapeIcon()
{
    const BYTE maskBits[8] = {0x30, 0, 0x30, 0, 0x30, 0, 0x30, 0};  // rows of 16 bits, 1 = transparent
    DWORD colourBits[16] = {};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            colourBits[y * 4 + x] = 0x00FF0000;  // red, as the 32-bit surface stores it
    ICONINFO info{TRUE, 0, 0, CreateBitmap(4, 4, 1, 1, maskBits), CreateBitmap(4, 4, 1, 32, colourBits)};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return icon;
}

// A set whose every index is the shape icon.
std::array<HICON, OrderIconSet::kCount> ShapeIcons()
{
    std::array<HICON, OrderIconSet::kCount> icons{};
    for (HICON& icon : icons)
        icon = ShapeIcon();
    return icons;
}

// The constant-alpha blend of a tint over the icon's colour, channel by channel.
COLORREF Tinted(COLORREF tint, int alpha)
{
    auto mul = [](int v, int a) { return (v * a + 127) / 255; };
    auto channel = [&](int t, int i) { return mul(t, alpha) + mul(i, 255 - alpha); };
    return RGB(channel(GetRValue(tint), GetRValue(kIconColour)), channel(GetGValue(tint), GetGValue(kIconColour)),
               channel(GetBValue(tint), GetBValue(kIconColour)));
}

void ExpectNear(COLORREF actual, COLORREF expected, const char* what)
{
    EXPECT_LE(std::abs(GetRValue(actual) - GetRValue(expected)), 1) << what;
    EXPECT_LE(std::abs(GetGValue(actual) - GetGValue(expected)), 1) << what;
    EXPECT_LE(std::abs(GetBValue(actual) - GetBValue(expected)), 1) << what;
}

class OrderIconSetTest : public gridtest::CellTest {};

TEST_F(OrderIconSetTest, ATintMixesTheIconsShapeAndLeavesTheRestAsItWas)
{
    const OrderIconSet set(ShapeIcons());
    struct Case {
        const char* name;
        bool disabled;
        bool highlighted;
        COLORREF shape;
    };
    const Case cases[] = {
        {"plain", false, false, kIconColour},
        {"highlighted", false, true, Tinted(0x5F6954, 127)},
        {"disabled", true, false, Tinted(0x848484, 229)},
        {"highlighted and disabled", true, true, Tinted(0x5F6954, 127)},
    };
    for (const Case& c : cases) {
        vexa::test::Canvas canvas(8, 8, kWhite);
        set.Draw(canvas.dc, 2, 2, OrderIcon(5, c.disabled, c.highlighted), 4, 4);
        ExpectNear(canvas.At(2, 2), c.shape, c.name);
        ExpectNear(canvas.At(3, 5), c.shape, c.name);
        EXPECT_EQ(canvas.At(4, 2), kWhite) << c.name;  // outside the shape
        EXPECT_EQ(canvas.At(5, 5), kWhite) << c.name;
        EXPECT_EQ(canvas.At(1, 2), kWhite) << c.name;  // outside the icon
    }
}

TEST_F(OrderIconSetTest, IndexesOutsideTheSetDrawNothing)
{
    const OrderIconSet set(ShapeIcons());
    for (int index : {-1, 31, 32}) {
        vexa::test::Canvas canvas(8, 8, kWhite);
        set.Draw(canvas.dc, 0, 0, OrderIcon(index, false, true), 4, 4);
        EXPECT_EQ(canvas.InkBox(kWhite).right, 0) << index;
    }
    EXPECT_EQ(set.GetIcon(31), nullptr);
}

TEST_F(OrderIconSetTest, TheModuleHasEveryIconAtBothSizes)
{
    for (int size : {16, 12}) {
        const OrderIconSet set(OrderIconSet::Load(size));
        for (int index = 0; index < OrderIconSet::kCount; ++index) {
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(set.GetIcon(index), &info)) << index << " at " << size;
            BITMAP plane{};
            GetObjectW(info.hbmColor, sizeof(plane), &plane);
            EXPECT_EQ(plane.bmWidth, size) << index;
            EXPECT_EQ(plane.bmHeight, size) << index;
            DeleteObject(info.hbmMask);
            DeleteObject(info.hbmColor);
        }
    }
    // Kind 1 is the small set, any other the normal one.
    EXPECT_EQ(OrderIconSet::ResourceId(0, true), 26389);
    EXPECT_EQ(OrderIconSet::ResourceId(0, false), 26015);
    EXPECT_EQ(OrderIconSet::ResourceId(28, true), 26011);
    EXPECT_NE(&OrderIconSet::Get(OrderIconSet::kSmall), &OrderIconSet::Get(0));
    EXPECT_EQ(&OrderIconSet::Get(2), &OrderIconSet::Get(0));
}

}  // namespace
