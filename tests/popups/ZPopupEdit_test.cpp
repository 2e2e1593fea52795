// The popup editor: creation and its refusals, opening centred over the parent in
// its font, one close signal per editing run however it ends, runs that replace runs, the text limit,
// the two policies' sizing (fixed width, growth by whole lines with wrapping, the parent's height), the
// caption beside or above, the rounded outline on the desktop, and parents too small or gone.
#include <algorithm>
#include <cwctype>
#include <functional>

#include "platform/window/caret.h"
#include "platform/window/compositor.h"
#include "tests/popups/ZPopupEditFixture.h"

namespace vexa::test {
namespace {

namespace input = platform::input;

// The editors show and return their text in upper case, so expectations built from typed keys pass
// through this first.
std::wstring Upper(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return text;
}

// A policy that counts its deletions.
struct CountingPolicy : ZPopupEdit::IAppearancePolicy {
    // The counter belongs to the caller and is held by reference, so it can still be read after
    // the policy is gone. It must outlive the policy.
    CountingPolicy(int spare, int& deleted) : spare(spare), deleted(deleted) {}
    ~CountingPolicy() override { ++deleted; }
    int GetSpareCellCount() const override { return spare; }
    bool IsAutoGrow() const override { return false; }
    EDITWORDBREAKPROCW GetWordBreakProc() const override { return nullptr; }
    int spare;
    int& deleted;
};

TEST_F(ZPopupEditTest, CreationRefusesAParentThatIsNoWindowOrASpareCountOutsideOneTo255AndDeletesThePolicy)
{
    MakeParent(400, 300);
    HWND gone = nullptr;
    {
        TestWindow window(WS_POPUP, RECT{0, 0, 10, 10});
        // The handle is copied out before the window's scope ends. Afterwards it is a value that
        // is not null but names no window, which is a different case from the nullptr parent
        // below.
        gone = window;
    }
    struct Case {
        HWND parent;
        int spare;
        bool made;
    };
    const HWND live = *parent;
    // The spare counts stand on both sides of each limit: 0 and 256 are refused, 1 and 255
    // accepted. The refused parents come with a valid count of 5, so the parent alone is the
    // reason.
    for (const Case& c : {Case{live, 0, false}, Case{live, 256, false}, Case{live, -1, false}, Case{gone, 5, false},
                          Case{nullptr, 5, false}, Case{live, 1, true}, Case{live, 255, true}}) {
        SCOPED_TRACE(testing::Message() << "spare " << c.spare);
        int deleted = 0;
        // The policy is handed over with the call whether it succeeds or not. On a refusal it is
        // already deleted when null comes back; otherwise it lives as long as the editor and goes
        // with made.reset(). Either way the count ends at exactly 1.
        auto made = ZPopupEdit::CreateDefault(c.parent, L"", std::make_unique<CountingPolicy>(c.spare, deleted));
        EXPECT_EQ(made != nullptr, c.made);
        EXPECT_EQ(deleted, c.made ? 0 : 1);
        made.reset();
        EXPECT_EQ(deleted, 1);
    }
    EXPECT_FALSE(ZPopupEdit::CreateDefault(gone, L"Symbol"));
    EXPECT_FALSE(ZPopupEdit::CreateForSymbol(gone, L"Symbol"));
    EXPECT_TRUE(ZPopupEdit::CreateDefault(live, L"Symbol"));
}

TEST_F(ZPopupEditTest, ShowOpensACentredTopmostPopupInTheEditorsFontWithTheCaptionBesideTheField)
{
    // The client area starts at (100, 100), so its centre is 100 + 400 / 2 by 100 + 300 / 2.
    MakeParent(400, 300);  // client centre (300, 250) on the screen
    MakeSymbolEditor(L"Symbol");
    editor->Show(L"esz4");
    ASSERT_TRUE(editor->IsOpen());
    const HWND popup = Popup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(GetFocus(), Edit());
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_TRUE(GetWindowLongW(popup, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), parent->hwnd);

    const LOGFONTW font = FieldFont();
    // 8 points at 96 dpi are 8 * 96 / 72 = 10.67 pixels, rounded to 11. The minus sign asks for
    // character height instead of cell height.
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_FALSE(GetPopupEditFontFace().empty());
    EXPECT_EQ(std::wstring(font.lfFaceName), GetPopupEditFontFace());

    EXPECT_EQ(FieldText(), L"ESZ4");
    DWORD start = 0, end = 0;
    // Equal start and end mean that nothing is selected and the caret stands behind the fourth
    // character, ready for more typing.
    SendMessageW(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 4u);
    EXPECT_EQ(end, 4u);

    // The popup is sized for its text plus spare cells, each measured as a '#'. The symbol editor
    // has three of them, the default editor five.
    const SIZE text = Extent(L"ESZ4###");
    const SIZE caption = Extent(L"Symbol");
    const RECT r = ScreenRect(popup);
    const int width = caption.cx + text.cx + 2 * kMargin;
    const int height = std::max(caption.cy, text.cy) + 2 * kMargin;
    // The far edges are the near ones plus the full size, not the centre plus half, because
    // halving an odd size loses a pixel: a width of 101 gives 250 to 351.
    EXPECT_EQ(r, (RECT{300 - width / 2, 250 - height / 2, 300 - width / 2 + width, 250 - height / 2 + height}));
    // The caption starts at the margin and the field follows it without a gap, so the field's left
    // edge is the caption's width plus one margin.
    EXPECT_EQ(FieldRect(), (RECT{caption.cx + kMargin, kMargin, width - kMargin, height - kMargin}));

    ASSERT_FALSE(resizes.empty());
    EXPECT_TRUE(IsRectEmpty(&resizes.front().oldRect));  // the first placement counts too
    EXPECT_EQ(resizes.back().newRect, r);
    EXPECT_TRUE(closes.empty());
}

TEST_F(ZPopupEditTest, EveryWayOfEndingFiresTheCloseSignalOnceAndLeavesNoWindowCaretOrGdiObject)
{
    MakeParent(400, 300);
    struct Case {
        const char* name;
        std::wstring typed;
        std::function<void()> end;
        std::wstring text;
        bool ctrl;
    };
    // Enter hands over the text, and also ends the run when there is none. The other endings give
    // an empty text without ctrl, so a listener cannot tell Escape from a lost focus, nor either
    // from a plain Enter on an empty field.
    const Case cases[] = {
        {"Enter", L"es", [] { Press(VK_RETURN); }, L"ES", false},
        {"Ctrl+Enter", L"es", [] { Press(VK_RETURN, true); }, L"ES", true},
        {"Enter on nothing", L"", [] { Press(VK_RETURN); }, L"", false},
        {"Ctrl+Enter on nothing", L"", [] { Press(VK_RETURN, true); }, L"", true},
        {"Escape", L"es", [] { Press(VK_ESCAPE); }, L"", false},
        {"a click elsewhere", L"es",
         [this] {
             input::Click(WindowCentre(other));
             platform::PumpMessages();
         },
         L"", false},
        {"Cancel", L"es", [this] { editor->Cancel(); }, L"", false},
    };
    for (bool symbol : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (symbol ? " (symbol editor)" : " (default editor)"));
            closes.clear();
            symbol ? MakeSymbolEditor() : MakeDefaultEditor();
            // The count is taken after the editor is made and before Show, so it covers what the
            // editor itself holds. Whatever a run creates on top must be released by its end.
            const std::size_t objects = platform::gdi::LiveObjectCount();
            editor->Show(L"");
            Type(c.typed);
            // The rectangle has to be read now, because the popup is gone once the signal has been
            // recorded.
            const RECT shown = ScreenRect(Popup());
            c.end();
            ASSERT_EQ(closes.size(), 1u);
            EXPECT_EQ(closes[0].text, c.text);
            EXPECT_EQ(closes[0].ctrl, c.ctrl);
            EXPECT_EQ(closes[0].rect, shown);
            EXPECT_FALSE(editor->IsOpen());
            EXPECT_FALSE(Popup());
            EXPECT_EQ(platform::GetCaretInfo().owner, nullptr);
            EXPECT_EQ(platform::gdi::LiveObjectCount(), objects);
            // A second passes on the manual clock so that a timer left over from the run would get
            // its chance to fire. Neither that nor another Cancel may send a second signal.
            clock_.Advance(1000);
            platform::PumpMessages();
            editor->Cancel();
            EXPECT_EQ(closes.size(), 1u);
        }
}

TEST_F(ZPopupEditTest, ShowOnAnOpenEditorEndsTheOldRunWithOneCancelBeforeTheNewPopupOpens)
{
    MakeParent(400, 300);
    MakeSymbolEditor();
    editor->Cancel();  // closed: nothing
    EXPECT_TRUE(closes.empty());
    editor->Show(L"es");
    const HWND first = Popup();
    // Show on an open editor first ends the old run as Cancel would, with an empty text, and then
    // opens a new window. The text es of the first run is lost, not handed over.
    editor->Show(L"nq");
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].text, L"");
    EXPECT_FALSE(closes[0].ctrl);
    EXPECT_FALSE(IsWindow(first));
    ASSERT_TRUE(editor->IsOpen());
    EXPECT_EQ(FieldText(), L"NQ");
    EXPECT_EQ(GetFocus(), Edit());
    Press(VK_RETURN);
    ASSERT_EQ(closes.size(), 2u);
    EXPECT_EQ(closes[1].text, L"NQ");
}

TEST_F(ZPopupEditTest, ASlotMayOpenTheNextRunOrCancelFromTheCloseSignal)
{
    MakeParent(400, 300);
    MakeSymbolEditor();
    std::vector<bool> openInSlot;
    // This slot works beside the recorder that MakeSymbolEditor connected, so closes goes on
    // counting the signals while the slot calls back into the editor.
    editor->CloseSignal().connect([&](const RECT&, const std::wstring& text, bool) {
        // The editor must count as closed before the signal goes out. Otherwise the Cancel below
        // would end the same run again from inside its own signal.
        openInSlot.push_back(editor->IsOpen());
        editor->Cancel();  // the run is over: nothing
        // The next run starts after the text ES alone. The Escape that ends the second run sends
        // an empty text, so the chain stops there.
        if (text == L"ES")
            editor->Show(L"nq");
    });
    editor->Show(L"es");
    const HWND first = Popup();
    Press(VK_RETURN);
    // A single signal so far shows that neither the Cancel nor the Show inside the slot ended a
    // run of its own.
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_FALSE(IsWindow(first));
    ASSERT_TRUE(editor->IsOpen());  // the slot's run stands
    EXPECT_EQ(FieldText(), L"NQ");
    EXPECT_EQ(GetFocus(), Edit());
    Press(VK_ESCAPE);
    EXPECT_EQ(closes.size(), 2u);
    EXPECT_EQ(openInSlot, (std::vector<bool>{false, false}));
    EXPECT_FALSE(editor->IsOpen());
}

TEST_F(ZPopupEditTest, DestroyingAnOpenEditorFiresNothingAndLeavesNoWindowOrGdiObject)
{
    MakeParent(400, 300);
    MakeSymbolEditor(L"Symbol");
    // Objects the editor holds between runs are part of the baseline, so the count after its
    // destruction may not exceed what existed before Show.
    const std::size_t objects = platform::gdi::LiveObjectCount();
    editor->Show(L"es");
    Type(L"z");
    // Typing may already have resized the popup, so the placements are counted just before the
    // editor goes. Its destruction must add none.
    const std::size_t placed = resizes.size();
    editor.reset();
    EXPECT_TRUE(closes.empty());
    EXPECT_EQ(resizes.size(), placed);
    EXPECT_FALSE(Popup());
    EXPECT_EQ(platform::GetCaretInfo().owner, nullptr);
    EXPECT_EQ(platform::gdi::LiveObjectCount(), objects);
}

TEST_F(ZPopupEditTest, AParentThatGoesEndsTheRunOnceAndLaterShowsOpenNothing)
{
    MakeParent(400, 300);
    MakeSymbolEditor();
    editor->Show(L"es");
    // The parent owns the popup, so Windows destroys the popup along with it while a run is open.
    // The editor must notice this, end the run as a cancel and signal it once.
    parent.reset();
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].text, L"");
    EXPECT_FALSE(editor->IsOpen());
    EXPECT_FALSE(Popup());
    // The editor outlives its parent and still holds a handle that names no window. Show must then
    // open nothing and send no signal, since no run has begun.
    editor->Show(L"nq");
    EXPECT_FALSE(editor->IsOpen());
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(ZPopupEditTest, TheTextIsCutAndLimitedTo255Characters)
{
    MakeParent(1200, 300);
    MakeDefaultEditor();
    editor->Show(std::wstring(300, L'a'));  // cut before it is set
    EXPECT_EQ(FieldText(), std::wstring(255, L'A'));
    RECT client{};
    GetClientRect(*parent, &client);
    // The popup wants room for 255 characters and five spare cells but may not be wider than the
    // parent's client area, so the smaller of the two counts.
    EXPECT_EQ(platform::RectWidth(ScreenRect(Popup())),
              std::min<int>(platform::RectWidth(client), Extent(std::wstring(255, L'A') + L"#####").cx + 2 * kMargin));
    Type(L"b");  // a 256th character is refused
    Press(VK_RETURN);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].text, std::wstring(255, L'A'));

    // One character below the limit, the first key still enters and the second is refused, which
    // fixes the limit at exactly 255.
    editor->Show(std::wstring(254, L'a'));
    Type(L"bc");
    EXPECT_EQ(FieldText(), std::wstring(254, L'A') + L"B");
}

TEST_F(ZPopupEditTest, TheDefaultEditorKeepsTheWidthOfItsInitialTextAndScrollsLongerText)
{
    MakeParent(400, 300);
    MakeDefaultEditor();
    editor->Show(L"es");
    // The width is set once, from the initial text: two characters and five spare cells make room
    // for seven.
    const SIZE fiveSpare = Extent(L"ES#####");
    const RECT r = ScreenRect(Popup());
    EXPECT_EQ(platform::RectWidth(r), fiveSpare.cx + 2 * kMargin);
    EXPECT_EQ(platform::RectHeight(r), fiveSpare.cy + 2 * kMargin);
    const std::size_t placed = resizes.size();
    // With the two initial characters this makes 14, twice what the popup was sized for. The field
    // has to scroll, as neither the rectangle nor the number of placements may change.
    Type(L"z4+nqz4,ymz4");
    for (wchar_t control : {L'\x01', L'\x1b', L'\x7f'})  // control characters do not enter the text
        SendMessageW(Edit(), WM_CHAR, control, 0);
    EXPECT_EQ(FieldText(), L"ESZ4+NQZ4,YMZ4");
    EXPECT_EQ(ScreenRect(Popup()), r);
    EXPECT_EQ(resizes.size(), placed);
    // The caret stays inside the field.
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(Edit()));
    const auto at = static_cast<DWORD>(SendMessageW(Edit(), EM_POSFROMCHAR, end, 0));
    RECT field{};
    GetClientRect(Edit(), &field);
    // The low word of the position is the x coordinate in the field's client area. A field that
    // did not scroll would put the end of the text beyond its right edge.
    EXPECT_LE(static_cast<int>(LOWORD(at)), field.right);
    Press(VK_RETURN);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].text, L"ESZ4+NQZ4,YMZ4");
}

TEST_F(ZPopupEditTest, TheSymbolEditorWrapsAtItsDelimitersAndGrowsByWholeLines)
{
    struct Case {
        std::wstring typed;
        std::wstring fitting;  // what the parent's width leaves room for on one line
        std::vector<std::wstring> lines;
    };
    // A delimiter moves to the next line together with what follows it. In the first case seven
    // characters fit, ESZ4+NQ, but the break goes back to the plus sign, so the lines are ESZ4 and
    // +NQZ4.
    const Case cases[] = {
        {L"esz4+nqz4", L"ESZ4+NQ", {L"ESZ4", L"+NQZ4"}},
        {L"esz4-nqz4", L"ESZ4-NQ", {L"ESZ4", L"-NQZ4"}},
        {L"esz4,nqz4", L"ESZ4,NQ", {L"ESZ4", L",NQZ4"}},
        {L"esz4nq+z4", L"ESZ4NQ", {L"ESZ4NQ", L"+Z4"}},  // the delimiter is the first character beyond the line
        {L"esz4nqz4", L"ESZ4NQ", {L"ESZ4NQ", L"Z4"}},    // no delimiter: cut where the line is full
    };
    const int line = Extent(L"#").cy;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.typed.begin(), c.typed.end()));
        closes.clear();
        resizes.clear();
        // The field's text starts one pixel in from either side of the field.
        MakeParent(2 * kMargin + 2 + Extent(c.fitting).cx + 1, 200);
        MakeSymbolEditor();
        editor->Show(L"");
        Type(c.typed);
        EXPECT_EQ(FieldLines(), c.lines);
        RECT client{};
        GetClientRect(*parent, &client);
        const RECT r = ScreenRect(Popup());
        // Once the text has to wrap, the popup takes the whole client width of its parent.
        EXPECT_EQ(platform::RectWidth(r), platform::RectWidth(client));
        EXPECT_EQ(platform::RectHeight(r), 3 * line + 2 * kMargin);  // the two lines and a spare one
        EXPECT_EQ(platform::RectHeight(FieldRect()), 3 * line);
        // A window region does not follow the window's size, so it has to be set anew after each
        // resize. It is checked after growing and again after shrinking.
        EXPECT_TRUE(HasRoundedShapeOfItsSize());
        // Shrinking back to one line is signalled too, and every placement reports the one before it.
        for (std::size_t i = 2; i < c.typed.size(); ++i)
            Press(VK_BACK);
        // The loop leaves two characters, which fit on one line with their spare cells. The spare
        // line goes too, so the height is that of a single line.
        const RECT shrunk = ScreenRect(Popup());
        EXPECT_EQ(platform::RectHeight(shrunk), line + 2 * kMargin);
        EXPECT_TRUE(HasRoundedShapeOfItsSize());
        ASSERT_FALSE(resizes.empty());
        for (std::size_t i = 1; i < resizes.size(); ++i)
            EXPECT_EQ(resizes[i].oldRect, resizes[i - 1].newRect);
        EXPECT_EQ(resizes.back().newRect, shrunk);
        // The chain of old and new rectangles would also hold if the popup had just grown, so at
        // least one placement must be lower than the one before it.
        EXPECT_TRUE(std::any_of(resizes.begin(), resizes.end(), [&](const Resized& r) {
            return platform::RectHeight(r.oldRect) > platform::RectHeight(r.newRect);
        }));
        // The two characters left by the backspaces are completed to the full text, so the popup
        // wraps a second time before Enter.
        Type(c.typed.substr(2));
        Press(VK_RETURN);
        ASSERT_EQ(closes.size(), 1u);
        // The wrapping exists on the screen alone. The text handed over equals the typed one in
        // upper case.
        EXPECT_EQ(closes[0].text, Upper(c.typed));  // no line breaks
    }
}

TEST_F(ZPopupEditTest, TheSymbolEditorGrowsNoTallerThanItsParentAndThenRefusesMoreText)
{
    const int line = Extent(L"#").cy;
    // The height leaves room for three and a half lines between the margins. The popup may use all
    // of it, but just three whole lines of text fit.
    MakeParent(2 * kMargin + 2 + Extent(L"ABCD+ABCD").cx + 1, 2 * kMargin + 3 * line + line / 2);
    MakeSymbolEditor();
    editor->Show(L"");
    const std::wstring typed = L"abcd+abcd+abcd+abcd+abcd+abcd+abcd+abcd+abcd";
    Type(typed);
    RECT client{};
    GetClientRect(*parent, &client);
    // The popup ends up exactly as high as the client area, including the half line that holds no
    // text.
    EXPECT_EQ(platform::RectHeight(ScreenRect(Popup())), platform::RectHeight(client));
    EXPECT_EQ(FieldLines().size(), 3u);
    const std::wstring shown = FieldText();
    EXPECT_LT(shown.size(), typed.size());
    // What was refused must be missing from the end. A field that dropped characters in the
    // middle, or let later ones in after a refusal, would not show a prefix of the typed text.
    EXPECT_EQ(shown, Upper(typed).substr(0, shown.size()));
    for (const Resized& r : resizes)
        EXPECT_LE(platform::RectHeight(r.newRect), platform::RectHeight(client));
    Press(VK_RETURN);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].text, shown);
}

TEST_F(ZPopupEditTest, ACaptionThatDoesNotFitBesideTheTextStandsAboveTheField)
{
    const SIZE caption = Extent(L"Symbol");
    const SIZE text = Extent(L"ES###");
    const int width = 2 * kMargin + caption.cx + text.cx - 1;  // one pixel short of both side by side
    MakeParent(width, 200);
    MakeSymbolEditor(L"Symbol");
    editor->Show(L"es");
    RECT r = ScreenRect(Popup());
    // Side by side the two need one pixel more than the parent has. With the caption above, the
    // popup takes the full width and its height is the sum of both texts and the margins.
    EXPECT_EQ(platform::RectWidth(r), width);
    EXPECT_EQ(platform::RectHeight(r), caption.cy + text.cy + 2 * kMargin);
    EXPECT_EQ(FieldRect(), (RECT{kMargin, caption.cy + kMargin, width - kMargin, platform::RectHeight(r) - kMargin}));
    Press(VK_BACK);  // "E###" fits beside the caption again
    r = ScreenRect(Popup());
    EXPECT_EQ(platform::RectWidth(r), caption.cx + Extent(L"E###").cx + 2 * kMargin);
    // The layout is chosen anew after each change of the text, so the caption returns to the side
    // as soon as there is room.
    EXPECT_EQ(FieldRect().left, caption.cx + kMargin);
    EXPECT_EQ(FieldRect().top, kMargin);
}

TEST_F(ZPopupEditTest, ThePopupShowsRoundedCornersItsOutlineTheCaptionAndTheTextOnTheDesktop)
{
    MakeParent(400, 300);
    MakeSymbolEditor(L"Symbol");
    editor->Show(L"es");
    platform::PumpMessages();
    const RECT r = ScreenRect(Popup());
    const int middleX = (r.left + r.right) / 2;
    const int middleY = (r.top + r.bottom) / 2;
    EXPECT_EQ(platform::DesktopPixel(r.left, r.top), kParentColour);  // cut away by the region
    EXPECT_EQ(platform::DesktopPixel(r.right - 1, r.bottom - 1), kParentColour);
    EXPECT_EQ(platform::DesktopPixel(r.left, middleY), RGB(0, 0, 0));  // the outline
    EXPECT_EQ(platform::DesktopPixel(middleX, r.top), RGB(0, 0, 0));
    // Three pixels in lies between the outline and the inner border of 6, where neither caption
    // nor field draws, so the popup's own white background shows.
    EXPECT_EQ(platform::DesktopPixel(r.left + 3, middleY), RGB(255, 255, 255));
    // Any one pixel with all channels below 96 is enough. The limit stays above pure black so that
    // smoothed glyphs still count as text.
    const auto dark = [](RECT area) {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (const COLORREF c = platform::DesktopPixel(x, y);
                    GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96)
                    return true;
        return false;
    };
    const SIZE caption = Extent(L"Symbol");
    EXPECT_TRUE(
        dark(RECT{r.left + kMargin, r.top + kMargin, r.left + kMargin + caption.cx, r.top + kMargin + caption.cy}));
    EXPECT_TRUE(dark(ScreenRect(Edit())));
}

TEST_F(ZPopupEditTest, AParentTooSmallForAnySizeOpensNothingAndOneTooSmallForTheMarginsAnUnsizedPopup)
{
    // Ten pixels are less than the two margins of 6 together, so no room is left for a field in
    // either direction.
    MakeParent(10, 10);
    MakeSymbolEditor();
    editor->Show(L"es");
    EXPECT_FALSE(editor->IsOpen());
    EXPECT_FALSE(Popup());
    EXPECT_TRUE(resizes.empty());

    // The first editor is removed before the default one is made for the same parent, which
    // behaves differently: it opens without ever getting a size.
    editor.reset();
    MakeDefaultEditor(L"Symbol");
    for (bool byEscape : {true, false}) {
        closes.clear();
        editor->Show(L"es");
        ASSERT_TRUE(editor->IsOpen());
        RECT r = ScreenRect(Popup());
        EXPECT_TRUE(IsRectEmpty(&r));  // never placed
        EXPECT_TRUE(resizes.empty());
        // The popup has no area to be seen or clicked, but it holds the focus. That is why Escape
        // and a click on another window can both still end the run.
        EXPECT_EQ(GetFocus(), Edit());
        if (byEscape) {
            Press(VK_ESCAPE);
        } else {
            input::Click(WindowCentre(other));
            platform::PumpMessages();
        }
        EXPECT_EQ(closes.size(), 1u);
        EXPECT_FALSE(editor->IsOpen());
    }
}

TEST_F(ZPopupEditTest, MovingByWordsInTheSymbolEditorStopsAtDelimitersToTheLeftAndStaysPutToTheRight)
{
    MakeParent(400, 300);
    MakeSymbolEditor();
    editor->Show(L"esz4+nqz4");
    const auto selection = [] {
        // EM_GETSEL writes both ends through the pointers, so positions beyond the 16 bits of its
        // packed result would also come back whole.
        DWORD start = 0, end = 0;
        SendMessageW(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return std::pair<DWORD, DWORD>{start, end};
    };
    SendMessageW(Edit(), EM_SETSEL, 2, 2);
    // The caret stands between S and Z with a delimiter two characters ahead, yet moving right by
    // a word leaves it at 2.
    Press(VK_RIGHT, true);
    EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{2, 2}));
    SendMessageW(Edit(), EM_SETSEL, 7, 7);
    // In ESZ4+NQZ4 the plus sign has index 4. From position 7, before the last Z, moving left
    // stops at 4, in front of the delimiter and not behind it.
    Press(VK_LEFT, true);
    EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{4, 4}));
}

}  // namespace
}  // namespace vexa::test
