/*
 * Keeps the menus in one table of handles and implements the menu calls on top of it. A popup item
 * refers to its submenu by handle, not by pointer, so a submenu is looked up again at each use and
 * may have gone in the meantime. Calls that address an item find it through FindItem, by position
 * in the given menu or by command through its submenus as well. New items are built by MakeItem
 * before a menu is touched, so a refused item changes nothing.
 */
#include <algorithm>
#include <cwchar>
#include <optional>

#include "platform/core/handle_table.h"
#include "platform/core/last_error.h"
#include "platform/window/desktop.h"
#include "platform/window/menu_model.h"
#include "platform/window/window_internal.h"

namespace platform::internal {
namespace {

HandleTable<HMENU, Menu>& Menus()
{
    static HandleTable<HMENU, Menu> menus;
    return menus;
}

// What an item remembers of the flags passed in. MF_BYPOSITION says how to find an item and is not
// part of its state, so it is dropped.
constexpr UINT kStoredFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_OWNERDRAW | MF_POPUP |
                              MF_MENUBREAK | MF_MENUBARBREAK | MF_DEFAULT | MF_HILITE;

// Depth first in item order, so of two items with the same id the earlier one wins, even if it
// sits in a submenu. The menu returned is the one that directly holds the item, which is where
// callers insert or erase.
ItemRef FindByCommand(HMENU menu, UINT id)
{
    Menu* m = FindMenu(menu);
    if (!m)
        return {};
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        if (!item.IsPopup() && item.id == id)
            return {m, i};
        if (item.IsPopup()) {
            // A popup has no id of its own; it is named by its submenu handle, cut to 32 bits.
            if (static_cast<UINT>(reinterpret_cast<UINT_PTR>(item.submenu)) == id)
                return {m, i};
            if (ItemRef inner = FindByCommand(item.submenu, id); inner.menu)
                return inner;
        }
    }
    return {};
}

// Builds an item from the Win32 arguments, whose meaning depends on the flags: idOrSubmenu is a
// handle with MF_POPUP and otherwise an id. On failure out is partly filled, and the callers
// discard it.
bool MakeItem(UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text, MenuItem& out)
{
    out.flags = flags & kStoredFlags;
    if (flags & MF_POPUP) {
        out.submenu = reinterpret_cast<HMENU>(idOrSubmenu);
        if (!FindMenu(out.submenu)) {
            SetLastError(ERROR_INVALID_MENU_HANDLE);
            return false;
        }
    } else {
        out.id = static_cast<UINT>(idOrSubmenu);
    }
    if (flags & MF_OWNERDRAW)
        out.data = reinterpret_cast<ULONG_PTR>(text);
    else if (!(flags & MF_SEPARATOR) && text)
        out.text = text;
    return true;
}

void Destroy(HMENU menu)
{
    // Removed before its submenus are visited, so a menu reached a second time is no longer found
    // and the recursion stops. m still holds the items after the handle has gone.
    auto m = Menus().Remove(menu);
    if (!m)
        return;
    for (const MenuItem& item : m->items)
        if (item.IsPopup())
            Destroy(item.submenu);
}

// Answers the previous value of the given bits, or -1 without such an item.
LONG_PTR ChangeState(HMENU menu, UINT item, UINT flags, UINT bits)
{
    ItemRef ref = FindItem(menu, item, flags);
    if (!ref.menu)
        return -1;
    MenuItem& it = ref.Item();
    const UINT previous = it.flags & bits;
    // flags does two jobs: MF_BYPOSITION steers the search above, and the part within bits is the
    // new state. MF_BYPOSITION | MF_CHECKED with bits MF_CHECKED sets the tick; MF_UNCHECKED is 0
    // and clears it.
    it.flags = (it.flags & ~bits) | (flags & bits);
    return previous;
}

// Takes an item out of its menu.
std::optional<MenuItem> TakeItem(HMENU menu, UINT position, UINT flags)
{
    const ItemRef ref = FindItem(menu, position, flags);
    if (!ref.menu) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return std::nullopt;
    }
    // Copied first, as erase invalidates the reference. A submenu is left alone here; the caller
    // decides its fate.
    MenuItem item = ref.Item();
    ref.menu->items.erase(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index));
    return item;
}

}  // namespace

Menu* FindMenu(HMENU menu) { return menu ? Menus().Find(menu) : nullptr; }

// By position just the given menu is looked at; by command the submenus are searched too. The
// result points into the menu's items and holds until they change.
ItemRef FindItem(HMENU menu, UINT item, UINT flags)
{
    if (flags & MF_BYPOSITION) {
        Menu* m = FindMenu(menu);
        if (!m || item >= m->items.size())
            return {};
        return {m, item};
    }
    return FindByCommand(menu, item);
}

void ResetMenus()
{
    std::vector<HMENU> all;
    // The handles are collected first, so that the table does not change while it is being walked.
    // Submenus have entries of their own, so no recursion is needed.
    Menus().ForEach([&](HMENU h, const Menu&) { all.push_back(h); });
    for (HMENU h : all)
        Menus().Remove(h);
}

HMENU NewMenu() { return Menus().Add(std::make_shared<Menu>()); }

}  // namespace platform::internal

namespace internal = platform::internal;

HMENU CreatePopupMenu() { return internal::NewMenu(); }

HMENU CreateMenu() { return internal::NewMenu(); }

// Takes the submenus along. An item in another menu that refers to this one stays there with a
// dead handle.
BOOL DestroyMenu(HMENU menu)
{
    if (!internal::FindMenu(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    internal::Destroy(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu) { return internal::FindMenu(menu) != nullptr; }

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR item)
{
    internal::Menu* target = internal::FindMenu(menu);
    if (!target) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    internal::MenuItem made;
    if (!internal::MakeItem(flags, idOrSubmenu, item, made))
        return FALSE;
    std::size_t at = target->items.size();
    if (flags & MF_BYPOSITION) {
        // A position past the end appends: 10 in a menu of 3 items becomes 3.
        at = std::min<std::size_t>(position, target->items.size());
    } else if (position != 0xFFFFFFFF) {
        const internal::ItemRef ref = internal::FindItem(menu, position, flags);
        if (!ref.menu) {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return FALSE;
        }
        // The item found by command may lie in a submenu; the new one then goes in front of it
        // there, not into the menu passed in.
        target = ref.menu;
        at = ref.index;
    }
    target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(at), made);
    return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR item)
{
    // As a position, 0xFFFFFFFF is cut down to the item count, which is the end.
    return InsertMenuW(menu, 0xFFFFFFFF, (flags & ~MF_BYPOSITION) | MF_BYPOSITION, idOrSubmenu, item);
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR item)
{
    const internal::ItemRef ref = internal::FindItem(menu, position, flags);
    if (!ref.menu) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return FALSE;
    }
    internal::MenuItem made;
    if (!internal::MakeItem(flags, idOrSubmenu, item, made))
        return FALSE;
    const internal::MenuItem old = ref.Item();
    // Replaces the whole item, so a tick or grey state survives only if flags names it again.
    ref.Item() = made;
    // The replaced submenu belonged to the item and goes with it, unless the new item uses the
    // same one.
    if (old.IsPopup() && old.submenu != made.submenu)
        internal::Destroy(old.submenu);
    return TRUE;
}

// The submenu of a removed popup lives on and can be inserted again; DeleteMenu destroys it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return internal::TakeItem(menu, position, flags).has_value(); }

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    const auto old = internal::TakeItem(menu, position, flags);
    if (old && old->IsPopup())
        internal::Destroy(old->submenu);
    return old.has_value();
}

// Answers the earlier MF_CHECKED bit, or 0xFFFFFFFF when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    return static_cast<DWORD>(internal::ChangeState(menu, item, check, MF_CHECKED));
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    // MF_ENABLED is 0, so passing it clears both bits. The result is the earlier state, or -1
    // without such an item, not success or failure.
    return static_cast<BOOL>(internal::ChangeState(menu, item, enable, MF_GRAYED | MF_DISABLED));
}

int GetMenuItemCount(HMENU menu)
{
    const internal::Menu* m = internal::FindMenu(menu);
    if (!m) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return -1;
    }
    return static_cast<int>(m->items.size());
}

UINT GetMenuItemID(HMENU menu, int position)
{
    const internal::ItemRef ref = internal::FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
    if (!ref.menu || position < 0 || ref.Item().IsPopup())
        return 0xFFFFFFFF;
    return ref.Item().id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    const internal::ItemRef ref = internal::FindItem(menu, item, flags);
    if (!ref.menu)
        return 0xFFFFFFFF;
    const internal::MenuItem& it = ref.Item();
    if (it.IsPopup()) {
        const internal::Menu* sub = internal::FindMenu(it.submenu);
        // The item count goes above the low byte: a plain popup with 3 items gives 0x300 | 0x10 =
        // 0x310. Higher flags are masked off so that they do not mix with the count, which is 0 if
        // the submenu has been destroyed.
        return (static_cast<UINT>(sub ? sub->items.size() : 0) << 8) | (it.flags & 0xFF);
    }
    return it.flags;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int maxCount, UINT flags)
{
    const internal::ItemRef ref = internal::FindItem(menu, item, flags);
    if (!ref.menu)
        return 0;
    const std::wstring& text = ref.Item().text;
    if (!buffer)
        return static_cast<int>(text.size());
    if (maxCount <= 0)
        return 0;
    // One place is kept for the terminator: 10 characters into a buffer of 5 copies 4 and returns
    // 4. With a null buffer the full length is returned, without the terminator.
    const int n = std::min<int>(static_cast<int>(text.size()), maxCount - 1);
    std::wmemcpy(buffer, text.data(), static_cast<std::size_t>(n));
    buffer[n] = L'\0';
    return n;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    const internal::ItemRef ref = internal::FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
    // ref.menu is tested first, because Item() needs a menu.
    if (!ref.menu || position < 0 || !ref.Item().IsPopup())
        return nullptr;
    return ref.Item().submenu;
}

// Width in the low word, height in the high word.
LONG GetMenuCheckMarkDimensions()
{
    return MAKELONG(GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK));
}
