/*
 * Paints a one-line text field by itself and handles its focus, mouse and key messages. Setters
 * store a value and ask for a repaint, and the painting handlers all end in Draw, which works out
 * the rectangles anew from the client area, the margins and the border widths. Measuring a text
 * also records the font's leading and descent, which the layout reads afterwards, so measuring has
 * to come first. The text itself comes from GetDisplayText.
 */
#include "tools/CEditCtrl.h"

namespace chart {

namespace {
constexpr UINT kRedraw = RDW_INVALIDATE | RDW_ERASE;
// RDW_UPDATENOW paints before the call returns, whereas kRedraw only marks the area for a later
// WM_PAINT.
constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
}  // namespace

BEGIN_MESSAGE_MAP(CEditCtrl, CWnd)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEWHEEL()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYUP()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

BOOL CEditCtrl::Create(CWnd* parent, const RECT& rect, UINT id)
{
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CEditCtrl::Redraw(UINT flags)
{
    // Values may be set before the window exists: they are just stored and show at the first
    // paint.
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, flags);
}

void CEditCtrl::Invalidated()
{
    if (m_hWnd)
        Invalidate(TRUE);
}

// Stores first, then asks for the repaint. Neither branch paints at once, so several setters in a
// row can share one WM_PAINT.
template <typename T>
void CEditCtrl::Store(T& field, T value, bool redraw)
{
    field = value;
    if (redraw)
        Redraw(kRedraw);
    else
        Invalidated();
}

// Setters of colours that redraw, and of the rest that invalidate.
void CEditCtrl::SetBackColor(COLORREF c) { Store(backColor_, c, true); }
void CEditCtrl::SetTextColor(COLORREF c) { Store(textColor_, c, true); }
void CEditCtrl::SetFrameColor(COLORREF c) { Store(frameColor_, c, true); }
void CEditCtrl::SetFocusFrameColor(COLORREF c) { Store(focusFrameColor_, c, false); }
void CEditCtrl::SetInnerEdgeColor(COLORREF c) { Store(innerEdgeColor_, c, false); }
void CEditCtrl::SetFocusRingColor(COLORREF c) { Store(focusRingColor_, c, false); }
void CEditCtrl::SetFrameWidth(int w) { Store(frameWidth_, w, false); }
void CEditCtrl::SetFocusRingWidth(int w) { Store(focusRingWidth_, w, false); }
void CEditCtrl::SetInnerEdgeWidth(int w) { Store(innerEdgeWidth_, w, false); }
void CEditCtrl::SetLeftMargin(int m) { Store(leftMargin_, m, false); }
void CEditCtrl::SetRightMargin(int m) { Store(rightMargin_, m, false); }
void CEditCtrl::SetTopMargin(int m) { Store(topMargin_, m, false); }
void CEditCtrl::SetBottomMargin(int m) { Store(bottomMargin_, m, false); }

void CEditCtrl::SetAlignment(int alignment)
{
    // Unlike the setters above, an unchanged value causes no repaint.
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    Invalidated();
}

void CEditCtrl::SetFont(const LOGFONTW& font)
{
    // The old font has to be released before the same object can take a new one. Nothing is
    // repainted here, which ApplyFont adds.
    font_.DeleteObject();
    font_.CreateFontIndirect(&font);
}

void CEditCtrl::ApplyFont(const LOGFONTW* font)
{
    if (!font)
        return;
    SetFont(*font);
    Redraw(kRedrawNow);
}

void CEditCtrl::SetSel(int start, int end)
{
    // A start of -1 clears the selection, whatever the end is.
    if (start == -1) {
        selStart_ = selEnd_ = 0;
    } else if (start == 0 && end == -1) {
        selEnd_ = GetDisplayText(false).GetLength();
    } else {
        selStart_ = start;
        selEnd_ = end;
    }
    Redraw(kRedrawNow);
}

// Without the window check, a null handle would equal the null that GetFocus returns when no
// window has the focus. Drawing goes by the flag hasFocus_ instead.
bool CEditCtrl::HasFocus() const { return m_hWnd && ::GetFocus() == m_hWnd; }

void CEditCtrl::ReturnFocus()
{
    if (CWnd* parent = GetParent())
        parent->SetFocus();
}

RECT CEditCtrl::FrameRect() const
{
    RECT r;
    GetClientRect(&r);
    // The frame moves inwards to make room for the focus ring: a client area of 100 x 20 with a
    // ring of 1 gives (1, 1, 99, 19).
    if (hasFocus_)
        InflateRect(&r, -focusRingWidth_, -focusRingWidth_);
    return r;
}

RECT CEditCtrl::FocusRingRect() const
{
    RECT r{};
    if (hasFocus_)
        GetClientRect(&r);
    return r;
}

RECT CEditCtrl::ContentRect() const
{
    RECT r;
    GetClientRect(&r);
    // The inner edge is drawn only at the left and the top, so only these two sides add its width.
    // With margins of 2, an edge of 1 and a frame of 1, the content starts at 4 and ends 3 before
    // the right side. The focus ring is not counted, which keeps the text in place when the focus
    // comes.
    r.left += leftMargin_ + innerEdgeWidth_ + frameWidth_;
    r.top += topMargin_ + innerEdgeWidth_ + frameWidth_;
    r.right -= rightMargin_ + frameWidth_;
    r.bottom -= bottomMargin_ + frameWidth_;
    return r;
}

void CEditCtrl::MeasureText(RECT* out, const CString* text, CDC* dc, CFont* font)
{
    // Without a usable font the text is measured in the one already selected in the DC. A font
    // selected here is taken out again below, because GetPreferredSize passes a local one that is
    // destroyed soon after.
    CFont* previous = font && font->GetSafeHandle() ? dc->SelectObject(font) : nullptr;
    const SIZE extent = dc->GetTextExtent(*text);
    TEXTMETRICW metrics{};
    dc->GetTextMetrics(&metrics);
    leading_ = metrics.tmInternalLeading + metrics.tmExternalLeading;
    descent_ = metrics.tmDescent;
    if (previous)
        dc->SelectObject(previous);
    *out = RECT{0, 0, extent.cx, extent.cy};
}

void CEditCtrl::CalcSizingTextRect(RECT* out, CDC* dc, CFont* font)
{
    const CString sample = GetDisplayText(true);
    MeasureText(out, &sample, dc, font);
}

void CEditCtrl::CalcCurrentTextRect(RECT* out, CDC* dc)
{
    const CString text = GetDisplayText(false);
    MeasureText(out, &text, dc, nullptr);
}

void CEditCtrl::GetTextRect(RECT* out, CDC* dc, const CString* text)
{
    RECT extent;
    // Has to run before the rectangle is built, as it sets leading_ and descent_. The top is
    // raised by the leading, so the blank space above the letters does not add to the top margin.
    MeasureText(&extent, text, dc, nullptr);
    const LONG w = extent.right, h = extent.bottom;
    const RECT content = ContentRect();
    // Centring example: content from 4 to 97 and a text 30 wide give 50 - 15 = 35.
    LONG x = content.left;
    if (alignment_ == kCentred)
        x = (content.left + content.right) / 2 - w / 2;
    else if (alignment_ == kRight)
        x = content.right - w;
    *out = RECT{x, content.top - leading_, x + w, content.top + h - descent_};
}

void CEditCtrl::GetPreferredSize(SIZE* out, const LOGFONTW* font)
{
    // Needs an existing window, because the measuring uses its DC.
    CClientDC dc(this);
    CFont given;
    CFont* measuring = nullptr;
    if (font) {
        given.CreateFontIndirect(font);
        measuring = &given;
    } else if (font_.GetSafeHandle()) {
        measuring = &font_;
    }
    RECT sample;
    CalcSizingTextRect(&sample, &dc, measuring);
    // The frame counts on both sides, the inner edge once. A sample of 40 x 16 with leading 3,
    // margins of 2, edge 1 and frame 1 gives 47 x 20. The leading comes off the height because
    // GetTextRect raises the text by it.
    out->cx = sample.right + leftMargin_ + rightMargin_ + innerEdgeWidth_ + 2 * frameWidth_;
    out->cy = sample.bottom + topMargin_ + bottomMargin_ + innerEdgeWidth_ + 2 * frameWidth_ - leading_;
}

void CEditCtrl::Draw(CDC* dc)
{
    // The font, text colour and background mode set below are undone by RestoreDC, so the caller
    // gets its DC back as it was.
    const int saved = dc->SaveDC();
    RECT client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, backColor_);

    RECT frame = FrameRect();
    CBrush frameBrush(GetCurrentFrameColor());
    dc->FrameRect(&frame, &frameBrush);

    // The sunken edge along the left and the top inside the frame.
    const RECT inner{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 2};
    CPen edge(PS_SOLID, innerEdgeWidth_, innerEdgeColor_);
    CPen* previousPen = dc->SelectObject(&edge);
    dc->MoveTo(inner.left, inner.bottom);
    dc->LineTo(inner.left, inner.top);
    dc->LineTo(inner.right, inner.top);
    dc->SelectObject(previousPen);

    if (hasFocus_) {
        const RECT ring = FocusRingRect();
        CBrush ringBrush(focusRingColor_);
        dc->FrameRect(&ring, &ringBrush);
    }

    dc->SetTextColor(HasSelection() ? backColor_ : textColor_);
    dc->SetBkMode(TRANSPARENT);
    // Selected before the text is measured, since GetTextRect and CalcCurrentTextRect use the font
    // that is in the DC.
    if (font_.GetSafeHandle())
        dc->SelectObject(&font_);
    const CString text = GetDisplayText(false);
    RECT textRect;
    GetTextRect(&textRect, dc, &text);
    if (HasSelection()) {
        // The whole text is highlighted, whatever the stored start and end.
        RECT highlight;
        CalcCurrentTextRect(&highlight, dc);
        // The measured rectangle starts at (0, 0), so it is moved to the text. The fill comes
        // before DrawText, or it would cover the letters.
        OffsetRect(&highlight, textRect.left, textRect.top);
        dc->FillRect(&highlight, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    dc->DrawText(text, &textRect, DT_SINGLELINE);
    dc->RestoreDC(saved);
}

void CEditCtrl::OnSetFocus(CWnd*)
{
    // Set before drawing, because Draw shows the ring and shrinks the frame by this flag. The
    // picture is drawn at once, without waiting for a WM_PAINT.
    hasFocus_ = true;
    editing_ = true;
    Default();
    CClientDC dc(this);
    Draw(&dc);
}

void CEditCtrl::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

LRESULT CEditCtrl::OnPrint(WPARAM wParam, LPARAM)
{
    Default();
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    // WM_PRINT brings the target DC in wParam. Without one there is nothing to draw on.
    if (!dc)
        return 0;
    RECT client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, backColor_);
    Draw(dc);
    return 0;
}

void CEditCtrl::OnLButtonDown(UINT, CPoint)
{
    // A click toggles between everything selected and nothing selected.
    if (HasSelection())
        SetSel(-1, 0);
    else
        SetSel(0, -1);
    SetFocus();
}

void CEditCtrl::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    // Escape ends the edit before the focus leaves, while Return only gives the focus back.
    // Neither is passed on. Other keys go to the parent's parent, with the repeat count and the
    // flags packed into lParam again as WM_KEYUP carries them.
    if (key == VK_ESCAPE) {
        EndEdit();
        ReturnFocus();
    } else if (key == VK_RETURN) {
        ReturnFocus();
    } else if (CWnd* parent = GetParent()) {
        if (CWnd* grandparent = parent->GetParent())
            grandparent->SendMessage(WM_KEYUP, key, MAKELPARAM(repeat, flags));
    }
}

}  // namespace chart
