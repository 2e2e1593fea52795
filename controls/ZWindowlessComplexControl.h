// ZWindowlessComplexControl: a row without a window of its own. Its children are created directly in
// the window of whoever hosts the row (normally a ZControlPanel); the row remembers its rectangle and
// the host window. Derived rows measure themselves and supply Layout and GetContentRect.
#pragma once

#include "controls/ZComplexControl.h"

class ZWindowlessComplexControl : public ZComplexControl {
public:
    ZWindowlessComplexControl() = default;

    // Stores the host window and the rectangle (the id is not used), creates every child in list
    // order in the host window, shown when the row and its entry are visible and it is not hidden;
    // then measures the children with the row's font and lays them out (without applying).
    void Create(UINT id, HWND host, const RECT& rowRect) override;
    // Destroys every child's windows; the row and its entries stay.
    void Destroy() override;
    // A font equal byte for byte to the stored one does nothing; any other is stored, passed to every
    // child, and the children are measured and laid out again.
    void SetFont(const LOGFONTW& newFont) override;
    // Stores the rectangle, lays out and applies the layout.
    void Move(const RECT& rowRect) override;
    // A change of the row's visibility is stored and applied to the children; their entries keep
    // their own flags, so showing the row again brings back exactly the children visible before.
    void Show(bool show) override;
    // Every child's Invalidate, then the host window's whole client area with erasing.
    void Invalidate() override;
    // A change is stored and the row laid out again; the flag is not passed to the children (the
    // derived layouts read it).
    void SetBuySideFirst(bool first) override;

    // ZComplexControl's steps with the row's visibility, then the row repaints.
    void ApplyLayout() override;

    const RECT& GetRect() const { return rect; }
    HWND GetHostWindow() const { return hostWindow; }
    bool IsCreated() const { return created; }
    bool IsVisible() const { return visible; }
    bool IsBuySideFirst() const { return buySideFirst; }

protected:
    RECT rect{};                // in the host window
    HWND hostWindow = nullptr;  // parent of the children's windows
    bool buySideFirst = true;
    bool visible = true;
    bool created = false;
};
