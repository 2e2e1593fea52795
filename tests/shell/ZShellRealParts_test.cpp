// The shell with the real order-entry panels and position row that the control gives it: a click on
// the position display and a flick on a quantity button reach the shell's quantity through their own
// windows and commands.
#include <gtest/gtest.h>

#include "controls/ZButton.h"
#include "module/hub/AccountPositionDetails.h"
#include "panel/ZPositionInformationRow.h"
#include "panel/ZQtyControlRow.h"
#include "panel/ZTrelvoCtrlPanel.h"
#include "platform/ink/ink_settings.h"
#include "platform/window/desktop.h"
#include "platform/window/input.h"
#include "tests/shell/ShellFixtures.h"
#include "tests/support/test_window.h"

namespace shelltest {
namespace {

namespace input = platform::input;

// The recording parts, but the panels and the position row are the real ones.
class RealParts : public RecordingParts {
public:
    using RecordingParts::RecordingParts;
    std::unique_ptr<IZTrelvoCtrlPanel> CreateCtrlPanel(const ZTrelvoCtrlPanelCallbacks& callbacks) override
    {
        auto panel = std::make_unique<ZTrelvoCtrlPanel>(callbacks);
        (realPanelA ? realPanelB : realPanelA) = panel.get();
        return panel;
    }
    std::unique_ptr<IZPositionInformationRow> CreatePositionRow(int oteMode,
                                                                IZPositionInformationControlOperations* operations,
                                                                bool centre) override
    {
        auto row = std::make_unique<ZPositionInformationRow>(oteMode, operations, centre);
        realPosition = row.get();
        return row;
    }

    ZTrelvoCtrlPanel* realPanelA = nullptr;
    ZTrelvoCtrlPanel* realPanelB = nullptr;
    ZPositionInformationRow* realPosition = nullptr;
};

// A tablet with the ink collector, so that the quantity buttons take flicks.
platform::DesktopSettings Tablet()
{
    platform::DesktopSettings settings = platform::DesktopSettings::SingleMonitor();
    settings.metrics[SM_TABLETPC] = 1;
    return settings;
}

class ShellRealPartsTest : public ShellTest {
protected:
    void SetUp() override
    {
        platform::SetDesktop(Tablet());
        platform::ink::InkSettings::Reset();
        factory = &real;
        ASSERT_TRUE(Open());
        DeliverMarket();
        ASSERT_NE(real.realPanelB, nullptr);
        ASSERT_NE(real.realPosition, nullptr);
    }
    void TearDown() override
    {
        if (shell && shell->IsWindow())
            shell->DestroyWindow();
        platform::ink::InkSettings::Reset();
    }

    RealParts real{log};
};

TEST_F(ShellRealPartsTest, AClickOnThePositionDisplaySetsTheQuantityToThePositionsSize)
{
    struct Case {
        double position;
        int quantity;
    };
    for (const Case c : {Case{-7.0, 7}, Case{2.6, 2}}) {
        SCOPED_TRACE(c.position);
        ASSERT_TRUE(shell->SetQuantity(25));
        AccountPositionDetails details;
        details.state = 2;
        details.quantity = c.position;
        details.averagePrice = market.BestBid();
        hub.OnPosition(details, {0.0});
        Pump();
        const HWND display = real.realPosition->GetDisplay().m_hWnd;
        ASSERT_TRUE(IsWindowVisible(display));
        clock_.Advance(GetDoubleClickTime() + 1);
        input::Click(vexa::test::WindowCentre(display));
        Pump();
        EXPECT_EQ(shell->GetQuantity(), c.quantity);
    }
}

TEST_F(ShellRealPartsTest, AFlickOnAQuantityButtonOfTheSecondPanelStepsTheQuantity)
{
    hub.SetQtyIncDecMode(true);
    shell->SetPanelRowVisible(2, true);
    shell->RecalcLayout(false, -1, false, true);
    Pump();
    auto* row = dynamic_cast<ZQtyControlRow*>(real.realPanelB->GetRow(2));
    ASSERT_NE(row, nullptr);
    // Child 4 is the third quantity button, of 10.
    const HWND ten = dynamic_cast<ZButton&>(*row->GetChildren().at(4).control).m_hWnd;
    ASSERT_TRUE(IsWindowVisible(ten));
    ASSERT_TRUE(shell->SetQuantity(50));
    const POINT c = vexa::test::WindowCentre(ten);
    // To the right: the right value, -10; to the left: +10.
    for (const auto& [dx, quantity] : {std::pair{40, 40}, std::pair{-40, 50}}) {
        input::PenStroke({c, POINT{c.x + dx / 2, c.y}, POINT{c.x + dx, c.y}});
        Pump();
        EXPECT_EQ(shell->GetQuantity(), quantity) << dx;
    }
}

}  // namespace
}  // namespace shelltest
