// CDC: the class library's device context. It holds two handles: m_hDC, where output goes, and
// m_hAttribDC, which answers queries (they are the same DC unless a derived class splits them). The
// text-output and visibility operations are virtual so that a derived DC can send them elsewhere (the
// double-buffered painters do). The destructor deletes an attached DC; Detach first to keep it.
#pragma once

#include "platform/core/cstring.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"

class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }

    // Both handles take the DC; FALSE for a null one.
    BOOL Attach(HDC dc);
    // Gives both handles up without deleting the DC.
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    virtual void SetAttribDC(HDC dc) { m_hAttribDC = dc; }
    virtual void SetOutputDC(HDC dc) { m_hDC = dc; }
    virtual void ReleaseAttribDC() { m_hAttribDC = nullptr; }
    virtual void ReleaseOutputDC() { m_hDC = nullptr; }

    virtual BOOL PtVisible(int x, int y) const;
    virtual BOOL RectVisible(LPCRECT rect) const;
    virtual BOOL TextOut(int x, int y, LPCWSTR text, int length);
    virtual BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCWSTR text, UINT length, INT* dx);
    virtual SIZE TabbedTextOut(int x, int y, LPCWSTR text, int length, int tabCount, INT* tabStops, int tabOrigin);
    virtual int DrawText(LPCWSTR text, int length, LPRECT rect, UINT format);
    virtual BOOL GrayString(HBRUSH brush, GRAYSTRINGPROC proc, LPARAM data, int length, int x, int y, int width,
                            int height);
    // Printer escapes: none are offered, the answer is 0.
    virtual int Escape(int escape, int count, LPCSTR input, LPVOID output);

    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    int DrawText(const CString& text, LPRECT rect, UINT format) { return DrawText(text, text.GetLength(), rect, format); }

    // Output goes to m_hDC, questions to m_hAttribDC.
    HGDIOBJ SelectObject(HGDIOBJ object);
    HGDIOBJ SelectStockObject(int index) { return SelectObject(::GetStockObject(index)); }
    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);
    int SetBkMode(int mode);
    UINT SetTextAlign(UINT align);
    POINT SetWindowOrg(int x, int y);
    POINT SetViewportOrg(int x, int y);
    void FillRect(LPCRECT rect, HBRUSH brush) { ::FillRect(m_hDC, rect, brush); }
    void FillSolidRect(LPCRECT rect, COLORREF color);
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, DWORD rop);
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC, index); }
    SIZE GetTextExtent(LPCWSTR text, int length) const;
    SIZE GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    BOOL GetTextMetrics(TEXTMETRICW* metrics) const { return ::GetTextMetricsW(m_hAttribDC, metrics); }

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
};
