// EDIT: typing with case conversion and the text limit, the order of EN_UPDATE and EN_CHANGE, single
// lines that scroll or refuse, multi-line wrapping with an application word-break procedure and the line
// queries, a parent growing the control from EN_UPDATE, selection and caret, focus notifications, and the
// focus leaving the edit of a destroyed popup before its WM_DESTROY.
#include <string>
#include <vector>

#include "platform/controls/edit_layout.h"
#include "tests/platform/controls/controls_fixture.h"

namespace vexa::test {
namespace {

namespace input = platform::input;

class EditTest : public ControlTest {
protected:
    // An edit control with the synthetic face: every character 6 pixels wide, lines 10 high.
    HWND MakeEdit(DWORD style, RECT rect, LPCWSTR text = L"")
    {
        const HWND edit = Control(WC_EDITW, WS_CHILD | WS_VISIBLE | style, rect, 8, text);
        SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(SyntheticFont(10)), FALSE);
        SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        return edit;
    }
    static void Type(HWND edit, const std::wstring& text)
    {
        for (wchar_t c : text)
            SendMessageW(edit, WM_CHAR, c, 0);
    }
    static std::vector<std::wstring> Lines(HWND edit)
    {
        std::vector<std::wstring> lines;
        const auto count = static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t buffer[64] = {};
            *reinterpret_cast<WORD*>(buffer) = 63;
            const auto n = static_cast<std::size_t>(
                SendMessageW(edit, EM_GETLINE, i, reinterpret_cast<LPARAM>(buffer)));
            lines.emplace_back(buffer, n);
        }
        return lines;
    }
};

// The symbol procedure of the popup editor: '+', '-' and ',' delimit.
int CALLBACK SymbolBreak(LPWSTR text, int current, int, int code)
{
    const auto delimiter = [&](int at) { return text[at] == L'+' || text[at] == L'-' || text[at] == L','; };
    if (code == WB_ISDELIMITER)
        return delimiter(current);
    if (code == WB_LEFT) {
        for (int i = current; i > 0; --i)
            if (delimiter(i))
                return i;
        return 0;
    }
    return current;
}

TEST_F(EditTest, TypingConvertsTheCaseHonoursTheLimitAndNotifiesUpdateBeforeChange)
{
    const HWND edit = MakeEdit(ES_AUTOHSCROLL | ES_UPPERCASE, RECT{10, 10, 130, 24});
    SendMessageW(edit, EM_LIMITTEXT, 4, 0);
    Type(edit, L"es");
    EXPECT_EQ(Text(edit), L"ES");
    EXPECT_EQ(Codes(edit), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    notes_.clear();
    Type(edit, L"zhq");
    EXPECT_EQ(Text(edit), L"ESZH");  // the fifth character is refused
    EXPECT_EQ(Codes(edit), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_MAXTEXT}));
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 4);
    // WM_SETTEXT converts too but is not limited.
    SetWindowTextW(edit, L"cl-es");
    EXPECT_EQ(Text(edit), L"CL-ES");
    SendMessageW(edit, WM_CHAR, L'\b', 0);
    EXPECT_EQ(Text(edit), L"CL-ES");  // the caret is at the start after WM_SETTEXT
    SendMessageW(edit, EM_SETSEL, 5, 5);
    SendMessageW(edit, WM_CHAR, L'\b', 0);
    EXPECT_EQ(Text(edit), L"CL-E");
    EXPECT_EQ(SendMessageW(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, ASingleLineScrollsToTheCaretOrRefusesTextBeyondItsWidth)
{
    const HWND scrolling = MakeEdit(ES_AUTOHSCROLL, RECT{10, 10, 70, 24});  // 60 pixels: 10 characters
    Type(scrolling, L"ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Text(scrolling), L"ABCDEFGHIJKLMNOP");
    const LRESULT last = SendMessageW(scrolling, EM_POSFROMCHAR, 16, 0);
    const LRESULT first = SendMessageW(scrolling, EM_POSFROMCHAR, 0, 0);
    EXPECT_LE(static_cast<short>(LOWORD(last)), 60);
    EXPECT_LT(static_cast<short>(LOWORD(first)), 0);
    EXPECT_GT(SendMessageW(scrolling, EM_GETFIRSTVISIBLELINE, 0, 0), 0);

    const HWND fixed = MakeEdit(0, RECT{10, 40, 70, 54});
    Type(fixed, L"ABCDEFGHIJKL");
    EXPECT_EQ(Text(fixed), L"ABCDEFGHIJ");
    EXPECT_EQ(Codes(fixed).back(), EN_MAXTEXT);
}

TEST_F(EditTest, AMultiLineEditWrapsAtTheWidthThroughTheWordBreakProcedure)
{
    const HWND edit = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL, RECT{10, 10, 70, 110});  // 10 characters a line
    SendMessageW(edit, EM_SETWORDBREAKPROC, 0, reinterpret_cast<LPARAM>(SymbolBreak));
    EXPECT_EQ(SendMessageW(edit, EM_GETWORDBREAKPROC, 0, 0), reinterpret_cast<LRESULT>(SymbolBreak));
    Type(edit, L"ESZ5+NQH5-CLX5");
    EXPECT_EQ(Lines(edit), (std::vector<std::wstring>{L"ESZ5+NQH5", L"-CLX5"}));
    EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 1, 0), 9);
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 2, 0), -1);
    EXPECT_EQ(SendMessageW(edit, EM_LINEFROMCHAR, 10, 0), 1);
    EXPECT_EQ(SendMessageW(edit, EM_LINELENGTH, 3, 0), 9);

    // The default procedure breaks after blanks; a word longer than the line is cut; CRLF breaks hard.
    const HWND plain = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL, RECT{10, 10, 70, 110});
    Type(plain, L"one two three ABCDEFGHIJKLM\rx");
    EXPECT_EQ(Lines(plain), (std::vector<std::wstring>{L"one two ", L"three ", L"ABCDEFGHIJ", L"KLM", L"x"}));
    EXPECT_EQ(Text(plain), L"one two three ABCDEFGHIJKLM\r\nx");
    // A narrower control wraps again.
    MoveWindow(plain, 10, 10, 30, 100, FALSE);
    EXPECT_EQ(Lines(plain).front(), L"one ");
}

TEST_F(EditTest, AParentMayGrowTheControlFromEnUpdateElseTextBeyondItsLinesIsRefused)
{
    const HWND edit = MakeEdit(ES_MULTILINE | ES_UPPERCASE, RECT{10, 10, 70, 20});  // one line of 10
    SendMessageW(edit, EM_SETWORDBREAKPROC, 0, reinterpret_cast<LPARAM>(SymbolBreak));
    bool grow = true;
    std::vector<int> linesAtUpdate;
    Handle(parent_, [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE) {
            const auto lines = static_cast<int>(SendMessageW(reinterpret_cast<HWND>(lParam), EM_GETLINECOUNT, 0, 0));
            linesAtUpdate.push_back(lines);
            if (grow)
                MoveWindow(reinterpret_cast<HWND>(lParam), 10, 10, 60, lines * 10, TRUE);
        }
        if (message == WM_COMMAND)
            notes_.push_back(Note{parent_, reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam)});
        return std::nullopt;
    });
    Type(edit, L"es+nqh5,clx");
    EXPECT_EQ(Text(edit), L"ES+NQH5,CLX");
    EXPECT_EQ(linesAtUpdate.back(), 2);  // the text was laid out before EN_UPDATE
    RECT r;
    GetClientRect(edit, &r);
    EXPECT_EQ(r.bottom, 20);
    grow = false;
    Type(edit, L"+abcdefgh");
    EXPECT_EQ(Text(edit), L"ES+NQH5,CLX+ABCDE");  // a third line would not fit: refused
    EXPECT_EQ(Codes(edit).back(), EN_MAXTEXT);
}

TEST_F(EditTest, TheFocusShowsTheCaretAtTheSelectionsEndAndNotifiesTheCreationParent)
{
    const HWND edit = MakeEdit(ES_AUTOHSCROLL, RECT{10, 10, 130, 24}, L"SYMBOL");
    const HWND other = Make(WS_CHILD | WS_VISIBLE, RECT{200, 0, 300, 100}, parent_);
    SetParent(edit, other);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 6, 6);
    const platform::CaretInfo caret = platform::GetCaretInfo();
    EXPECT_EQ(caret.owner, edit);
    EXPECT_TRUE(caret.shown);
    EXPECT_EQ(caret.rect.left, 36);
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 6u);
    platform::PumpMessages();
    EXPECT_EQ(Pixel(edit, 0, 5), GetSysColor(COLOR_HIGHLIGHT));  // the selected text's background

    SetFocus(parent_);
    EXPECT_EQ(platform::GetCaretInfo().owner, nullptr);
    EXPECT_EQ(Codes(edit), (std::vector<WORD>{EN_SETFOCUS, EN_KILLFOCUS}));
    for (const Note& n : notes_)
        EXPECT_EQ(n.to, parent_);
}

TEST_F(EditTest, DestroyingTheActivePopupMovesTheFocusOutOfItsEditBeforeWmDestroy)
{
    // The owner takes the activation and the focus when it can; otherwise nothing keeps the focus.
    for (bool ownerEnabled : {true, false}) {
        SCOPED_TRACE(ownerEnabled ? "owner enabled" : "owner disabled");
        EnableWindow(parent_, ownerEnabled);
        const HWND popup = Make(WS_POPUP | WS_VISIBLE, RECT{150, 150, 250, 180}, parent_);
        const HWND edit = Control(WC_EDITW, WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 30}, 8, L"", popup);
        std::vector<std::string> order;
        HWND focusAtKill = popup;
        Handle(popup, [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) {
                order.push_back("EN_KILLFOCUS");
                focusAtKill = GetFocus();
            }
            if (message == WM_DESTROY)
                order.push_back("WM_DESTROY");
            return std::nullopt;
        });
        SetFocus(edit);
        ASSERT_EQ(GetActiveWindow(), popup);
        DestroyWindow(popup);
        EXPECT_EQ(order, (std::vector<std::string>{"EN_KILLFOCUS", "WM_DESTROY"}));
        EXPECT_EQ(focusAtKill, ownerEnabled ? parent_ : nullptr);
        EXPECT_EQ(GetActiveWindow(), ownerEnabled ? parent_ : nullptr);
    }
}

TEST(EditLayout, SoftBreaksFollowTheProcedureAndHardBreaksTheText)
{
    using platform::controls::edit::BreakLines;
    const auto measure = [](const wchar_t*, int n) { return n; };
    const auto starts = [&](const std::wstring& text, int width, EDITWORDBREAKPROCW proc) {
        std::vector<int> out;
        for (const auto& line : BreakLines(text, width, true, measure, proc))
            out.push_back(line.start);
        return out;
    };
    EXPECT_EQ(starts(L"", 5, nullptr), std::vector<int>{0});
    EXPECT_EQ(starts(L"ab cd ef", 5, nullptr), (std::vector<int>{0, 6}));         // "ab cd" fits, the blank hangs
    EXPECT_EQ(starts(L"abcdefgh", 3, nullptr), (std::vector<int>{0, 3, 6}));      // no break point: cut
    EXPECT_EQ(starts(L"ab\r\n\r\ncd", 5, nullptr), (std::vector<int>{0, 4, 6}));  // an empty line between
    EXPECT_EQ(starts(L"AB+CD+EF", 4, SymbolBreak), (std::vector<int>{0, 2, 5}));  // the delimiter opens a line
    const auto lines = BreakLines(L"ab cd", 0, true, measure, nullptr);
    ASSERT_EQ(lines.size(), 1u);  // no width: one line
    EXPECT_EQ(lines[0].length, 5);
}

}  // namespace
}  // namespace vexa::test
