// IZWnd: the base of every element of a view's control tree: its preferred size for a font, its font,
// its place, a state word, its layout parent, and the layout request that climbs to the root.
#pragma once

#include "platform/gdi/gdi_types.h"

class IZWnd {
public:
    IZWnd() = default;
    virtual ~IZWnd() = default;
    IZWnd(const IZWnd&) = delete;
    IZWnd& operator=(const IZWnd&) = delete;

    // The size the element wants with that font, without the optional caption cells.
    virtual SIZE GetPreferredSize(const LOGFONTW* font) = 0;
    // Takes the font for drawing and measuring.
    virtual void SetFont(const LOGFONTW& font) = 0;
    // Places the element, in client coordinates of its parent window.
    virtual void Move(const RECT& rect) = 0;
    virtual void SetState(int value) { state = value; }
    virtual int GetState() const { return state; }
    virtual void SetParent(IZWnd* layoutParent) { parent = layoutParent; }
    // Asks the tree for a new layout: passed to the parent; a root (no parent) does nothing unless it
    // overrides this to measure and lay itself out.
    virtual void RequestLayout()
    {
        if (parent)
            parent->RequestLayout();
    }

protected:
    IZWnd* parent = nullptr;  // the layout parent, not owned; null for a root
    int state = 0;
};
