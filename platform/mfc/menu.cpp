/*
 * Keeps the link between menu handles and CMenu objects in one map for the process. Attach
 * registers an object as the permanent one of its handle and Detach removes it, while FromHandle
 * falls back to a temporary wrapper. The search for owner-drawn items goes through permanent menus
 * only.
 */
#include "platform/mfc/menu.h"

#include "platform/mfc/handle_maps.h"
#include "platform/mfc/wnd.h"

namespace {

struct MenuTraits {
    static bool Alive(HMENU menu) { return IsMenu(menu) != 0; }
    static std::unique_ptr<CMenu> Make(HMENU menu)
    {
        auto wrapper = std::make_unique<CMenu>();
        wrapper->m_hMenu = menu;
        return wrapper;
    }
    // Cleared directly, because the destructor would otherwise destroy a menu that the wrapper
    // does not own.
    static void Release(CMenu& wrapper) { wrapper.m_hMenu = nullptr; }
};

platform::mfc::HandleMap<HMENU, CMenu, MenuTraits>& Menus()
{
    static platform::mfc::HandleMap<HMENU, CMenu, MenuTraits> menus;
    return menus;
}

bool HoldsOwnerDrawn(HMENU menu, UINT id)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        // Popups are tested first: their state holds the item count in the high byte, so a submenu
        // with one item would read as MF_OWNERDRAW (0x100).
        if (state & MF_POPUP) {
            if (HoldsOwnerDrawn(GetSubMenu(menu, i), id))
                return true;
        } else if ((state & MF_OWNERDRAW) && GetMenuItemID(menu, i) == id) {
            return true;
        }
    }
    return false;
}

}  // namespace

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU menu) { return Menus().Temporary(menu); }

CMenu* CMenu::FromHandlePermanent(HMENU menu) { return menu ? Menus().Permanent(menu) : nullptr; }

CMenu* CMenu::FindPermanentOwnerDrawn(UINT id)
{
    CMenu* found = nullptr;
    Menus().ForEachPermanent([&](HMENU menu, CMenu* object) {
        if (!found && HoldsOwnerDrawn(menu, id))
            found = object;
    });
    return found;
}

BOOL CMenu::Attach(HMENU menu)
{
    // Add fails when another object is already permanent for this menu, so a handle has one at
    // most.
    if (m_hMenu || !IsMenu(menu) || !Menus().Add(menu, this))
        return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    const HMENU menu = m_hMenu;
    if (menu)
        Menus().Remove(menu, this);
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // A permanent object leaves the map before its handle dies; a temporary wrapper has no entry
    // there to remove.
    const bool permanent = FromHandlePermanent(m_hMenu) == this;
    const HMENU menu = permanent ? Detach() : m_hMenu;
    m_hMenu = nullptr;
    return ::DestroyMenu(menu);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    const int length = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
    // The first call only measures. For "Open" it answers 4, and the buffer takes 5 to hold the
    // null.
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetMenuStringW(m_hMenu, item, buffer.data(), length + 1, flags);
    buffer.resize(static_cast<std::size_t>(copied));
    text = buffer.c_str();
    return copied;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect)
{
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, CWnd::SafeHandle(owner), rect);
}
