// The COMBOBOX class as a drop-down list: a selection field with an arrow button and a list of items
// (text and item data, sorted with CBS_SORT, owner-drawn with CBS_OWNERDRAWFIXED) that opens in a popup
// of its own below the field.
//
// Geometry: the height given at creation (or to SetWindowPos/MoveWindow) is the field and the open list
// together; the window itself keeps the closed height (field + 2 + 2 SM_CYEDGE) and the list gets the
// rest. CB_SETITEMHEIGHT with -1 sets the field's height, with 0 the items'.
//
// The list opens on a press on the field, F4 or Alt+Up/Down (CBN_DROPDOWN to the owner first): it is
// shown without activation and takes the capture, the keyboard stays with the combo box. A release on an
// item, Enter or F4 choose the highlighted item; Escape, a press outside the list, the loss of focus or
// CB_SHOWDROPDOWN(FALSE) close it without a choice. Choosing changes the selection (CBN_SELCHANGE when it
// differs), then CBN_SELENDOK (CBN_SELENDCANCEL without a choice), then the list goes and CBN_CLOSEUP
// follows. While the list is closed the arrow keys and typed letters change the selection at once with
// CBN_SELCHANGE. All notifications go to the parent the combo box was created with; the colours of the
// list come from WM_CTLCOLORLISTBOX sent to the combo box, which hands it to that parent unless a
// subclass answers it.
#include "platform/controls/combo_box.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

#include "platform/controls/controls.h"
#include "platform/text/fonts.h"
#include "platform/window/dialogs.h"
#include "platform/window/window.h"

namespace platform::controls::combo {
namespace {

// WM_NCCREATE adds a window's state to this table and WM_NCDESTROY removes it; between the two,
// Find gives access to it.
StateTable<State>& Combos()
{
    static StateTable<State> table;
    return table;
}

int Count(const State& s) { return static_cast<int>(s.items.size()); }

// The index is compared as a signed value of pointer width, so a wParam of -1 counts as negative
// and is refused instead of turning into a huge index.
bool Valid(const State& s, WPARAM index)
{
    return static_cast<LONG_PTR>(index) >= 0 && static_cast<LONG_PTR>(index) < Count(s);
}

// Case is folded character by character, so "abc" and "ABC" come out as neither less than the
// other; SortedPosition relies on that to put equal texts behind each other.
bool Less(const std::wstring& a, const std::wstring& b)
{
    const auto lower = [](wchar_t c) { return std::towlower(static_cast<wint_t>(c)); };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](wchar_t x, wchar_t y) { return lower(x) < lower(y); });
}

// An empty prefix matches every text, or with exact only an empty one. "Apple" starts with "app",
// but is no exact match for it because the lengths differ.
bool StartsWith(const std::wstring& text, const std::wstring& prefix, bool exact)
{
    if (text.size() < prefix.size() || (exact && text.size() != prefix.size()))
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::towlower(static_cast<wint_t>(text[i])) != std::towlower(static_cast<wint_t>(prefix[i])))
            return false;
    return true;
}

// The height of the font's cell (the items' default height).
int FontHeight(HFONT font)
{
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, DrawingFont(font));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return tm.tmHeight;
}

// Keeps the window at the closed height (the rest of a given height is the list's).
void FitWindow(HWND hwnd, const State& s)
{
    // The SetWindowPos below comes back as WM_WINDOWPOSCHANGING. Since it asks for exactly the
    // closed height, that handler leaves droppedHeight alone and the list keeps its room.
    RECT r;
    GetWindowRect(hwnd, &r);
    if (r.bottom - r.top != ClosedHeight(s))
        SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, ClosedHeight(s),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Asks the owner twice, with item -1 for the field and item 0 for the list. Both structures start
// with the current heights, so an owner that leaves them untouched keeps the defaults from the
// font. The item height is kept at 1 or more because positions in the list are divided by it.
void MeasureOwnerDrawn(HWND hwnd, State& s)
{
    const auto id = static_cast<UINT>(GetWindowLongPtrW(hwnd, GWLP_ID));
    MEASUREITEMSTRUCT field{ODT_COMBOBOX, id, static_cast<UINT>(-1), 0, static_cast<UINT>(s.fieldHeight), 0};
    SendMessageW(s.owner, WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&field));
    MEASUREITEMSTRUCT item{ODT_COMBOBOX, id, 0, 0, static_cast<UINT>(s.itemHeight), 0};
    SendMessageW(s.owner, WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&item));
    s.fieldHeight = static_cast<int>(field.itemHeight);
    s.itemHeight = std::max(1, static_cast<int>(item.itemHeight));
}

void UpdateHeights(HWND hwnd, State& s)
{
    // Heights set with CB_SETITEMHEIGHT outlive a change of font. Otherwise a font 16 pixels high
    // gives a field of 18 and items of 16.
    const int font = FontHeight(s.font);
    if (!s.fieldHeightSet)
        s.fieldHeight = font + 2;
    if (!s.itemHeightSet)
        s.itemHeight = font;
}

// The owner may destroy the combo box while it handles the notification. The state is therefore
// looked up again afterwards, and a caller that goes on must use the returned pointer and stop
// when it is null.
State* Notify(HWND hwnd, WORD code)
{
    if (State* s = Find(hwnd))
        controls::Notify(s->owner, hwnd, code);
    return Find(hwnd);
}

// Only tells the owner; the caller removes the item afterwards. An item without data in a combo
// box that is not owner-drawn is passed over, as the owner has nothing to free for it.
void DeleteItem(HWND hwnd, const State& s, int index)
{
    const Item& item = s.items[static_cast<std::size_t>(index)];
    if (!item.data && !OwnerDrawn(hwnd))
        return;
    DELETEITEMSTRUCT dis{ODT_COMBOBOX, static_cast<UINT>(GetWindowLongPtrW(hwnd, GWLP_ID)), static_cast<UINT>(index),
                         hwnd, item.data};
    SendMessageW(s.owner, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// Where a new item goes with CBS_SORT: after the items that compare less or equal.
int SortedPosition(HWND hwnd, const State& s, const Item& item)
{
    // The scan stops at the first item the new one belongs before, so it counts on the items being
    // in order already. Adding "b" to "a", "B", "c" passes "B" as equal and returns 2. Without
    // strings the owner compares, and the new item goes by the index -1 because it has no place
    // yet.
    const bool strings = HasStrings(hwnd);
    const auto id = static_cast<UINT>(GetWindowLongPtrW(hwnd, GWLP_ID));
    for (int i = 0; i < Count(s); ++i) {
        const Item& other = s.items[static_cast<std::size_t>(i)];
        bool before = false;
        if (strings) {
            before = Less(item.text, other.text);
        } else {
            COMPAREITEMSTRUCT cis{ODT_COMBOBOX,         id,         hwnd, static_cast<UINT>(-1), item.data,
                                  static_cast<UINT>(i), other.data, 0};
            before = SendMessageW(s.owner, WM_COMPAREITEM, id, reinterpret_cast<LPARAM>(&cis)) < 0;
        }
        if (before)
            return i;
    }
    return Count(s);
}

LRESULT Insert(HWND hwnd, State& s, LONG_PTR index, LPARAM lParam, bool sorted)
{
    Item item;
    // With strings lParam is a text that is copied, null counting as empty; without them lParam
    // itself is the item's data.
    if (HasStrings(hwnd))
        item.text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
    else
        item.data = static_cast<ULONG_PTR>(lParam);
    // The text is converted before the position is sought, so sorting sees what is stored.
    if (StyleOf(hwnd) & CBS_UPPERCASE)
        std::transform(item.text.begin(), item.text.end(), item.text.begin(),
                       [](wchar_t c) { return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))); });
    // Both -1 and an index equal to the count append. Other indexes out of range fail before
    // anything is changed.
    int at = Count(s);
    if (sorted)
        at = SortedPosition(hwnd, s, item);
    else if (index >= 0 && index <= Count(s))
        at = static_cast<int>(index);
    else if (index != -1)
        return CB_ERR;
    s.items.insert(s.items.begin() + at, std::move(item));
    // Keeps the selection on the same item: with item 2 selected, an insertion at 1 makes it 3.
    // Without a selection the value is -1, which is below every position and stays.
    if (s.selected >= at)
        ++s.selected;
    if (s.list)
        InvalidateRect(s.list, nullptr, TRUE);
    return at;
}

LRESULT FindItem(const State& s, HWND hwnd, WPARAM start, LPARAM lParam, bool exact)
{
    if (s.items.empty())
        return CB_ERR;
    const int count = Count(s);
    // The search begins after the start item and wraps around, so the start item itself is tried
    // last: with five items and start 3 the order is 4, 0, 1, 2, 3. A start of -1 or past the end
    // begins at item 0.
    const int first = static_cast<LONG_PTR>(start) >= 0 && static_cast<int>(start) < count ? static_cast<int>(start) + 1
                                                                                           : 0;
    const bool strings = HasStrings(hwnd);
    const std::wstring wanted = strings && lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
    for (int n = 0; n < count; ++n) {
        const int i = (first + n) % count;
        const Item& item = s.items[static_cast<std::size_t>(i)];
        if (strings ? StartsWith(item.text, wanted, exact) : item.data == static_cast<ULONG_PTR>(lParam))
            return i;
    }
    return CB_ERR;
}

// Sends no notification, so changes made by messages such as CB_SETCURSEL stay silent; MoveTo and
// Close send CBN_SELCHANGE themselves.
void Select(HWND hwnd, State& s, int index)
{
    if (s.selected == index)
        return;
    s.selected = index;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// A key that moves through the items: the new position from the current one.
int Step(const State& s, int current, WPARAM key, int page)
{
    // With no items this is -1, and the keys then yield -1 or 0. MoveTo refuses both, so an empty
    // list needs no case of its own here.
    const int last = Count(s) - 1;
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        return current < 0 ? 0 : std::max(0, current - 1);
    case VK_DOWN:
    case VK_RIGHT:
        return current < 0 ? 0 : std::min(last, current + 1);
    case VK_HOME:
        return 0;
    case VK_END:
        return last;
    case VK_PRIOR:
        return std::max(0, current - page);
    case VK_NEXT:
        // Having no selection counts as item 0 here. From item 7 of ten, a page of 5 would lead to
        // 12 and is held at 9.
        return std::min(last, std::max(current, 0) + page);
    default:
        return current;
    }
}

// The next item whose text starts with the character, after the current one.
int ByLetter(HWND hwnd, const State& s, int current, wchar_t c)
{
    if (!HasStrings(hwnd) || s.items.empty())
        return -1;
    const int count = Count(s);
    // Starting at 1 and running up to the count tries the current item last, so typing a letter
    // repeatedly walks through the items that begin with it. With four items and item 2 current
    // the order is 3, 0, 1, 2; with none current it begins at 0.
    for (int n = 1; n <= count; ++n) {
        const int i = (std::max(current, -1) + n + count) % count;
        const std::wstring& text = s.items[static_cast<std::size_t>(i)].text;
        if (!text.empty() && std::towlower(static_cast<wint_t>(text[0])) == std::towlower(static_cast<wint_t>(c)))
            return i;
    }
    return -1;
}

// Moves the selection of a closed combo box (CBN_SELCHANGE) or the highlight of its open list.
void MoveTo(HWND hwnd, State& s, int index)
{
    // Also absorbs the -1 that ByLetter returns when nothing matches.
    if (index < 0 || index >= Count(s))
        return;
    // While the list is open only the highlight moves. The selection stays as it was until Close
    // is called with a choice, which is what lets Escape leave it unchanged.
    if (s.list) {
        s.hot = index;
        ScrollToHot(hwnd, s);
        InvalidateRect(s.list, nullptr, TRUE);
        return;
    }
    if (index == s.selected)
        return;
    Select(hwnd, s, index);
    Notify(hwnd, CBN_SELCHANGE);
}

// Returns whether the key was used. Enter and Escape are left to the default handling while the
// list is closed.
bool KeyDown(HWND hwnd, State& s, WPARAM key)
{
    switch (key) {
    case VK_F4:
        if (s.list)
            Close(hwnd, true);
        else
            Open(hwnd);
        return true;
    case VK_RETURN:
        if (!s.list)
            return false;
        Close(hwnd, true);
        return true;
    case VK_ESCAPE:
        if (!s.list)
            return false;
        Close(hwnd, false);
        return true;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        // A page is one item less than the list shows, so that one item stays in view as a
        // landmark: 10 visible items give a page of 9. With a single visible item it is still 1,
        // or the page keys would not move.
        MoveTo(hwnd, s, Step(s, s.list ? s.hot : s.selected, key, std::max(1, VisibleItems(hwnd, s) - 1)));
        return true;
    default:
        return false;
    }
}

LRESULT CopyText(const State& s, HWND hwnd, WPARAM index, LPWSTR buffer)
{
    // A null buffer asks for the length alone, which is how CB_GETLBTEXTLEN uses this. The length
    // leaves out the terminating null, so the caller's buffer needs one character more. Without
    // strings the item's data is copied in place of a text, and its size in bytes is returned.
    if (!Valid(s, index))
        return CB_ERR;
    const Item& item = s.items[index];
    if (!HasStrings(hwnd)) {
        if (buffer)
            std::memcpy(buffer, &item.data, sizeof(item.data));
        return sizeof(item.data);
    }
    if (buffer) {
        std::copy(item.text.begin(), item.text.end(), buffer);
        buffer[item.text.size()] = L'\0';
    }
    return static_cast<LRESULT>(item.text.size());
}

void DrawArrow(HDC dc, const RECT& button, bool pushed, bool enabled)
{
    RECT face = button;
    DrawEdge(dc, &face, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    // DrawEdge has shrunk the rectangle to the inside of the edge, so the arrow is centred on the
    // visible face; when pushed it moves one pixel right and down.
    const int cx = (face.left + face.right) / 2 + (pushed ? 1 : 0);
    const int cy = (face.top + face.bottom) / 2 + (pushed ? 1 : 0);
    const POINT arrow[3] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
    // The system owns this brush, so only the pen is deleted at the end.
    HBRUSH brush = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    {
        Selected b(dc, brush);
        Selected p(dc, pen);
        Polygon(dc, arrow, 3);
    }
    DeleteObject(pen);
}

void DrawField(HWND hwnd, const State& s, HDC dc)
{
    RECT client;
    GetClientRect(hwnd, &client);
    const bool enabled = IsWindowEnabled(hwnd) != 0;
    RECT inner = client;
    DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    RECT button = inner;
    // The button is as wide as a vertical scroll bar, but in a very narrow combo box it stops at
    // the inner left edge, so the field's width does not become negative.
    button.left = std::max(inner.left, inner.right - GetSystemMetrics(SM_CXVSCROLL));
    DrawArrow(dc, button, s.list != nullptr, enabled);
    RECT field{inner.left, inner.top, button.left, inner.bottom};
    // The field asks the parent directly, while the open list asks the combo box. A disabled field
    // asks for the colours of a static control.
    const HBRUSH brush = AskControlColor(s.owner, enabled ? WM_CTLCOLORLISTBOX : WM_CTLCOLORSTATIC, dc, hwnd);
    FillRect(dc, &field, brush);
    RECT item = field;
    InflateRect(&item, -1, -1);
    // While the list is open the highlight is shown there, so the field is drawn plain even with
    // the focus.
    const bool highlight = s.focused && !s.list;
    Selected font(dc, DrawingFont(s.font));
    if (OwnerDrawn(hwnd)) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = static_cast<UINT>(GetWindowLongPtrW(hwnd, GWLP_ID));
        // Without a selection the owner is still asked to draw, with the item -1 and data 0, since
        // the field's background is its business too.
        dis.itemID = static_cast<UINT>(s.selected);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
        dis.hwndItem = hwnd;
        dis.hDC = dc;
        dis.rcItem = item;
        dis.itemData = s.selected >= 0 ? s.items[static_cast<std::size_t>(s.selected)].data : 0;
        SendMessageW(s.owner, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    if (highlight) {
        FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!enabled) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    if (s.selected >= 0) {
        const std::wstring& text = s.items[static_cast<std::size_t>(s.selected)].text;
        RECT r = item;
        r.left += 1;
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (highlight)
        DrawFocusRect(dc, &item);
}

// While the list is open, Enter and Escape are claimed from the dialog, which would otherwise
// press its default button or cancel. With the list closed they stay with the dialog. lParam is
// null when the dialog asks in general and not about one message.
LRESULT DialogCode(const State& s, LPARAM lParam)
{
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (s.list && msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        code |= DLGC_WANTMESSAGE;
    return code;
}

LRESULT CALLBACK ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state must exist before WM_CREATE. The height given at creation is recorded here, before
    // FitWindow shrinks the window and it can no longer be read from there.
    if (message == WM_NCCREATE) {
        State& created = Combos().Create(hwnd);
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        created.owner = cs->hwndParent;
        created.droppedHeight = cs->cy;
    }
    // Messages that arrive before the state is created or after it is erased get the default
    // handling.
    State* s = Find(hwnd);
    if (!s)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        // The order matters: the font's heights are the defaults the owner may change in
        // MeasureOwnerDrawn, and the window can be fitted only once the field's height is final.
        UpdateHeights(hwnd, *s);
        if (OwnerDrawn(hwnd))
            MeasureOwnerDrawn(hwnd, *s);
        FitWindow(hwnd, *s);
        return 0;
    case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        // A height other than the closed one is taken as field and list together. With a closed
        // height of 24, a request for 200 stores 200 and leaves the window at 24. A request for 24
        // itself, as FitWindow makes it, changes nothing.
        if (!(pos->flags & SWP_NOSIZE) && pos->cy != ClosedHeight(*s)) {
            s->droppedHeight = pos->cy;
            pos->cy = ClosedHeight(*s);
        }
        break;
    }
    case WM_DESTROY:
        // The list is closed while the state still exists. Close notifies the owner, so the state
        // is looked up again before the owner is told of each item's removal.
        if (s->list)
            Close(hwnd, false);
        if ((s = Find(hwnd)))
            for (int i = 0; i < Count(*s); ++i)
                DeleteItem(hwnd, *s, i);
        return 0;
    case WM_NCDESTROY:
        Combos().Erase(hwnd);
        break;
    case WM_GETDLGCODE:
        return DialogCode(*s, lParam);
    case WM_ERASEBKGND:
        return 1;  // the painting fills everything
    case WM_PAINT:
    case WM_PRINTCLIENT:
        PaintWith(hwnd, wParam, [&](HDC dc) { DrawField(hwnd, *s, dc); });
        return 0;
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        // An owner-drawn combo box keeps the heights its owner gave at creation.
        if (!OwnerDrawn(hwnd)) {
            UpdateHeights(hwnd, *s);
            FitWindow(hwnd, *s);
        }
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_GETTEXT:
        return CopyTextOut(s->selected >= 0 && HasStrings(hwnd) ? s->items[static_cast<std::size_t>(s->selected)].text
                                                                : std::wstring(),
                           wParam, lParam);
    case WM_GETTEXTLENGTH:
        return s->selected >= 0 && HasStrings(hwnd)
                   ? static_cast<LRESULT>(s->items[static_cast<std::size_t>(s->selected)].text.size())
                   : 0;
    case WM_SETTEXT: {
        // Setting the text selects the first item that equals it without regard to case; with no
        // such item the selection stays as it is.
        const LRESULT at = FindItem(*s, hwnd, static_cast<WPARAM>(-1), lParam, true);
        if (at == CB_ERR)
            return CB_ERR;
        Select(hwnd, *s, static_cast<int>(at));
        return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // A press outside the field (a combo box holding the capture gets those too) opens nothing.
        RECT client;
        GetClientRect(hwnd, &client);
        if (!PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
            return 0;
        // Moving the focus sends messages to both windows involved, and their handlers may destroy
        // this one, hence the new lookup before the list is opened.
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        if ((s = Find(hwnd)) && !s->list && IsWindowEnabled(hwnd))
            Open(hwnd);
        return 0;
    }
    case WM_KEYDOWN:
        if (KeyDown(hwnd, *s, wParam))
            return 0;
        break;
    case WM_SYSKEYDOWN:
        // With Alt held the arrows arrive as system keys. Other system keys go on to
        // DefWindowProcW, which needs them for menus and Alt+F4.
        if (wParam == VK_DOWN || wParam == VK_UP) {
            if (s->list)
                Close(hwnd, true);
            else
                Open(hwnd);
            return 0;
        }
        break;
    case WM_CHAR:
        MoveTo(hwnd, *s, ByLetter(hwnd, *s, s->list ? s->hot : s->selected, static_cast<wchar_t>(wParam)));
        return 0;
    case WM_SETFOCUS:
        s->focused = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // The list goes first, so the owner gets CBN_CLOSEUP before CBN_KILLFOCUS; the state is
        // looked up again because those notifications may have ended the window.
        if (s->list)
            Close(hwnd, false);
        if (!(s = Find(hwnd)))
            return 0;
        s->focused = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        if (!wParam && s->list)
            Close(hwnd, false);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_MOUSEWHEEL:
        // Each wheel message moves one item, whatever its distance. Without the focus the message
        // goes to DefWindowProcW, which passes it to the parent, so a page can scroll under the
        // pointer without changing the selection.
        if (!s->list && s->focused) {
            MoveTo(hwnd, *s, Step(*s, s->selected, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? VK_UP : VK_DOWN, 1));
            return 0;
        }
        break;
    case CB_ADDSTRING:
        return Insert(hwnd, *s, -1, lParam, (StyleOf(hwnd) & CBS_SORT) != 0);
    case CB_INSERTSTRING:
        // An explicit position is kept even with CBS_SORT; only CB_ADDSTRING sorts.
        return Insert(hwnd, *s, static_cast<LONG_PTR>(wParam), lParam, false);
    case CB_DELETESTRING: {
        if (!Valid(*s, wParam))
            return CB_ERR;
        const int index = static_cast<int>(wParam);
        // The owner is told while the item is still there, because the message carries its data.
        // Its handler may destroy the window or remove items itself, so both are checked again
        // before the erase.
        DeleteItem(hwnd, *s, index);
        if (!(s = Find(hwnd)) || index >= Count(*s))
            return CB_ERR;
        s->items.erase(s->items.begin() + index);
        // Deleting the selected item leaves no selection, and deleting one above it moves the
        // index along: selection 3 becomes 2 when item 1 goes.
        if (s->selected == index)
            s->selected = -1;
        else if (s->selected > index)
            --s->selected;
        // Holds the highlight within the remaining items; it becomes -1 when the last one is gone.
        s->hot = std::min(s->hot, Count(*s) - 1);
        InvalidateRect(hwnd, nullptr, TRUE);
        if (s->list)
            InvalidateRect(s->list, nullptr, TRUE);
        return Count(*s);
    }
    case CB_RESETCONTENT: {
        // Only the number of items is used from this copy, fixing the number of rounds. Each round
        // finds the state anew and checks the index, as the owner's handler may have changed the
        // items or ended the window.
        const std::vector<Item> items = s->items;
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if ((s = Find(hwnd)) && i < Count(*s))
                DeleteItem(hwnd, *s, i);
        if (!(s = Find(hwnd)))
            return CB_OKAY;
        s->items.clear();
        s->selected = -1;
        s->hot = -1;
        s->top = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        if (s->list)
            InvalidateRect(s->list, nullptr, TRUE);
        return CB_OKAY;
    }
    case CB_GETCOUNT:
        return Count(*s);
    case CB_GETCURSEL:
        return s->selected;
    case CB_SETCURSEL:
        // An index of -1 is the way to clear the selection, and it returns CB_ERR as well; an
        // index past the end has the same effect.
        if (!Valid(*s, wParam)) {
            Select(hwnd, *s, -1);
            return CB_ERR;
        }
        Select(hwnd, *s, static_cast<int>(wParam));
        // The highlight follows, so that Enter in the open list then confirms this item and not
        // the one highlighted before.
        if (s->list) {
            s->hot = s->selected;
            ScrollToHot(hwnd, *s);
            InvalidateRect(s->list, nullptr, TRUE);
        }
        return s->selected;
    case CB_GETLBTEXT:
        return CopyText(*s, hwnd, wParam, reinterpret_cast<LPWSTR>(lParam));
    case CB_GETLBTEXTLEN:
        return CopyText(*s, hwnd, wParam, nullptr);
    case CB_GETITEMDATA:
        return Valid(*s, wParam) ? static_cast<LRESULT>(s->items[wParam].data) : CB_ERR;
    case CB_SETITEMDATA:
        if (!Valid(*s, wParam))
            return CB_ERR;
        s->items[wParam].data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return FindItem(*s, hwnd, wParam, lParam, message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
        // The beginning of the text is enough for a match here, unlike in WM_SETTEXT; without a
        // match the selection stays.
        const LRESULT at = FindItem(*s, hwnd, wParam, lParam, false);
        if (at != CB_ERR)
            Select(hwnd, *s, static_cast<int>(at));
        return at;
    }
    case CB_SHOWDROPDOWN:
        if (wParam && !s->list)
            Open(hwnd);
        else if (!wParam && s->list)
            Close(hwnd, false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return s->list != nullptr;
    case CB_GETDROPPEDCONTROLRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r)
            return CB_ERR;
        GetWindowRect(hwnd, r);
        // This is the nominal rectangle of field and list, open or not. The list on screen can be
        // shorter when it has few items, or lie above the field.
        r->bottom = r->top + std::max(s->droppedHeight, ClosedHeight(*s));
        return CB_OKAY;
    }
    case CB_SETITEMHEIGHT: {
        const auto height = static_cast<int>(lParam);
        if (height <= 0 || height > 255)
            return CB_ERR;
        // The total height stays the same, so a taller field takes its extra pixels from the
        // list's room. Any other wParam sets the one height shared by all items.
        if (static_cast<LONG_PTR>(wParam) == -1) {
            s->fieldHeight = height;
            s->fieldHeightSet = true;
            FitWindow(hwnd, *s);
            InvalidateRect(hwnd, nullptr, TRUE);
        } else {
            s->itemHeight = height;
            s->itemHeightSet = true;
        }
        return CB_OKAY;
    }
    case CB_GETITEMHEIGHT:
        return static_cast<LONG_PTR>(wParam) == -1 ? s->fieldHeight : s->itemHeight;
    case CB_GETTOPINDEX:
        return s->top;
    case CB_SETTOPINDEX:
        if (!Valid(*s, wParam))
            return CB_ERR;
        s->top = static_cast<int>(wParam);
        return CB_OKAY;
    case CB_GETDROPPEDWIDTH: {
        RECT r;
        GetWindowRect(hwnd, &r);
        // The list is at least as wide as the combo box, by the same rule Open uses for the real
        // window.
        return std::max(s->droppedWidth, static_cast<int>(r.right - r.left));
    }
    case CB_SETDROPPEDWIDTH:
        s->droppedWidth = static_cast<int>(wParam);
        return s->droppedWidth;
    default:
        // The list's colour requests go on to the combo box's parent.
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            return SendMessageW(s->owner, message, wParam, lParam);
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

State* Find(HWND combo) { return Combos().Find(combo); }

// Both owner-drawn styles are handled alike, with a single height for the items.
bool OwnerDrawn(HWND combo) { return (StyleOf(combo) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }

bool HasStrings(HWND combo) { return !OwnerDrawn(combo) || (StyleOf(combo) & CBS_HASSTRINGS); }

// Leaves the field exactly fieldHeight pixels inside the sunken edge and the margin of one pixel
// that DrawField keeps above and below. With a field of 18 and an SM_CYEDGE of 2 this gives 24.
int ClosedHeight(const State& s) { return s.fieldHeight + 2 + 2 * GetSystemMetrics(SM_CYEDGE); }

int VisibleItems(HWND combo, const State& s)
{
    // The last 2 are the list window's top and bottom border, which Open adds back. A dropped
    // height of 200 with a closed height of 24 leaves 174, enough for 10 items of 16; at least one
    // item is always counted.
    const int room = s.droppedHeight - ClosedHeight(s) - 2;
    return std::max(1, room / std::max(1, s.itemHeight));
}

void ScrollToHot(HWND combo, State& s)
{
    const int visible = VisibleItems(combo, s);
    // Scrolls no further than needed: with 10 visible items and top 0, highlighting item 14 makes
    // the top 5, which shows 5 to 14. The clamp then prevents blank space below the last item
    // where the items could fill it.
    if (s.hot >= 0 && s.hot < s.top)
        s.top = s.hot;
    else if (s.hot >= s.top + visible)
        s.top = s.hot - visible + 1;
    s.top = std::clamp(s.top, 0, std::max(0, Count(s) - visible));
}

void Open(HWND combo)
{
    State* s = Find(combo);
    if (!s || s->list || !IsWindowEnabled(combo))
        return;
    // The owner is notified before the items are counted, so it can fill the list at this moment.
    // It may also destroy the combo box or open the list itself, and both end the call here.
    if (!(s = Notify(combo, CBN_DROPDOWN)) || s->list)
        return;
    RECT field;
    GetWindowRect(combo, &field);
    // An empty list still opens one item high; three items of 16 give a height of 50 with the
    // border.
    const int shown = std::max(1, std::min(Count(*s), VisibleItems(combo, *s)));
    const int width = std::max(s->droppedWidth, static_cast<int>(field.right - field.left));
    const int height = shown * s->itemHeight + 2;
    RECT r{field.left, field.bottom, field.left + width, field.bottom + height};
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    // The list moves above the field only if it would pass the bottom of the work area and fits
    // above. With the field from 900 to 924, a height of 162 and a work area ending at 1040, it
    // would reach 1086, so it is placed from 738 to 900.
    if (GetMonitorInfoW(MonitorFromRect(&field, MONITOR_DEFAULTTONEAREST), &mi) && r.bottom > mi.rcWork.bottom &&
        field.top - height >= mi.rcWork.top)
        OffsetRect(&r, 0, field.top - height - r.top);
    // Starting the highlight on the selection means that Enter straight after opening changes
    // nothing.
    s->hot = s->selected;
    s->top = 0;
    ScrollToHot(combo, *s);
    // Creating the window sends messages, so the state is looked up again. Until s->list is set
    // below, the list's procedure leaves its messages to the default handling; it must be set
    // before the window is shown and painted.
    const HWND list = CreateList(combo, r);
    if (!(s = Find(combo)) || !list)
        return;
    s->list = list;
    // Showing the list without activation keeps the focus on the combo box, whose WM_KILLFOCUS
    // would close it again. The capture then brings presses outside the list to it, which is how
    // it knows to close.
    ShowWindow(list, SW_SHOWNA);
    SetCapture(list);
    InvalidateRect(combo, nullptr, TRUE);
}

void Close(HWND combo, bool choose)
{
    State* s = Find(combo);
    if (!s || !s->list)
        return;
    if (choose && s->hot >= 0 && s->hot != s->selected) {
        // The selection changes before the notification, so an owner that asks for CB_GETCURSEL in
        // its handler gets the new item.
        Select(combo, *s, s->hot);
        if (!(s = Notify(combo, CBN_SELCHANGE)))
            return;
    }
    // Sent even if the choice equals the old selection. The handler may close the list itself, in
    // which case the rest has been done already.
    if (!(s = Notify(combo, choose ? CBN_SELENDOK : CBN_SELENDCANCEL)) || !s->list)
        return;
    const HWND list = s->list;
    // Must be cleared before the capture is released and the window destroyed: both can send the
    // list WM_CAPTURECHANGED, which would call Close again and notify the owner twice. With null
    // here the list's procedure no longer acts on it.
    s->list = nullptr;
    s->hot = -1;
    if (GetCapture() == list)
        ReleaseCapture();
    DestroyWindow(list);
    InvalidateRect(combo, nullptr, TRUE);
    // Comes last, when the list window is gone and CB_GETDROPPEDSTATE already reports it closed.
    Notify(combo, CBN_CLOSEUP);
}

}  // namespace platform::controls::combo

namespace platform::controls {

void RegisterComboBoxClass()
{
    // CS_DBLCLKS turns the second of two quick presses into WM_LBUTTONDBLCLK, which ComboProc
    // therefore treats like a single press.
    RegisterControlClass(WC_COMBOBOXW, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, combo::ComboProc);
    combo::RegisterListClass();
}

}  // namespace platform::controls
