/*
 * Wraps the ImageList functions around one owned handle, turning wrapper pointers into the handles
 * they take. Create fills the object through Attach, and DeleteImageList empties it through Detach
 * before destroying the list.
 */
#include "platform/mfc/image_list.h"

#include "platform/mfc/dc.h"
#include "platform/mfc/wnd.h"

BOOL CImageList::Attach(HIMAGELIST list)
{
    // An object that already holds a list refuses another, so the held one is not overwritten;
    // detach or delete it first.
    if (m_hImageList || !list)
        return FALSE;
    m_hImageList = list;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    const HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    return ImageList_Destroy(Detach());
}

int CImageList::Add(CBitmap* image, CBitmap* mask)
{
    // A null bitmap wrapper is passed on as a null handle.
    return ImageList_Add(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr,
                         mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

int CImageList::Add(CBitmap* image, COLORREF maskColor)
{
    return ImageList_AddMasked(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr, maskColor);
}

BOOL CImageList::Replace(int index, CBitmap* image, CBitmap* mask)
{
    return ImageList_Replace(m_hImageList, index, image ? static_cast<HBITMAP>(*image) : nullptr,
                             mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT style)
{
    // Without a DC nothing is drawn and the answer is FALSE.
    return dc && ImageList_Draw(m_hImageList, index, dc->m_hDC, at.x, at.y, style);
}

BOOL CImageList::DragEnter(CWnd* lock, CPoint at) { return ImageList_DragEnter(CWnd::SafeHandle(lock), at.x, at.y); }

BOOL CImageList::DragLeave(CWnd* lock) { return ImageList_DragLeave(CWnd::SafeHandle(lock)); }
