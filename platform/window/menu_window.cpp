// TrackPopupMenu: the menu windows, their layout and the modal loop that drives them.
#include <algorithm>
#include <memory>

#include "platform/core/last_error.h"
#include "platform/text/realized_font.h"
#include "platform/window/desktop.h"
#include "platform/window/focus.h"
#include "platform/window/keyboard.h"
#include "platform/window/menu_model.h"
#include "platform/window/menu_paint.h"
#include "platform/window/message_queue.h"
#include "platform/window/modal_loop.h"
#include "platform/window/mouse.h"
#include "platform/window/owner_draw.h"
#include "platform/window/paint.h"
#include "platform/window/window_calls.h"

namespace platform {
namespace {

using internal::Menu;
using internal::MenuItem;

// The frame between the menu window's edge and its items.
constexpr int kBorder = 3;

// A string item's text in the menu font: "&x" shows x, "&&" one "&"; the cell height of the font.
SIZE DefaultTextSize(const std::wstring& text)
{
    // Asks for the menu font at each call, so a changed font setting counts from the next layout
    // on.
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    const auto font = text::RealizeFont(ncm.lfMenuFont);
    LONG width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the ampersand and measures the character after it: "&File" is as wide as "File",
        // and "&&" as one "&". A lone "&" at the end has nothing after it and is measured itself.
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        width += font->Advance(static_cast<char32_t>(text[i]));
    }
    return SIZE{width, font->Metrics().text.tmHeight};
}

// The measurer in force, shared by all layouts. The static is made on first use, so
// SetMenuTextMeasurer may be called at any time.
MenuTextMeasurer& Measurer()
{
    static MenuTextMeasurer measurer = DefaultTextSize;
    return measurer;
}

// One shown menu: its window and the item rectangles in the window's client coordinates.
struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;
    // Index for index the items of the menu, as they were when Layout ran.
    std::vector<RECT> items;
    // -1 while no item is selected; test for that before using it as an index.
    int selected = -1;
};

// The state of one TrackPopupMenu call, living on that call's stack. levels[0] is the menu asked
// for, and a later level is a submenu opened from the selected item of the level before it.
// Setting done ends the modal loop; chosen stays 0 unless Choose accepts an item.
struct Tracking {
    HWND owner = nullptr;
    UINT flags = 0;
    std::vector<Level> levels;
    bool done = false;
    UINT chosen = 0;
};

// The running call's state, or null when no menu is open. The window procedure,
// GetMenuWindowLayout, GetMenuItemRect and EndMenu reach the state through this, since they are
// not handed it.
Tracking*& Current()
{
    static Tracking* current = nullptr;
    return current;
}

// The width an item asks for; Layout later widens it to its column. A separator asks for 0 and so
// leaves the width to the other items.
SIZE ItemSize(HWND owner, const MenuItem& item)
{
    const int check = GetSystemMetrics(SM_CXMENUCHECK);
    if (item.IsSeparator())
        return SIZE{0, GetSystemMetrics(SM_CYMENU) / 2};
    if (item.flags & MF_OWNERDRAW) {
        // The sizes start at 0, so an owner that leaves the message unanswered gets an item of no
        // height.
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.id, 0, 0, item.data};
        SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        // The system adds room for a check mark to what the owner asked for.
        return SIZE{static_cast<LONG>(mis.itemWidth) + check - 1, static_cast<LONG>(mis.itemHeight)};
    }
    const SIZE text = Measurer()(item.text);
    // Room for a check column on both sides, the right one holding the submenu arrow: with a check
    // width of 13 and a text of 60 this is 26 + 60 + 8 = 94.
    return SIZE{2 * check + text.cx + 8, std::max<LONG>(GetSystemMetrics(SM_CYMENU), text.cy + 6)};
}

// Lays the items out in columns (a break starts a new one); answers the window size.
SIZE Layout(HWND owner, Level& level)
{
    // Not tested for null: TrackPopupMenu and OpenSubmenu both check the menu before they call
    // Open.
    const Menu* menu = internal::FindMenu(level.menu);
    level.items.clear();
    int x = kBorder, y = kBorder, columnWidth = 0, bottom = kBorder;
    std::size_t columnStart = 0;
    // A column's width is known only after its last item, so the right edges are set afterwards.
    // Items 50 and 80 wide starting at x 3 both end at 83, which makes the whole row react to the
    // mouse and take the highlight.
    auto closeColumn = [&](std::size_t end) {
        for (std::size_t i = columnStart; i < end; ++i)
            level.items[i].right = x + columnWidth;
    };
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        // A break on the first item is ignored, as it would leave an empty column in front.
        if (i > 0 && (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK))) {
            closeColumn(i);
            x += columnWidth;
            y = kBorder;
            columnWidth = 0;
            columnStart = i;
        }
        const SIZE size = ItemSize(owner, item);
        level.items.push_back(RECT{x, y, x + size.cx, y + size.cy});
        y += size.cy;
        columnWidth = std::max<int>(columnWidth, size.cx);
        // The window is as high as its tallest column, not its last one.
        bottom = std::max(bottom, y);
    }
    closeColumn(menu->items.size());
    return SIZE{x + columnWidth + kBorder, bottom + kBorder};
}

// Keeps a menu on the work area of the monitor at the anchor, flipping it to the other side first.
POINT Place(POINT anchor, SIZE size, UINT flags, LONG flipLeft)
{
    POINT at{anchor.x, anchor.y};
    if (flags & TPM_CENTERALIGN)
        at.x -= size.cx / 2;
    else if (flags & TPM_RIGHTALIGN)
        at.x -= size.cx;
    if (flags & TPM_VCENTERALIGN)
        at.y -= size.cy / 2;
    else if (flags & TPM_BOTTOMALIGN)
        at.y -= size.cy;
    MONITORINFO info{sizeof(MONITORINFO)};
    // Without monitor data the aligned position is used as it is, neither flipped nor clamped.
    if (!GetMonitorInfoW(MonitorFromPoint(anchor, MONITOR_DEFAULTTONEAREST), &info))
        return at;
    const RECT& work = info.rcWork;
    // For a submenu flipLeft is the left edge of the parent item, so the flipped menu ends where
    // that item begins: flipLeft 700 and width 200 give 500. For the first level it is the x that
    // was asked for.
    if (at.x + size.cx > work.right)
        at.x = flipLeft - size.cx;
    if (at.y + size.cy > work.bottom)
        at.y = anchor.y - size.cy;
    // The left and top limits are applied last, so they win when the menu is larger than the work
    // area: 1200 high on a work area from 0 to 1000, the minimum gives -200 and the maximum brings
    // it back to 0, keeping the first items in view.
    at.x = std::max<LONG>(std::min<LONG>(at.x, work.right - size.cx), work.left);
    at.y = std::max<LONG>(std::min<LONG>(at.y, work.bottom - size.cy), work.top);
    return at;
}

// Runs for all menu levels alike. Current() can be null here, so t is tested before use. The
// handlers that end the menu just set done; the windows are destroyed later by TrackPopupMenu, not
// from inside a message.
LRESULT CALLBACK MenuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Tracking* t = Current();
    switch (message) {
    case WM_MOUSEACTIVATE:
        // A click must not activate the menu window, so that the owner stays the active window.
        return MA_NOACTIVATE;
    case WM_PAINT:
        PaintMenuWindow(hwnd);
        return 0;
    case WM_CANCELMODE:
        if (t)
            t->done = true;
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the mouse: the menu closes.
        if (t && !t->done) {
            const HWND taker = reinterpret_cast<HWND>(lParam);
            // Capture that passes to another level of the same menu is no reason to close.
            const bool ours = std::any_of(t->levels.begin(), t->levels.end(),
                                          [&](const Level& l) { return l.window == taker; });
            if (!ours)
                t->done = true;
        }
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Has to run before Open, which creates windows of this class.
void EnsureClass()
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_SAVEBITS | CS_DBLCLKS;
    wc.lpfnWndProc = MenuWindowProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kMenuWindowClass;
    RegisterSystemClass(wc);
}

// Shows a menu next to the anchor; the first level follows TrackPopupMenu's alignment flags.
bool Open(Tracking& t, HMENU menu, POINT anchor, UINT flags, LONG flipLeft)
{
    Level level;
    level.menu = menu;
    // The layout comes first because the window is created at its final size and place. An
    // owner-drawn item makes this send WM_MEASUREITEM to the owner before any window exists.
    const SIZE size = Layout(t.owner, level);
    const POINT at = Place(anchor, size, flags, flipLeft);
    level.window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kMenuWindowClass, L"", WS_POPUP,
                                   at.x, at.y, size.cx, size.cy, t.owner, nullptr, nullptr, nullptr);
    if (!level.window)
        return false;
    // SW_SHOWNA, like WS_EX_NOACTIVATE above, shows the window without taking activation from the
    // owner.
    ShowWindow(level.window, SW_SHOWNA);
    // From here on GetMenuWindowLayout knows the window; PaintMenuWindow draws no items for one
    // that is not in t.levels. Growing the vector can move the levels, so a Level reference taken
    // before Open must not be used after it.
    t.levels.push_back(level);
    return true;
}

// Closes the levels from the given index down, deepest first; 0 closes the whole menu. A level
// leaves the list before its window is destroyed, so messages sent during the destruction do not
// find it there.
void CloseFrom(Tracking& t, std::size_t first)
{
    while (t.levels.size() > first) {
        const HWND window = t.levels.back().window;
        t.levels.pop_back();
        DestroyWindow(window);
    }
}

// Needs a selected item (selected >= 0) and levelIndex to be the deepest level, since Open appends
// at the end. Select closes the deeper levels beforehand, and Key passes the last level.
void OpenSubmenu(Tracking& t, std::size_t levelIndex)
{
    Level& level = t.levels[levelIndex];
    const MenuItem& item = internal::FindMenu(level.menu)->items[static_cast<std::size_t>(level.selected)];
    // A plain item, a disabled popup or a submenu that no longer exists opens nothing, and
    // t.levels keeps its size.
    if (!item.IsPopup() || !item.IsEnabled() || !internal::FindMenu(item.submenu))
        return;
    RECT r = level.items[static_cast<std::size_t>(level.selected)];
    MapWindowPoints(level.window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    const HMENU submenu = item.submenu;
    // Raised by the frame so that the submenu's first item lines up with its parent: for an item
    // at screen y 200 the window starts at 197 and its first item at 200. The caller's alignment
    // flags apply to the first level alone.
    Open(t, submenu, POINT{r.right, r.top - kBorder}, TPM_LEFTALIGN | TPM_TOPALIGN, r.left);
}

// Makes an item the selected one of its level, closing what was open below and opening the item's
// own submenu if it has one.
void Select(Tracking& t, std::size_t levelIndex, int item)
{
    Level& level = t.levels[levelIndex];
    // The pointer still rests on the item whose submenu is open. Without this return every mouse
    // move would close and reopen that submenu. With nothing open below, it goes on, so a submenu
    // closed by a key opens again at the next move.
    if (level.selected == item && t.levels.size() > levelIndex + 1)
        return;
    if (level.selected != item)
        InvalidateRect(level.window, nullptr, TRUE);
    level.selected = item;
    CloseFrom(t, levelIndex + 1);
    if (item >= 0)
        OpenSubmenu(t, levelIndex);
}

// The deepest level and item under a screen point; level -1 when the point is outside every menu.
std::pair<int, int> ItemAt(const Tracking& t, POINT screen)
{
    // Deepest first, because a submenu can overlap its parent and lies above it.
    for (int i = static_cast<int>(t.levels.size()) - 1; i >= 0; --i) {
        const Level& level = t.levels[static_cast<std::size_t>(i)];
        RECT window;
        GetWindowRect(level.window, &window);
        if (!PtInRect(&window, screen))
            continue;
        POINT client = screen;
        ScreenToClient(level.window, &client);
        for (std::size_t k = 0; k < level.items.size(); ++k)
            if (PtInRect(&level.items[k], client))
                return {i, static_cast<int>(k)};
        // Inside a menu but on its frame or an unused part: the level is still reported, so that a
        // press there does not count as outside.
        return {i, -1};
    }
    return {-1, -1};
}

// Accepts an enabled command item and ends the loop. For anything else it returns with done
// unchanged, so the menu stays open.
void Choose(Tracking& t, const Level& level, int item)
{
    if (item < 0)
        return;
    const MenuItem& it = internal::FindMenu(level.menu)->items[static_cast<std::size_t>(item)];
    if (it.IsSeparator() || it.IsPopup() || !it.IsEnabled())
        return;
    t.chosen = it.id;
    t.done = true;
}

// The next item of the deepest menu that is not a separator, in a direction, wrapping around.
void Step(Tracking& t, int direction)
{
    Level& level = t.levels.back();
    const Menu* menu = internal::FindMenu(level.menu);
    const int count = static_cast<int>(menu->items.size());
    int at = level.selected;
    // At most one full round, so a menu of nothing but separators, or an empty one, keeps its
    // selection.
    for (int n = 0; n < count; ++n) {
        // With 4 items and none selected, down starts at 0 and up at 3. Adding count keeps the
        // remainder from going negative: up from 0 gives (0 - 1 + 4) % 4 = 3. Disabled items are
        // stopped at too.
        at = at < 0 ? (direction > 0 ? 0 : count - 1) : (at + direction + count) % count;
        if (!menu->items[static_cast<std::size_t>(at)].IsSeparator()) {
            level.selected = at;
            InvalidateRect(level.window, nullptr, TRUE);
            return;
        }
    }
}

// Keys act on the deepest level. Escape closes one level at a time and ends the menu at the first;
// Left also goes back one level but does not close the first.
void Key(Tracking& t, WPARAM key)
{
    Level& deepest = t.levels.back();
    switch (key) {
    case VK_ESCAPE:
        if (t.levels.size() > 1)
            CloseFrom(t, t.levels.size() - 1);
        else
            t.done = true;
        break;
    case VK_UP:
        Step(t, -1);
        break;
    case VK_DOWN:
        Step(t, +1);
        break;
    case VK_LEFT:
        if (t.levels.size() > 1)
            CloseFrom(t, t.levels.size() - 1);
        break;
    case VK_RIGHT:
    case VK_RETURN:
        if (deepest.selected < 0)
            break;
        if (internal::FindMenu(deepest.menu)->items[static_cast<std::size_t>(deepest.selected)].IsPopup()) {
            OpenSubmenu(t, t.levels.size() - 1);
            // Looks at t.levels.back() afresh, since opening may have moved the levels and left
            // deepest dangling. A new level has no selection and gets its first item; if nothing
            // opened, back() is the old level with its selection, and Step is not called.
            if (t.levels.size() > 1 && t.levels.back().selected < 0)
                Step(t, +1);
        } else if (key == VK_RETURN) {
            Choose(t, deepest, deepest.selected);
        }
        break;
    default:
        break;
    }
}

// Takes the mouse and keyboard messages while the menu is open.
bool Filter(Tracking& t, const MSG& msg)
{
    // Key releases and characters are taken as well, though just key presses act, so that no half
    // of a keystroke gets past the menu.
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)
            Key(t, msg.wParam);
        return true;
    }
    const bool mouse = (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                       (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK);
    if (!mouse)
        return false;
    // msg.pt is in screen coordinates, so it serves whichever window the message was for. With the
    // capture on the first level, moves over a submenu can arrive there as well.
    const auto [level, item] = ItemAt(t, msg.pt);
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        // Leaving the items keeps the last selection, and with it an open submenu, while the
        // pointer crosses to it.
        if (level >= 0 && item >= 0)
            Select(t, static_cast<std::size_t>(level), item);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        if (level < 0)
            t.done = true;  // a press outside dismisses the menu and goes nowhere else
        break;
    // Items are chosen on release, not on press, so pressing, dragging to an item and letting go
    // works. The right button chooses only when the caller passed TPM_RIGHTBUTTON.
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (level >= 0 && (msg.message == WM_LBUTTONUP || (t.flags & TPM_RIGHTBUTTON)))
            Choose(t, t.levels[static_cast<std::size_t>(level)], item);
        break;
    default:
        break;
    }
    return true;
}

}  // namespace

// Finds the open level that belongs to a window. With a null layout it merely answers whether the
// window is an open menu; after TrackPopupMenu has returned it finds nothing.
bool GetMenuWindowLayout(HWND window, MenuWindowLayout* layout)
{
    const Tracking* t = Current();
    if (!t || !window)
        return false;
    for (const Level& level : t->levels) {
        if (level.window != window)
            continue;
        if (layout)
            *layout = MenuWindowLayout{level.menu, t->owner, level.items, level.selected};
        return true;
    }
    return false;
}

// An empty measurer restores the default. Menus already open keep the layout they have.
void SetMenuTextMeasurer(MenuTextMeasurer measurer)
{
    Measurer() = measurer ? std::move(measurer) : MenuTextMeasurer(DefaultTextSize);
}

}  // namespace platform

// Runs the menu from start to end and returns after it has closed. Filter and the window procedure
// change the Tracking object while the modal loop runs, and the result is read from it afterwards.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    using platform::Tracking;
    if (!platform::internal::FindMenu(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    // A second menu is refused while one is open, since Current() holds a single state.
    if (!IsWindow(owner) || platform::Current()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    platform::EnsureClass();
    Tracking tracking;
    tracking.owner = owner;
    tracking.flags = flags;
    platform::Current() = &tracking;
    // Current() points into this stack frame, so it must be null again however the function is
    // left. Declared after tracking, clear is destroyed before it.
    struct Clear {
        ~Clear() { platform::Current() = nullptr; }
    } clear;
    if (!platform::Open(tracking, menu, POINT{x, y}, flags, x)) {
        platform::Current() = nullptr;
        return FALSE;
    }
    // Brings in mouse messages from outside the menu too, which is how a press elsewhere can
    // dismiss it. The first level's window lasts as long as the tracking, while submenus come and
    // go.
    SetCapture(tracking.levels.front().window);
    platform::RunModalLoop(
        platform::ModalLoop{platform::ModalLoopKind::Menu, tracking.levels.front().window, menu},
        [&] { return tracking.done || !IsWindow(owner) || tracking.levels.empty(); },
        [&](MSG& msg) { return platform::Filter(tracking, msg); });
    // Capture that another window has taken is left with that window.
    const bool holdsCapture = std::any_of(tracking.levels.begin(), tracking.levels.end(),
                                          [](const platform::Level& l) { return l.window == GetCapture(); });
    if (holdsCapture)
        ReleaseCapture();
    // The windows go before the command is posted, so the owner handles it with the menu off the
    // screen.
    platform::CloseFrom(tracking, 0);
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(tracking.chosen);
    // Posted, not sent, so the call returns before the command is carried out. The owner is tested
    // again because its destruction is one of the ways the loop ends. A dismissed menu still
    // returns TRUE here, unlike with TPM_RETURNCMD, which gives 0.
    if (tracking.chosen && IsWindow(owner))
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(tracking.chosen, 0), 0);
    return TRUE;
}

// Works only while the menu is open, since the rectangles belong to its level.
BOOL GetMenuItemRect(HWND, HMENU menu, UINT position, LPRECT rect)
{
    const platform::Tracking* t = platform::Current();
    if (!t || !rect)
        return FALSE;
    for (const platform::Level& level : t->levels) {
        if (level.menu != menu || position >= level.items.size())
            continue;
        *rect = level.items[position];
        // Two points, so both corners are converted from client to screen coordinates.
        MapWindowPoints(level.window, nullptr, reinterpret_cast<POINT*>(rect), 2);
        return TRUE;
    }
    return FALSE;
}

// Just asks the loop to stop; TrackPopupMenu does the closing. TRUE also when no menu is open.
BOOL EndMenu()
{
    if (platform::Tracking* t = platform::Current())
        t->done = true;
    return TRUE;
}
