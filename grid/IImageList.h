// The image list of the drag images as its users see it: the pictures added so far, their common size,
// whether they are kept with per-pixel alpha and which colour is transparent, and the replacement of a
// picture in place; and the face through which the pictures are added.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/image_list.h"

class IImageList {
public:
    virtual ~IImageList() = default;

    // The number of pictures added.
    virtual int GetCount() const = 0;
    // Width and height of every picture.
    virtual const SIZE& GetImageSize() const = 0;
    // The list's information about a picture; picture 0's rectangle is (0, 0, width, height).
    virtual bool GetImageInfo(int index, IMAGEINFO* info) const = 0;
    // The pictures are kept as 32-bit copies with per-pixel alpha.
    virtual bool IsAlpha() const = 0;
    // The colour that is transparent in the pictures (0 with alpha).
    virtual COLORREF GetMaskColor() const = 0;
    // Replaces an added picture by the bitmap, which stays the caller's; false for an index not added,
    // no bitmap, or a copy that cannot be made.
    virtual bool Replace(int index, HBITMAP bitmap) = 0;
};

class IImageListInserter {
public:
    virtual ~IImageListInserter() = default;

    // Adds the bitmap (it stays the caller's) and answers its index, or -1 when the list is full, the
    // bitmap is null or it cannot be added.
    virtual int Add(HBITMAP bitmap) = 0;
};
