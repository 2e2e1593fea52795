/*
 * Checks the small panel window that shows an order's type as a bitmap. One test covers the
 * function that maps a type to a bitmap id; the others create the window in a host, read back
 * pixels and count paints. Messages have to be pumped before a count is read, because painting
 * happens only when the queue is processed.
 */
#include <gtest/gtest.h>

#include "PanelFixtures.h"
#include "panel/COrderTypeIndicator.h"
#include "platform/window/paint.h"

namespace {

using panel_test::PanelTest;

struct BitmapCase {
    ZOrderType type;
    UINT id;
};

TEST(OrderTypeBitmapTest, TypeBitsAndFlagChooseTheBitmap)
{
    const eOMAggressiveFlag none = OM_AGG_FLG_UNDEFINED, aggressive = OM_AGG_FLG_AGGRESSIVE,
                            passive = OM_AGG_FLG_PASSIVE;
    // For limit orders an aggressive or passive flag decides first, and only without one does the
    // iceberg bit matter. Stop and stop-limit orders have one bitmap for each combination of their
    // two switches: for a stop, trailing alone gives 26091 and both give 26468. There the
    // aggressive flag and the execution bits change nothing. An id of 0 means that no bitmap is
    // drawn.
    const BitmapCase cases[] = {
        {ZOrderType::Limit(false, false, false), 26081},
        {ZOrderType::Limit(false, true, false), 26464},
        {ZOrderType::Limit(true, true, true, aggressive), 26093},  // the flag before the iceberg bit
        {ZOrderType::Limit(false, true, false, passive), 26094},
        {ZOrderType::Stop(false, false), 26080},
        {ZOrderType(OM_ORDER_TYPE_STOP, none, OMExecuteInstructions(2 | 4)), 26080},  // all-or-none, iceberg
        {ZOrderType::Stop(true, false, aggressive), 26091},
        {ZOrderType::Stop(false, true), 26466},
        {ZOrderType::Stop(true, true), 26468},
        {ZOrderType::StopLimit(false, false), 26082},
        {ZOrderType::StopLimit(true, false), 26092},
        {ZOrderType::StopLimit(false, true), 26465},
        {ZOrderType::StopLimit(true, true), 26467},
        {ZOrderType::Market(), 0},
        {ZOrderType(), 0},
    };
    for (const BitmapCase& c : cases)
        EXPECT_EQ(OrderTypeBitmapId(c.type), c.id) << c.type.GetOrderType() << " " << c.id;
}

class COrderTypeIndicatorTest : public PanelTest {
protected:
    // Pumping at the end lets the first paint happen here, so each test starts with a window
    // already drawn in the test colour. Whether the window exists is checked in a test, because
    // fatal assertions cannot be used in a constructor.
    COrderTypeIndicatorTest()
    {
        indicator.Create(2906, host, RECT{10, 10, 34, 34});
        indicator.Show(true);
        ZPanelColors colors;
        colors[ZPanelColors::kBackground] = RGB(10, 200, 30);
        indicator.SetColors(colors);
        platform::PumpMessages();
    }
    COrderTypeIndicator indicator;
};

TEST_F(COrderTypeIndicatorTest, BitmapsDrawOverTheBackgroundThroughTheirMasks)
{
    ASSERT_TRUE(IsWindow(indicator.m_hWnd));
    // The upper half of the style must be exactly WS_CHILD, WS_CLIPSIBLINGS and WS_VISIBLE. The
    // mask drops the lower half, which holds the styles specific to a control.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(indicator.m_hWnd, GWL_STYLE)) & 0xFFFF0000u, 0x44000000u | WS_VISIBLE);
    EXPECT_EQ(PixelOf(indicator.m_hWnd, 6, 10), RGB(10, 200, 30));  // market: the background alone
    indicator.SetOrderType(ZOrderType::Limit(false, false, false));
    EXPECT_EQ(PixelOf(indicator.m_hWnd, 0, 0), RGB(10, 200, 30));  // a transparent pixel
    EXPECT_EQ(PixelOf(indicator.m_hWnd, 6, 10), RGB(0x1F, 0x4E, 0x9A));
}

TEST_F(COrderTypeIndicatorTest, OneRepaintPerChangeAndTheDocumentDrivesIt)
{
    ZDatamodule document;
    // The qualified name picks the Attach of the document base class, whatever other Attach the
    // window class offers.
    indicator.ZDatamoduleUser<ZDatamodule>::Attach(&document);
    platform::PumpMessages();
    const int before = platform::PaintCount(indicator.m_hWnd);
    document.SetOrderType(ZOrderType::Stop(true, false));
    // This pump must stay between the two changes. Windows merges pending invalidations into one
    // paint, so without it a needless repaint by the repeated calls below would go unnoticed.
    platform::PumpMessages();
    document.SetOrderType(ZOrderType::Stop(true, false));
    indicator.SetOrderType(ZOrderType::Stop(true, false));
    platform::PumpMessages();
    EXPECT_EQ(platform::PaintCount(indicator.m_hWnd), before + 1);
    EXPECT_EQ(OrderTypeBitmapId(indicator.GetOrderType()), 26091u);
}

}  // namespace
