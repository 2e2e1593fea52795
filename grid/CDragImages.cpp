/*
 * Keeps the pictures of one drag together with the road that shows them, and forwards the drag
 * steps to that road. Create picks the layered road if its functions load, else the image-list
 * road. The layered road calls back into DrawCurrentImage to get its pixels, so currentImage_ and
 * imageList_ must be valid whenever it paints. shown_ follows what the road accepted and gates
 * DragMove.
 */
#include "grid/CDragImages.h"

#include <new>

#include "grid/CDraggOperationsIL.h"
#include "grid/CDraggOperationsLW.h"
#include "grid/CImageListImpl.h"
#include "grid/LayeredWindowApi.h"
#include "platform/gdi/gdi.h"
#include "platform/window/window.h"

CDragImages::CDragImages() = default;

CDragImages::~CDragImages() { Reset(); }

CDragImages::IImageListInserter* CDragImages::Create(int capacity, int width, int height, UINT flags, bool alpha,
                                                     COLORREF maskColor)
{
    // Clearing first means that a failure below leaves neither a list nor a road from the earlier
    // drag.
    Reset();
    auto list = std::make_unique<CImageListImpl>(capacity, width, height, flags, alpha, maskColor);
    if (!list->IsUsable())
        return nullptr;
    try {
        if (LoadLayeredWindowApi()) {
            COLORREF transparent = maskColor;
            if (!alpha) {
                // The colour key must be a colour the screen shows, or no pixel would match it.
                HDC screen = GetWindowDC(nullptr);
                transparent = GetNearestColor(screen, maskColor);
                ReleaseDC(nullptr, screen);
            }
            operations_ = std::make_unique<CDraggOperationsLW>(*this, transparent);
        } else {
            operations_ = std::make_unique<CDraggOperationsIL>(list->GetSharedList());
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // The list is stored only once the road exists, so when making the road runs out of memory
    // both members stay null and Begin returns false.
    imageList_ = std::move(list);
    return imageList_.get();
}

CDragImages::IImageList* CDragImages::GetImageList() const { return imageList_.get(); }

void CDragImages::Reset()
{
    // The road first: the layered window paints from the list.
    operations_.reset();
    imageList_.reset();
    currentImage_ = -1;
    shown_ = false;
}

bool CDragImages::Begin(int index, int x, int y)
{
    if (!operations_) {
        currentImage_ = -1;
        return false;
    }
    // Compared before the assignment, or it would always be false. End sets currentImage_ to -1,
    // so a Begin after End counts as changed even for the same picture.
    const bool changed = index != currentImage_;
    currentImage_ = index;
    // currentImage_ must already hold the new index here, because the layered road may paint the
    // picture through DrawCurrentImage during this call.
    if (!operations_->BeginDrag(index, x, y, changed)) {
        currentImage_ = -1;
        return false;
    }
    shown_ = true;
    return true;
}

bool CDragImages::DragEnter(int x, int y, HWND window) { return operations_ && operations_->DragEnter(x, y, window); }

bool CDragImages::DragMove(int x, int y) { return shown_ && operations_ && operations_->DragMove(x, y); }

bool CDragImages::DragLeave() { return operations_ && operations_->DragLeave(); }

void CDragImages::End()
{
    if (operations_)
        operations_->EndDrag();
    currentImage_ = -1;
    shown_ = false;
}

void CDragImages::Show(bool show, bool forPainting)
{
    // shown_ changes only when the road did what was asked. The layered road refuses a call for
    // painting, so during RepaintUnder its picture stays visible and shown_ stays true.
    if (operations_ && operations_->Show(show, forPainting))
        shown_ = show;
}

void CDragImages::RepaintUnder(HWND window)
{
    Show(false, kForPainting);
    ::UpdateWindow(window);
    Show(true, kForPainting);
}

void CDragImages::DrawCurrentImage(HDC dc) const
{
    if (!imageList_ || !imageList_->IsUsable())
        return;
    if (!imageList_->IsAlpha()) {
        ImageList_Draw(imageList_->GetSharedList().get(), currentImage_, dc, 0, 0, ILD_TRANSPARENT);
        return;
    }
    HBITMAP copy = imageList_->GetCopy(currentImage_);
    if (!copy)
        return;
    BITMAP size{};
    GetObjectW(copy, sizeof size, &size);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, copy);
    // SRCCOPY copies the pixels without blending them. The layered window's UpdateAlphaPicture
    // scales the colours by alpha afterwards.
    BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}
