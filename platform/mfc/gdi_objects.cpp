/*
 * Implements ownership of GDI handles, the temporary wrappers and the creation calls that need a
 * DC or a module. Creation ends in Attach, which turns a null handle into FALSE, and DeleteObject
 * goes through Detach so that the wrapper is empty before the object is deleted. FromHandle goes
 * to one map for each wrapper type, and none of these maps is given a permanent object.
 */
#include "platform/mfc/gdi_objects.h"

#include <cwchar>

#include "platform/gdi/icons.h"
#include "platform/mfc/app.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/handle_maps.h"
#include "platform/window/window_dc.h"

namespace {

template <class T>
struct GdiTraits {
    static bool Alive(HGDIOBJ object) { return ::GetObjectType(object) != 0; }
    static std::unique_ptr<T> Make(HGDIOBJ object)
    {
        auto wrapper = std::make_unique<T>();
        wrapper->m_hObject = object;
        return wrapper;
    }
    // The wrapper's destructor deletes what it holds, so the handle must be taken out before the
    // map drops the wrapper.
    static void Release(T& wrapper) { wrapper.Detach(); }
};

// One map of temporary wrappers for each kind, so that a handle's wrapper has the kind asked for.
template <class T>
T* Temporary(HGDIOBJ object)
{
    static platform::mfc::HandleMap<HGDIOBJ, T, GdiTraits<T>> map;
    return map.Temporary(object);
}

}  // namespace

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object)
        return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    return ::DeleteObject(Detach());
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return Temporary<CGdiObject>(object); }
CPen* CPen::FromHandle(HPEN pen) { return Temporary<CPen>(pen); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return Temporary<CBrush>(brush); }
CFont* CFont::FromHandle(HFONT font) { return Temporary<CFont>(font); }
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return Temporary<CBitmap>(bitmap); }
CRgn* CRgn::FromHandle(HRGN region) { return Temporary<CRgn>(region); }

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) { return bitmap ? Attach(::CreatePatternBrush(*bitmap)) : FALSE; }

BOOL CFont::CreatePointFont(int tenthsOfPoint, LPCWSTR face, CDC* dc)
{
    LOGFONTW font{};
    font.lfHeight = tenthsOfPoint;
    font.lfCharSet = DEFAULT_CHARSET;
    // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so a long
    // name is cut but still ends in a null.
    if (face)
        std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&font, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTW* font, CDC* dc)
{
    // Works on a copy, leaving the caller's height in tenths of a point. At 96 dpi a height of 120
    // becomes -(120 * 96 / 720) = -16, and the negative sign asks for em height and not cell
    // height.
    LOGFONTW scaled = *font;
    HDC screen = dc ? nullptr : ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(dc ? dc->m_hAttribDC : screen, LOGPIXELSY);
    if (screen)
        ::ReleaseDC(nullptr, screen);
    // lfHeight holds tenths of a point: the em height in pixels, rounded.
    scaled.lfHeight = -MulDiv(font->lfHeight, dpi, 720);
    return CreateFontIndirect(&scaled);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

BOOL CBitmap::LoadBitmap(UINT id)
{
    const LPCWSTR name = MAKEINTRESOURCEW(id);
    // The module is looked up by the same name and type, so the bitmap may come from a module
    // other than the program's own.
    return Attach(::LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), name));
}
