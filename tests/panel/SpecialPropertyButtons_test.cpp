// The option-model, extension, hand and chain buttons in a host window over the English module:
// clicks, check states, icons, colours, the chain's commands and tip, and their enablements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ButtonDrawState.h"
#include "controls/ZButtonStyle.h"
#include "module/site/ZColorScheme.h"
#include "panel/CExtensionButton.h"
#include "panel/COptionModelButton.h"
#include "panel/ZChainButton.h"
#include "panel/ZHandButton.h"
#include "resources/library/ResourceLibraryRegistry.h"
#include "tests/panel/SpecialPropertiesFixture.h"

namespace {

namespace input = platform::input;
using vexa::test::Enablements;

// The rectangle is 32 pixels wide and 20 high, so the point (5, 5) that the tests send with a
// stray button-up message lies inside the button. A release there is ignored because no press is
// pending, not because it misses the window.
constexpr RECT kButtonRect{10, 10, 42, 30};

// The option-model button with its caption markup in view.
class OptionModelProbe : public COptionModelButton {
public:
    using COptionModelButton::COptionModelButton;
    const std::wstring& Caption() const { return caption; }
};

// The host window, the resource module and the mouse helpers come from the base fixture. Google
// Test builds a new fixture object for each test, so recorded clicks never carry over from one
// test to the next.
class SpecialPropertyButtonTest : public vexa::test::SpecialPropertiesTest {
protected:
    // Builds a button from its constructor arguments, creates its window in the host, shows it and
    // pumps messages, so it is ready for mouse input on return. The caller owns the button. As a
    // local of the test body it is destroyed before the fixture whose members its callbacks write
    // to.
    template <class Button, class... Args>
    std::unique_ptr<Button> Make(Args&&... args)
    {
        auto button = std::make_unique<Button>(std::forward<Args>(args)...);
        button->Create(65535, host, kButtonRect);
        button->Show(true);
        Pump();
        return button;
    }
    // The returned callback captures the fixture and appends each reported state in order.
    // Comparing the whole list therefore checks the values, their order and that no extra report
    // came in.
    std::function<void(bool)> Recorder()
    {
        return [this](bool checked) { toggles.push_back(checked); };
    }
    // Returns the bare handle for comparison with GetIcon. The equality checks compare handles,
    // not pixels, so they depend on a shared load giving the same handle for the same id.
    HICON Icon(UINT id) const { return LoadSharedIcon(module, id).get(); }
    // Three moves over the window: the first arms the leave tracking, the second makes the button hot.
    static void Hover(HWND window)
    {
        // Screen coordinates are needed here because the moves are made in screen space. All three
        // points stay within the first few pixels of the button.
        RECT r{};
        GetWindowRect(window, &r);
        for (int dx : {3, 4, 5})
            MoveTo(POINT{r.left + dx, r.top + 5});
    }

    std::vector<bool> toggles;
};

// Runs without a window: the caption is plain markup kept by the object, so it can be read before
// Create.
TEST_F(SpecialPropertyButtonTest, OptionModelCaptionIsTheEscapedAbbreviationOrDummyInTheFontScale)
{
    std::wstring abbreviation;
    // The getter captures the string by reference. Each later assignment is therefore what the
    // button reads at its next UpdateCaption, with no need to build a new button.
    OptionModelProbe button([](HWND) {}, [&] { return abbreviation; });
    EXPECT_TRUE(button.IsHidden());
    // Before any scale is set, the markup carries ratio 100, minimum 0 and maximum -1, and an
    // empty abbreviation gives the placeholder.
    EXPECT_EQ(button.Caption(),
              L"<layout><row><cell fontRatio='100' minFontSize='0' maxFontSize='-1'>Dummy</cell></row></layout>");
    button.SetFontScale(FontScale{65, 8, 23});
    // Each case pairs a raw abbreviation with the cell text expected in the markup. For B&S the
    // ampersand becomes an entity, giving B&amp;S; the last case covers the angle brackets and
    // both quote characters, which would otherwise break the markup.
    struct Case {
        std::wstring abbreviation;
        std::wstring cell;
    } cases[] = {
        {L"", L"Dummy"},
        {L"BS", L"BS"},
        {L"B&S", L"B&amp;S"},
        {L"<a'\">", L"&lt;a&apos;&quot;&gt;"},
    };
    for (const Case& c : cases) {
        abbreviation = c.abbreviation;
        // Changing the string behind the getter is not enough for the test; it asks for the
        // rebuild explicitly before reading the caption.
        button.UpdateCaption();
        EXPECT_EQ(button.Caption(), L"<layout><row><cell fontRatio='65' minFontSize='8' maxFontSize='23'>" + c.cell +
                                        L"</cell></row></layout>");
    }
    // Without a getter the caption is the placeholder.
    OptionModelProbe unbound(nullptr, nullptr);
    EXPECT_NE(unbound.Caption().find(L">Dummy<"), std::wstring::npos);
}

TEST_F(SpecialPropertyButtonTest, OptionModelCallsBackOnlyForACompletedClick)
{
    std::vector<HWND> clicks;
    auto button = Make<COptionModelButton>([&](HWND parent) { clicks.push_back(parent); }, [] { return L"BS"; });
    // This button starts hidden, as the caption test checks, so the Show inside Make is not relied
    // on. It is unhidden and shown again before the mouse can reach it.
    button->SetHidden(false);
    button->Show(true);
    Pump();
    Click(*button);
    // Comparing with a one-element list checks both that one call was made and that the handle
    // passed is the button's own window. It is an assertion that stops the test, since the later
    // count builds on it.
    ASSERT_EQ(clicks, std::vector<HWND>{button->m_hWnd});
    PressAndDragOff(*button);
    button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));  // a release without a press
    EXPECT_EQ(clicks.size(), 1u);
}

// The callback receives the state after the click, so two clicks report true and then false. Drags
// that end outside and releases without a press must leave both the state and the list alone.
TEST_F(SpecialPropertyButtonTest, ExtensionButtonReportsTheNewStateOfCompletedClicksOnly)
{
    auto button = Make<CExtensionButton>(Recorder());
    EXPECT_EQ(button->GetIcon(), Icon(CExtensionButton::kIcon));
    EXPECT_TRUE(button->GetIcon());
    Click(*button);
    EXPECT_TRUE(button->IsChecked());
    Click(*button);
    EXPECT_FALSE(button->IsChecked());
    PressAndDragOff(*button);
    button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(button->IsChecked());
    // The row unchecks it when the popup closes by itself: no report.
    Click(*button);
    button->SetCheck(0);
    EXPECT_FALSE(button->IsChecked());
    // The third entry comes from the click just before SetCheck(0). A report from SetCheck would
    // have added a fourth entry, false.
    EXPECT_EQ(toggles, (std::vector<bool>{true, false, true}));
    // Right clicks are no clicks of this button.
    Click(*button, input::Button::Right);
    EXPECT_EQ(toggles.size(), 3u);
    // A disabled button takes no click.
    button->Enable(false);
    // The list still has three entries after this click, which shows that the disabled state
    // blocks the report.
    Click(*button);
    EXPECT_EQ(toggles.size(), 3u);
}

TEST_F(SpecialPropertyButtonTest, HandButtonIconFollowsItsStateAndSetCheckDoesNotReport)
{
    auto button = Make<ZHandButton>(Recorder());
    EXPECT_EQ(button->GetIcon(), Icon(ZHandButton::kUncheckedIcon));
    Click(*button);
    EXPECT_TRUE(button->IsChecked());
    EXPECT_EQ(button->GetIcon(), Icon(ZHandButton::kCheckedIcon));
    Click(*button);
    EXPECT_FALSE(button->IsChecked());
    EXPECT_EQ(button->GetIcon(), Icon(ZHandButton::kUncheckedIcon));
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));

    PressAndDragOff(*button);
    EXPECT_EQ(button->GetIcon(), Icon(ZHandButton::kUncheckedIcon)) << "no click, no change";
    button->SetCheck(1);
    EXPECT_EQ(button->GetIcon(), Icon(ZHandButton::kCheckedIcon));
    // SetCheck takes an int, and any of these non-zero values must count as checked. The final 1
    // repeats a state already set, which must keep the same icon.
    for (int value : {2, -1, 1}) {
        button->SetCheck(value);
        EXPECT_TRUE(button->IsChecked()) << value;
        EXPECT_EQ(button->GetIcon(), Icon(ZHandButton::kCheckedIcon)) << value;
    }
    button->SetCheck(0);
    EXPECT_FALSE(button->IsChecked());
    EXPECT_EQ(button->GetIcon(), Icon(ZHandButton::kUncheckedIcon));
    // The two entries are from the clicks at the start. The drag and all the SetCheck calls since
    // then have added none.
    EXPECT_EQ(toggles.size(), 2u);
    // Guards the icon checks above: if both ids gave the same handle, they would pass whatever the
    // button showed.
    EXPECT_NE(Icon(ZHandButton::kCheckedIcon), Icon(ZHandButton::kUncheckedIcon));
}

// Compares each special button with a plain ZButton in the same check state, role by role.
// Unchecked, all twenty roles must match the plain button; checked, roles 6 to 13, 17 and 18 must
// take the orange and the rest must still match.
TEST_F(SpecialPropertyButtonTest, CheckedTwoStateButtonsTakeTheOrangeOnTheirFaceFrameAndTextRoles)
{
    CExtensionButton extension(nullptr);
    ZHandButton hand(nullptr);
    ZChainButton chain(nullptr);
    ZButton plain(true);
    // The base orange is scaled by this factor first, and GetStyleColor then derives the shade for
    // each role from the result.
    const COLORREF orange = ScaleColorBrightness(RGB(241, 102, 35), 1.1111112f);
    std::vector<ZButton*> buttons{&extension, &hand, &chain};
    for (ZButton* button : buttons) {
        button->Create(65535, host, kButtonRect);
        for (int checked : {0, 1}) {
            button->SetCheck(checked);
            // The plain button follows the same check state, because its own colours may depend on
            // it. A difference then comes from the orange alone.
            plain.SetCheck(checked);
            for (int role = 0; role <= 19; ++role) {
                // Checked, role 6 expects a shade of the orange while role 14 expects the plain
                // colour. Unchecked, the whole expression is false for every role.
                const bool tinted = checked && ((role >= 6 && role <= 13) || role == 17 || role == 18);
                EXPECT_EQ(button->GetColor(role), tinted ? GetStyleColor(role, orange) : plain.GetColor(role))
                    << "role " << role << " checked " << checked;
            }
        }
        // The three buttons share one id and one rectangle, so each window is destroyed before the
        // next is created.
        button->Destroy();
    }
    // Guards the loop: the plain button was left checked by the last pass, and its role 6 must
    // differ from the orange shade, or the tinted comparisons would prove nothing.
    EXPECT_NE(GetStyleColor(6, orange), plain.GetColor(6));
}

// ---- The chain button ----

class ChainButtonTest : public SpecialPropertyButtonTest {
protected:
    // The callback both records a command and answers it. With acceptStart false, kChainStart gets
    // false, while submit and cancel still get true because the first half of the condition
    // already holds for them.
    std::unique_ptr<ZChainButton> MakeChain()
    {
        return Make<ZChainButton>([this](ZChainButton::Command command) {
            commands.push_back(command);
            return command != kChainStart || acceptStart;
        });
    }

    std::vector<ZChainButton::Command> commands;
    // Read at the time of each command, not when the button is built, so a test can change the
    // answer after MakeChain.
    bool acceptStart = true;
};

// A left click on an unchecked button asks to start, and the button becomes checked only if the
// answer is true. On a checked button a left click submits and a right click cancels, and both
// uncheck it.
TEST_F(ChainButtonTest, ClicksStartSubmitAndCancelAsTheAnswerAllows)
{
    using C = std::vector<ZChainButton::Command>;
    struct Case {
        const char* name;
        bool checkedBefore;
        input::Button button;
        bool accept;
        bool checkedAfter;
        C commands;
    } cases[] = {
        {"left on unchecked, accepted", false, input::Button::Left, true, true, {kChainStart}},
        {"left on unchecked, refused", false, input::Button::Left, false, false, {kChainStart}},
        {"left on checked", true, input::Button::Left, true, false, {kChainSubmit}},
        {"right on checked", true, input::Button::Right, true, false, {kChainCancel}},
        {"right on unchecked", false, input::Button::Right, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new button, so check state, capture and pressed state cannot leak from
        // the case before.
        auto button = MakeChain();
        if (c.checkedBefore)
            button->SetCheck(1);
        acceptStart = c.accept;
        commands.clear();
        Click(*button, c.button);
        EXPECT_EQ(button->IsChecked(), c.checkedAfter);
        EXPECT_EQ(commands, c.commands);
        // Both mouse buttons take the capture while pressed. A capture kept after the release
        // would send later mouse input to this button.
        EXPECT_NE(GetCapture(), button->m_hWnd) << "no press is left behind";
        EXPECT_FALSE(button->GetDrawState() & eBtnStatePressed);
    }
}

// Covers the left button on an unchecked chain and the right button on a checked one, each with a
// drag off and then a loose release. SetCheck in between must not send a command either, since the
// list has to stay empty to the end.
TEST_F(ChainButtonTest, ReleasesThatCompleteNoPressSendNothing)
{
    auto button = MakeChain();
    PressAndDragOff(*button);
    button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    button->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    button->SetCheck(1);
    PressAndDragOff(*button, input::Button::Right);
    button->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(button->IsChecked());
    EXPECT_TRUE(commands.empty());
}

TEST_F(ChainButtonTest, CancelChainOnlyUnchecksAndCancelsARunningChain)
{
    auto button = MakeChain();
    // Nothing is running on an unchecked button, so the call must have no effect, not even a
    // cancel command.
    button->CancelChain();
    EXPECT_TRUE(commands.empty());
    Click(*button);
    button->CancelChain();
    EXPECT_FALSE(button->IsChecked());
    EXPECT_EQ(commands, (std::vector<ZChainButton::Command>{kChainStart, kChainCancel}));

    // Cancelled while the right button is held on it: the release ends the press and sends nothing.
    commands.clear();
    // Puts the button into the running state without a click, so no start command enters the
    // freshly cleared list.
    button->SetCheck(1);
    MoveTo(vexa::test::WindowCentre(*button));
    Press(input::Button::Right);
    EXPECT_EQ(GetCapture(), button->m_hWnd);
    button->CancelChain();
    Release(input::Button::Right);
    EXPECT_NE(GetCapture(), button->m_hWnd);
    EXPECT_FALSE(button->IsChecked());
    // The single cancel comes from CancelChain. By the time the right button is released the chain
    // is unchecked, so the release must not add a second one.
    EXPECT_EQ(commands, std::vector<ZChainButton::Command>{kChainCancel});
    Click(*button);
    EXPECT_EQ(commands, (std::vector<ZChainButton::Command>{kChainCancel, kChainStart})) << "the next click works";
}

// The button needs both the smart-order setting and the general flag. With FB the bit of value 4
// is clear, so even SMART_OE_ALL leaves it disabled; with 4 alone that bit is set and it is
// enabled.
TEST_F(ChainButtonTest, EnablementsWithoutOcoChainsDisableTheButtonAndCancelItsChain)
{
    auto button = MakeChain();
    struct Case {
        const wchar_t* text;
        ESmartOrderEnablements smart;
        bool enabled;
    } cases[] = {
        {kFullEnablementString, SMART_OE_NONE, false},
        {kFullEnablementString, SMART_OE_ICBG_QTS_TSTP, false},
        {kFullEnablementString, SMART_OE_OCO_OPO, true},
        {kFullEnablementString, SMART_OE_ALL, true},
        {L"FB;2,1", SMART_OE_ALL, false},  // general flag 4 missing
        {L"4;2,1", SMART_OE_ALL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf8FromWide(c.text) + " smart " + std::to_string(c.smart));
        // Each case starts checked, also when the case before left the button disabled. The second
        // case thus expects a cancel although the button was already disabled: the cancel follows
        // from the check state, not from a change in enablement.
        button->SetCheck(1);
        commands.clear();
        button->SetOrderOptionsEnablements(Enablements(c.text, c.smart));
        EXPECT_EQ(button->IsEnabled(), c.enabled);
        EXPECT_EQ(button->IsChecked(), c.enabled) << "enabling never checks, disabling cancels";
        EXPECT_EQ(commands,
                  c.enabled ? std::vector<ZChainButton::Command>{} : std::vector<ZChainButton::Command>{kChainCancel});
    }
    // Nothing enabled at all.
    OrderOptionsEnablements none = Enablements(kFullEnablementString);
    // Starts from a full set and clears it, so this is an emptied object rather than a parsed
    // string.
    none.Reset();
    button->SetOrderOptionsEnablements(none);
    EXPECT_FALSE(button->IsEnabled());
    // A disabled button takes no clicks.
    commands.clear();
    Click(*button);
    EXPECT_TRUE(commands.empty());
}

TEST_F(ChainButtonTest, TheTipShowsAfterTwoSecondsOfRestWithTheTextOfTheState)
{
    auto button = MakeChain();
    Hover(*button);
    // The clock is advanced by the test, so the limit is exact: nothing shows at 1999, and one
    // more step to 2000 brings the tip up.
    platform::AdvanceAndPump(1999);
    EXPECT_FALSE(button->IsHintShown());
    platform::AdvanceAndPump(1);
    ASSERT_TRUE(button->IsHintShown());
    EXPECT_EQ(button->GetHintText(), LoadResString(233));
    EXPECT_FALSE(button->GetHintText().empty());

    // Moving on starts the delay again; a press hides the tip.
    Press(input::Button::Right);
    EXPECT_FALSE(button->IsHintShown());
    Release(input::Button::Right);

    button->SetCheck(1);
    // Five rounds advance the clock by 5000 in total, yet no tip appears, because each Hover
    // restarts the delay and just 1000 passes before the next one. The further 1000 after the loop
    // completes 2000 since the last move.
    for (int step = 0; step < 5; ++step) {
        Hover(*button);
        platform::AdvanceAndPump(1000);
        EXPECT_FALSE(button->IsHintShown()) << "moving without a pause";
    }
    platform::AdvanceAndPump(1000);
    ASSERT_TRUE(button->IsHintShown());
    const std::wstring checkedTip = button->GetHintText();
    EXPECT_NE(checkedTip.find(L'\n'), std::wstring::npos) << "the line break of the checked tip";
    EXPECT_EQ(checkedTip.find(L'%'), std::wstring::npos);
    MoveTo(POINT{kHostRect.right - 5, kHostRect.bottom - 5});
    EXPECT_FALSE(button->IsHintShown()) << "leaving hides it";

    // Shift or Ctrl held while moving schedules nothing.
    for (int key : {VK_SHIFT, VK_CONTROL}) {
        input::KeyDown(key);
        Hover(*button);
        // The wait is longer than the 2000 delay, so a tip that had been scheduled would be
        // showing by now.
        platform::AdvanceAndPump(3000);
        EXPECT_FALSE(button->IsHintShown()) << key;
        // The key is released before the pointer leaves, so the next pass holds just its own key
        // and its Hover enters the button afresh.
        input::KeyUp(key);
        MoveTo(POINT{kHostRect.right - 5, kHostRect.bottom - 5});
    }
}

}  // namespace
