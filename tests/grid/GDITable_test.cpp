// The ladder's pen and brush caches: one object per colour, made on first use, all deleted ten seconds
// after the last use and made again when next asked for.
#include <gtest/gtest.h>

#include "grid/GDIObjects.h"
#include "grid/GDITable.h"
#include "module/site/ZColorScheme.h"
#include "platform/core/clock.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/window.h"

namespace {

using platform::gdi::LiveObjectCount;
using platform::gdi::ObjectKind;

// Two indexes share one red and a third is blue, so a test can tell objects kept per colour from
// objects kept per index.
class GDITableTest : public ::testing::Test {
protected:
    GDITableTest()
    {
        colors.colors[eBkgPriceInMkt] = colors.colors[eGridLine] = RGB(200, 0, 0);
        colors.colors[eMarketLine] = RGB(0, 0, 200);
    }
    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_;
    ZColorScheme colors;
};

TEST_F(GDITableTest, IndexesOfOneColourShareOneObjectThatGoesTenSecondsAfterTheLastUse)
{
    // Counts are compared with this starting number, as other live pens may exist already.
    const std::size_t before = LiveObjectCount(ObjectKind::Pen);
    GDITable<CGDIPenEx, ZColorScheme, EColorIndexes> pens;
    pens.SetColors(colors);
    const HPEN red = pens.Get(eBkgPriceInMkt);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(pens.Get(eGridLine), red);
    EXPECT_NE(pens.Get(eMarketLine), red);
    EXPECT_EQ(LiveObjectCount(ObjectKind::Pen), before + 2);
    // eLastColor is one past the last index; it and -1 give null instead of reading outside the
    // table.
    EXPECT_EQ(pens.Get(static_cast<EColorIndexes>(eLastColor)), nullptr);
    EXPECT_EQ(pens.Get(static_cast<EColorIndexes>(-1)), nullptr);

    platform::AdvanceAndPump(9000);
    // Only red is used here, yet at 18 seconds the blue pen, last used at 0, is alive too: one
    // timer serves the whole cache. Both pens go at 19 seconds, ten after this use, and the handle
    // in red is then stale.
    pens.Get(eGridLine);  // starts the ten seconds again
    platform::AdvanceAndPump(9000);
    EXPECT_EQ(LiveObjectCount(ObjectKind::Pen), before + 2);
    platform::AdvanceAndPump(1000);
    EXPECT_EQ(LiveObjectCount(ObjectKind::Pen), before);
    // The colours stay counted after their pens are deleted. The next Get makes only the pen it
    // asks for, hence one more than before and not two.
    EXPECT_EQ(pens.ColourCount(), 2u);
    EXPECT_NE(pens.Get(eGridLine), nullptr);
    EXPECT_EQ(LiveObjectCount(ObjectKind::Pen), before + 1);
    platform::AdvanceAndPump(10000);  // the use started the timer again
    EXPECT_EQ(LiveObjectCount(ObjectKind::Pen), before);
}

TEST_F(GDITableTest, BrushesAreSolidAndTheCacheDeletesItsObjectsWhenItGoes)
{
    const std::size_t before = LiveObjectCount(ObjectKind::Brush);
    {
        // The inner block ends the cache's life before the last count. The clock is not advanced
        // in this test, so the destructor deletes the brushes, not the timer.
        GDITable<CGDIBrush, ZColorScheme, EColorIndexes> brushes;
        brushes.SetColors(colors);
        LOGBRUSH brush{};
        ASSERT_EQ(GetObjectW(brushes.Get(eMarketLine), sizeof brush, &brush), static_cast<int>(sizeof brush));
        EXPECT_EQ(brush.lbStyle, static_cast<UINT>(BS_SOLID));
        EXPECT_EQ(brush.lbColor, RGB(0, 0, 200));
        // A new colour table changes what an index names.
        colors.colors[eMarketLine] = RGB(1, 2, 3);
        brushes.SetColors(colors);
        GetObjectW(brushes.Get(eMarketLine), sizeof brush, &brush);
        EXPECT_EQ(brush.lbColor, RGB(1, 2, 3));
        // The brush of the old colour stays beside the new one: SetColors does not delete it, so a
        // single index accounts for both.
        EXPECT_EQ(LiveObjectCount(ObjectKind::Brush), before + 2);
    }
    EXPECT_EQ(LiveObjectCount(ObjectKind::Brush), before);
}

}  // namespace
