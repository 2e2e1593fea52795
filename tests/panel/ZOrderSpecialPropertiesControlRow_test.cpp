// The special-properties row inside the real order-entry panel: the line and its overflow, the popup
// through the extension button, manual-fill mode and the enabled states, contract types, the chain,
// the compression refreshes, the hub's events and the splitter row.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/ZSplitterRow.h"
#include "grid/CGreekSelectionCombo.h"
#include "ordermodel/ZOrderType.h"
#include "panel/CExtensionButton.h"
#include "panel/COptionModelButton.h"
#include "panel/COrderDurationFillPolicyCombo.h"
#include "panel/CStopActionCombo.h"
#include "panel/ZChainButton.h"
#include "panel/ZHandButton.h"
#include "panel/ZPopupPanel.h"
#include "shell/controls/CDomCompressionButton.h"
#include "shell/controls/CScaleCompressionButton.h"
#include "tests/panel/SpecialPropertiesRowFixture.h"

namespace {

using Row = ZOrderSpecialPropertiesControlRow;
using Log = std::vector<std::string>;
using panel_test::SpecialRowTest;
using vexa::test::ComboTexts;
using vexa::test::Enablements;
using vexa::test::Selected;

std::wstring Text(const ZDurationFillPolicyType& value) { return value.GetDisplayText(); }
const ZDurationFillPolicyType kDay = ZDurationFillPolicyType::Day();
const ZDurationFillPolicyType kGtc{eDurationGTC, eFillPolicyNormal};
const ZDurationFillPolicyType kFak{eDurationFAK, eFillPolicyNormal};
const ZDurationFillPolicyType kFok{eDurationFOK, eFillPolicyNormal};
const ZDurationFillPolicyType kIceberg{eDurationIceberg, eFillPolicyNormal};

// The line's sizes at the panel font: h = 21 (the duration combo), the duration combo 118 and the
// stop-action combo 139 wide, the icon buttons 32 x 20 widened to 33 x 21; every property shows.
class SpecialRowLineTest : public SpecialRowTest {
protected:
    // A ratio of 2 and a split market make the two compression buttons appear, and the manual-fill
    // setting brings the hand. The two refreshes each ask for a layout, and Pump lets it happen
    // before a test starts.
    SpecialRowLineTest()
    {
        callbacks.ratio = 2;
        callbacks.splitMarket = true;
        row->SetManualFillsEnabled(true);
        row->RefreshScaleCompressionButton();
        row->RefreshDomCompressionButton();
        Pump();
    }
    // Lists the ids that hold a place in the line, in id order and not in display order. The
    // option controls, 0 and 1, are hidden in these tests, so the lists start at 2.
    std::vector<int> InLine() const
    {
        std::vector<int> ids;
        for (int id = 0; id < 8; ++id)
            if (TakesRoom(id))
                ids.push_back(id);
        return ids;
    }
    LONG Right() const { return row->GetRect().right; }
};

TEST_F(SpecialRowLineTest, PlacesThePropertiesUntilOneDoesNotFitBeforeTheExtensionSlot)
{
    struct Case {
        int panelWidth;
        std::vector<int> inLine;
        std::vector<int> popup;
    };
    // The DOM button ends at 415; the limit is R - 20 - 5 and R is the panel width - 1.
    const Case cases[] = {
        {441, {2, 3, 4, 5, 6, 7}, {}}, {440, {2, 3, 4, 5, 6}, {7}},   {340, {2, 3, 4}, {5, 6, 7}},
        {145, {2}, {3, 4, 5, 6, 7}},   {144, {}, {2, 3, 4, 5, 6, 7}}, {30, {}, {2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        Resize(c.panelWidth);
        SCOPED_TRACE(c.panelWidth);
        EXPECT_EQ(InLine(), c.inLine);
        EXPECT_EQ(row->GetDisplayOrder().GetPopupList(), c.popup);
        EXPECT_EQ(Shown(Row::kExtension), !c.popup.empty());
        if (!c.popup.empty()) {
            EXPECT_EQ(Placed(Row::kExtension), (RECT{Right() - 20, 2, Right(), 23}));
        }
    }
    Resize(441);
    // The line starts at 1 and leaves 5 between controls: 1 + 118 = 119, 124 + 139 = 263, 268 + 33
    // = 301. Two more icon buttons move the start by 38 each, from 306 to 344 and 382, so the DOM
    // button ends at 382 + 33 = 415.
    EXPECT_EQ(Placed(Row::kDuration), (RECT{1, 2, 119, 23}));
    EXPECT_EQ(Placed(Row::kStopAction), (RECT{124, 2, 263, 23}));
    EXPECT_EQ(Placed(Row::kHand), (RECT{268, 2, 301, 23}));
    EXPECT_EQ(Placed(Row::kDomCompression), (RECT{382, 2, 415, 23}));
}

TEST_F(SpecialRowLineTest, MeasuresItselfFromTheLineAndTheSplitterRowAndCollapsesToIt)
{
    const LOGFONTW font = panel_test::PanelFont();
    const SIZE splitter = row->SplitterRow().GetPreferredSize(&font);
    EXPECT_EQ(row->ExtensionButton().GetPreferredSize(&font), (SIZE{32, 20}));
    // The preferred width is a fixed 30 and not the sum of the controls, since what does not fit
    // can go to the popup. The height is the line's 21, a gap of 2 and the splitter row.
    EXPECT_EQ(row->GetPreferredSize(&font), (SIZE{30, 21 + 2 + splitter.cy}));
    // Any state but 1 is expanded.
    row->SetState(2);
    EXPECT_EQ(row->GetPreferredSize(&font), (SIZE{30, 21 + 2 + splitter.cy}));
    EXPECT_TRUE(row->SplitterRow().GetArrowButton().IsChecked());

    // State 1 is the collapsed one. The line then gives up its place and the extension button goes
    // too, so the preferred size is that of the splitter row alone.
    row->SetState(1);
    EXPECT_EQ(row->GetPreferredSize(&font), splitter);
    EXPECT_FALSE(row->SplitterRow().GetArrowButton().IsChecked());
    Resize(300);
    EXPECT_EQ(InLine(), std::vector<int>{});
    EXPECT_FALSE(Shown(Row::kExtension));
    EXPECT_TRUE(IsWindowVisible(row->SplitterRow().GetArrowButton().m_hWnd)) << "the trader can expand it";
    EXPECT_TRUE(callbacks.Take().empty()) << "nobody is told of an outside change";
    EXPECT_EQ(root.requests, 2) << "only the two refreshes asked for a layout";
}

TEST_F(SpecialRowLineTest, TheSplitterArrowCollapsesAndExpandsTheRowAndAsksForALayout)
{
    const HWND arrow = row->SplitterRow().GetArrowButton().m_hWnd;
    const int before = root.requests;
    // Unlike SetState, a click on the arrow is the trader's own change, so it is reported through
    // the callback and asks the root for one more layout.
    Click(arrow);
    EXPECT_EQ(callbacks.Take(), (Log{"minimize 1"}));
    EXPECT_TRUE(row->IsCollapsed());
    EXPECT_EQ(root.requests, before + 1);
    EXPECT_EQ(InLine(), std::vector<int>{});
    Click(row->SplitterRow().GetArrowButton().m_hWnd);
    EXPECT_EQ(callbacks.Take(), (Log{"minimize 0"}));
    EXPECT_FALSE(row->IsCollapsed());
    EXPECT_EQ(InLine(), (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(SpecialRowLineTest, TheExtensionButtonOpensThePopupUnderItAndClosesItOnce)
{
    // At this width the limit is 339 - 25 = 314, so the hand ending at 301 stays and properties 5,
    // 6 and 7 go to the popup.
    Resize(340);
    const HWND extension = Window(Row::kExtension);
    Click(extension);
    const HWND popup = row->PopupPanel().GetWindowHandle();
    ASSERT_TRUE(IsWindow(popup));
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_TRUE(row->ExtensionButton().IsChecked());
    // The popup shows the real controls and not copies: they change their parent window while it
    // is open.
    for (int id : {5, 6, 7}) {
        EXPECT_EQ(GetParent(Window(id)), popup) << id;
        EXPECT_TRUE(Shown(id)) << id;
    }
    RECT button{};
    RECT placed{};
    GetWindowRect(extension, &button);
    GetWindowRect(popup, &placed);
    EXPECT_EQ(placed.left, button.left);
    EXPECT_EQ(placed.top, button.bottom);
    // One line of controls, 21 high, with 6 pixels added for the popup itself.
    EXPECT_EQ(placed.bottom - placed.top, 21 + 6);

    // A click on the checked button closes the popup; its press does not close it first.
    Click(extension);
    clock.Advance(1000);
    Pump();
    EXPECT_FALSE(IsWindowVisible(popup));
    EXPECT_FALSE(row->ExtensionButton().IsChecked());
    EXPECT_FALSE(row->IsPopupOpen());
    // Closing gives the controls back to the panel but leaves them hidden, because the line still
    // has no room for them.
    for (int id : {5, 6, 7}) {
        EXPECT_EQ(GetParent(Window(id)), panel.m_hWnd) << id;
        EXPECT_FALSE(Shown(id)) << id;
    }

    // Escape in the open popup closes it the same way.
    Click(extension);
    EXPECT_TRUE(IsWindowVisible(popup));
    platform::input::KeyPress(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(IsWindowVisible(popup));
    EXPECT_FALSE(row->ExtensionButton().IsChecked());
    EXPECT_EQ(GetParent(Window(7)), panel.m_hWnd);
    // Opening and closing the popup is the row's own affair; none of it reaches the callbacks.
    EXPECT_TRUE(callbacks.Take().empty());
}

TEST_F(SpecialRowLineTest, AChangeInTheOpenPopupPromotesThePropertyAndRefillsThePopup)
{
    Resize(340);
    Click(Window(Row::kExtension));
    const HWND popup = row->PopupPanel().GetWindowHandle();

    // The DOM button passes the chain and the hand: it is the last property of the line that is not in
    // the active group (duration and stop action).
    Click(Window(Row::kDomCompression));
    EXPECT_EQ(callbacks.Take(), (Log{"dom 1"}));
    // Property 7 moves directly behind the active group 2 and 3. It takes the place from 268 to
    // 301 that the hand had, and the hand, 4, joins 5 and 6 in the popup.
    EXPECT_EQ(row->GetDisplayOrder().GetDisplayOrder(), (std::vector<int>{0, 1, 2, 3, 7, 4, 5, 6}));
    EXPECT_EQ(GetParent(Window(Row::kDomCompression)), panel.m_hWnd);
    EXPECT_EQ(Placed(Row::kDomCompression), (RECT{268, 2, 301, 23}));
    EXPECT_TRUE(IsWindowVisible(popup));
    for (int id : {4, 5, 6})
        EXPECT_EQ(GetParent(Window(id)), popup) << id;
    // Three controls again: the promoted button left and the hand came in, without the popup
    // closing in between.
    EXPECT_EQ(row->PopupPanel().GetChildren().size(), 3u);

    // Nothing left over: the popup closes and the button is unchecked.
    row->SetManualFillsEnabled(false);
    callbacks.ratio = 1;
    row->RefreshScaleCompressionButton();
    callbacks.chainAnswer = true;
    Resize(400);
    EXPECT_TRUE(row->GetDisplayOrder().GetPopupList().empty());
    EXPECT_FALSE(IsWindowVisible(popup));
    EXPECT_FALSE(row->ExtensionButton().IsChecked());
    EXPECT_EQ(GetParent(Window(Row::kChain)), panel.m_hWnd);
    EXPECT_TRUE(Shown(Row::kChain));
}

TEST_F(SpecialRowTest, ManualFillModeDisablesTheTradingControlsFromEveryRuleAtOnce)
{
    row->SetManualFillsEnabled(true);
    Resize(kWidePanel.right);
    // Reads the states afresh at each call, always in the order duration, stop action, hand,
    // chain, DOM.
    const auto enabled = [&] {
        return std::vector<bool>{Enabled(Row::kDuration), Enabled(Row::kStopAction), Enabled(Row::kHand),
                                 Enabled(Row::kChain), Enabled(Row::kDomCompression)};
    };
    ASSERT_EQ(enabled(), (std::vector<bool>{true, true, true, true, true}));

    // The hand itself must stay enabled, as it is the way back out of the mode.
    Click(Window(Row::kHand));
    EXPECT_EQ(callbacks.Take(), (Log{"manual 1"}));
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, false, false}));
    // Enablements are dropped, and rebuilds of the combos (icebergs, a contract) leave them disabled.
    row->SetOrderOptionsEnablements(Enablements(L"FF;3,1"));
    EXPECT_EQ(ComboTexts(Window(Row::kStopAction)).size(), 8u);
    // A new default stop action is kept but not shown.
    const std::optional<std::wstring> shownAction = Selected(Window(Row::kStopAction));
    row->SetStopAction(Z_TRAIL_STOP_ACTION);
    EXPECT_EQ(Selected(Window(Row::kStopAction)), shownAction);
    row->EnableIcebergs(true);
    EXPECT_EQ(ComboTexts(Window(Row::kDuration)).back(), Text(kIceberg));
    ZDatamodule document;
    panel.SetDatamodule(&document);
    ZSymbolInfo info;
    info.contractType = eCTFuture;
    document.SetSymbolInfo(info);
    // A valid contract would normally enable the combos and the chain; manual-fill mode takes
    // precedence over it.
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, false, false}));
    info.contractType = eCTINVALID;
    document.SetSymbolInfo(info);

    // Off again: every state from what holds now; the chain stays disabled for the invalid contract.
    Click(Window(Row::kHand));
    EXPECT_EQ(callbacks.Take(), (Log{"manual 0"}));
    // The contract became invalid while the mode was on. Leaving the mode works the states out
    // from that instead of restoring those from before, so the combos and the chain stay disabled
    // and only the DOM button comes back beside the hand.
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, false, true}));
    info.contractType = eCTFuture;
    document.SetSymbolInfo(info);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, true}));
    // The next enablements show the kept stop action.
    row->SetOrderOptionsEnablements(Enablements(kFullEnablementString));
    EXPECT_EQ(Selected(Window(Row::kStopAction)), ZOrderType(Z_TRAIL_STOP_ACTION).GetDisplayName());
    // The document is local to the test and the panel belongs to the fixture, so the panel has to
    // let go of it before it is destroyed.
    panel.SetDatamodule(nullptr);
}

TEST_F(SpecialRowTest, ManualFillsSwitchedOffEndManualFillModeBeforeTheHandLeaves)
{
    row->SetManualFillsEnabled(true);
    Resize(kWidePanel.right);
    Click(Window(Row::kHand));
    ASSERT_TRUE(row->IsManualFillMode());
    // Empties the log of the entry made by the click, so that what follows shows just the effect
    // of the switch.
    callbacks.Take();
    // The shell answers the end of manual-fill mode with the host's enablements, at once.
    callbacks.onManualFillMode = [&](bool) { row->SetOrderOptionsEnablements(Enablements(L"FF;3,1")); };
    row->SetManualFillsEnabled(false);
    EXPECT_EQ(callbacks.Take(), (Log{"manual 0"}));
    EXPECT_FALSE(row->HandButton().IsChecked());
    // Manual fills off removes the hand from the line, after its check mark has been cleared.
    EXPECT_FALSE(TakesRoom(Row::kHand));
    EXPECT_LT(ComboTexts(Window(Row::kStopAction)).size(), 8u) << "the enablements were taken";
    EXPECT_TRUE(Enabled(Row::kStopAction));
    // Unchanged: nothing.
    row->SetManualFillsEnabled(false);
    EXPECT_TRUE(callbacks.Take().empty());
}

TEST_F(SpecialRowTest, TheContractTypeDecidesTheCombosAndTheChain)
{
    ZDatamodule document;
    panel.SetDatamodule(&document);
    // Icebergs are switched on first so that the iceberg entry appears at the end of each list
    // that a contract type allows.
    row->EnableIcebergs(true);
    struct Case {
        eZContractType type;
        std::vector<std::wstring> durations;
        std::size_t stopActions;
        bool chainEnabled;
    };
    // The cases run on one row in this order. A bond keeps Day and Iceberg and has no stop
    // actions, the invalid type empties both combos, and the option after it shows that they fill
    // again. A combo is enabled exactly when it has entries, while the chain needs just a valid
    // contract.
    const Case cases[] = {
        {eCTFuture, {Text(kDay), Text(kGtc), Text(kFak), Text(kFok), Text(kIceberg)}, 8, true},
        {eCTBond, {Text(kDay), Text(kIceberg)}, 0, true},
        {eCTINVALID, {}, 0, false},
        {eCTOption, {Text(kDay), Text(kGtc), Text(kFak), Text(kFok), Text(kIceberg)}, 8, true},
    };
    ZSymbolInfo info;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        info.contractType = c.type;
        document.SetSymbolInfo(info);
        EXPECT_EQ(ComboTexts(Window(Row::kDuration)), c.durations);
        EXPECT_EQ(ComboTexts(Window(Row::kStopAction)).size(), c.stopActions);
        EXPECT_EQ(Enabled(Row::kDuration), !c.durations.empty());
        EXPECT_EQ(Enabled(Row::kStopAction), c.stopActions != 0);
        EXPECT_EQ(Enabled(Row::kChain), c.chainEnabled);
    }
    EXPECT_TRUE(callbacks.Take().empty()) << "Day was offered or nothing was";

    // A running chain: the same contract again changes nothing, the invalid one cancels it.
    Click(Window(Row::kChain));
    // The logged number is the chain command: 0 starts, 1 submits and 2 cancels.
    EXPECT_EQ(callbacks.Take(), (Log{"chain 0"}));
    // The document passes the same contract again; a row that reset itself on each notice would
    // cancel the running chain here.
    document.SetSymbolInfo(info);
    EXPECT_TRUE(callbacks.Take().empty());
    info.contractType = eCTINVALID;
    document.SetSymbolInfo(info);
    EXPECT_EQ(callbacks.Take(), (Log{"chain 2"}));
    EXPECT_FALSE(row->ChainButton().IsChecked());

    // A held value a bond does not offer is replaced once; later rebuilds report nothing.
    info.contractType = eCTFuture;
    document.SetSymbolInfo(info);
    // GTC is set from outside while the future still offers it. The bond offers no GTC, so the row
    // falls back to Day and reports it, since the shell would otherwise go on holding a value the
    // combo no longer has.
    row->SetOrderDurationFillPolicy(ZOrderDurationFillPolicy(kGtc));
    info.contractType = eCTBond;
    document.SetSymbolInfo(info);
    EXPECT_EQ(callbacks.Take(), (Log{"duration 1/0"}));  // Day
    // Both calls rebuild the duration list. Day is held and offered by now, so there is no
    // replacement to report.
    row->SetOrderOptionsEnablements(Enablements(kFullEnablementString));
    row->EnableIcebergs(false);
    EXPECT_TRUE(callbacks.Take().empty());
    panel.SetDatamodule(nullptr);
}

TEST_F(SpecialRowTest, ARowMadeForADocumentWithAnInstrumentFillsItsCombosAtCreation)
{
    ZDatamodule document;
    ZSymbolInfo info;
    info.contractType = eCTBond;
    document.SetSymbolInfo(info);
    ZTrelvoCtrlPanel second(callbacks.Make());
    // The document already holds its instrument when the row is added, so no later change notice
    // will fill the combos. The row has to read the contract type itself while it is being
    // created.
    second.SetDatamodule(&document);
    second.SetShellMgr(&hub);
    second.Create(2, host, RECT{0, 80, 390, 140});
    second.SetFont(panel_test::PanelFont());
    second.AddRow(3, nullptr, -1, true);
    // The cast to a reference throws if row 3 is of another type, so the test stops there instead
    // of using a wrong pointer.
    auto& made = dynamic_cast<Row&>(*second.GetRow(3));
    EXPECT_EQ(made.GetContractType(), eCTBond);
    // Icebergs were not enabled for this second panel, which leaves Day as the bond's single
    // duration.
    EXPECT_EQ(ComboTexts(made.DurationCombo().m_hWnd), std::vector<std::wstring>{Text(kDay)});
    EXPECT_TRUE(ComboTexts(made.StopActionCombo().m_hWnd).empty());
    EXPECT_TRUE(made.DurationCombo().IsEnabled());
    EXPECT_FALSE(made.StopActionCombo().IsEnabled());
    second.SetDatamodule(nullptr);
}

TEST_F(SpecialRowTest, ChainCommandsHoldTheHandButtonWhileAChainRuns)
{
    row->SetManualFillsEnabled(true);
    Resize(kWidePanel.right);
    struct Step {
        bool answer;
        platform::input::Button button;
        std::string logged;
        bool handEnabled;
    };
    using B = platform::input::Button;
    // The steps are one sequence, and what a left click means depends on the step before. After
    // the refused start no chain runs, so the next left click logs chain 0 again and not chain 1.
    // A submission ends the chain even when the callback answers false, and the hand is released
    // with it.
    const Step steps[] = {
        {false, B::Left, "chain 0", true},                                     // a refused start
        {true, B::Left, "chain 0", false},                                     // started
        {true, B::Left, "chain 1", true},                                      // submitted
        {true, B::Left, "chain 0", false},                                     // started again
        {true, B::Right, "chain 2", true},                                     // cancelled
        {true, B::Left, "chain 0", false}, {false, B::Left, "chain 1", true},  // a submission that failed
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.logged);
        callbacks.chainAnswer = s.answer;
        Click(Window(Row::kChain), s.button);
        EXPECT_EQ(callbacks.Take(), Log{s.logged});
        EXPECT_EQ(Enabled(Row::kHand), s.handEnabled);
    }
}

TEST_F(SpecialRowTest, CompressionRefreshesCheckEnableAndShowTheButtons)
{
    // At 441 the whole line fits, so a button that takes no room here was hidden by its ratio and
    // not by a lack of width.
    root.panelRect.right = 441;
    struct Case {
        int ratio;
        bool chartClosed;
        bool modeState;
        bool checked;
        bool enabled;
        bool shown;
    };
    // The button shows for a ratio above 1, is enabled while chartClosed is true, and is checked
    // when both hold and modeState is true as well. Thus ratio 1 with both flags set is enabled
    // but neither checked nor shown, and 0 and -5 are hidden like 1.
    const Case cases[] = {
        {2, true, true, true, true, true},    {2, true, false, false, true, true},
        {2, false, true, false, false, true}, {1, true, true, false, true, false},
        {0, true, true, false, true, false},  {-5, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        callbacks.ratio = c.ratio;
        callbacks.chartClosed = c.chartClosed;
        callbacks.modeState = c.modeState;
        row->RefreshScaleCompressionButton();
        Pump();
        EXPECT_EQ(row->ScaleCompressionButton().IsChecked(), c.checked);
        EXPECT_EQ(Enabled(Row::kScaleCompression), c.enabled);
        EXPECT_EQ(TakesRoom(Row::kScaleCompression), c.shown);
    }
    // Shown already: the button repaints and the panel is not laid out again.
    callbacks.ratio = 3;
    // The last case left the button hidden, so this refresh has to bring it back and changes the
    // line. The request count is read after it, so that the second refresh is measured alone.
    row->RefreshScaleCompressionButton();
    const int requests = root.requests;
    row->RefreshScaleCompressionButton();
    EXPECT_EQ(root.requests, requests);

    callbacks.splitMarket = true;
    // The row takes the button's state from the mode the callback returns, and its visibility from
    // the split-market answer.
    callbacks.domMode.mode = CDomCompressionButton::kSpreadCompressed;
    row->RefreshDomCompressionButton();
    EXPECT_EQ(row->DomCompressionButton().GetState(), CDomCompressionButton::kSpreadCompressed);
    EXPECT_TRUE(TakesRoom(Row::kDomCompression));
    // The right button logs dom 0, where a left click in the popup test logs dom 1.
    Click(Window(Row::kDomCompression), platform::input::Button::Right);
    EXPECT_EQ(callbacks.Take(), (Log{"dom 0"}));
    callbacks.splitMarket = false;
    row->RefreshDomCompressionButton();
    EXPECT_FALSE(TakesRoom(Row::kDomCompression));
}

TEST_F(SpecialRowTest, TheChildrenReportThroughTheirCallbacks)
{
    row->SetPropertyVisible(0, true);
    row->SetPropertyVisible(1, true);
    // The option group moved to the front, in its order; other ids change nothing.
    EXPECT_EQ(row->GetDisplayOrder().GetDisplayOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Visibility can be set this way for the option controls 0 and 1; the duration combo, 2, has
    // rules of its own and must stay.
    row->SetPropertyVisible(2, false);
    row->SetPropertyVisible(-1, false);
    EXPECT_TRUE(Shown(Row::kDuration));
    Resize(440);
    EXPECT_TRUE(Shown(Row::kOptionModel));
    EXPECT_TRUE(Shown(Row::kGreeks));

    Click(Window(Row::kOptionModel));
    EXPECT_EQ(callbacks.Take(), (Log{"option model"}));

    // The stop-action combo's closed list, moved with the arrow keys.
    SetFocus(Window(Row::kStopAction));
    Pump();
    // The list stays closed, so Down moves the selection from the first entry to the second, and
    // the row reports it without a drop-down.
    platform::input::KeyPress(VK_DOWN);
    Pump();
    EXPECT_EQ(callbacks.Take(), (Log{"stop " + std::to_string(CStopActionCombo::GetItems()[1])}));
    SetFocus(Window(Row::kDuration));
    Pump();
    platform::input::KeyPress(VK_DOWN);
    Pump();
    // The number before the slash is the duration: 1 was logged for Day and 2 stands for GTC.
    EXPECT_EQ(callbacks.Take(), (Log{"duration 2/0"}));  // GTC

    // A report of the disabled duration combo changes nothing.
    row->DurationCombo().Enable(false);
    const HWND duration = Window(Row::kDuration);
    // Sends the combo the reflected form of WM_COMMAND, as the parent window would when the list
    // closes. This gets round the keyboard, which a disabled window does not receive.
    SendMessageW(duration, ATL::OCM_COMMAND, MAKEWPARAM(Row::kDurationComboId, CBN_CLOSEUP),
                 reinterpret_cast<LPARAM>(duration));
    EXPECT_TRUE(callbacks.Take().empty());

    // Hiding both option controls brings the duration group to the front again.
    row->SetPropertyVisible(0, false);
    row->SetPropertyVisible(1, false);
    // The two groups change places as pairs, and the properties from 4 on keep their order behind
    // them.
    EXPECT_EQ(row->GetDisplayOrder().GetDisplayOrder(), (std::vector<int>{2, 3, 0, 1, 4, 5, 6, 7}));
    EXPECT_FALSE(Shown(Row::kOptionModel));
}

TEST_F(SpecialRowTest, FollowsTheHubsConnectionOptionProvidersAndGreekType)
{
    Resize(kWidePanel.right);
    // A chain is running; the first report only tells the row it is connected.
    Click(Window(Row::kChain));
    callbacks.Take();
    COrderRoutingConnectionState state;
    // The cancelling is tied to the change from connected to disconnected. A first report has no
    // earlier state to compare with, so the running chain survives it.
    state.connected = true;
    hub.OnConnectionState(state);
    EXPECT_TRUE(callbacks.Take().empty());
    EXPECT_TRUE(row->ChainButton().IsChecked());
    state.connected = false;
    hub.OnConnectionState(state);
    EXPECT_EQ(callbacks.Take(), (Log{"chain 2"}));

    // The option-values provider (bit 1) renames the option model; the greeks provider does not.
    const LONG width = row->GetChildren()[Row::kOptionModel].preferred.cx;
    // Changing the hub's name alone does nothing; the row reads it when a notice with the values
    // provider arrives. The preferred width of the control serves as the sign that the longer name
    // was taken and measured.
    hub.abbreviation = L"A far longer model name";
    hub.OnOptionProvidersChanged(Z_OPTION_PROVIDER_GREEKS);
    EXPECT_EQ(row->GetChildren()[Row::kOptionModel].preferred.cx, width);
    hub.OnOptionProvidersChanged(Z_OPTION_PROVIDER_VALUES);
    EXPECT_GT(row->GetChildren()[Row::kOptionModel].preferred.cx, width);

    const auto& items = CGreekSelectionCombo::Items();
    // The type comes from the hub, so the combo follows it without a report; a callback here would
    // send the hub its own change back.
    hub.OnGreekType(items[3].type);
    EXPECT_EQ(Selected(Window(Row::kGreeks)), std::wstring(items[3].text));
    EXPECT_TRUE(callbacks.Take().empty());
}

TEST_F(SpecialRowTest, WorksWithoutCallbacksAndGoesWithItsPopupOpen)
{
    // The callbacks object is default-constructed, so no handler is set and each place in the row
    // that reports or asks something has to cope with that.
    ZTrelvoCtrlPanel bare{ZTrelvoCtrlPanelCallbacks{}};
    bare.SetShellMgr(&hub);
    bare.Create(2, host, RECT{0, 80, 200, 140});
    bare.SetFont(panel_test::PanelFont());
    bare.AddRow(3, nullptr, -1, true);
    bare.Move(RECT{0, 80, 200, 140});
    auto& made = dynamic_cast<Row&>(*bare.GetRow(3));
    made.SetManualFillsEnabled(true);
    made.RefreshScaleCompressionButton();
    made.RefreshDomCompressionButton();
    // Lays the panel out again after the refreshes. At 200 wide the limit is 199 - 25 = 174, while
    // the stop-action combo would end at 263, so it and what follows overflow and the extension
    // button must show.
    bare.Move(RECT{0, 80, 200, 140});
    Pump();
    ASSERT_TRUE(IsWindowVisible(made.ExtensionButton().m_hWnd));
    Click(made.ExtensionButton().m_hWnd);
    ASSERT_TRUE(made.IsPopupOpen());
    // The hand and the chain are clicked inside the popup. Manual-fill mode has to start although
    // nobody is there to be told.
    Click(made.HandButton().m_hWnd);
    Click(made.ChainButton().m_hWnd);
    EXPECT_TRUE(made.IsManualFillMode());
    // The panel and its row go with the popup open; the popup's controls are given back first.
}

}  // namespace
