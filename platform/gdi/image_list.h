// Image lists: pictures of one size kept side by side in one strip (image i at x = i * cx), each with a
// mask when the list has ILC_MASK, and the drag image that follows the cursor over the desktop. The drag
// image is drawn into the screen surface with what is under it saved, and put back when it is hidden or
// moved (so a repaint under a shown image leaves a trail, as on Windows); the drag calls take
// coordinates relative to the lock window's top-left corner (screen coordinates for the desktop window).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/surface.h"

constexpr UINT ILC_MASK = 0x00000001;
constexpr UINT ILC_COLOR = 0x00000000;
constexpr UINT ILC_COLORDDB = 0x000000FE;
constexpr UINT ILC_COLOR4 = 0x00000004;
constexpr UINT ILC_COLOR8 = 0x00000008;
constexpr UINT ILC_COLOR16 = 0x00000010;
constexpr UINT ILC_COLOR24 = 0x00000018;
constexpr UINT ILC_COLOR32 = 0x00000020;

constexpr UINT ILD_NORMAL = 0x00000000;
constexpr UINT ILD_TRANSPARENT = 0x00000001;
constexpr UINT ILD_MASK = 0x00000010;
constexpr UINT ILD_IMAGE = 0x00000020;

struct IMAGEINFO {
    HBITMAP hbmImage;
    HBITMAP hbmMask;
    int Unused1;
    int Unused2;
    RECT rcImage;
};

// The colour depth flags (ILC_COLOR4 ...) are kept but every list stores 32-bit pictures.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Adds every cx-wide picture of the bitmap; answers the index of the first, or -1.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// The mask is made from the pixels of the given colour, which become black in the source bitmap (as in
// the original API).
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor);
// Without a mask (null) the picture of a masked list keeps its old mask.
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// index -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST list, int index);
// ILD_TRANSPARENT (or a background of CLR_NONE) lets the destination show where the mask is set;
// ILD_NORMAL fills it with the list's background colour.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
COLORREF ImageList_GetBkColor(HIMAGELIST list);

BOOL ImageList_BeginDrag(HIMAGELIST track, int index, int dxHotspot, int dyHotspot);
BOOL ImageList_DragEnter(HWND lock, int x, int y);
BOOL ImageList_DragMove(int x, int y);
BOOL ImageList_DragShowNolock(BOOL show);
BOOL ImageList_DragLeave(HWND lock);
void ImageList_EndDrag();

namespace platform::gdi {

std::size_t LiveImageListCount();

// The drag image's state: whether it is shown, where (screen coordinates), and its planes.
struct DragOverlay {
    bool visible = false;
    POINT topLeft{0, 0};
    std::shared_ptr<const Surface> color;
    std::shared_ptr<const Surface> mask;  // null when the list has no masks
};
DragOverlay DragImageOverlay();

// The window layer tells the image lists where a lock window's top-left corner is on the screen (the
// default puts every window at the screen's origin), and is told when the drag image changes so that
// it can compose the desktop again.
void SetDragLockOrigin(std::function<POINT(HWND)> origin);
void SetDragChanged(std::function<void()> changed);

}  // namespace platform::gdi
