/*
 * Paints the strip and turns a press and release on it into one call of the callback. The mark
 * setters only store flags and painters, which show at the next paint, whereas the mouse handlers
 * set their flags and repaint at once. CurrentLook gathers the flags, the client size and the
 * ladder's column places into one Look; OnPaint draws it and keeps it in painted, and LookChanged
 * compares that copy with a fresh one. The ladder is read at each paint and click, so a non-null
 * ladder must outlive the strip's window.
 */
#include "shell/CScrollToOrderButton.h"

#include "grid/ZGrid.h"
#include "platform/gdi/gdi.h"
#include "platform/window/window.h"
#include "platform/window/window_dc.h"

namespace {

// The stop mark's mask, one bit a pixel from the left, rows padded to two bytes: 01110 / 11111 (three
// times) / 01110.
constexpr BYTE kStopMaskRows[10] = {0x70, 0, 0xF8, 0, 0xF8, 0, 0xF8, 0, 0x70, 0};

}  // namespace

CScrollToOrderButton::CScrollToOrderButton(ZGrid* ladder, std::function<void(Action)> callback)
    : ladder(ladder), callback(std::move(callback))
{
}

CScrollToOrderButton::~CScrollToOrderButton()
{
    // The window goes while the members still exist, because its last messages are dispatched to
    // this object.
    if (IsWindow())
        DestroyWindow();
}

HWND CScrollToOrderButton::Create(HWND parent)
{
    RECT none{};
    return ATL::CWindowImpl<CScrollToOrderButton>::Create(parent, none, nullptr, WS_CHILD | WS_CLIPSIBLINGS);
}

CScrollToOrderButton::MarkPainter CScrollToOrderButton::PainterFor(const ZOrderType& type)
{
    const eOMOrderType kind = type.GetOrderType();
    return kind == OM_ORDER_TYPE_STOP || kind == OM_ORDER_TYPE_STOP_LIMIT ? PaintStopMark : PaintSquare;
}

void CScrollToOrderButton::SetBuyMarkType(const ZOrderType& type) { buyPainter = PainterFor(type); }

void CScrollToOrderButton::SetSellMarkType(const ZOrderType& type) { sellPainter = PainterFor(type); }

int CScrollToOrderButton::GetVisualState() const
{
    // A press dragged off the strip looks normal and turns pressed again on return, since capture
    // keeps the moves coming.
    if (pressed && inside)
        return 2;
    return hovered && inside ? 1 : 0;
}

void CScrollToOrderButton::PaintSquare(HDC dc, int x)
{
    HPEN pen = CreatePen(PS_SOLID, 1, kMarkOutline);
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // Rectangle leaves out its right and bottom edges: x = 70 covers columns 67 to 72 and rows 1
    // to 5, between the border lines in rows 0 and 6 of the 7-pixel strip.
    Rectangle(dc, x - 3, 1, x + 3, 6);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void CScrollToOrderButton::PaintStopMark(HDC dc, int x)
{
    // A 5 x 5 square in the fill with its outline drawn off screen, copied through the mask so that the
    // four corner pixels keep the strip's background.
    HDC memory = CreateCompatibleDC(dc);
    // Made from dc, not from memory: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would lose the colours.
    HBITMAP picture = CreateCompatibleBitmap(dc, 5, 5);
    HGDIOBJ oldPicture = SelectObject(memory, picture);
    HPEN pen = CreatePen(PS_SOLID, 1, kMarkOutline);
    HBRUSH brush = CreateSolidBrush(kStopMarkFill);
    HGDIOBJ oldPen = SelectObject(memory, pen);
    HGDIOBJ oldBrush = SelectObject(memory, brush);
    Rectangle(memory, 0, 0, 5, 5);
    HBITMAP mask = CreateBitmap(5, 5, 1, 1, kStopMaskRows);
    MaskBlt(dc, x - 2, 1, 5, 5, memory, 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029));
    DeleteObject(mask);
    // The old objects go back first, as GDI objects must not be deleted while selected into a DC.
    SelectObject(memory, oldBrush);
    SelectObject(memory, oldPen);
    SelectObject(memory, oldPicture);
    DeleteObject(brush);
    DeleteObject(pen);
    DeleteObject(picture);
    DeleteDC(memory);
}

bool CScrollToOrderButton::ColumnSpan(int columnType, RECT& span) const
{
    const auto type = static_cast<EColumnType>(columnType);
    // Without a ladder no mark is drawn and every click counts as elsewhere.
    if (!ladder || ladder->GetColumnIndex(type) == -1 || ladder->IsColumnHidden(type))
        return false;
    ladder->GetCellScreenRect(span, ladder->GetColumnIndex(type), 0);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&span), 2);
    return true;
}

CScrollToOrderButton::Look CScrollToOrderButton::CurrentLook() const
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const auto markX = [this](bool mark, EColumnType type) {
        RECT span{};
        // The mark sits at the column's middle: a span from 40 to 100 gives 70. A negative middle
        // is still a place, which is why kNoMark is INT_MIN.
        return mark && ColumnSpan(type, span) ? (span.left + span.right) / 2 : kNoMark;
    };
    // A painter without its mark draws nothing, so that it does not count either.
    const int sellX = markX(sellMark, eSell), buyX = markX(buyMark, eBuy);
    return {GetVisualState(),
            client.right - client.left,
            client.bottom - client.top,
            sellX,
            buyX,
            sellX == kNoMark ? nullptr : sellPainter,
            buyX == kNoMark ? nullptr : buyPainter};
}

bool CScrollToOrderButton::LookChanged() const { return !painted || *painted != CurrentLook(); }

// UpdateWindow paints before it returns, so callers must set their flags first.
void CScrollToOrderButton::Repaint()
{
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    UpdateWindow();
}

LRESULT CScrollToOrderButton::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    const int saved = SaveDC(dc);
    const Look look = CurrentLook();
    RECT client{0, 0, look.width, look.height};
    static constexpr COLORREF kBackgrounds[3] = {kNormalBackground, kHotBackground, kPressedBackground};
    HBRUSH background = CreateSolidBrush(kBackgrounds[look.visualState]);
    FillRect(dc, &client, background);
    HPEN top = CreatePen(PS_SOLID, 1, kTopLine);
    HPEN bottom = CreatePen(PS_SOLID, 1, kBottomLine);
    SelectObject(dc, top);
    MoveToEx(dc, client.left, client.top, nullptr);
    LineTo(dc, client.right, client.top);
    SelectObject(dc, bottom);
    MoveToEx(dc, client.left, client.bottom - 1, nullptr);
    LineTo(dc, client.right, client.bottom - 1);
    if (look.sellX != kNoMark)
        look.sellPainter(dc, look.sellX);
    if (look.buyX != kNoMark)
        look.buyPainter(dc, look.buyX);
    // A paint of part of the strip leaves the rest as it was: what shows is known only when the look
    // stayed or the paint covered it all.
    const bool whole = ps.rcPaint.left <= 0 && ps.rcPaint.top <= 0 && ps.rcPaint.right >= look.width &&
                       ps.rcPaint.bottom >= look.height;
    if (whole)
        painted = look;
    else if (painted != look)
        painted.reset();
    // Takes the pens out of the DC, so that they can be deleted below.
    RestoreDC(dc, saved);
    DeleteObject(top);
    DeleteObject(bottom);
    DeleteObject(background);
    ::EndPaint(m_hWnd, &ps);
    return 0;
}

LRESULT CScrollToOrderButton::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    // One request lasts until the leave message; a failed one is tried again at the next move.
    if (!tracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, kHoverTime};
        tracking = _TrackMouseEvent(&track) != FALSE;
    }
    POINT cursor{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(&cursor);
    RECT window{};
    GetWindowRect(&window);
    const bool now = PtInRect(&window, cursor) != FALSE;
    if (now != inside) {
        inside = now;
        Repaint();
    }
    return 0;
}

LRESULT CScrollToOrderButton::OnMouseHover(UINT, WPARAM, LPARAM, BOOL&)
{
    hovered = true;
    Repaint();
    return 0;
}

LRESULT CScrollToOrderButton::OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&)
{
    // The system drops the request with this message, so the next move must make a new one.
    tracking = false;
    hovered = false;
    Repaint();
    return 0;
}

LRESULT CScrollToOrderButton::OnLButtonDown(UINT, WPARAM, LPARAM, BOOL&)
{
    // Capture brings the release here even when it happens off the strip. The second press of a
    // double click arrives as WM_LBUTTONDBLCLK, which has no handler, so its release fires
    // nothing.
    SetCapture();
    pressed = true;
    Repaint();
    return 0;
}

void CScrollToOrderButton::FireAction(int x)
{
    if (!callback)
        return;
    RECT span{};
    // The column's whole width counts, both ends included, and sell is tested first: with sell 100
    // to 160 and buy 160 to 220, x = 160 is sell.
    if (sellMark && ColumnSpan(eSell, span) && span.left <= x && x <= span.right)
        callback(eSellMark);
    else if (buyMark && ColumnSpan(eBuy, span) && span.left <= x && x <= span.right)
        callback(eBuyMark);
    else
        callback(eElsewhere);
}

LRESULT CScrollToOrderButton::OnLButtonUp(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    POINT cursor{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(&cursor);
    RECT window{};
    GetWindowRect(&window);
    // Computed afresh, as no move need have come before the release.
    inside = PtInRect(&window, cursor) != FALSE;
    // The action runs before the capture goes: it may hide the market window and lay the strips out.
    const HWND self = m_hWnd;
    if (inside && pressed)
        FireAction(GET_X_LPARAM(lParam));
    // The action may destroy the window; the local handle lets this be tested without reading a
    // member.
    if (!::IsWindow(self))
        return 0;
    pressed = false;
    // The action may have given the capture to another window, which must keep it.
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    Repaint();
    return 0;
}
