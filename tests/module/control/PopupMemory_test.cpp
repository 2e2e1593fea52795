// The popups of a trading day keep the process flat: each popup kind of the view, opened and closed
// again and again by the trader's input, leaves the live windows, GDI objects, icons and surfaces
// (their count and their pixel bytes) where they were after its first showings.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "host/trader/Trader.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/icons.h"
#include "platform/gdi/surface.h"
#include "platform/window/window.h"
#include "tests/module/control/ControlFixture.h"

namespace controltest {
namespace {

using vexa::trader::Popup;

struct Live {
    std::size_t windows = platform::LiveWindowCount();
    std::size_t objects = platform::gdi::LiveObjectCount();
    std::size_t icons = platform::gdi::LiveIconCount();
    std::size_t surfaces = platform::gdi::LiveSurfaceCount();
    std::size_t surfaceBytes = platform::gdi::LiveSurfaceBytes();
};

struct Row {
    Popup popup;
    int times;  // the kinds that place and cancel orders or change the preferences cost the most
};

class PopupMemoryTest : public ControlTest, public ::testing::WithParamInterface<Row> {};

TEST_P(PopupMemoryTest, OpeningAndClosingAPopupKindAgainAndAgainLeavesNothingBehind)
{
    const Row row = GetParam();
    ASSERT_EQ(Initialize(), S_OK);
    vexa::trader::Trader trader(*control, host, market);
    ASSERT_TRUE(trader.Open());
    // The first showings make what the view keeps for the popup (its window, fonts, images).
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(trader.OpenAndClose(row.popup)) << vexa::trader::PopupName(row.popup);
    trader.Advance(5000);
    const Live start;
    for (int i = 0; i < row.times; ++i)
        ASSERT_TRUE(trader.OpenAndClose(row.popup)) << vexa::trader::PopupName(row.popup) << ", time " << i;
    trader.Advance(5000);
    host.ClearCalls();
    const Live end;
    EXPECT_EQ(end.windows, start.windows);
    EXPECT_EQ(end.objects, start.objects);
    EXPECT_EQ(end.icons, start.icons);
    EXPECT_EQ(end.surfaces, start.surfaces);
    EXPECT_EQ(end.surfaceBytes, start.surfaceBytes);
}

INSTANTIATE_TEST_SUITE_P(EachPopupKind, PopupMemoryTest,
                         ::testing::Values(Row{Popup::SymbolEditor, 100}, Row{Popup::RadialMenu, 25},
                                           Row{Popup::Ticket, 12}, Row{Popup::StackedOrders, 12},
                                           Row{Popup::TabMenu, 100}, Row{Popup::TabMenuChoice, 100},
                                           Row{Popup::PopupPanel, 30}, Row{Popup::OrderTip, 100},
                                           Row{Popup::DomTip, 100}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name;
                             for (const char c : std::string(vexa::trader::PopupName(info.param.popup)))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

}  // namespace
}  // namespace controltest
