// The floating image of a drag on the ladder: an image list of pictures (the order being dragged, the
// order a drop would make) of which one follows the cursor. Two roads take it to the screen: the
// system's image-list drag image, drawn over the screen (a window repainting under it must hide it
// first), and a top-most layered popup window, colour-keyed or with per-pixel alpha, which needs no
// hiding. The layered road is taken whenever the layered-window functions exist.
//
// A drag calls Create and adds every picture, then Begin (picture, hot spot), DragEnter (cursor, the
// desktop window) and DragMove on every move; to change the picture DragLeave, End, Begin, DragEnter;
// at the end DragLeave, End, Reset. Every step reports a failure by its result and leaves the object
// usable: without a list or a road nothing is shown.
#pragma once

#include <memory>

#include "grid/IImageList.h"
#include "platform/gdi/gdi_types.h"
#include "platform/window/messages.h"

class CDragImages {
public:
    class IDraggOperations;
    class CImageListImpl;
    class CDraggOperationsIL;
    class CDraggOperationsLW;
    using IImageList = ::IImageList;
    using IImageListInserter = ::IImageListInserter;

    CDragImages();
    // Reset, then the list and the road go.
    ~CDragImages();
    CDragImages(const CDragImages&) = delete;
    CDragImages& operator=(const CDragImages&) = delete;

    // Drops what an earlier drag left, makes a list for capacity pictures of width x height (flags as
    // the image list takes them; alpha keeps 32-bit copies for per-pixel alpha; the mask colour is
    // transparent) and chooses the road. Null when the list or the road cannot be made.
    IImageListInserter* Create(int capacity, int width, int height, UINT flags, bool alpha, COLORREF maskColor);
    IImageList* GetImageList() const;
    // Deletes the list and the road; no current picture, nothing shown.
    void Reset();

    // Starts showing picture index with the hot spot (x, y) inside it; false (no current picture)
    // without a road or when the road refuses.
    bool Begin(int index, int x, int y);
    // Screen coordinates.
    bool DragEnter(int x, int y, HWND window);
    // Moves the shown picture; false while nothing is shown.
    bool DragMove(int x, int y);
    bool DragLeave();
    void End();
    // Shows or hides the picture; for painting is true around a repaint of a window under it, which
    // the layered road needs no hiding for.
    void Show(bool show, bool forPainting);
    static constexpr bool kForPainting = true, kNotForPainting = false;
    // Repaints the window at once, the picture hidden for painting meanwhile.
    void RepaintUnder(HWND window);
    // Paints the current picture at (0, 0) of dc.
    void DrawCurrentImage(HDC dc) const;

    int GetCurrentImage() const { return currentImage_; }
    bool IsShown() const { return shown_; }

private:
    std::unique_ptr<CImageListImpl> imageList_;
    std::unique_ptr<IDraggOperations> operations_;
    int currentImage_ = -1;
    bool shown_ = false;
};

// A road to the screen. Coordinates are screen coordinates.
class CDragImages::IDraggOperations {
public:
    virtual ~IDraggOperations() = default;

    // Index changed is false when the picture is the one begun last.
    virtual bool BeginDrag(int index, int x, int y, bool indexChanged) = 0;
    virtual bool DragEnter(int x, int y, HWND window) = 0;
    virtual bool DragMove(int x, int y) = 0;
    virtual bool DragLeave() = 0;
    virtual void EndDrag() = 0;
    virtual bool Show(bool show, bool forPainting) = 0;
};
