// Host texts longer than the view shows, through the control: what the tab shows and the host's log.
#include <string>

#include "popups/ZTabControlRow.h"
#include "shell/ZShell.h"
#include "tests/module/control/ControlFixture.h"

namespace controltest {
namespace {

constexpr std::size_t kLong = 100000;

// A tab symbol and an instrument's symbols of 100,000 characters: the active tab shows the first
// characters its caption takes and "...", and the host's log has one warning for the text.
TEST_F(ControlTest, ASymbolLongerThanATabShowsIsCutOnTheTabWithALogLine)
{
    ASSERT_EQ(Initialize(), S_OK);
    market.DeliverSymbol(*control);
    Pump();
    const std::wstring text(kLong, L'W');
    const std::wstring shown = text.substr(0, IZTabControlRow::kLongestCaption) + L"...";
    const auto tabText = [&] {
        auto* row = dynamic_cast<ZTabControlRow*>(control->GetShell()->GetTabRow());
        return row ? row->GetStrip().GetItem(0).text1 : std::wstring();
    };
    const auto warnings = [&] {
        int count = 0;
        for (const vexa::host::HostCall& call : host.CallsTo("WriteLog"))
            if (call.arguments[0].Integer() == enLogPriorityWarning &&
                call.arguments[5].Text().find(std::to_wstring(kLong) + L" characters") != std::wstring::npos)
                ++count;
        return count;
    };

    host.ClearCalls();
    TabSettingsStruct tabs[4]{};
    tabs[0].ProposedSymbol = SysAllocString(text.c_str());
    EXPECT_EQ(control->SetTabsSettings(tabs, 4, 0), S_OK);
    SysFreeString(tabs[0].ProposedSymbol);
    Pump();
    EXPECT_EQ(tabText(), shown);
    EXPECT_EQ(warnings(), 1);

    host.ClearCalls();
    vexa::host::SimulatedMarket::Options named;
    named.symbol = text;
    vexa::host::SimulatedMarket(named).DeliverSymbol(*control);
    Pump();
    EXPECT_EQ(tabText(), shown);
    EXPECT_EQ(warnings(), 1);
}

}  // namespace
}  // namespace controltest
