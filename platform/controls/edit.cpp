// The EDIT class: single-line edit controls (ES_AUTOHSCROLL scrolls the text sideways to keep the caret
// in view, without it the text is limited to the control's width) and multi-line ones (ES_MULTILINE,
// wrapping at the width of the format rectangle through the word-break procedure unless ES_AUTOHSCROLL;
// without ES_AUTOVSCROLL the text is limited to the lines that fit).
//
// The control keeps its own text. Typing (WM_CHAR) and EM_REPLACESEL replace the selection, honour the
// text limit (EN_MAXTEXT when something was refused) and ES_UPPERCASE / ES_LOWERCASE / ES_NUMBER;
// WM_SETTEXT converts the case as well but ignores the limit. After a change the text is laid out again,
// EN_UPDATE goes to the parent the control was created with before anything is drawn (the parent may
// resize the control there; a change that still does not fit afterwards is taken back), then the control
// repaints and sends EN_CHANGE (not for WM_SETTEXT of a multi-line control). The focus shows the caret
// and the selection and sends EN_SETFOCUS; losing it sends EN_KILLFOCUS.
#include <algorithm>
#include <cwctype>
#include <string>

#include "platform/controls/control_support.h"
#include "platform/controls/controls.h"
#include "platform/controls/edit_layout.h"
#include "platform/text/fonts.h"
#include "platform/window/dialogs.h"
#include "platform/window/window.h"

namespace platform::controls {
namespace {

using edit::Line;

constexpr int kDefaultMargin = 1;

// The whole state of one edit window. Positions are indices into text, from 0 to its length.
// lines, lineHeight and averageWidth are derived by Layout and are out of date after a change
// until it runs again.
struct EditState {
    HWND owner = nullptr;
    std::wstring text;
    int anchor = 0;  // the selection runs from anchor to caret
    int caret = 0;
    UINT limit = 30000;
    HFONT font = nullptr;
    EDITWORDBREAKPROCW wordBreak = nullptr;
    bool modified = false;
    bool focused = false;
    bool selecting = false;  // a mouse drag is under way
    int leftMargin = kDefaultMargin;
    int rightMargin = kDefaultMargin;
    int xOffset = 0;  // horizontal scroll of a single line, in pixels
    int topLine = 0;  // first line shown
    // Holds one line from the start, so that code indexing lines finds an entry before the first
    // Layout.
    std::vector<Line> lines{Line{}};
    int lineHeight = 16;
    int averageWidth = 8;
};

StateTable<EditState>& Edits()
{
    // One table serves all edit windows. It holds the states by pointer, so an EditState keeps its
    // address while other windows come and go, until its own window is erased.
    static StateTable<EditState> table;
    return table;
}

bool Multi(HWND hwnd) { return (StyleOf(hwnd) & ES_MULTILINE) != 0; }
// anchor may lie after caret: a drag from 7 back to 3 leaves anchor 7 and caret 3, and the
// selection is 3 to 7.
int SelStart(const EditState& s) { return std::min(s.anchor, s.caret); }
int SelEnd(const EditState& s) { return std::max(s.anchor, s.caret); }
int Length(const EditState& s) { return static_cast<int>(s.text.size()); }

// A DC of the screen with the control's font, for measuring.
class MeasuringDC {
public:
    // dc_ must stay declared before previous_, because members are initialised in that order and
    // SelectObject needs the DC.
    explicit MeasuringDC(const EditState& s) : dc_(GetDC(nullptr)), previous_(SelectObject(dc_, DrawingFont(s.font))) {}
    ~MeasuringDC()
    {
        // The old font goes back before the release, so that the control's font is not left
        // selected in a DC it no longer holds.
        SelectObject(dc_, previous_);
        ReleaseDC(nullptr, dc_);
    }
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;
    operator HDC() const { return dc_; }
    int Width(const wchar_t* text, int count) const
    {
        SIZE size{0, 0};
        if (count > 0)
            GetTextExtentPoint32W(dc_, text, count, &size);
        return size.cx;
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The client area less the margins, in which text is laid out, clipped and hit-tested. right never
// falls below left, so margins wider than the control give width 0, not a negative one. A single
// line takes one line height at the top.
RECT FormatRect(HWND hwnd, const EditState& s)
{
    RECT r;
    GetClientRect(hwnd, &r);
    r.left += s.leftMargin;
    r.right = std::max(r.left, r.right - s.rightMargin);
    if (!Multi(hwnd))
        r.bottom = std::min(r.bottom, r.top + s.lineHeight);
    return r;
}

int VisibleLines(HWND hwnd, const EditState& s)
{
    const RECT r = FormatRect(hwnd, s);
    // Counts whole lines only: a height of 50 with 16-pixel lines gives 3. The minimum of 1 keeps
    // the scrolling arithmetic working in a control lower than one line.
    return std::max(1, static_cast<int>(r.bottom - r.top) / std::max(1, s.lineHeight));
}

bool Wraps(HWND hwnd) { return Multi(hwnd) && !(StyleOf(hwnd) & ES_AUTOHSCROLL); }

// Rebuilds the font metrics and the line table. It has to run after a change of text, font,
// margins, size or word-break procedure, before positions are mapped to points or back. It neither
// scrolls nor repaints.
void Layout(HWND hwnd, EditState& s)
{
    MeasuringDC dc(s);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    s.lineHeight = std::max(1, static_cast<int>(tm.tmHeight));
    s.averageWidth = std::max(1, static_cast<int>(tm.tmAveCharWidth));
    if (!Multi(hwnd)) {
        // A single line spans the whole text however wide it is; Fits and ScrollToCaret deal with
        // the excess.
        s.lines = {Line{0, Length(s), Length(s)}};
        return;
    }
    const RECT r = FormatRect(hwnd, s);
    s.lines = edit::BreakLines(
        s.text, r.right - r.left, Wraps(hwnd), [&](const wchar_t* t, int n) { return dc.Width(t, n); }, s.wordBreak);
}

int LineWidth(const EditState& s, const MeasuringDC& dc, const Line& line)
{
    return dc.Width(s.text.data() + line.start, line.length);
}

// The x of a line's first character in the format rectangle (the alignment of multi-line text).
int LineX(HWND hwnd, const EditState& s, const MeasuringDC& dc, const Line& line)
{
    const RECT r = FormatRect(hwnd, s);
    const DWORD align = StyleOf(hwnd) & (ES_CENTER | ES_RIGHT);
    // A single line that scrolls sideways starts at the left edge whatever its alignment style,
    // since xOffset alone decides where it stands.
    if (align == ES_LEFT || (!Multi(hwnd) && (StyleOf(hwnd) & ES_AUTOHSCROLL)))
        return r.left - s.xOffset;
    const int room = static_cast<int>(r.right - r.left) - LineWidth(s, dc, line);
    return r.left + (align == ES_CENTER ? room / 2 : room) - s.xOffset;
}

// Gives the client point of the top left of the character at position. The point lies outside the
// format rectangle when that character is scrolled out of view. Relies on lines being current.
POINT PositionOf(HWND hwnd, const EditState& s, int position)
{
    MeasuringDC dc(s);
    const int index = edit::LineOf(s.lines, position);
    const Line& line = s.lines[static_cast<std::size_t>(index)];
    // Holds the column within the line, so a position beyond its counted characters yields the x
    // of the line's end.
    const int column = std::clamp(position - line.start, 0, line.length);
    const RECT r = FormatRect(hwnd, s);
    return POINT{LineX(hwnd, s, dc, line) + dc.Width(s.text.data() + line.start, column),
                 r.top + (index - s.topLine) * s.lineHeight};
}

// The character position nearest to a client point.
int PositionAt(HWND hwnd, const EditState& s, POINT pt)
{
    MeasuringDC dc(s);
    const RECT r = FormatRect(hwnd, s);
    const int row = s.topLine + (pt.y - static_cast<int>(r.top)) / std::max(1, s.lineHeight);
    // Division rounds towards zero, so a point 5 pixels above the rectangle would still give
    // topLine. Points above it therefore count as the line before the first one shown, which lets
    // an upward drag scroll.
    const int index = std::clamp(pt.y < r.top ? s.topLine - 1 : row, 0, static_cast<int>(s.lines.size()) - 1);
    const Line& line = s.lines[static_cast<std::size_t>(index)];
    const int x = pt.x - LineX(hwnd, s, dc, line);
    int previous = 0;
    for (int column = 1; column <= line.length; ++column) {
        const int width = dc.Width(s.text.data() + line.start, column);
        // The change comes at the middle of a character: with edges at 10 and 18 the bound is 14,
        // so x 13 gives the position before the character and x 14 goes on to the one after.
        if (x < (previous + width + 1) / 2)
            return line.start + column - 1;
        previous = width;
    }
    return line.start + line.length;
}

// Sets xOffset and topLine so that the caret is in view. Needs a current layout, and leaves
// repainting and moving the caret to the caller.
void ScrollToCaret(HWND hwnd, EditState& s)
{
    const RECT r = FormatRect(hwnd, s);
    const int width = r.right - r.left;
    if (!Multi(hwnd) || !Wraps(hwnd)) {
        // Only a single line can arrive here without ES_AUTOHSCROLL, as multi-line text without it
        // wraps. Its text is limited to the width, so it shows from the start.
        if (!(StyleOf(hwnd) & ES_AUTOHSCROLL)) {
            s.xOffset = 0;
        } else {
            MeasuringDC dc(s);
            const Line& line = s.lines[static_cast<std::size_t>(edit::LineOf(s.lines, s.caret))];
            const int x = dc.Width(s.text.data() + line.start, s.caret - line.start);
            // Scrolls by a jump of ten average characters, at most half the width, instead of on
            // every character typed. With width 98 and average 8 the step is 49; a caret at x 98
            // moves the offset from 0 to 49 and stands in mid-field.
            const int step = std::max(1, std::min(width / 2, 10 * s.averageWidth));
            if (x - s.xOffset >= width)
                s.xOffset = x - width + step;
            else if (x < s.xOffset)
                s.xOffset = std::max(0, x - step);
            // The offset never passes the caret's x. With width 0 the step is still 1 and would
            // take the offset to x + 1.
            s.xOffset = std::max(0, std::min(s.xOffset, x));
        }
    }
    if (Multi(hwnd)) {
        const int line = edit::LineOf(s.lines, s.caret);
        const int visible = VisibleLines(hwnd, s);
        if (line < s.topLine)
            s.topLine = line;
        else if (line >= s.topLine + visible)
            s.topLine = line - visible + 1;
        s.topLine = std::clamp(s.topLine, 0, std::max(0, static_cast<int>(s.lines.size()) - 1));
    }
}

void PlaceCaret(HWND hwnd, const EditState& s)
{
    // SetCaretPos names no window, so a control without the focus would move a caret that belongs
    // to another.
    if (!s.focused)
        return;
    const POINT at = PositionOf(hwnd, s, s.caret);
    SetCaretPos(at.x, at.y);
}

void Refresh(HWND hwnd, EditState& s)
{
    // Scrolling comes first, because the caret's point depends on xOffset and topLine.
    ScrollToCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    PlaceCaret(hwnd, s);
}

// Converts character by character, so the length and all positions stay the same. ES_UPPERCASE
// wins when both styles are set.
std::wstring Converted(HWND hwnd, std::wstring text)
{
    const DWORD style = StyleOf(hwnd);
    for (wchar_t& c : text) {
        if (style & ES_UPPERCASE)
            c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
        else if (style & ES_LOWERCASE)
            c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    }
    return text;
}

// Whether the laid-out text fits where the style limits it to the control.
bool Fits(HWND hwnd, const EditState& s)
{
    const DWORD style = StyleOf(hwnd);
    // Judges the line table, so Layout must have run for the present text and size. With 3 whole
    // lines visible a fourth line does not fit.
    if (Multi(hwnd))
        return (style & ES_AUTOVSCROLL) || static_cast<int>(s.lines.size()) <= VisibleLines(hwnd, s);
    if (style & ES_AUTOHSCROLL)
        return true;
    const RECT r = FormatRect(hwnd, s);
    MeasuringDC dc(s);
    return dc.Width(s.text.data(), Length(s)) <= r.right - r.left;
}

// Replaces the selection by text, as typing does: the limit and the control's size hold.
void Replace(HWND hwnd, const std::wstring& typed, bool honourLimit)
{
    // Looks the state up by window instead of taking a reference, because the notifications below
    // can end the state's life.
    EditState* s = Edits().Find(hwnd);
    if (!s)
        return;
    std::wstring insert = Converted(hwnd, typed);
    // Filtered before the limit is checked, so that dropped characters do not count towards it.
    if (StyleOf(hwnd) & ES_NUMBER)
        insert.erase(std::remove_if(insert.begin(), insert.end(),
                                    [](wchar_t c) { return !std::iswdigit(static_cast<wint_t>(c)); }),
                     insert.end());
    const int start = SelStart(*s);
    const int end = SelEnd(*s);
    // The characters that survive the replacement. With limit 10, a text of 9 and 2 selected, 7
    // are kept, so an insert of 5 is cut to 3 and counts as refused.
    const auto kept = static_cast<std::size_t>(Length(*s) - (end - start));
    bool refused = false;
    if (honourLimit && kept + insert.size() > s->limit) {
        // The text can already be longer than the limit, through WM_SETTEXT or a limit lowered
        // later; the unsigned difference would then wrap, so nothing is inserted.
        insert.resize(s->limit > kept ? s->limit - kept : 0);
        refused = true;
    }
    // Nothing to insert and nothing to remove: the text, the modified flag and the layout stay
    // untouched, and at most the refusal is reported.
    if (insert.empty() && start == end) {
        if (refused)
            Notify(s->owner, hwnd, EN_MAXTEXT);
        return;
    }
    // A full copy, so that taking the change back also restores the caret, the scroll position and
    // the modified flag.
    const EditState before = *s;
    s->text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), insert);
    s->anchor = s->caret = start + static_cast<int>(insert.size());
    s->modified = true;
    Layout(hwnd, *s);
    // The parent may query the control while it handles EN_UPDATE, so lines and scroll position
    // are brought up to date first.
    ScrollToCaret(hwnd, *s);
    Notify(s->owner, hwnd, EN_UPDATE);
    // The parent may have destroyed the control in its handler, and the state with it, so the old
    // pointer must not be used before this lookup.
    if (!(s = Edits().Find(hwnd)))
        return;
    Layout(hwnd, *s);
    if (honourLimit && !Fits(hwnd, *s)) {
        *s = before;  // the change does not fit the control: it does not happen
        // The restored lines were broken for the size before EN_UPDATE, which may have changed
        // since. No EN_CHANGE follows, as the text is what it was.
        Layout(hwnd, *s);
        Notify(s->owner, hwnd, EN_MAXTEXT);
        return;
    }
    Refresh(hwnd, *s);
    if (refused)
        Notify(s->owner, hwnd, EN_MAXTEXT);
    // EN_MAXTEXT may have ended the control too, hence another lookup. EN_CHANGE goes last, with
    // nothing touched after it.
    if ((s = Edits().Find(hwnd)))
        Notify(s->owner, hwnd, EN_CHANGE);
}

void SetText(HWND hwnd, EditState& s, LPCWSTR text)
{
    // A null text counts as empty. Neither the limit nor the fit is checked on this path.
    s.text = Converted(hwnd, text ? text : L"");
    s.anchor = s.caret = 0;
    s.modified = false;
    s.xOffset = 0;
    s.topLine = 0;
    Layout(hwnd, s);
    Notify(s.owner, hwnd, EN_UPDATE);
    // s may refer to a state that the EN_UPDATE handler has destroyed, so from here on only after
    // is used.
    EditState* after = Edits().Find(hwnd);
    if (!after)
        return;
    Layout(hwnd, *after);
    Refresh(hwnd, *after);
    if (!Multi(hwnd))
        Notify(after->owner, hwnd, EN_CHANGE);
}

void Select(HWND hwnd, EditState& s, int anchor, int caret)
{
    // Callers may pass positions outside the text, such as those from EM_SETSEL or a word-break
    // procedure; clamping here keeps anchor and caret valid as indices.
    s.anchor = std::clamp(anchor, 0, Length(s));
    s.caret = std::clamp(caret, 0, Length(s));
    Refresh(hwnd, s);
}

// The start of the characters a backspace or delete takes: a line break goes as a pair.
int PreviousPosition(const EditState& s, int position)
{
    // In "a\r\nb" position 3 goes back to 1, so the pair is never split. A lone '\n' is taken by
    // itself.
    if (position >= 2 && s.text[static_cast<std::size_t>(position - 1)] == L'\n' &&
        s.text[static_cast<std::size_t>(position - 2)] == L'\r')
        return position - 2;
    return std::max(0, position - 1);
}

int NextPosition(const EditState& s, int position)
{
    // The mirror of PreviousPosition: in "a\r\nb" position 1 goes on to 3.
    if (position + 1 < Length(s) && s.text[static_cast<std::size_t>(position)] == L'\r' &&
        s.text[static_cast<std::size_t>(position + 1)] == L'\n')
        return position + 2;
    return std::min(Length(s), position + 1);
}

void Char(HWND hwnd, EditState& s, wchar_t c)
{
    // Read-only stops the keyboard here and in KeyDown; EM_REPLACESEL calls Replace directly and
    // still changes the text.
    if (StyleOf(hwnd) & ES_READONLY)
        return;
    switch (c) {
    case L'\b':
        // Without a selection the character before the caret is selected, then replaced by
        // nothing. At position 0 the selection stays empty and Replace returns without notifying.
        if (SelStart(s) == SelEnd(s))
            s.anchor = PreviousPosition(s, s.caret);
        Replace(hwnd, L"", true);
        return;
    case L'\r':
    // Either character is stored as the pair "\r\n", the form that PreviousPosition and
    // NextPosition step over as one.
    case L'\n':
        if (Multi(hwnd))
            Replace(hwnd, L"\r\n", true);
        return;
    case L'\t':
        if (Multi(hwnd))
            Replace(hwnd, L"\t", true);
        return;
    default:
        // Remaining control characters, such as the 0x03 that Ctrl+C produces, are not text.
        if (c < L' ' || c == 0x7F)
            return;
        Replace(hwnd, std::wstring(1, c), true);
        return;
    }
}

// Works out a new caret position for the key and hands it to Select. With Shift the anchor stays,
// so the selection grows or shrinks; otherwise both ends move to the caret.
void KeyDown(HWND hwnd, EditState& s, WPARAM key)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const EDITWORDBREAKPROCW proc = s.wordBreak ? s.wordBreak : edit::DefaultWordBreak;
    int caret = s.caret;
    const int line = edit::LineOf(s.lines, caret);
    const Line& current = s.lines[static_cast<std::size_t>(line)];
    // Shifts the caret's point by whole lines and takes the nearest character there, so the caret
    // keeps its x and not its column count, which matters with proportional fonts.
    auto vertical = [&](int to) {
        to = std::clamp(to, 0, static_cast<int>(s.lines.size()) - 1);
        POINT at = PositionOf(hwnd, s, caret);
        at.y += (to - line) * s.lineHeight;
        return PositionAt(hwnd, s, at);
    };
    switch (key) {
    case VK_LEFT:
        // Without Shift an arrow key collapses a selection to its own side instead of moving on:
        // with 3 to 7 selected, Left gives 3 and Right gives 7.
        if (!shift && SelStart(s) != SelEnd(s))
            caret = SelStart(s);
        else
            caret = control ? proc(s.text.data(), std::max(0, caret - 1), Length(s), WB_LEFT)
                            : PreviousPosition(s, caret);
        break;
    case VK_RIGHT:
        if (!shift && SelStart(s) != SelEnd(s))
            caret = SelEnd(s);
        else
            caret = control ? proc(s.text.data(), caret, Length(s), WB_RIGHT) : NextPosition(s, caret);
        break;
    case VK_HOME:
        caret = control ? 0 : current.start;
        break;
    case VK_END:
        caret = control ? Length(s) : current.start + current.length;
        break;
    case VK_UP:
        caret = Multi(hwnd) ? vertical(line - 1) : caret;
        break;
    case VK_DOWN:
        caret = Multi(hwnd) ? vertical(line + 1) : caret;
        break;
    case VK_PRIOR:
        caret = Multi(hwnd) ? vertical(line - VisibleLines(hwnd, s)) : caret;
        break;
    case VK_NEXT:
        caret = Multi(hwnd) ? vertical(line + VisibleLines(hwnd, s)) : caret;
        break;
    case VK_DELETE:
        if (StyleOf(hwnd) & ES_READONLY)
            return;
        // Selects the character after the caret for Replace to remove. At the end of the text the
        // selection stays empty and nothing happens.
        if (SelStart(s) == SelEnd(s))
            s.anchor = NextPosition(s, s.caret);
        Replace(hwnd, L"", true);
        // Returns instead of going on to Select: Replace has already placed the caret, and its
        // notifications may have destroyed the state that s refers to.
        return;
    default:
        return;
    }
    Select(hwnd, s, shift ? s.anchor : caret, caret);
}

void DrawLine(HWND hwnd, const EditState& s, const MeasuringDC& measure, HDC dc, const Line& line, int y,
              bool showSelection)
{
    const int x = LineX(hwnd, s, measure, line);
    // Cuts the selection down to this line. For a line from 10 to 30 and a selection from 5 to 15,
    // the part before is empty, 10 to 15 is highlighted and 15 to 30 is plain.
    const int selStart = std::clamp(SelStart(s), line.start, line.start + line.length);
    const int selEnd = std::clamp(SelEnd(s), line.start, line.start + line.length);
    // The colour that Paint left in the DC, from the parent or the grey of a disabled control. It
    // is put back at the end, because the next line reads it here again.
    const COLORREF text = GetTextColor(dc);
    auto run = [&](int from, int to, bool selected) {
        if (to <= from)
            return;
        // Measured from the start of the line and not from the end of the previous run, so that
        // the text stands where PositionOf places the caret.
        const int left = x + measure.Width(s.text.data() + line.start, from - line.start);
        if (selected) {
            // The opaque background paints the highlight behind the characters; plain runs are
            // transparent and keep the parent's brush.
            SetBkMode(dc, OPAQUE);
            SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, text);
        }
        ExtTextOutW(dc, left, y, 0, nullptr, s.text.data() + from, static_cast<UINT>(to - from), nullptr);
    };
    if (!showSelection || selStart == selEnd) {
        run(line.start, line.start + line.length, false);
    } else {
        run(line.start, selStart, false);
        run(selStart, selEnd, true);
        run(selEnd, line.start + line.length, false);
    }
    SetTextColor(dc, text);
}

void Paint(HWND hwnd, const EditState& s, HDC dc)
{
    RECT client;
    GetClientRect(hwnd, &client);
    const bool enabled = IsWindowEnabled(hwnd) != 0;
    // As in Win32, a disabled or read-only edit control asks for its colours as a static does.
    const UINT colors = enabled && !(StyleOf(hwnd) & ES_READONLY) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    FillRect(dc, &client, AskControlColor(s.owner, colors, dc, hwnd));
    // Comes after the parent's answer, so grey overrides a text colour the parent has set.
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const RECT format = FormatRect(hwnd, s);
    // The DC can be one handed in with the message, so the clipping must be undone before it goes
    // back.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, format.left, format.top, format.right, format.bottom);
    // The drawing DC and the measuring DC must use the same font, or runs and highlight would not
    // line up.
    Selected font(dc, DrawingFont(s.font));
    MeasuringDC measure(s);
    const bool showSelection = s.focused || (StyleOf(hwnd) & ES_NOHIDESEL);
    for (int i = s.topLine; i < static_cast<int>(s.lines.size()); ++i) {
        const int y = format.top + (i - s.topLine) * s.lineHeight;
        // A last line that is partly visible is still drawn, clipped at the bottom, although
        // VisibleLines does not count it.
        if (y >= format.bottom)
            break;
        DrawLine(hwnd, s, measure, dc, s.lines[static_cast<std::size_t>(i)], y, showSelection);
    }
    RestoreDC(dc, saved);
}

LRESULT DialogCode(HWND hwnd, LPARAM lParam)
{
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!Multi(hwnd))
        return code;
    code |= DLGC_WANTALLKEYS;
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    // Hands Enter, unless ES_WANTRETURN is set, and Escape back to the dialog, which uses them for
    // its default button and for cancelling. A query without a message keeps the general answer.
    if (msg && msg->message == WM_KEYDOWN &&
        ((msg->wParam == VK_RETURN && !(StyleOf(hwnd) & ES_WANTRETURN)) || msg->wParam == VK_ESCAPE))
        code &= ~DLGC_WANTALLKEYS;
    return code;
}

int LineIndex(HWND hwnd, const EditState& s, WPARAM line)
{
    // -1 asks for the line with the caret; a line that does not exist is answered with -1.
    const int index = static_cast<LONG_PTR>(line) == -1 ? edit::LineOf(s.lines, s.caret) : static_cast<int>(line);
    if (index < 0 || index >= static_cast<int>(s.lines.size()))
        return -1;
    return s.lines[static_cast<std::size_t>(index)].start;
}

LRESULT CopyLine(const EditState& s, HWND hwnd, WPARAM lineIndex, LPARAM lParam)
{
    auto* buffer = reinterpret_cast<LPWSTR>(lParam);
    if (!buffer)
        return 0;
    // Must be read before the copy, which overwrites it.
    const WORD room = *reinterpret_cast<const WORD*>(buffer);  // the caller puts the size in the first WORD
    int index = Multi(hwnd) ? static_cast<int>(lineIndex) : 0;
    if (index < 0 || index >= static_cast<int>(s.lines.size()))
        return 0;
    const Line& line = Multi(hwnd) ? s.lines[static_cast<std::size_t>(index)] : Line{0, Length(s), Length(s)};
    const int count = std::min<int>(room, line.length);
    std::copy_n(s.text.data() + line.start, count, buffer);
    // The terminator is written only where room is left: with room 10 a line of 4 gets a zero at
    // buffer[4], a line of 10 gets none.
    if (count < room)
        buffer[count] = L'\0';
    return count;
}

// Keeps a window's state from WM_NCCREATE to WM_NCDESTROY and turns messages into calls on it.
// Messages outside that span find no state and get the default processing.
LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        EditState& created = Edits().Create(hwnd);
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        created.owner = cs->hwndParent;
        // The initial text is stored without any notification; it is laid out at WM_CREATE.
        created.text = Converted(hwnd, cs->lpszName ? cs->lpszName : L"");
        if (cs->style & ES_MULTILINE)
            created.limit = 0xFFFFFFFF;
    }
    // WM_NCCREATE passes through the switch to DefWindowProcW, whose result decides whether
    // creation goes on.
    EditState* s = Edits().Find(hwnd);
    if (!s)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        Layout(hwnd, *s);
        return 0;
    case WM_NCDESTROY:
        if (platform::GetCaretInfo().owner == hwnd)
            DestroyCaret();
        // s is dangling after this; the default processing that follows does not use it.
        Edits().Erase(hwnd);
        break;
    case WM_SIZE:
        // Scrolling and the caret's place depend on the new lines, so the layout comes first. The
        // text is kept even if it no longer fits.
        Layout(hwnd, *s);
        ScrollToCaret(hwnd, *s);
        PlaceCaret(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(hwnd, lParam);
    case WM_ERASEBKGND:
        return 1;  // the painting fills the background
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        // Drawing over a visible caret would leave traces of it. Hiding adds up in Win32, so each
        // HideCaret needs its ShowCaret, and the same test governs both.
        const bool caret = s->focused && platform::GetCaretInfo().owner == hwnd;
        if (caret)
            HideCaret(hwnd);
        PaintWith(hwnd, wParam, [&](HDC dc) { Paint(hwnd, *s, dc); });
        if (caret)
            ShowCaret(hwnd);
        return 0;
    }
    case WM_SETFONT:
        // The handle is kept but never deleted here; it stays the sender's.
        s->font = reinterpret_cast<HFONT>(wParam);
        Layout(hwnd, *s);
        if (s->focused) {
            // The caret is as high as a line, so a new font needs a new caret. A new caret starts
            // hidden, so it is placed before it is shown.
            CreateCaret(hwnd, nullptr, 1, s->lineHeight);
            PlaceCaret(hwnd, *s);
            ShowCaret(hwnd);
        }
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT:
        SetText(hwnd, *s, reinterpret_cast<LPCWSTR>(lParam));
        return TRUE;
    case WM_GETTEXT:
        return CopyTextOut(s->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return Length(*s);
    case WM_CHAR:
        Char(hwnd, *s, static_cast<wchar_t>(wParam));
        return 0;
    case WM_KEYDOWN:
        KeyDown(hwnd, *s, wParam);
        return 0;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        // SetFocus notifies the parent with EN_SETFOCUS, whose handler may destroy the control.
        if (!(s = Edits().Find(hwnd)))
            return 0;
        const int at = PositionAt(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        Select(hwnd, *s, (wParam & MK_SHIFT) ? s->anchor : at, at);
        s->selecting = true;
        // With the capture, a drag goes on receiving mouse moves outside the control.
        SetCapture(hwnd);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        const int at = PositionAt(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        const EDITWORDBREAKPROCW proc = s->wordBreak ? s->wordBreak : edit::DefaultWordBreak;
        // Selects from the start of the word to the start of the next one, so blanks after the
        // word may be included, as the procedure decides.
        Select(hwnd, *s, proc(s->text.data(), at, Length(*s), WB_LEFT), proc(s->text.data(), at, Length(*s), WB_RIGHT));
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->selecting && GetCapture() == hwnd)
            Select(hwnd, *s, s->anchor, PositionAt(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        return 0;
    case WM_LBUTTONUP:
        if (s->selecting) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this procedure.
            s->selecting = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the capture, so the drag ends even if the button-up never arrives
        // here.
        s->selecting = false;
        return 0;
    case WM_SETFOCUS:
        s->focused = true;
        CreateCaret(hwnd, nullptr, 1, s->lineHeight);
        PlaceCaret(hwnd, *s);
        ShowCaret(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        // Sent last, since the handler may destroy the control and s with it.
        Notify(s->owner, hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        s->selecting = false;
        // Another window may have created its own caret by now, and that one must survive.
        if (platform::GetCaretInfo().owner == hwnd)
            DestroyCaret();
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(s->owner, hwnd, EN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_GETSEL: {
        const int start = SelStart(*s);
        const int end = SelEnd(*s);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        // Each half of the result has 16 bits, so a position of 70000 is reported as 65535; the
        // DWORDs behind the pointers get the full values.
        return MAKELRESULT(std::min(start, 0xFFFF), std::min(end, 0xFFFF));
    }
    case EM_SETSEL: {
        const auto start = static_cast<int>(static_cast<LONG_PTR>(wParam));
        const auto end = static_cast<int>(lParam);
        // A start of -1 drops the selection at the caret. A negative end means the end of the
        // text, so 0 and -1 select everything.
        if (start == -1)
            Select(hwnd, *s, s->caret, s->caret);
        else
            Select(hwnd, *s, start, end < 0 ? Length(*s) : end);
        return 0;
    }
    case EM_REPLACESEL:
        Replace(hwnd, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", true);
        return 0;
    case EM_SCROLLCARET:
        Refresh(hwnd, *s);
        return TRUE;
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(s->lines.size());
    case EM_LINEINDEX:
        return LineIndex(hwnd, *s, wParam);
    case EM_LINELENGTH: {
        // wParam is a character position, not a line number; -1 stands for the caret.
        const int position = static_cast<LONG_PTR>(wParam) == -1 ? s->caret : static_cast<int>(wParam);
        if (!Multi(hwnd))
            return Length(*s);
        if (position < 0 || position > Length(*s))
            return 0;
        return s->lines[static_cast<std::size_t>(edit::LineOf(s->lines, position))].length;
    }
    case EM_LINEFROMCHAR: {
        const int position = static_cast<LONG_PTR>(wParam) == -1 ? SelStart(*s) : static_cast<int>(wParam);
        // Positions outside the text are clamped here, where EM_LINELENGTH answers 0 for them.
        return edit::LineOf(s->lines, std::clamp(position, 0, Length(*s)));
    }
    case EM_GETLINE:
        return CopyLine(*s, hwnd, wParam, lParam);
    case EM_LIMITTEXT:
        // 0 asks for the largest limit. A text already longer stays whole; the limit only governs
        // later insertions through Replace.
        s->limit = wParam ? static_cast<UINT>(wParam) : (Multi(hwnd) ? 0xFFFFFFFF : 0x7FFFFFFE);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(s->limit);
    case EM_SETWORDBREAKPROC:
        s->wordBreak = reinterpret_cast<EDITWORDBREAKPROCW>(lParam);
        // Wrapped lines are broken through this procedure, so they must be rebuilt. With a null
        // one, word moves use edit::DefaultWordBreak.
        Layout(hwnd, *s);
        Refresh(hwnd, *s);
        return 0;
    case EM_GETWORDBREAKPROC:
        return reinterpret_cast<LRESULT>(s->wordBreak);
    case EM_GETMODIFY:
        return s->modified;
    case EM_SETMODIFY:
        s->modified = wParam != 0;
        return 0;
    case EM_SETREADONLY: {
        const DWORD style = StyleOf(hwnd);
        // The style bit is the only record of the read-only state; Char, KeyDown and Paint read it
        // afresh. The repaint is needed because the colour message changes with it.
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_GETFIRSTVISIBLELINE:
        // For a single line the answer is a character position: the one nearest the left edge,
        // which is 0 until the text scrolls.
        return Multi(hwnd) ? s->topLine : PositionAt(hwnd, *s, POINT{FormatRect(hwnd, *s).left, 0});
    case EM_SETMARGINS:
        // Only the margins flagged in wParam change, the left from the low word and the right from
        // the high word.
        if (wParam & EC_LEFTMARGIN)
            s->leftMargin = LOWORD(lParam);
        if (wParam & EC_RIGHTMARGIN)
            s->rightMargin = HIWORD(lParam);
        Layout(hwnd, *s);
        Refresh(hwnd, *s);
        return 0;
    case EM_GETMARGINS:
        return MAKELRESULT(s->leftMargin, s->rightMargin);
    case EM_GETRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = FormatRect(hwnd, *s);
        return 0;
    case EM_POSFROMCHAR: {
        // The position just after the last character is valid too. The coordinates can be negative
        // for text scrolled out of view.
        if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) > Length(*s))
            return -1;
        const POINT at = PositionOf(hwnd, *s, static_cast<int>(wParam));
        return MAKELRESULT(at.x, at.y);
    }
    case EM_CHARFROMPOS: {
        const int at = PositionAt(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return MAKELRESULT(at, edit::LineOf(s->lines, at));
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

// CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive; without it, word selection by double click
// would not work.
void RegisterEditClass() { RegisterControlClass(WC_EDITW, CS_DBLCLKS | CS_PARENTDC, EditProc, IDC_IBEAM); }

}  // namespace platform::controls
