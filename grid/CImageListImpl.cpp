/*
 * Fills an image list of fixed capacity one picture at a time and, with alpha on, keeps a 32-bit
 * copy of each picture under the same index in copies_. Add and Replace change the list and the
 * copies as a pair: when one half fails, the other is undone or never stored. MakeCopy reads the
 * pixels through the shared scratch buffer pixels_, and MakeMask supplies the mask that Replace
 * hands to the list.
 */
#include "grid/CImageListImpl.h"

#include <cstdlib>

#include "grid/DibPixels.h"
#include "platform/gdi/gdi.h"

using CImageListImpl = CDragImages::CImageListImpl;

void CImageListImpl::CWin32ImageListDeleter::operator()(std::remove_pointer_t<HIMAGELIST>* list) const
{
    if (list)
        ImageList_Destroy(list);
}

// The list is made to grow by one picture when full, so the capacity is not a limit of the list
// itself; Add enforces it with count_.
CImageListImpl::CImageListImpl(int capacity, int width, int height, UINT flags, bool alpha, COLORREF maskColor)
    : capacity_(capacity), size_{width, height}, alpha_(alpha), maskColor_(maskColor), masked_((flags & ILC_MASK) != 0),
      list_(ImageList_Create(width, height, flags, capacity, 1), CWin32ImageListDeleter{})
{
}

CImageListImpl::~CImageListImpl()
{
    for (HBITMAP copy : copies_)
        DeleteObject(copy);
}

bool CImageListImpl::IsUsable() const { return list_ && capacity_ >= 1; }

HBITMAP CImageListImpl::GetCopy(int index) const
{
    return index >= 0 && index < static_cast<int>(copies_.size()) ? copies_[static_cast<std::size_t>(index)] : nullptr;
}

bool CImageListImpl::GetImageInfo(int index, IMAGEINFO* info) const
{
    return list_ && ImageList_GetImageInfo(list_.get(), index, info);
}

int CImageListImpl::Add(HBITMAP bitmap)
{
    if (!list_ || !bitmap || count_ >= capacity_)
        return -1;
    // The index is that of the first picture added: a bitmap three pictures wide in an empty list
    // gives 0, and the loop then removes 2 and 1.
    const int index = ImageList_AddMasked(list_.get(), bitmap, maskColor_);
    if (index < 0)
        return -1;
    // A bitmap wider than a picture adds several; only the first is kept.
    for (int last = ImageList_GetImageCount(list_.get()) - 1; last > index; --last)
        ImageList_Remove(list_.get(), last);
    if (!alpha_) {
        ++count_;
        return index;
    }
    HBITMAP copy = MakeCopy(bitmap);
    if (count_ + 1 == capacity_)
        std::vector<std::uint32_t>().swap(pixels_);
    // Without its copy the picture leaves the list again; otherwise later pictures would have
    // different indexes in the list and in copies_.
    if (!copy) {
        ImageList_Remove(list_.get(), index);
        return -1;
    }
    copies_.push_back(copy);
    ++count_;
    return index;
}

bool CImageListImpl::Replace(int index, HBITMAP bitmap)
{
    if (index < 0 || index >= count_ || !bitmap || !list_)
        return false;
    // The copy comes first, so unreadable pixels leave the old picture untouched, and it is taken
    // before MakeMask blackens pixels in the caller's bitmap.
    HBITMAP copy = nullptr;
    if (alpha_ && !(copy = MakeCopy(bitmap)))
        return false;
    HBITMAP mask = masked_ ? MakeMask(bitmap) : nullptr;
    const bool replaced = ImageList_Replace(list_.get(), index, bitmap, mask);
    if (mask)
        DeleteObject(mask);
    if (!replaced) {
        if (copy)
            DeleteObject(copy);
        return false;
    }
    if (copy) {
        // The old copy goes only after the list has accepted the new picture; a handle got earlier
        // from GetCopy for this index is then invalid.
        HBITMAP& stored = copies_[static_cast<std::size_t>(index)];
        DeleteObject(stored);
        stored = copy;
    }
    return true;
}

HBITMAP CImageListImpl::MakeCopy(HBITMAP bitmap)
{
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    HBITMAP copy = nullptr;
    if (DibPixels::Read(dc, bitmap, info, pixels_)) {
        // The height of a top-down bitmap is negative in its header, hence the absolute value.
        copy = CreateBitmap(info.bmiHeader.biWidth, std::abs(info.bmiHeader.biHeight), 1, 32, nullptr);
        if (copy)
            DibPixels::Write(dc, copy, info, pixels_);
    }
    DeleteDC(dc);
    return copy;
}

HBITMAP CImageListImpl::MakeMask(HBITMAP bitmap) const
{
    HDC image = CreateCompatibleDC(nullptr);
    HDC mono = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(size_.cx, size_.cy, 1, 1, nullptr);
    HGDIOBJ oldImage = SelectObject(image, bitmap);
    HGDIOBJ oldMono = SelectObject(mono, mask);
    // A colour-to-monochrome copy turns the pixels of the source's background colour white.
    SetBkColor(image, maskColor_ & 0xFFFFFF);
    BitBlt(mono, 0, 0, size_.cx, size_.cy, image, 0, 0, SRCCOPY);
    // And through the mask (white = black, black = white) the transparent pixels become black.
    SetBkColor(image, RGB(0, 0, 0));
    SetTextColor(image, RGB(255, 255, 255));
    BitBlt(image, 0, 0, size_.cx, size_.cy, mono, 0, 0, SRCAND);
    // Both bitmaps leave their DCs before these are deleted, so that the caller can use them
    // elsewhere.
    SelectObject(mono, oldMono);
    SelectObject(image, oldImage);
    DeleteDC(mono);
    DeleteDC(image);
    return mask;
}
