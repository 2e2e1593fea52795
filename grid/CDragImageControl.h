// The window of the drag images' layered road: a top-most, never activated tool popup of the size of
// the pictures. A colour-keyed one paints the current picture on WM_PAINT over its transparent colour;
// one with per-pixel alpha gets the picture (premultiplied, as the layered window takes it) through
// UpdateLayeredWindow.
#pragma once

#include "grid/CDragImages.h"
#include "platform/mfc/afx.h"

class CDragImageControl : public CWnd {
public:
    static constexpr const wchar_t* kClassName = L"DragImageControl";
    static constexpr DWORD kExStyle = WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

    CDragImageControl(CDragImages& owner, COLORREF transparent) : owner_(owner), transparent_(transparent) {}
    ~CDragImageControl() override;

    using CWnd::Create;
    // Makes the window at (x, y) with the size of picture 0; false when the owner has no picture or the
    // window cannot be made. A picture with alpha is drawn at once; a colour-keyed one gets its key.
    bool Create(int x, int y);
    // Moves the window to (x, y) above every other, resized to the pictures, and shows it; redraws a
    // colour-keyed picture always and an alpha one only when redraw is true.
    void Place(int x, int y, bool redraw);
    void SetVisible(bool visible);
    bool IsVisible() const { return visible_; }
    // Moves the shown window; a hidden one stays where it is (and hidden). False without a window.
    bool MoveTo(int x, int y);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // Picture 0's size; false while the owner has no picture.
    bool ImageSize(SIZE& size) const;
    void UpdateAlphaPicture(const SIZE& size);

    CDragImages& owner_;
    COLORREF transparent_;
    bool visible_ = false;
};
