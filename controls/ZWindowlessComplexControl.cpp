/*
 * Carries a row's state over to its children: a change is stored, Layout computes rectangles from
 * it, and ApplyLayout passes them on and repaints. Create and SetFont stop after Layout, so their
 * rectangles wait for a later call that applies them, such as Move.
 */
#include "controls/ZWindowlessComplexControl.h"

#include <cstring>

#include "platform/window/window.h"

void ZWindowlessComplexControl::Create(UINT, HWND host, const RECT& rowRect)
{
    hostWindow = host;
    rect = rowRect;
    CreateChildren(hostWindow, visible);
    created = true;
    UpdateChildSizes(&font);
    Layout();
}

void ZWindowlessComplexControl::Destroy()
{
    created = false;
    ForEachChild([](IZControl& c) { c.Destroy(); });
}

void ZWindowlessComplexControl::SetFont(const LOGFONTW& newFont)
{
    // Bytes after the face name's terminator count too.
    if (std::memcmp(&newFont, &font, sizeof(LOGFONTW)) == 0)
        return;
    std::memcpy(&font, &newFont, sizeof(LOGFONTW));
    ForEachChild([&](IZControl& c) { c.SetFont(font); });
    UpdateChildSizes(&font);
    Layout();
}

void ZWindowlessComplexControl::Move(const RECT& rowRect)
{
    rect = rowRect;
    Layout();
    ApplyLayout();
}

void ZWindowlessComplexControl::Show(bool show)
{
    if (show == visible)
        return;
    visible = show;
    // Visibility does not alter the rectangles, so the last layout is reused.
    ApplyLayout();
}

void ZWindowlessComplexControl::Invalidate()
{
    ForEachChild([](IZControl& c) { c.Invalidate(); });
    // A null handle must not get through: InvalidateRect would then repaint every window.
    if (IsWindow(hostWindow))
        InvalidateRect(hostWindow, nullptr, TRUE);
}

void ZWindowlessComplexControl::SetBuySideFirst(bool first)
{
    if (first == buySideFirst)
        return;
    buySideFirst = first;
    Layout();
    ApplyLayout();
}

void ZWindowlessComplexControl::ApplyLayout()
{
    ApplyChildLayout(visible);
    Invalidate();
}
