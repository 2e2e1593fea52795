// Icons and cursors with a colour plane and a monochrome mask plane, drawn as GDI draws them (the mask
// ANDed, then the colour XORed; a colour plane with alpha bytes is blended instead), and loaded from
// resource modules together with bitmaps (image_resources.h gives the resource data formats).
#pragma once

#include <cstddef>

#include "platform/gdi/gdi_types.h"

#ifndef MAKEINTRESOURCEW
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)
#endif

// The mask is required; without a colour bitmap the mask is twice as tall (the AND half above the XOR
// half). Both bitmaps are copied.
HICON CreateIconIndirect(ICONINFO* info);
HICON CopyIcon(HICON icon);
// A shared icon (LR_SHARED) stays: the call answers TRUE and does nothing.
BOOL DestroyIcon(HICON icon);
// Fills new bitmaps (the caller deletes them): a monochrome mask and a 32-bit colour plane.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
// cx = cy = 0 draws at the icon's own size (the default icon size with DI_DEFAULTSIZE); a brush first
// fills the area (the flicker-free road). step is ignored (no animated icons).
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH brush, UINT flags);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

// From a resource module, by integer id (named resources and LR_LOADFROMFILE are not offered). Icons
// and cursors: cx = cy = 0 takes the image's own size (the default 32 x 32 with LR_DEFAULTSIZE); another
// size takes the module's nearest image, scaled. LR_SHARED answers the same handle for the same
// request. Bitmaps: LR_CREATEDIBSECTION makes a DIB section.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
#define LoadImage LoadImageW
// A shared icon of the default size.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
#define LoadIcon LoadIconW
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
#define LoadBitmap LoadBitmapW

namespace platform::gdi {

struct IconPlanes;
// The planes behind an icon handle (null for an unknown handle).
const IconPlanes* FindIcon(HICON icon);
std::size_t LiveIconCount();

}  // namespace platform::gdi
