/*
 * Measures, creates and paints a label whose text, font, colours and format are kept in the
 * object, with or without a window. Setters may therefore run before Create, which hands over the
 * stored text and font; the colours and format are read afresh at each paint. SetText also keeps
 * the line count that OnPaint needs for centring.
 */
#include "controls/ZStatic.h"

#include <algorithm>

#include "platform/mfc/msg_map.h"

BEGIN_MESSAGE_MAP(ZStatic, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

ZStatic::ZStatic(UINT textFormat)
    : backgroundColor(GetSysColor(COLOR_BTNFACE)), textColor(GetSysColor(COLOR_BTNTEXT)), format(textFormat)
{
}

ZStatic::~ZStatic()
{
    if (HasWindow())
        DestroyWindow();
}

SIZE ZStatic::GetPreferredSize(const LOGFONTW* measureFont)
{
    const HWND window = LiveWindow();
    HFONT measuring = nullptr;
    if (measureFont) {
        const LOGFONTW scaled = fontScale.Apply(*measureFont, window);
        measuring = CreateFontIndirectW(&scaled);
    }
    // With no window this is the screen's DC, so a label can be measured before Create.
    const HDC dc = ::GetDC(window);
    const HFONT selected = measuring ? measuring : font.Handle();
    const HGDIOBJ previous = selected ? SelectObject(dc, selected) : nullptr;

    const std::wstring& measured = sizeText.empty() ? text : sizeText;
    SIZE result{0, 0};
    std::size_t start = 0;
    // For "ab\nc" the pieces start at 0 and 3 with lengths 2 and 1; the wider one sets the width
    // and both heights are added.
    for (;;) {
        const std::size_t end = measured.find(L'\n', start);
        const std::size_t length = (end == std::wstring::npos ? measured.size() : end) - start;
        SIZE piece{};
        GetTextExtentPointW(dc, measured.c_str() + start, static_cast<int>(length), &piece);
        result.cx = std::max(result.cx, piece.cx);
        result.cy += piece.cy;
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }

    // The font must leave the DC before it is deleted below, as GDI does not allow deleting a
    // selected font.
    if (previous)
        SelectObject(dc, previous);
    ::ReleaseDC(window, dc);
    if (measuring)
        DeleteObject(measuring);
    return result;
}

void ZStatic::SetFont(const LOGFONTW& newFont) { font.Apply(LiveWindow(), fontScale, newFont, false); }

void ZStatic::Move(const RECT& rect)
{
    if (HasWindow())
        MoveWindow(&rect, TRUE);
}

void ZStatic::Create(UINT id, HWND parentWindow, const RECT& rect)
{
    if (HasWindow())
        return;
    if (!CStatic::Create(text.c_str(), WS_CHILD | WS_VISIBLE, rect, CWnd::FromHandle(parentWindow), id))
        return;
    if (font.Handle())
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.Handle()), FALSE);
}

void ZStatic::Destroy()
{
    if (HasWindow())
        DestroyWindow();
    m_hWnd = nullptr;
}

void ZStatic::SetText(const std::wstring& newText)
{
    text = newText;
    // Empty text counts as one line; the count is 0 only until the first call.
    lineCount = 1 + static_cast<int>(std::count(text.begin(), text.end(), L'\n'));
    Invalidate();
}

void ZStatic::SetColors(const ZPanelColors& colors)
{
    textColor = colors[ZPanelColors::kText];
    backgroundColor = colors[ZPanelColors::kBackground];
    Invalidate();
}

void ZStatic::Show(bool show)
{
    if (HasWindow())
        ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void ZStatic::Invalidate()
{
    if (HasWindow())
        CWnd::Invalidate(TRUE);
}

void ZStatic::LockUpdate(bool lock)
{
    if (HasWindow())
        SendMessage(WM_SETREDRAW, lock ? FALSE : TRUE);
}

void ZStatic::SetFontScale(const FontScale& scale)
{
    // SetFont reads the scale when it is called, so the scale has to be set before the font.
    if (!HasWindow())
        fontScale = scale;
}

// Removal comes first, so a flag in both arguments ends up set. Nothing is repainted here.
void ZStatic::ModifyTextFormat(UINT remove, UINT add) { format = (format & ~remove) | add; }

void ZStatic::OnPaint()
{
    CPaintDC dc(this);
    const COLORREF previousColor = dc.SetTextColor(textColor);
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    RECT rect{};
    GetClientRect(&rect);
    const auto windowFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    const HGDIOBJ previousFont = windowFont ? ::SelectObject(dc, windowFont) : nullptr;

    const HBRUSH background = CreateSolidBrush(backgroundColor);
    ::FillRect(dc, &rect, background);
    DeleteObject(background);

    // DrawTextW honours DT_VCENTER only together with DT_SINGLELINE, so the block of lines is
    // centred by hand.
    if (format & (DT_VCENTER | DT_WORDBREAK)) {
        SIZE line{};
        // This call does not break at "\n", so the height is that of one line, whatever the text
        // holds.
        GetTextExtentPointW(dc, text.c_str(), static_cast<int>(text.size()), &line);
        if (line.cy < rect.bottom - rect.top) {
            // Two lines of 12 in a height of 40 leave 16, so the text gets 8 to 32. In a height of
            // 20 the rest is -4 and the rectangle grows by 2 at both ends.
            const LONG free = (rect.bottom - rect.top) - lineCount * line.cy;
            rect.top += free / 2;
            rect.bottom -= free / 2;
        }
    }
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);

    if (previousFont)
        ::SelectObject(dc, previousFont);
    dc.SetBkMode(previousMode);
    dc.SetTextColor(previousColor);
}
