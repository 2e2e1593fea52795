// The greek combo over the real combo box in a parent that reflects its notifications, as a panel row
// holds it: the six items, choosing by type, the report of every end of a selection, the size without
// items and the selection kept over a new window.
#include "grid/CGreekSelectionCombo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/input.h"
#include "tests/support/synthetic_font.h"
#include "tests/support/test_window.h"
#include "tests/tools/skin_pixels.h"

namespace {

namespace input = platform::input;
using vexa::test::SyntheticLogFont;
using vexa::test::TextExtent;

// These tests run the greek combo as a real child window and drive it both by combo box messages
// and by key presses. The fixture's callback records each reported greek together with the combo's
// visibility at that moment, so a choice made by the program can be told from one made by the
// user. Make creates the window and fills it; the combo object outlives its window, which lets the
// tests destroy the window and make it anew, or ask for a size without one.
constexpr UINT kComboId = 31;

// A combo box sends its notifications to its parent. Reflecting them sends them back to the combo,
// which can then handle the end of a selection itself.
class ReflectingParent : public ATL::CWindowImpl<ReflectingParent> {
public:
    BEGIN_MSG_MAP(ReflectingParent)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()
};

class CGreekSelectionComboTest : public vexa::test::FlatComboTest {
protected:
    CGreekSelectionComboTest() { parent.Create(nullptr, RECT{100, 100, 400, 400}, L"", WS_POPUP | WS_VISIBLE); }

    void Make()
    {
        // The height of a drop-down combo box includes its opened list, hence the 22 pixels of the
        // closed box plus the drop-down height.
        combo.Create(kComboId, parent, RECT{20, 20, 170, 20 + 22 + ZComboGradient::kDropDownHeight});
        combo.SetFont(font);
        platform::PumpMessages();
    }
    std::wstring ItemText(int item) const
    {
        // CB_GETLBTEXT copies without knowing the buffer's size, so item texts must stay under 32
        // characters including the terminator.
        wchar_t text[32] = {};
        combo.SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
        return text;
    }
    int Selection() const { return static_cast<int>(combo.SendMessage(CB_GETCURSEL)); }
    int SelectedType()
    {
        // Starts at a value that is no greek of the table, so a call that left it unwritten would
        // not pass for an undefined type. The returned flag must agree with the type in both
        // directions.
        int type = 99;
        const bool selected = combo.GetSelectedGreekType(type);
        EXPECT_EQ(selected, type != eGreekTypeUndefined);
        return type;
    }

    LOGFONTW font = SyntheticLogFont(10);
    ReflectingParent parent;
    std::vector<EGreekType> reported;
    // Whether the combo was shown while it reported.
    std::vector<bool> visibleWhileReporting;
    // Declared last, so it is destroyed first, while the parent and the vectors its callback
    // writes to still exist.
    CGreekSelectionCombo combo{[this](EGreekType type) {
        reported.push_back(type);
        visibleWhileReporting.push_back(combo.GetStyle() & WS_VISIBLE);
    }};
};

TEST_F(CGreekSelectionComboTest, SixGreeksWithTheirTablePositionsAndTheFirstSelected)
{
    Make();
    const wchar_t* texts[] = {L"Delta", L"Gamma", L"Theta", L"Vega", L"Rho", L"IV"};
    ASSERT_EQ(combo.SendMessage(CB_GETCOUNT), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ItemText(i), texts[i]);
        // The item data is the position in Items(), and that position equals the type's value; the
        // selected type is found through this number.
        EXPECT_EQ(combo.SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i)), i);
        EXPECT_EQ(CGreekSelectionCombo::Items()[static_cast<std::size_t>(i)].type, static_cast<EGreekType>(i));
    }
    EXPECT_EQ(Selection(), 0);
    EXPECT_EQ(SelectedType(), eGreekTypeDelta);
    EXPECT_TRUE(combo.IsEnabled());
    EXPECT_TRUE(combo.GetStyle() & WS_VISIBLE);
}

TEST_F(CGreekSelectionComboTest, SelectingByTypeFindsTheItemAndAnUnknownTypeSelectsNothing)
{
    Make();
    combo.SelectGreekType(eGreekTypeIV);
    EXPECT_EQ(Selection(), 5);
    EXPECT_EQ(SelectedType(), eGreekTypeIV);
    // Neither of these values has an item, so the selection stays at 5 and is not cleared.
    combo.SelectGreekType(eGreekTypeUndefined);
    combo.SelectGreekType(eGreekTypeMax);
    EXPECT_EQ(Selection(), 5);
    combo.SelectGreekType(eGreekTypeGamma);
    EXPECT_EQ(Selection(), 1);
    EXPECT_TRUE(reported.empty()) << "a choice of the program is no choice of the trader";

    combo.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
    EXPECT_EQ(SelectedType(), eGreekTypeUndefined);
    // 77 lies beyond the six entries of the table, so item 3 can still be selected but no longer
    // stands for a greek.
    combo.SendMessage(CB_SETITEMDATA, 3, 77);
    combo.SendMessage(CB_SETCURSEL, 3);
    EXPECT_EQ(SelectedType(), eGreekTypeUndefined) << "an item without a table position";
    // The search goes by item data, not by position. Item 3 is selected only because CB_SETCURSEL
    // put it there.
    combo.SelectGreekType(eGreekTypeVega);
    EXPECT_EQ(Selection(), 3) << "no item carries Vega any more";
    combo.SendMessage(CB_RESETCONTENT);
    EXPECT_EQ(SelectedType(), eGreekTypeUndefined);
}

TEST_F(CGreekSelectionComboTest, EveryEndOfASelectionReportsTheGreekWhileTheComboIsHidden)
{
    Make();
    combo.SetFocus();
    // F4 opens the list, two steps down lead from item 0 to item 2, and Return closes it. Gamma,
    // passed on the way, is not reported; only the end of the selection counts.
    input::KeyPress(VK_F4);
    input::KeyPress(VK_DOWN);
    input::KeyPress(VK_DOWN);
    input::KeyPress(VK_RETURN);
    platform::PumpMessages();
    EXPECT_EQ(Selection(), 2);
    EXPECT_EQ(reported, std::vector<EGreekType>{eGreekTypeTheta});

    // The same item again with the keyboard, then the list closed without a choice.
    input::KeyPress(VK_F4);
    input::KeyPress(VK_RETURN);
    input::KeyPress(VK_F4);
    input::KeyPress(VK_ESCAPE);
    platform::PumpMessages();
    // One report each for the first choice, for the same item confirmed again and for the list
    // closed with Escape, which leaves Theta selected.
    EXPECT_EQ(reported, (std::vector<EGreekType>{eGreekTypeTheta, eGreekTypeTheta, eGreekTypeTheta}));
    EXPECT_EQ(visibleWhileReporting, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(combo.GetStyle() & WS_VISIBLE);
}

TEST_F(CGreekSelectionComboTest, WithoutItemsTheSizeHoldsTheSampleGreekInTheScaledFont)
{
    const SIZE base{ZComboGradient::GetArrowAreaWidth(), ZComboGradient::GetFrameHeight()};
    const SIZE sample = TextExtent(font, L"Gamma");
    // No window has been created yet, so the size comes from the sample text and the font passed
    // in: its width plus the arrow area, its height plus the frame.
    EXPECT_EQ(combo.GetPreferredSize(&font), (SIZE{base.cx + sample.cx, base.cy + sample.cy})) << "no window";

    // This combo has an empty callback and never gets a window; measuring needs neither. The
    // font's scale must reach the sample text but not the arrow area or the frame.
    CGreekSelectionCombo scaled{{}};
    scaled.SetFontScale(FontScale{200, 0, -1});
    const SIZE large = TextExtent(FontScale{200, 0, -1}.Apply(font, 96), L"Gamma");
    EXPECT_EQ(scaled.GetPreferredSize(&font), (SIZE{base.cx + large.cx, base.cy + large.cy}));

    Make();
    EXPECT_EQ(combo.GetPreferredSize(&font).cx, TextExtent(font, L"Gamma").cx + base.cx) << "Gamma is the widest";
    combo.SendMessage(CB_RESETCONTENT);
    EXPECT_EQ(combo.GetPreferredSize(&font), (SIZE{base.cx + sample.cx, base.cy + sample.cy}));
}

TEST_F(CGreekSelectionComboTest, ANewWindowSelectsTheRememberedGreekAndTheHiddenFlagIsKept)
{
    Make();
    combo.SelectGreekType(eGreekTypeRho);
    // Only the window goes. The object remembers Rho and selects it at position 4 when the next
    // window is filled, again with six items.
    combo.Destroy();
    EXPECT_FALSE(combo.IsWindow());
    Make();
    EXPECT_EQ(combo.SendMessage(CB_GETCOUNT), 6);
    EXPECT_EQ(Selection(), 4);

    EXPECT_FALSE(combo.IsHidden());
    combo.SetHidden(true);
    EXPECT_TRUE(combo.IsHidden());
    combo.SetHidden(false);
    EXPECT_FALSE(combo.IsHidden());
}

}  // namespace
