/*
 * Turns mouse messages into two flags, hovering and pressed, and lets UpdateAppearance derive the
 * underline, text colour and repaint from them. Button releases meet in Release, which resets the
 * look before it reports the click.
 */
#include "controls/ZBaseHyperlink.h"

#include "platform/mfc/msg_map.h"

BEGIN_MESSAGE_MAP(ZBaseHyperlink, ZStatic)
    ON_WM_CREATE()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMessage)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

ZBaseHyperlink::ZBaseHyperlink(COLORREF normal, COLORREF hover, COLORREF pressedText, UINT textFormat)
    : ZStatic(textFormat | DT_SINGLELINE | DT_VCENTER), normalColor(normal), hoverColor(hover),
      pressedColor(pressedText)
{
}

SIZE ZBaseHyperlink::GetPreferredSize(const LOGFONTW* measureFont)
{
    SIZE size = ZStatic::GetPreferredSize(measureFont);
    size.cx += 5;
    return size;
}

void ZBaseHyperlink::SetColors(const ZPanelColors& colors)
{
    ZStatic::SetColors(colors);
    // Set after the base call, so the link's colour stands whatever the base stored there.
    textColor = normalColor;
    Invalidate();
}

void ZBaseHyperlink::SetNormalColor(COLORREF color)
{
    normalColor = color;
    UpdateAppearance();
}

int ZBaseHyperlink::OnCreate(LPCREATESTRUCT)
{
    const int result = static_cast<int>(Default());
    // Without SS_NOTIFY a static control is transparent to the mouse and its messages go to the
    // window beneath.
    ModifyStyle(0, SS_NOTIFY);
    return result;
}

void ZBaseHyperlink::OnMouseMove(UINT, CPoint)
{
    // Leave tracking ends with each leave message, so it is requested again on the next entry. If
    // the request fails, hovering stays false, since no message would come to reset it.
    if (!hovering) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        if (TrackMouseEvent(&track)) {
            hovering = true;
            UpdateAppearance();
        }
    }
    Default();
}

LRESULT ZBaseHyperlink::OnMouseLeaveMessage(WPARAM, LPARAM)
{
    hovering = false;
    // The button may be released over another window, so the press ends here.
    pressed = false;
    UpdateAppearance();
    return 1;
}

void ZBaseHyperlink::OnLButtonDown(UINT, CPoint)
{
    pressed = true;
    UpdateAppearance();
}

void ZBaseHyperlink::OnRButtonDown(UINT, CPoint)
{
    pressed = true;
    UpdateAppearance();
}

void ZBaseHyperlink::OnLButtonUp(UINT, CPoint) { Release(true); }

void ZBaseHyperlink::OnRButtonUp(UINT, CPoint) { Release(false); }

void ZBaseHyperlink::Release(bool left)
{
    pressed = false;
    UpdateAppearance();
    OnClick(left);
    // The click may have destroyed the window.
    if (HasWindow())
        Default();
}

void ZBaseHyperlink::UpdateAppearance()
{
    if (HasWindow()) {
        // Before the panel gives the label a font, the underline switches on the system font.
        auto current = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        if (!current)
            current = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
        LOGFONTW logFont{};
        // A font is created only when the underline differs from hovering, so presses and colour
        // changes make none.
        if (GetObjectW(current, sizeof logFont, &logFont) == sizeof logFont && (logFont.lfUnderline != 0) != hovering) {
            logFont.lfUnderline = hovering ? 1 : 0;
            font.Replace(m_hWnd, CreateFontIndirectW(&logFont), true);
        }
    }
    textColor = pressed ? pressedColor : hovering ? hoverColor : normalColor;
    Invalidate();
}
