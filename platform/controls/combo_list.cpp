// The open list of a combo box: a popup ("ComboLBox") below the field that holds the capture while it is
// open. Moving over an item highlights it, a release on an item chooses it, a press outside the list
// closes it without a choice (the press goes no further), and so does losing the capture. The keyboard
// stays with the combo box, which moves the highlight. Painting asks the combo box for the colours
// (WM_CTLCOLORLISTBOX); the highlighted item is drawn in the highlight colours, or an owner-drawn
// combo box's owner draws each item (WM_DRAWITEM with ODT_COMBOBOX and the combo box as hwndItem).
#include <algorithm>
#include <map>

#include "platform/controls/combo_box.h"
#include "platform/controls/controls.h"
#include "platform/text/fonts.h"
#include "platform/window/window.h"

namespace platform::controls::combo {
namespace {

std::map<HWND, HWND>& Lists()
{
    static std::map<HWND, HWND> lists;
    return lists;
}

// The item under a client point of the list; -1 outside the items.
int ItemAt(HWND list, const State& s, POINT pt)
{
    RECT client;
    GetClientRect(list, &client);
    if (!PtInRect(&client, pt) || s.itemHeight <= 0)
        return -1;
    const int index = s.top + (pt.y - client.top) / s.itemHeight;
    return index < static_cast<int>(s.items.size()) ? index : -1;
}

void Highlight(HWND list, State& s, int index)
{
    if (index < 0 || index == s.hot)
        return;
    s.hot = index;
    InvalidateRect(list, nullptr, TRUE);
}

void DrawItems(HWND list, HWND combo, const State& s, HDC dc)
{
    RECT client;
    GetClientRect(list, &client);
    const HBRUSH brush = AskControlColor(combo, WM_CTLCOLORLISTBOX, dc, list);
    FillRect(dc, &client, brush);
    const COLORREF text = GetTextColor(dc);
    Selected font(dc, DrawingFont(s.font));
    SetBkMode(dc, TRANSPARENT);
    const auto id = static_cast<UINT>(GetWindowLongPtrW(combo, GWLP_ID));
    for (int i = s.top; i < static_cast<int>(s.items.size()); ++i) {
        const int y = client.top + (i - s.top) * s.itemHeight;
        if (y >= client.bottom)
            break;
        RECT r{client.left, y, client.right, y + s.itemHeight};
        const Item& item = s.items[static_cast<std::size_t>(i)];
        if (OwnerDrawn(combo)) {
            DRAWITEMSTRUCT dis{ODT_COMBOBOX,
                               id,
                               static_cast<UINT>(i),
                               ODA_DRAWENTIRE,
                               i == s.hot ? ODS_SELECTED | ODS_FOCUS : 0u,
                               combo,
                               dc,
                               r,
                               item.data};
            SendMessageW(s.owner, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&dis));
            continue;
        }
        if (i == s.hot) {
            FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(dc, text);
        }
        r.left += 2;
        DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &r,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        Lists()[list] = static_cast<HWND>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    if (message == WM_NCDESTROY) {
        Lists().erase(list);
        return DefWindowProcW(list, message, wParam, lParam);
    }
    const HWND combo = ComboOfList(list);
    State* s = Find(combo);
    if (!s || s->list != list) {
        if (message == WM_PAINT)
            ValidateRect(list, nullptr);
        return DefWindowProcW(list, message, wParam, lParam);
    }
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
        Highlight(list, *s, ItemAt(list, *s, pt));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (ItemAt(list, *s, pt) < 0) {
            RECT client;
            GetClientRect(list, &client);
            if (!PtInRect(&client, pt))
                Close(combo, false);
        } else {
            Highlight(list, *s, ItemAt(list, *s, pt));
        }
        return 0;
    case WM_LBUTTONUP: {
        const int item = ItemAt(list, *s, pt);
        if (item >= 0) {
            Highlight(list, *s, item);
            Close(combo, true);
        }
        return 0;
    }
    case WM_MOUSEWHEEL: {
        const int lines = GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -3 : 3;
        const int last = std::max(0, static_cast<int>(s->items.size()) - VisibleItems(combo, *s));
        s->top = std::clamp(s->top + lines, 0, last);
        InvalidateRect(list, nullptr, TRUE);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != list)
            Close(combo, false);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        PaintWith(list, wParam, [&](HDC dc) { DrawItems(list, combo, *s, dc); });
        return 0;
    default:
        break;
    }
    return DefWindowProcW(list, message, wParam, lParam);
}

}  // namespace

HWND ComboOfList(HWND list)
{
    const auto it = Lists().find(list);
    return it == Lists().end() ? nullptr : it->second;
}

void RegisterListClass() { RegisterControlClass(WC_COMBOLBOXW, CS_SAVEBITS, ListProc); }

HWND CreateList(HWND combo, const RECT& screen)
{
    return CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WC_COMBOLBOXW, L"", WS_POPUP | WS_BORDER, screen.left,
                           screen.top, screen.right - screen.left, screen.bottom - screen.top, combo, nullptr, nullptr,
                           combo);
}

}  // namespace platform::controls::combo
