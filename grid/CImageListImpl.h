// The drag images' list: an image list of capacity pictures of one size with their masks, and, for
// per-pixel alpha, a 32-bit copy of each picture (the list's own copy loses the alpha bytes' meaning
// on the image-list road; the layered road paints from the copies).
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "grid/CDragImages.h"
#include "grid/IImageList.h"

class CDragImages::CImageListImpl : public IImageList, public IImageListInserter {
public:
    // Destroys the list with its last holder (the image-list road holds it too).
    struct CWin32ImageListDeleter {
        void operator()(std::remove_pointer_t<HIMAGELIST>* list) const;
    };
    using SharedImageList = std::shared_ptr<std::remove_pointer_t<HIMAGELIST>>;

    CImageListImpl(int capacity, int width, int height, UINT flags, bool alpha, COLORREF maskColor);
    // Deletes the copies and releases the list.
    ~CImageListImpl() override;
    CImageListImpl(const CImageListImpl&) = delete;
    CImageListImpl& operator=(const CImageListImpl&) = delete;

    // The list exists and has room for at least one picture.
    bool IsUsable() const;
    const SharedImageList& GetSharedList() const { return list_; }
    // The 32-bit copy of an added picture; null without alpha or for an index not added.
    HBITMAP GetCopy(int index) const;
    // The scratch buffer of the copies (emptied after the last picture of the capacity).
    std::size_t GetPixelBufferSize() const { return pixels_.size(); }

    int GetCount() const override { return count_; }
    const SIZE& GetImageSize() const override { return size_; }
    bool GetImageInfo(int index, IMAGEINFO* info) const override;
    bool IsAlpha() const override { return alpha_; }
    COLORREF GetMaskColor() const override { return maskColor_; }
    // On a masked list the new picture gets a mask made from the mask colour (its pixels of that
    // colour become transparent), so that a changed picture never keeps the old picture's mask.
    bool Replace(int index, HBITMAP bitmap) override;

    int Add(HBITMAP bitmap) override;

private:
    // A 32-bit copy of the bitmap; null when its pixels cannot be read.
    HBITMAP MakeCopy(HBITMAP bitmap);
    // The bitmap's mask by the mask colour (white where transparent); those pixels of the bitmap
    // become black, as an added picture's do.
    HBITMAP MakeMask(HBITMAP bitmap) const;

    int capacity_;
    SIZE size_;
    bool alpha_;
    COLORREF maskColor_;
    bool masked_;
    SharedImageList list_;
    std::vector<HBITMAP> copies_;
    int count_ = 0;
    std::vector<std::uint32_t> pixels_;
};
