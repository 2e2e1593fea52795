/*
 * Sends drawing to the output DC, measures text on the attribute DC and applies settings to both,
 * so that measuring and drawing agree when a derived class splits them. An attached DC belongs to
 * the object until Detach gives it up. The helper ToBoth carries the settings to the two handles.
 */
#include "platform/mfc/dc.h"

CDC::~CDC()
{
    // The derived part is already gone here, so the virtual releases inside Detach run in CDC's
    // own versions.
    if (m_hDC)
        ::DeleteDC(Detach());
}

BOOL CDC::Attach(HDC dc)
{
    if (!dc)
        return FALSE;
    // Written directly, not through the virtual setters. Detach an earlier DC first, since its
    // handle is overwritten without being deleted.
    m_hDC = dc;
    m_hAttribDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    // Read before the releases, which clear it.
    HDC dc = m_hDC;
    ReleaseAttribDC();
    ReleaseOutputDC();
    return dc;
}

// A null dc asks for a memory DC compatible with the screen.
BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Detaching first leaves the handles null, so the destructor does not delete the DC again.
    return ::DeleteDC(Detach());
}

BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }
BOOL CDC::TextOut(int x, int y, LPCWSTR text, int length) { return ::TextOutW(m_hDC, x, y, text, length); }

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCWSTR text, UINT length, INT* dx)
{
    return ::ExtTextOutW(m_hDC, x, y, options, rect, text, length, dx);
}

SIZE CDC::TabbedTextOut(int x, int y, LPCWSTR text, int length, int tabCount, INT* tabStops, int tabOrigin)
{
    const LONG r = ::TabbedTextOutW(m_hDC, x, y, text, length, tabCount, tabStops, tabOrigin);
    // The width is in the low word and the height in the high word: 0x00100040 is 64 wide and 16
    // high.
    return SIZE{LOWORD(r), HIWORD(r)};
}

int CDC::DrawText(LPCWSTR text, int length, LPRECT rect, UINT format)
{
    return ::DrawTextW(m_hDC, text, length, rect, format);
}

BOOL CDC::GrayString(HBRUSH brush, GRAYSTRINGPROC proc, LPARAM data, int length, int x, int y, int width, int height)
{
    return ::GrayStringW(m_hDC, brush, proc, data, length, x, y, width, height);
}

int CDC::Escape(int, int, LPCSTR, LPVOID) { return 0; }

namespace {

// Applies a setter to the output DC (when it is another DC) and then to the attribute DC, answering
// the attribute DC's previous value (or fail without DCs).
template <typename T, typename F>
T ToBoth(HDC output, HDC attrib, T fail, F set)
{
    T previous = fail;
    // A shared DC is set once only; a second call would answer the value just set instead of the
    // earlier one.
    if (output && output != attrib)
        previous = set(output);
    if (attrib)
        previous = set(attrib);
    return previous;
}

}  // namespace

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    // With split DCs the answer is the attribute DC's old object; selecting it again puts that
    // object into both.
    return ToBoth<HGDIOBJ>(m_hDC, m_hAttribDC, nullptr, [&](HDC dc) { return ::SelectObject(dc, object); });
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return ToBoth<COLORREF>(m_hDC, m_hAttribDC, CLR_INVALID, [&](HDC dc) { return ::SetTextColor(dc, color); });
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    return ToBoth<COLORREF>(m_hDC, m_hAttribDC, CLR_INVALID, [&](HDC dc) { return ::SetBkColor(dc, color); });
}

int CDC::SetBkMode(int mode)
{
    return ToBoth<int>(m_hDC, m_hAttribDC, 0, [&](HDC dc) { return ::SetBkMode(dc, mode); });
}

UINT CDC::SetTextAlign(UINT align)
{
    return ToBoth<UINT>(m_hDC, m_hAttribDC, GDI_ERROR, [&](HDC dc) { return ::SetTextAlign(dc, align); });
}

POINT CDC::SetWindowOrg(int x, int y)
{
    return ToBoth<POINT>(m_hDC, m_hAttribDC, POINT{0, 0}, [&](HDC dc) {
        // (0, 0) is also the answer without DCs, so it does not prove that an origin was replaced.
        POINT previous{0, 0};
        ::SetWindowOrgEx(dc, x, y, &previous);
        return previous;
    });
}

POINT CDC::SetViewportOrg(int x, int y)
{
    return ToBoth<POINT>(m_hDC, m_hAttribDC, POINT{0, 0}, [&](HDC dc) {
        POINT previous{0, 0};
        ::SetViewportOrgEx(dc, x, y, &previous);
        return previous;
    });
}

// Only the output DC's colour changes, and only for the fill, so the attribute DC is left out.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    // The background colour fills through ExtTextOut and is put back, as the class library does it.
    const COLORREF previous = ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, L"", 0, nullptr);
    ::SetBkColor(m_hDC, previous);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, DWORD rop)
{
    // A null src suits raster operations that read no source, such as PATCOPY.
    return ::BitBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, srcX, srcY, rop);
}

SIZE CDC::GetTextExtent(LPCWSTR text, int length) const
{
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(m_hAttribDC, text, length, &size);
    return size;
}
