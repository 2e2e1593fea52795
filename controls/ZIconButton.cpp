/*
 * Keeps icon resources shared between buttons and paints a button's icon where ZButton would paint
 * its caption. SetIcon takes a shared handle, and DrawCaption centres it or draws nothing when
 * loading failed.
 */
#include "controls/ZIconButton.h"

#include <map>
#include <utility>

#include "platform/gdi/icons.h"
#include "platform/window/window.h"

SharedIcon LoadSharedIcon(HINSTANCE module, UINT resourceId)
{
    // A private copy per module and id, counted here: the icon lives while a button shows it.
    static std::map<std::pair<HINSTANCE, UINT>, std::weak_ptr<std::remove_pointer_t<HICON>>> loaded;
    const auto key = std::make_pair(module, resourceId);
    // Indexing adds an empty entry for a new key, which is why a failed load erases it again. An
    // entry whose icon has expired is simply loaded anew.
    if (SharedIcon existing = loaded[key].lock())
        return existing;
    auto* handle = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(resourceId), IMAGE_ICON, 0, 0, 0));
    if (!handle) {
        loaded.erase(key);
        return nullptr;
    }
    SharedIcon icon(handle, [](HICON h) { DestroyIcon(h); });
    // The map holds a weak pointer, so it does not keep the icon alive.
    loaded[key] = icon;
    return icon;
}

ZIconButton::ZIconButton(bool checkable, bool rightClickEnabled) : ZButton(checkable, rightClickEnabled)
{
    margins = kIconMargins;
}

void ZIconButton::SetIcon(UINT resourceId)
{
    icon = LoadSharedIcon(ATL::_AtlBaseModule.GetResourceInstance(), resourceId);
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

SIZE ZIconButton::GetIconButtonSize() { return SIZE{2 * margins.cx + kIconSize.cx, 2 * margins.cy + kIconSize.cy}; }

void ZIconButton::Create(UINT id, HWND parentWindow, const RECT& rect)
{
    SetText(L"<layout></layout>");
    ZButton::Create(id, parentWindow, rect);
}

void ZIconButton::DrawCaption(HDC dc, RECT& rect, bool)
{
    ApplyShapeOnce();
    if (!icon)
        return;
    // In a rectangle 32 wide starting at 0, the icon starts at (32 - 16) / 2 = 8.
    const int x = rect.left + (rect.right - rect.left - kIconSize.cx) / 2;
    const int y = rect.top + (rect.bottom - rect.top - kIconSize.cy) / 2;
    DrawIconEx(dc, x, y, icon.get(), 0, 0, 0, nullptr, DI_NORMAL);
}
