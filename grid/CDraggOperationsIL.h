// The image-list road of the drag images: the system's drag image, drawn over the screen. A window that
// repaints under it must hide it first (Show (false, true)).
#pragma once

#include "grid/CDragImages.h"
#include "grid/CImageListImpl.h"

class CDragImages::CDraggOperationsIL : public IDraggOperations {
public:
    explicit CDraggOperationsIL(CImageListImpl::SharedImageList list) : list_(std::move(list)) {}
    CDraggOperationsIL(const CDraggOperationsIL&) = delete;
    CDraggOperationsIL& operator=(const CDraggOperationsIL&) = delete;

    // The hot spot is halved (truncated toward zero).
    bool BeginDrag(int index, int x, int y, bool indexChanged) override;
    // Remembers the window on success.
    bool DragEnter(int x, int y, HWND window) override;
    bool DragMove(int x, int y) override;
    // Leaves the remembered window while it exists; true otherwise.
    bool DragLeave() override;
    void EndDrag() override;
    // Hides or shows whatever the reason.
    bool Show(bool show, bool forPainting) override;

private:
    CImageListImpl::SharedImageList list_;
    HWND entered_ = nullptr;
};
