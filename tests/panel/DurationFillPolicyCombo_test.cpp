// The duration combo in a reflecting host over the English module: which items it offers, what it
// selects, when it reports, and its size.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controls/ZComboGradient.h"
#include "panel/COrderDurationFillPolicyCombo.h"
#include "tests/panel/SpecialPropertiesFixture.h"
#include "tests/support/synthetic_font.h"

namespace {

using vexa::test::ComboTexts;
using vexa::test::Enablements;
using vexa::test::Selected;
using T = ZDurationFillPolicyType;
using Set = COrderDurationFillPolicyCombo::ItemSet;

// The constants follow the order of the combo's full item list: Day is 0, GTC 1, Date 2, FAK 3,
// FOK 4, Day all-or-none 5 and iceberg 6.
const T kDay = T::Day();
const T kGtc{eDurationGTC, eFillPolicyNormal};
const T kDate{eDurationDate, eFillPolicyNormal};
const T kFak{eDurationFAK, eFillPolicyNormal};
const T kFok{eDurationFOK, eFillPolicyNormal};
const T kDayAon = T::DayAllOrNone();
const T kIceberg{eDurationIceberg, eFillPolicyNormal};
// With these two left out, list positions and item indexes drift apart: FOK is the fourth entry of
// the list but still has index 4.
const Set kRowExcluded{kDate, kDayAon};

// One call of the combo's callback. The defaulted comparison lets whole sequences of reports be
// compared, so an extra or repeated report fails a test as surely as a missing one.
struct Report {
    T value;
    bool enabled;
    friend bool operator==(const Report&, const Report&) = default;
};

class DurationComboTest : public vexa::test::SpecialPropertiesTest {
protected:
    // The callback writes into the fixture's vector through the captured this pointer, so a combo
    // must not outlive the fixture. The combo has no window yet, and some tests use it in that
    // state on purpose.
    std::unique_ptr<COrderDurationFillPolicyCombo> Make(T initial = kDay)
    {
        auto combo = std::make_unique<COrderDurationFillPolicyCombo>(
            [this](const T& value, bool enabled) {
                reports.push_back({value, enabled});
            },
            initial);
        return combo;
    }
    void Create(COrderDurationFillPolicyCombo& combo)
    {
        // For a drop-down combo box the height passed at creation includes the opened list, so the
        // list's height is added to the 22 pixels of the closed field.
        combo.Create(3475, host, RECT{10, 10, 200, 10 + 22 + ZComboGradient::kDropDownHeight});
        Pump();
    }
    // Takes the expected texts from the values themselves, so the tests check which items are
    // offered and in what order, not their wording.
    static std::vector<std::wstring> Names(std::initializer_list<T> values)
    {
        std::vector<std::wstring> names;
        for (const T& value : values)
            names.push_back(value.GetDisplayText());
        return names;
    }

    // Shared by all combos of a test, so tests that go through several cases clear it in between.
    std::vector<Report> reports;
};

TEST_F(DurationComboTest, OffersTheItemsTheSetsTheEnablementsAndTheIcebergSwitchLeave)
{
    struct Case {
        const char* name;
        std::optional<Set> excluded;  // else allowed
        Set allowed;
        const wchar_t* enablements;  // nullptr: nothing enabled
        bool icebergs;
        T held;
        std::vector<std::wstring> texts;
        std::optional<T> selected;
        std::vector<Report> reports;
    };
    // An item is offered when its set, the enablements and, for icebergs, the switch all leave it
    // in. With the mask 22 only GTC and FOK remain, so the held Day gives way to GTC, the first
    // item, and that change is reported. In the all-or-none case Day comes from section 2 and GTC
    // from section 3: it is enough that one section enables a duration. An empty list selects
    // nothing and reports nothing.
    const Case cases[] = {
        {"the row's start",
         kRowExcluded,
         {},
         kFullEnablementString,
         false,
         kDay,
         Names({kDay, kGtc, kFak, kFok}),
         kDay,
         {}},
        {"icebergs come last, the shown value is not reported again",
         kRowExcluded,
         {},
         kFullEnablementString,
         true,
         kDay,
         Names({kDay, kGtc, kFak, kFok, kIceberg}),
         kDay,
         {}},
        {"an allowed set without icebergs",
         std::nullopt,
         {kDay, kIceberg},
         kFullEnablementString,
         false,
         kDay,
         Names({kDay}),
         kDay,
         {}},
        {"an allowed set with icebergs",
         std::nullopt,
         {kDay, kIceberg},
         kFullEnablementString,
         true,
         kIceberg,
         Names({kDay, kIceberg}),
         kIceberg,
         {}},
        {"nothing excluded",
         Set{},
         {},
         kFullEnablementString,
         true,
         kDayAon,
         Names({kDay, kGtc, kDate, kFak, kFok, kDayAon, kIceberg}),
         kDayAon,
         {}},
        {"the held value disabled: the first offered one, reported once",
         kRowExcluded,
         {},
         L"FF;2,22",
         false,
         kDay,
         Names({kGtc, kFok}),
         kGtc,
         {{kGtc, true}}},
        {"all-or-none only where the enablements grant it",
         Set{},
         {},
         L"FF;2,1.1;3,2",
         false,
         kDay,
         Names({kDay, kGtc, kDayAon}),
         kDay,
         {}},
        {"icebergs enabled but not granted", Set{}, {}, L"FF;2,1", true, kDay, Names({kDay}), kDay, {}},
        {"nothing enabled", kRowExcluded, {}, nullptr, true, kDay, {}, std::nullopt, {}},
        {"every item excluded",
         Set{kDay, kGtc, kDate, kFak, kFok, kDayAon, kIceberg},
         {},
         kFullEnablementString,
         true,
         kDay,
         {},
         std::nullopt,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        // Every case gets a new combo, so no value or set is carried over from the case before.
        auto combo = Make(c.held);
        Create(*combo);
        // The set goes in first because the calls after it rebuild the list. A rebuild that does
        // not offer the held value replaces it with the first item and reports that.
        if (c.excluded)
            combo->SetExcludedItems(*c.excluded);
        else
            combo->SetAllowedItems(c.allowed);
        combo->EnableIcebergs(c.icebergs);
        OrderOptionsEnablements enablements = Enablements(c.enablements ? c.enablements : kFullEnablementString);
        // A text cannot stand for nothing enabled in this table, so a null entry builds a full
        // object and then clears it.
        if (!c.enablements)
            enablements.Reset();
        combo->SetOrderOptionsEnablements(enablements);
        EXPECT_EQ(ComboTexts(*combo), c.texts);
        EXPECT_EQ(Selected(*combo), c.selected ? std::optional(c.selected->GetDisplayText()) : std::nullopt);
        // The window is enabled exactly when it has something to choose from.
        EXPECT_EQ(combo->IsEnabled(), !c.texts.empty());
        EXPECT_EQ(reports, c.reports);
    }
}

TEST_F(DurationComboTest, ExcludeAllItemsEmptiesTheListAndDisablesTheWindowWithoutAReport)
{
    auto combo = Make();
    Create(*combo);
    combo->SetAllowedItems({kDay});
    // Changing a set has no effect on the list by itself; RebuildItems applies it.
    combo->RebuildItems();
    EXPECT_TRUE(combo->IsEnabled());
    // Day was the held value and is no longer offered, but with no first item to take its place
    // there is nothing to report.
    combo->ExcludeAllItems();
    combo->RebuildItems();
    EXPECT_EQ(ComboTexts(*combo), std::vector<std::wstring>{});
    EXPECT_FALSE(combo->IsEnabled());
    EXPECT_EQ(combo->SendMessage(CB_GETCURSEL), CB_ERR);
    EXPECT_TRUE(reports.empty());
    // The allowed set replaces the excluded one.
    combo->SetAllowedItems({kFok});
    combo->RebuildItems();
    EXPECT_EQ(ComboTexts(*combo), Names({kFok}));
    // The rebuild finds the held Day missing from the new list, so FOK replaces it and is
    // reported.
    EXPECT_EQ(reports, (std::vector<Report>{{kFok, true}}));
}

TEST_F(DurationComboTest, AValueSetBeforeTheListIsHeldUntilARebuildCanShowIt)
{
    // Before the window: kept, and shown by the first rebuild without a report.
    auto fok = Make();
    fok->SetOrderDurationFillPolicy(ZOrderDurationFillPolicy(kFok));
    fok->RebuildItems();  // no window: nothing
    Create(*fok);
    fok->SetExcludedItems(kRowExcluded);
    fok->RebuildItems();
    EXPECT_EQ(Selected(*fok), kFok.GetDisplayText());
    // The index counts all seven items, not the list's entries: FOK is at list position 3 because
    // Date is excluded, yet its index is 4.
    EXPECT_EQ(fok->GetCurrentIndex(), 4);
    EXPECT_TRUE(reports.empty());

    // Good till date before the window, on a row that does not offer it: the first item is reported over
    // it, once; later rebuilds that keep the list report nothing.
    auto date = Make();
    date->SetOrderDurationFillPolicy(ZOrderDurationFillPolicy(kDate, COleDateTime(2027, 1, 15, 0, 0, 0)));
    Create(*date);
    date->SetExcludedItems(kRowExcluded);
    // Besides storing the enablements this call rebuilds the list, so no separate RebuildItems is
    // needed.
    date->SetOrderOptionsEnablements(Enablements(kFullEnablementString));
    EXPECT_EQ(Selected(*date), kDay.GetDisplayText());
    date->SetOrderOptionsEnablements(Enablements(kFullEnablementString));
    date->EnableIcebergs(false);
    EXPECT_EQ(reports, (std::vector<Report>{{kDay, true}}));

    // An empty list holds the value too.
    reports.clear();
    auto empty = Make();
    Create(*empty);
    // The list has to be emptied before the value is set, so that GTC arrives while there is no
    // entry to select.
    empty->ExcludeAllItems();
    empty->RebuildItems();
    empty->SetOrderDurationFillPolicy(ZOrderDurationFillPolicy(kGtc));
    empty->SetExcludedItems(kRowExcluded);
    empty->RebuildItems();
    EXPECT_EQ(Selected(*empty), kGtc.GetDisplayText());
    EXPECT_TRUE(reports.empty());
}

TEST_F(DurationComboTest, SetFromOutsideSelectsOnlyOfferedItemsAndNeverReports)
{
    auto combo = Make();
    Create(*combo);
    combo->SetExcludedItems(kRowExcluded);
    // This also rebuilds the list, which applies the excluded set from the line before.
    combo->EnableIcebergs(true);
    // The steps run on one combo and build on each other. FAK is selected first, and every value
    // that is not offered must leave it in place, until iceberg, which is offered, replaces it.
    struct Step {
        ZOrderDurationFillPolicy value;
        T shown;
    } steps[] = {
        {ZOrderDurationFillPolicy(kFak), kFak},
        {ZOrderDurationFillPolicy(kDate, COleDateTime(2027, 3, 1, 0, 0, 0)), kFak},  // Date is not offered
        {ZOrderDurationFillPolicy(kDayAon), kFak},                                   // nor all-or-none
        {ZOrderDurationFillPolicy(T{eDurationLast, eFillPolicyNormal}), kFak},       // unknown duration
        {ZOrderDurationFillPolicy(T{}), kFak},                                       // undefined choice
        {ZOrderDurationFillPolicy(kIceberg), kIceberg},
    };
    for (const Step& step : steps) {
        combo->SetOrderDurationFillPolicy(step.value);
        EXPECT_EQ(Selected(*combo), step.shown.GetDisplayText());
    }
    // An empty allowed set puts no limit on the items, so Date and all-or-none become available.
    // Emptying the list is the job of ExcludeAllItems.
    combo->SetAllowedItems({});
    combo->RebuildItems();
    combo->SetOrderDurationFillPolicy(ZOrderDurationFillPolicy(kDate, COleDateTime(2027, 3, 1, 0, 0, 0)));
    EXPECT_EQ(Selected(*combo), kDate.GetDisplayText()) << "Date, once offered";
    // An all-or-none value of another duration is the Day all-or-none item.
    combo->SetOrderDurationFillPolicy(ZOrderDurationFillPolicy(kDayAon));
    EXPECT_EQ(Selected(*combo), kDayAon.GetDisplayText());
    EXPECT_TRUE(reports.empty());
}

TEST_F(DurationComboTest, TheTradersChoiceIsReportedAtEachCloseUpAndOnAClosedListsSelectionChange)
{
    auto combo = Make();
    Create(*combo);
    combo->SetExcludedItems(kRowExcluded);
    combo->RebuildItems();
    // The height of an entry is asked from the control, so the click positions below hold for any
    // font.
    const int itemHeight = static_cast<int>(combo->SendMessage(CB_GETITEMHEIGHT, 0));
    // Opens the list and clicks the middle of an entry; with a height of 16, entry 3 would be
    // clicked at 3 * 16 + 8 = 56. The argument is a position in the list, not an index among the
    // seven items. The clock is moved on before and after the pick because two clicks close
    // together count as a double-click.
    auto clickItem = [&](int index) {
        Click(*combo);
        const HWND list = FindWindowW(WC_COMBOLBOXW, nullptr);
        // A fatal assertion leaves only the lambda. The test goes on, and its next comparison of
        // the reports fails as well.
        ASSERT_TRUE(list);
        clock.Advance(1000);
        POINT item{20, index * itemHeight + itemHeight / 2};
        // The opened list is a window of its own, so the point is converted from its client area
        // to the screen before the click.
        ClientToScreen(list, &item);
        platform::input::Click(item);
        Pump();
        clock.Advance(1000);
    };
    // Day is already selected, yet closing the list reports it, so a receiver must accept the same
    // value more than once.
    clickItem(0);  // unchanged
    EXPECT_EQ(reports, (std::vector<Report>{{kDay, true}}));
    clickItem(3);
    EXPECT_EQ(reports, (std::vector<Report>{{kDay, true}, {kFok, true}}));
    // Entry 3 of the list is FOK, whose index among all items is 4.
    EXPECT_EQ(combo->GetCurrentIndex(), 4);

    // Opening and closing with Escape reports the unchanged value once.
    Click(*combo);
    platform::input::KeyPress(VK_ESCAPE);
    Pump();
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports.back(), (Report{kFok, true}));

    // The arrow keys on the closed list.
    combo->SetFocus();
    Pump();
    // No list opens here, so there is no close-up to trigger the report; the selection change
    // itself does. The key moves from FOK to FAK, the entry above it.
    platform::input::KeyPress(VK_UP);
    Pump();
    EXPECT_EQ(reports.back(), (Report{kFak, true}));
    EXPECT_EQ(reports.size(), 4u);
    EXPECT_EQ(combo->GetCurrentIndex(), 3);
}

TEST_F(DurationComboTest, MeasuresAllSevenTextsWhateverIsOffered)
{
    const LOGFONTW font = vexa::test::SyntheticLogFont(12);
    auto combo = Make();
    // The scale is set on the combo and also applied by hand below, so both sides measure with the
    // same font.
    combo->SetFontScale(FontScale{65, 8, 23});
    std::wstring widest;
    int widestWidth = 0;
    const LOGFONTW scaled = FontScale{65, 8, 23}.Apply(font, 96);
    for (const T& item : COrderDurationFillPolicyCombo::GetItems()) {
        const int width = vexa::test::TextExtent(scaled, item.GetDisplayText()).cx;
        // The strict comparison keeps the first of several equally wide texts. The height is then
        // taken from that same text.
        if (width > widestWidth) {
            widestWidth = width;
            widest = item.GetDisplayText();
        }
    }
    // The preferred size is the widest text plus the arrow area, and that text's height plus the
    // frame.
    const SIZE expected{widestWidth + ZComboGradient::GetArrowAreaWidth(),
                        vexa::test::TextExtent(scaled, widest).cy + ZComboGradient::GetFrameHeight()};
    // Measuring must work without a window, so that a layout can ask for the size before creating
    // the combo.
    EXPECT_EQ(combo->GetPreferredSize(&font), expected) << "before the window exists";
    Create(*combo);
    combo->SetAllowedItems({kDay});
    combo->RebuildItems();
    // The width does not follow the offered items, so the combo keeps its size when the
    // enablements change the list.
    EXPECT_EQ(combo->GetPreferredSize(&font), expected) << "with one short item";
    EXPECT_EQ(combo->GetFullSize(&font), expected);
}

}  // namespace
