// The DC wrappers' typed selections and drawing members, the temporary wrappers, and the DCs of windows.
#include "platform/gdi/gdi_objects.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/handle_maps.h"
#include "platform/mfc/wnd.h"
#include "platform/window/window_dc.h"

namespace {

// Tells the handle map how to wrap a DC: a handle for which GetObjectType answers 0 is dead, and
// Release detaches the wrapper first, so that destroying it leaves the DC to its owner.
struct DcTraits {
    static bool Alive(HDC dc) { return ::GetObjectType(dc) != 0; }
    static std::unique_ptr<CDC> Make(HDC dc)
    {
        auto wrapper = std::make_unique<CDC>();
        wrapper->Attach(dc);
        return wrapper;
    }
    static void Release(CDC& wrapper) { wrapper.Detach(); }
};

// The region of a rectangle's frame: the rectangle less its inside size in from the edges.
HRGN FrameRegion(LPCRECT rect, SIZE size)
{
    // A null or empty rectangle has no frame, and the null region tells DrawDragRect to skip it.
    if (!rect || IsRectEmpty(rect))
        return nullptr;
    HRGN outer = CreateRectRgnIndirect(rect);
    RECT inside = *rect;
    InflateRect(&inside, -size.cx, -size.cy);
    // For 0,0,100,50 and a size of 2,2 the hole is 2,2,98,48. When the edges meet, nothing is left
    // inside and the whole rectangle counts as frame.
    if (!IsRectEmpty(&inside)) {
        HRGN hole = CreateRectRgnIndirect(&inside);
        CombineRgn(outer, outer, hole, RGN_DIFF);
        DeleteObject(hole);
    }
    return outer;
}

}  // namespace

CDC* CDC::FromHandle(HDC dc)
{
    // Nothing adds a permanent object to this map, so the answer is a temporary wrapper even when
    // another CDC holds the same handle.
    static platform::mfc::HandleMap<HDC, CDC, DcTraits> map;
    return map.Temporary(dc);
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

// The handle argument picks the untyped overload, so this does not call itself. The caller selects
// the returned wrapper again to restore the old pen.
CPen* CDC::SelectObject(CPen* pen) { return CPen::FromHandle(static_cast<HPEN>(SelectObject(pen->m_hObject))); }

CBrush* CDC::SelectObject(CBrush* brush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(SelectObject(brush->m_hObject)));
}

CFont* CDC::SelectObject(CFont* font) { return CFont::FromHandle(static_cast<HFONT>(SelectObject(font->m_hObject))); }

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(SelectObject(bitmap->m_hObject)));
}

// A region becomes the clip region, so the answer is the int of SelectClipRgn and not the object
// replaced.
int CDC::SelectObject(CRgn* region) { return SelectClipRgn(region); }

CPoint CDC::SetBrushOrg(int x, int y)
{
    // Zeroed first, so that a failing call answers 0,0 and not an indeterminate point.
    POINT previous{0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::GetWindowOrg() const
{
    POINT origin{0, 0};
    ::GetWindowOrgEx(m_hAttribDC, &origin);
    return origin;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous{0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::GetCurrentPosition() const
{
    POINT position{0, 0};
    ::GetCurrentPositionEx(m_hAttribDC, &position);
    return position;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, int srcWidth, int srcHeight,
                     DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, srcX, srcY, srcWidth, srcHeight, rop);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

// The last two strips own the shared corners. With x = y = 0, cx = 10 and cy = 5, the top strip
// covers columns 0 to 8 and the right strip column 9 over all five rows.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    const RECT top{x, y, x + cx - 1, y + 1};
    const RECT left{x, y, x + 1, y + cy - 1};
    const RECT right{x + cx - 1, y, x + cx, y + cy};
    const RECT bottom{x, y + cy - 1, x + cx, y + cy};
    FillSolidRect(&top, topLeft);
    FillSolidRect(&left, topLeft);
    FillSolidRect(&right, bottomRight);
    FillSolidRect(&bottom, bottomRight);
}

// PATINVERT inverts pixels, so drawing the same frame twice with the same brush restores them.
// Each call takes away the last frame and draws the new one; a null lastRect only draws, and a
// null rect only erases.
void CDC::DrawDragRect(LPCRECT rect, SIZE size, LPCRECT lastRect, SIZE lastSize, CBrush* brush, CBrush* lastBrush)
{
    HRGN now = FrameRegion(rect, size);
    HRGN last = FrameRegion(lastRect, lastSize);
    CBrush* fill = brush ? brush : GetHalftoneBrush();
    // Erasing works only with the brush that drew the last frame; without lastBrush, that is taken
    // to be the current one.
    CBrush* erase = lastBrush ? lastBrush : fill;
    const int saved = SaveDC();
    // With one brush the frames that overlap cancel out: one XOR of their difference does both.
    auto invert = [&](HRGN region, CBrush* with) {
        // Selecting a null region would remove the clipping, and the PatBlt below would then
        // invert everything visible.
        if (!region)
            return;
        ::SelectClipRgn(m_hDC, region);
        // The blit covers the bounding box of the clip, and the clip region keeps it to the
        // frame's own pixels.
        RECT box;
        ::GetClipBox(m_hDC, &box);
        ::SelectObject(m_hDC, *with);
        ::PatBlt(m_hDC, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
    };
    if (now && last && fill == erase) {
        // CombineRgn needs an existing region as its destination, so an empty one is made first.
        HRGN both = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(both, now, last, RGN_XOR);
        invert(both, fill);
        DeleteObject(both);
    } else {
        // Different brushes invert different pixels where the frames overlap, so each frame needs
        // its own pass.
        invert(last, erase);
        invert(now, fill);
    }
    // Brings back the caller's brush and clip region, which the passes above replaced.
    RestoreDC(saved);
    for (HRGN region : {now, last})
        if (region)
            DeleteObject(region);
}

CBrush* CDC::GetHalftoneBrush()
{
    static CBrush brush;
    // Made on the first call and shared after that. Attach refuses a null handle, so after a
    // failed creation the next call tries again.
    if (!brush.m_hObject) {
        static const WORD rows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, rows);
        // The brush keeps its own copy of the pattern, so the bitmap can be deleted straight
        // after.
        brush.Attach(::CreatePatternBrush(pattern));
        ::DeleteObject(pattern);
        // The class library's own brush for the process: a stock object, not the caller's to delete.
        if (platform::gdi::GdiObject* object = platform::gdi::FindObject(brush.m_hObject))
            object->MarkStock();
    }
    return &brush;
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(CWnd::SafeHandle(wnd)) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

// EndPaint needs the structure that BeginPaint filled and releases the DC itself, so the wrapper
// only has to let go of the handle afterwards.
CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(CWnd::SafeHandle(wnd)) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC()
{
    // The handle is null when GetDC gave none. Detach empties the wrapper while handing the DC to
    // ReleaseDC, so it is given back once.
    if (m_hDC)
        ::ReleaseDC(m_hWnd, Detach());
}

// Unlike GetDC, this DC covers the frame and caption too, with its origin at the window's top left
// corner.
CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(CWnd::SafeHandle(wnd)) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, Detach());
}
