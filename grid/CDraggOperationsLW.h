// The layered-window road of the drag images: a top-most layered popup (CDragImageControl), made at the
// first Begin, placed so that the hot spot is at the cursor, and moved with it.
#pragma once

#include <memory>

#include "grid/CDragImages.h"

class CDragImageControl;

class CDragImages::CDraggOperationsLW : public IDraggOperations {
public:
    // The transparent colour is the colour key of a colour-keyed window.
    CDraggOperationsLW(CDragImages& owner, COLORREF transparent);
    // Destroys the window.
    ~CDraggOperationsLW() override;
    CDraggOperationsLW(const CDraggOperationsLW&) = delete;
    CDraggOperationsLW& operator=(const CDraggOperationsLW&) = delete;

    // The offset is the hot spot halved (truncated toward zero); the window goes to the cursor minus
    // it, made and shown on first use, else placed (its alpha picture redrawn only when the index
    // changed). False when the cursor cannot be read or the window cannot be made.
    bool BeginDrag(int index, int x, int y, bool indexChanged) override;
    bool DragEnter(int x, int y, HWND window) override;
    bool DragMove(int x, int y) override;
    bool DragLeave() override;
    // Hides the window.
    void EndDrag() override;
    // False without a window, or for painting: the layered window needs no hiding around a repaint.
    bool Show(bool show, bool forPainting) override;

    // The window; null before the first Begin.
    CDragImageControl* GetWindow() const { return window_.get(); }

private:
    bool HasWindow() const;

    CDragImages& owner_;
    COLORREF transparent_;
    std::unique_ptr<CDragImageControl> window_;
    POINT offset_{0, 0};
};
