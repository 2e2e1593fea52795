// The stop-action combo in a reflecting host over the English module.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controls/ZComboGradient.h"
#include "ordermodel/ZOrderType.h"
#include "panel/CStopActionCombo.h"
#include "tests/panel/SpecialPropertiesFixture.h"
#include "tests/support/synthetic_font.h"

namespace {

using vexa::test::ComboTexts;
using vexa::test::Enablements;
using vexa::test::Selected;

// Each test drives a real combo through its list, enablements and keyboard, and compares what it
// shows with the action it holds. These two can differ when the held action is not in the list.
class StopComboTest : public vexa::test::SpecialPropertiesTest {
protected:
    // With create false the object has no window, which lets a test set an action or measure the
    // combo before it has a list. The initial action goes to the constructor without being
    // reported.
    std::unique_ptr<CStopActionCombo> Make(eZStopAction initial = Z_STOP_ACTION, bool create = true)
    {
        auto combo = std::make_unique<CStopActionCombo>([this](eZStopAction action) { reports.push_back(action); },
                                                        initial);
        if (create) {
            // For a drop-down combo box, the height given at creation includes the opened list, so
            // the list height is added to the 22 pixels of the closed control.
            combo->Create(3476, host, RECT{10, 10, 220, 10 + 22 + ZComboGradient::kDropDownHeight});
            Pump();
        }
        return combo;
    }
    // Expected texts come from the same display names the model supplies, so the tests compare
    // entries without fixing any wording.
    static std::wstring Name(eZStopAction action) { return ZOrderType(action).GetDisplayName(); }
    static std::vector<std::wstring> Names(std::initializer_list<eZStopAction> actions)
    {
        std::vector<std::wstring> names;
        for (eZStopAction action : actions)
            names.push_back(Name(action));
        return names;
    }

    // Holds the actions passed to the callback. Several tests end by checking that it is empty,
    // since changes made by code must not be reported as choices of the user.
    std::vector<eZStopAction> reports;
};

TEST_F(StopComboTest, OffersTheEnabledActionsInDisplayOrder)
{
    // In the third case, section 3 with 1 gives the stop, and section 4 with 1.8 gives the
    // stop-limit and the trailing stop-limit. An empty selected value means that no entry is
    // selected.
    struct Case {
        const char* name;
        bool allowed;
        const wchar_t* enablements;
        eZStopAction current;
        std::vector<std::wstring> texts;
        std::optional<eZStopAction> selected;
    } cases[] = {
        {"everything", true, kFullEnablementString, Z_QTS_TRAIL_STOP_ACTION,
         Names({Z_STOP_ACTION, Z_QTS_STOP_ACTION, Z_STOP_LIMIT_ACTION, Z_QTS_STOP_LIMIT_ACTION, Z_TRAIL_STOP_ACTION,
                Z_QTS_TRAIL_STOP_ACTION, Z_TRAIL_STOP_LIMIT_ACTION, Z_QTS_TRAIL_STOP_LIMIT_ACTION}),
         Z_QTS_TRAIL_STOP_ACTION},
        {"actions not allowed", false, kFullEnablementString, Z_STOP_ACTION, {}, std::nullopt},
        {"plain stops and trailing stop-limits", true, L"FF;3,1;4,1.8", Z_TRAIL_STOP_LIMIT_ACTION,
         Names({Z_STOP_ACTION, Z_STOP_LIMIT_ACTION, Z_TRAIL_STOP_LIMIT_ACTION}), Z_TRAIL_STOP_LIMIT_ACTION},
        {"the current action disabled: the first entry is shown", true, L"FF;4,1", Z_STOP_ACTION,
         Names({Z_STOP_LIMIT_ACTION}), Z_STOP_LIMIT_ACTION},
        {"no stop section", true, L"FF;2,1", Z_STOP_ACTION, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto combo = Make(c.current);
        combo->SetActionsAllowed(c.allowed);
        // Comes after the allowed flag, so the list that is read next reflects both settings.
        combo->SetOrderOptionsEnablements(Enablements(c.enablements));
        EXPECT_EQ(ComboTexts(*combo), c.texts);
        // Checks what is shown, while the check on GetCurrentAction covers what is held. In the
        // fourth case they differ: the stop-limit is shown because it is the one entry, but the
        // plain stop is still held.
        EXPECT_EQ(Selected(*combo), c.selected ? std::optional(Name(*c.selected)) : std::nullopt);
        EXPECT_EQ(combo->IsEnabled(), !c.texts.empty());
        EXPECT_EQ(combo->GetCurrentAction(), c.current) << "a rebuild never changes the current action";
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(StopComboTest, SetStopActionSelectsListedActionsSilentlyAndHoldsOnesSetBeforeTheList)
{
    // Set before the window: the first rebuild shows it.
    auto early = Make(Z_STOP_ACTION, false);
    // There is no list yet to look the action up in, so it is held until the enablements fill one.
    early->SetStopAction(Z_TRAIL_STOP_ACTION);
    early->Create(3476, host, RECT{10, 10, 220, 160});
    early->SetOrderOptionsEnablements(Enablements(kFullEnablementString));
    EXPECT_EQ(Selected(*early), Name(Z_TRAIL_STOP_ACTION));

    auto combo = Make();
    combo->SetOrderOptionsEnablements(Enablements(L"FF;3,1;4,1"));
    combo->SetStopAction(Z_STOP_LIMIT_ACTION);
    EXPECT_EQ(Selected(*combo), Name(Z_STOP_LIMIT_ACTION));
    EXPECT_EQ(combo->GetCurrentAction(), Z_STOP_LIMIT_ACTION);
    // Not in the list, or no stop action at all: nothing changes.
    for (int action : {static_cast<int>(Z_QTS_STOP_ACTION), 8, -1, 1000}) {
        // Z_QTS_STOP_ACTION is a real action that these enablements leave out; the other three
        // numbers are cast in unchecked. With a filled list, all four must be refused.
        combo->SetStopAction(static_cast<eZStopAction>(action));
        EXPECT_EQ(Selected(*combo), Name(Z_STOP_LIMIT_ACTION)) << action;
        EXPECT_EQ(combo->GetCurrentAction(), Z_STOP_LIMIT_ACTION) << action;
    }

    // The current action disabled: the first entry shows, and setting the old action again does nothing.
    combo->SetOrderOptionsEnablements(Enablements(L"FF;3,1"));
    EXPECT_EQ(Selected(*combo), Name(Z_STOP_ACTION));
    // Section 4 is back, and the stop-limit was still held while the first entry stood in for it,
    // so the rebuild selects it again.
    combo->SetOrderOptionsEnablements(Enablements(L"FF;3,1.8;4,1"));
    EXPECT_EQ(Selected(*combo), Name(Z_STOP_LIMIT_ACTION)) << "shown again once enabled";
    combo->SetOrderOptionsEnablements(Enablements(L"FF;3,1"));
    // The stop-limit is still the held action but is not listed now, so the call must not disturb
    // the entry shown in its place.
    combo->SetStopAction(Z_STOP_LIMIT_ACTION);
    EXPECT_EQ(Selected(*combo), Name(Z_STOP_ACTION));

    // An empty list keeps what is set.
    combo->SetActionsAllowed(false);
    // Empties the list. SetStopAction then accepts an action it would refuse from a filled list
    // without it, and the next rebuild selects that action.
    combo->RebuildItems();
    combo->SetStopAction(Z_TRAIL_STOP_ACTION);
    combo->SetActionsAllowed(true);
    combo->SetOrderOptionsEnablements(Enablements(kFullEnablementString));
    EXPECT_EQ(Selected(*combo), Name(Z_TRAIL_STOP_ACTION));
    EXPECT_TRUE(reports.empty());
}

TEST_F(StopComboTest, ReportsTheChoiceAtEachCloseUpAndOnTheClosedListsArrowKeys)
{
    auto combo = Make(Z_STOP_LIMIT_ACTION);
    combo->SetOrderOptionsEnablements(Enablements(kFullEnablementString));
    // Opens the list; Return then closes it with the same entry selected. The close itself
    // triggers the report, so an unchanged choice is reported too.
    Click(*combo);
    platform::input::KeyPress(VK_RETURN);
    Pump();
    EXPECT_EQ(reports, std::vector<eZStopAction>{Z_STOP_LIMIT_ACTION}) << "unchanged, still reported";
    // The focus sends the next key to the combo while its list is closed. One Down moves from the
    // stop-limit to the entry after it and is reported at once.
    combo->SetFocus();
    Pump();
    platform::input::KeyPress(VK_DOWN);
    Pump();
    EXPECT_EQ(reports, (std::vector<eZStopAction>{Z_STOP_LIMIT_ACTION, Z_QTS_STOP_LIMIT_ACTION}));
    EXPECT_EQ(combo->GetCurrentAction(), Z_QTS_STOP_LIMIT_ACTION);

    // Moving through the open list reports nothing until it closes.
    Click(*combo);
    // Two steps from the fourth entry lead through the trailing stop to the sixth,
    // Z_QTS_TRAIL_STOP_ACTION. The intermediate entry never appears in the reports.
    platform::input::KeyPress(VK_DOWN);
    platform::input::KeyPress(VK_DOWN);
    Pump();
    EXPECT_EQ(reports.size(), 2u);
    platform::input::KeyPress(VK_RETURN);
    Pump();
    EXPECT_EQ(reports.back(), Z_QTS_TRAIL_STOP_ACTION);
    EXPECT_EQ(reports.size(), 3u);
}

// An empty combo reserves room for the widest of all its possible names, and a filled one for its
// own entries. The arrow area is added in both cases.
TEST_F(StopComboTest, MeasuresTheEightNamesOnlyWhileTheListIsEmpty)
{
    const LOGFONTW font = vexa::test::SyntheticLogFont(12);
    auto combo = Make(Z_STOP_ACTION, false);
    int widest = 0;
    // Takes the maximum over the combo's own item table, measured with the font that is later
    // passed to GetPreferredSize.
    for (eZStopAction action : CStopActionCombo::GetItems())
        widest = std::max(widest, static_cast<int>(vexa::test::TextExtent(font, Name(action)).cx));
    EXPECT_EQ(combo->GetPreferredSize(&font).cx, widest + ZComboGradient::GetArrowAreaWidth());
    combo->Create(3476, host, RECT{10, 10, 220, 160});
    combo->SetOrderOptionsEnablements(Enablements(L"FF;4,1"));
    // Section 4 with 1 lists just the stop-limit, so the width falls back to that one name even if
    // another action has a longer one.
    EXPECT_EQ(combo->GetPreferredSize(&font).cx,
              vexa::test::TextExtent(font, Name(Z_STOP_LIMIT_ACTION)).cx + ZComboGradient::GetArrowAreaWidth());
    combo->SetActionsAllowed(false);
    // With the list emptied again, the width must return to that of the widest name, which shows
    // that the earlier measurement is not kept.
    combo->RebuildItems();
    EXPECT_EQ(combo->GetPreferredSize(&font).cx, widest + ZComboGradient::GetArrowAreaWidth());
}

}  // namespace
