/*
 * Paints a push button in one of four looks, keeping its font, brush and pens between paints.
 * Setters change the items, may drop cached drawing objects and then ask for a redraw; the next
 * DrawItem picks the look and makes whatever is missing. Mouse handlers maintain hot_ and
 * rightPressed_, which ChooseItem weighs together with the owner-draw state and the mouse capture.
 * Fitting text to a rectangle reads a table of text extents that is measured on first use and
 * emptied when texts, content types or the font are set.
 */
#include "tools/CFlatHoverBtn.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>

#include "tools/TextBalloon.h"

namespace {

// The default looks: face, text, frame, inner edge (kept for the process: items point at them).
constexpr COLORREF kDefaultColors[4][4] = {
    {0x999999, 0x666666, 0xCCCCCC, 0x4A4E4B},
    {0x799385, 0x2E4236, 0xFFFFFF, 0x4A4E4B},
    {0x4D9866, 0xFFFFFF, 0xFFFFFF, 0x4A4E4B},
    {0x4D9866, 0xFFFFFF, 0xFFFFFF, 0x4A4E4B},
};
const COLORREF* const kNormalColors = kDefaultColors[CFlatHoverBtn::kNormal];

int ScreenLogPixelsY()
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

// The system's caption font, else "Tahoma" 9 points bold.
LOGFONTW DefaultFont()
{
    NONCLIENTMETRICSW metrics{};
    // The record as older callers pass it (500 bytes on the original platform): without the padding.
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    // A zero height counts as a failed call, because it would leave the size to the font mapper.
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0) &&
        metrics.lfCaptionFont.lfHeight != 0)
        return metrics.lfCaptionFont;
    LOGFONTW font{};
    // A negative height means character height without internal leading: at 96 pixels per inch, 9
    // points give -MulDiv(9, 96, 72) = -12.
    font.lfHeight = -MulDiv(9, ScreenLogPixelsY(), 72);
    font.lfWeight = FW_BOLD;
    wcscpy(font.lfFaceName, L"Tahoma");
    return font;
}

// The rectangle less the content margins.
RECT ContentOf(const RECT& r)
{
    // With a system edge of 2 pixels the margin is 4 on each side, so 80 by 24 leaves 72 by 16.
    // GetPreferredSize adds the same margins back; the two must change together.
    const int dx = 2 + GetSystemMetrics(SM_CXEDGE), dy = 2 + GetSystemMetrics(SM_CYEDGE);
    return RECT{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
}

bool Fits(const SIZE& extent, LONG width, LONG height) { return extent.cx <= width && extent.cy <= height; }

bool IsTextType(int type) { return type == CFlatHoverBtn::kText || type == CFlatHoverBtn::kFittedText; }

}  // namespace

CFlatHoverBtn::ItemColors::ItemColors() : ItemColors(nullptr, nullptr, nullptr, nullptr) {}

CFlatHoverBtn::ItemColors::ItemColors(const COLORREF* f, const COLORREF* t, const COLORREF* fr, const COLORREF* e)
    : face(f ? f : &kNormalColors[0]), text(t ? t : &kNormalColors[1]), frame(fr ? fr : &kNormalColors[2]),
      innerEdge(e ? e : &kNormalColors[3])
{
}

BEGIN_MESSAGE_MAP(CFlatHoverBtn, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_ERASEBKGND()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CFlatHoverBtn::CFlatHoverBtn() : items_(4), font_(DefaultFont())
{
    for (int i = 0; i < 4; ++i) {
        const COLORREF* c = kDefaultColors[i];
        items_[static_cast<std::size_t>(i)].colors = ItemColors(&c[0], &c[1], &c[2], &c[3]);
    }
    items_[kPressed].sunken = true;
    RebuildSizeTable();
}

CFlatHoverBtn::~CFlatHoverBtn()
{
    // The window is destroyed while its balloon object still exists; the unique_ptr frees the
    // object afterwards.
    if (balloon_)
        balloon_->DestroyWindow();
}

BOOL CFlatHoverBtn::Create(const RECT& rect, CWnd* parent, UINT id, DWORD extraStyle)
{
    return CButton::Create(L"", extraStyle | WS_CHILD | WS_CLIPSIBLINGS | BS_OWNERDRAW, rect, parent, id);
}

template <typename F>
void CFlatHoverBtn::ForItems(int item, F&& change)
{
    if (item == kAllItems)
        for (Item& i : items_)
            change(i);
    else if (item >= 0 && item < 4)
        change(items_[static_cast<std::size_t>(item)]);
}

void CFlatHoverBtn::DeleteBrushAndPens()
{
    // An emptied wrapper has a null handle, which DrawItem takes as the sign to create the object
    // again for the current look.
    faceBrush_.DeleteObject();
    framePen_.DeleteObject();
    innerPen_.DeleteObject();
}

void CFlatHoverBtn::DeleteDrawingObjects()
{
    drawFont_.DeleteObject();
    DeleteBrushAndPens();
}

void CFlatHoverBtn::SetItemColors(const ItemColors& colors, int item)
{
    ForItems(item, [&](Item& i) { i.colors = colors; });
    // The brush and pens took their colour values when they were made, so keeping them would go on
    // painting the old colours.
    DeleteBrushAndPens();
    Redraw(false);
}

void CFlatHoverBtn::SetItemContentType(int type, int item)
{
    ForItems(item, [&](Item& i) { i.contentType = type; });
    RebuildSizeTable();
    // The type decides whether drawFont_ is the fitted size or font_ itself, so the font is
    // dropped along with the brush and pens.
    DeleteDrawingObjects();
    Redraw(false);
}

void CFlatHoverBtn::SetItemFlags(bool sunken, bool openLeft, int item)
{
    ForItems(item, [&](Item& i) {
        i.sunken = sunken;
        i.openLeft = openLeft;
    });
    Redraw(false);
}

void CFlatHoverBtn::SetItemIcon(HICON icon, int size, int item)
{
    ForItems(item, [&](Item& i) {
        i.icon = icon;
        i.iconSize = size;
    });
    Redraw(false);
}

void CFlatHoverBtn::SetItemIcon(HINSTANCE instance, UINT id, int size, int item)
{
    // LoadIconW returns a shared icon that needs no destroying, which suits an item that does not
    // own its icon. A failed load gives null, and DrawItem then draws no icon.
    SetItemIcon(LoadIconW(instance, MAKEINTRESOURCEW(id)), size, item);
}

void CFlatHoverBtn::SetItemText(LPCWSTR text, int item)
{
    ForItems(item, [&](Item& i) { i.text = text; });
    // True only after one text was set on all items; ExtentAt can then measure a single item for
    // the whole button.
    sameText_ = item == kAllItems;
    RebuildSizeTable();
    Redraw(false);
}

void CFlatHoverBtn::SetText(LPCWSTR text) { SetItemText(text, kAllItems); }

void CFlatHoverBtn::SetFont(const LOGFONTW& font)
{
    font_ = font;
    RebuildSizeTable();
    drawFont_.DeleteObject();
    Redraw(false);
}

void CFlatHoverBtn::SetFontPointSize(int points)
{
    LOGFONTW font = FontAt(points, ScreenLogPixelsY());
    if (font.lfHeight == font_.lfHeight)
        return;
    SetFont(font);
}

void CFlatHoverBtn::CopyAppearance(const CFlatHoverBtn& other)
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // This copies pointers, not colour values, so the referenced colours must now outlive this
        // button too.
        items_[i].colors = other.items_[i].colors;
        items_[i].contentType = other.items_[i].contentType;
    }
    font_ = other.font_;
    RebuildSizeTable();
    DeleteDrawingObjects();
    Redraw(false);
}

void CFlatHoverBtn::SetTooltip(LPCSTR text, UINT delay)
{
    tooltip_ = CString(text);
    balloonDelay_ = delay;
    if (!balloon_)
        return;
    if (tooltip_.IsEmpty()) {
        balloon_->Hide();
    } else if (balloon_->IsShown()) {
        // A balloon on screen is given the new text and shown again; a hidden one receives it in
        // ShowTooltip.
        balloon_->text = tooltip_;
        balloon_->ShowNow();
    }
}

void CFlatHoverBtn::SetRightClickMessage(UINT message)
{
    rightClickMessage_ = message;
    if (m_hWnd && ::GetCapture() == m_hWnd) {
        ReleaseCapture();
        rightPressed_ = false;
        Redraw(false);
    }
}

void CFlatHoverBtn::LockRedraw(bool lock, bool deferred)
{
    if (lock) {
        ++lockCount_;
        return;
    }
    // Locks nest: after two locks the first unlock leaves the count at 1 and paints nothing, and
    // the second redraws. An unlock without a lock resets the count to 0 and still redraws.
    if (--lockCount_ <= 0) {
        lockCount_ = 0;
        Redraw(deferred);
    }
}

void CFlatHoverBtn::Redraw(bool deferred)
{
    if (lockCount_ != 0 || !m_hWnd)
        return;
    Invalidate(TRUE);
    if (!deferred)
        UpdateWindow();
}

LOGFONTW CFlatHoverBtn::FontAt(int points, int logPixelsY) const
{
    LOGFONTW font = font_;
    font.lfHeight = -MulDiv(points, logPixelsY, 72);
    return font;
}

SIZE CFlatHoverBtn::ExtentAt(HDC dc, int points) const
{
    const LOGFONTW logFont = FontAt(points, GetDeviceCaps(dc, LOGPIXELSY));
    HFONT font = CreateFontIndirectW(&logFont);
    HGDIOBJ previous = SelectObject(dc, font);
    auto measure = [&](const CString& text) {
        SIZE s{};
        GetTextExtentPoint32W(dc, text.GetString(), text.GetLength(), &s);
        return s;
    };
    SIZE extent{0, 0};
    // One measurement stands for all four looks here, whatever their content types. Otherwise the
    // widest and the tallest text are combined, possibly from different items, and icon items are
    // left out.
    if (sameText_) {
        extent = measure(items_[0].text);
    } else {
        for (const Item& item : items_)
            if (IsTextType(item.contentType)) {
                const SIZE s = measure(item.text);
                extent.cx = std::max(extent.cx, s.cx);
                extent.cy = std::max(extent.cy, s.cy);
            }
    }
    // The font has to leave the DC before it is deleted, since GDI does not properly delete a
    // selected object.
    SelectObject(dc, previous);
    DeleteObject(font);
    return extent;
}

void CFlatHoverBtn::RebuildSizeTable()
{
    // Only fitting reads the table: it is measured again on its first use after a change.
    sizeTable_.clear();
}

const std::vector<SIZE>& CFlatHoverBtn::SizeTable() const
{
    // Filled from within a const method, hence the mutable member. Entry i belongs to 8 + i
    // points, 32 entries in all, and GetFittedFontSize relies on that mapping.
    if (sizeTable_.empty()) {
        sizeTable_.reserve(kTableLastSize - kTableFirstSize + 1);
        HDC screen = ::GetDC(nullptr);
        for (int points = kTableFirstSize; points <= kTableLastSize; ++points)
            sizeTable_.push_back(ExtentAt(screen, points));
        ::ReleaseDC(nullptr, screen);
    }
    return sizeTable_;
}

int CFlatHoverBtn::GetFittedFontSize()
{
    if (!m_hWnd)
        return kMaximumFontSize;
    RECT client;
    GetClientRect(&client);
    return GetFittedFontSize(client);
}

int CFlatHoverBtn::GetFittedFontSize(const RECT& rect)
{
    const RECT content = ContentOf(rect);
    const LONG w = content.right - content.left, h = content.bottom - content.top;
    const std::vector<SIZE>& table = SizeTable();
    // The last entry is the 39 point extent; if it fits, the smaller sizes are taken to fit as
    // well.
    if (Fits(table.back(), w, h)) {
        // Past the table: measured live while the text still fits.
        HDC screen = ::GetDC(nullptr);
        int points = kTableLastSize;
        while (points < kMaximumFontSize && Fits(ExtentAt(screen, points + 1), w, h))
            ++points;
        ::ReleaseDC(nullptr, screen);
        return points;
    }
    // The first size that is too large ends the search, and the one before it is the answer: if
    // entry 5 (13 points) fails, the result is 8 + 5 - 1 = 12. If even 8 points fail, 8 is
    // returned anyway and the text may not fit.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (!Fits(table[i], w, h))
            return i == 0 ? kMinimumFontSize : kTableFirstSize + static_cast<int>(i) - 1;
    return kTableLastSize;
}

void CFlatHoverBtn::GetPreferredSize(SIZE& out, bool atMinimumSize)
{
    HDC screen = ::GetDC(nullptr);
    const LOGFONTW logFont = atMinimumSize ? FontAt(kMinimumFontSize, GetDeviceCaps(screen, LOGPIXELSY)) : font_;
    HFONT font = CreateFontIndirectW(&logFont);
    HGDIOBJ previous = SelectObject(screen, font);
    SIZE largest{0, 0};
    for (const Item& item : items_) {
        SIZE s{0, 0};
        if (IsTextType(item.contentType)) {
            // A buy button as wide as its sell partner.
            const CString text = item.text == CString(L"BUY MKT") ? CString(L"SELL MKT") : item.text;
            GetTextExtentPoint32W(screen, text.GetString(), text.GetLength(), &s);
        } else if (item.contentType == kIcon) {
            s = SIZE{item.iconSize, item.iconSize};
        }
        // Width and height are maximised separately over the four looks, so a change of look never
        // needs a larger button.
        largest.cx = std::max(largest.cx, s.cx);
        largest.cy = std::max(largest.cy, s.cy);
    }
    SelectObject(screen, previous);
    DeleteObject(font);
    ::ReleaseDC(nullptr, screen);
    out.cx = largest.cx + 2 * GetSystemMetrics(SM_CXEDGE) + 4;
    out.cy = largest.cy + 2 * GetSystemMetrics(SM_CYEDGE) + 4;
}

const CFlatHoverBtn::Item& CFlatHoverBtn::ChooseItem(UINT itemState) const
{
    // The order is the priority: disabled beats pressed, and pressed beats hot. A right press
    // shows as pressed only while the mouse is over the button. Holding the capture with the mouse
    // outside still shows the hot look.
    if (itemState & ODS_DISABLED)
        return items_[kDisabled];
    if (itemState & ODS_SELECTED)
        return items_[kPressed];
    if (hot_)
        return items_[rightPressed_ ? kPressed : kHot];
    return items_[m_hWnd && ::GetCapture() == m_hWnd ? kHot : kNormal];
}

void CFlatHoverBtn::DrawItem(LPDRAWITEMSTRUCT draw)
{
    const Item& item = ChooseItem(draw->itemState);
    // The brush and pens belong to one look, so a change of look discards them. Comparing
    // addresses works because items_ keeps its four elements for the button's lifetime.
    if (&item != lastItem_) {
        DeleteBrushAndPens();
        lastItem_ = &item;
    }
    CDC* dc = CDC::FromHandle(draw->hDC);
    if (!drawFont_.GetSafeHandle()) {
        const LOGFONTW logFont = item.contentType == kFittedText
                                     ? FontAt(GetFittedFontSize(draw->rcItem), dc->GetDeviceCaps(LOGPIXELSY))
                                     : font_;
        drawFont_.CreateFontIndirect(&logFont);
    }
    if (!faceBrush_.GetSafeHandle())
        faceBrush_.CreateSolidBrush(*item.colors.face);
    if (!framePen_.GetSafeHandle())
        framePen_.CreatePen(PS_SOLID, 1, *item.colors.frame);
    if (!innerPen_.GetSafeHandle())
        innerPen_.CreatePen(PS_SOLID, 1, *item.colors.innerEdge);

    // The frame through the outermost pixels; then the rectangle inside it, inclusive at its right
    // and bottom.
    RECT r = draw->rcItem;
    // LineTo leaves out its end point, so the lines run on the last pixels inside the rectangle:
    // for 0, 0, 80, 24 they lie at x = 79 and y = 23. InflateRect then gives 1, 1, 78, 22.
    r.right -= 1;
    r.bottom -= 1;
    CPen* previousPen = dc->SelectObject(&framePen_);
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.right, r.top);
    dc->LineTo(r.right, r.bottom);
    dc->LineTo(r.left, r.bottom);
    dc->LineTo(r.left, r.top);
    InflateRect(&r, -1, -1);
    if (item.sunken) {
        dc->SelectObject(&innerPen_);
        dc->MoveTo(r.left, r.bottom);
        dc->LineTo(r.left, r.top);
        // The extra 1 makes the line include the pixel at r.right. The face then starts one pixel
        // further in, so that it does not paint over the edge.
        dc->LineTo(r.right + 1, r.top);
        r.left += 1;
        r.top += 1;
    }
    // FillRect excludes right and bottom, so the inclusive rectangle is widened again: 78, 22
    // becomes 79, 23, which stops just short of the frame.
    r.right += 1;
    r.bottom += 1;
    if (item.openLeft)
        r.left -= 1;
    dc->FillRect(&r, &faceBrush_);
    // The DC must not keep a pen that a later setter may delete.
    dc->SelectObject(previousPen);

    RECT content = ContentOf(draw->rcItem);
    if (item.sunken)
        OffsetRect(&content, 1, 1);
    if (IsTextType(item.contentType)) {
        const COLORREF previousColor = dc->SetTextColor(*item.colors.text);
        const int previousMode = dc->SetBkMode(TRANSPARENT);
        CFont* previousFont = dc->SelectObject(&drawFont_);
        dc->DrawText(item.text, &content, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc->SelectObject(previousFont);
        dc->SetBkMode(previousMode);
        dc->SetTextColor(previousColor);
    } else if (item.contentType == kIcon && item.icon) {
        // Centres the icon in the content: between 4 and 76, a 16 pixel icon starts at (80 - 16) /
        // 2 = 32.
        DrawIconEx(draw->hDC, (content.left + content.right - item.iconSize) / 2,
                   (content.top + content.bottom - item.iconSize) / 2, item.icon, item.iconSize, item.iconSize, 0,
                   nullptr, DI_NORMAL);
    }
}

void CFlatHoverBtn::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // Quick repeated clicks arrive as clicks (the class is shared by the process's buttons).
    const auto style = static_cast<UINT>(GetClassLongPtrW(m_hWnd, GCL_STYLE));
    SetClassLongPtrW(m_hWnd, GCL_STYLE, static_cast<LONG_PTR>(style & ~CS_DBLCLKS));
}

void CFlatHoverBtn::ShowTooltip(POINT screen)
{
    if (!balloon_) {
        balloon_ = std::make_unique<TextBalloon>();
        balloon_->Create(this);
    }
    // A balloon already shown stays where it first appeared instead of following each mouse move.
    if (balloon_->IsShown())
        return;
    balloon_->text = tooltip_;
    const RECT anchor{screen.x, screen.y, screen.x, screen.y};
    const RECT keep{screen.x - 1, screen.y - 1, screen.x + 1, screen.y + 1};
    balloon_->ShowAt(anchor, keep, TextBalloonBaseImpl::kPreferLeft | TextBalloonBaseImpl::kPreferAbove, balloonDelay_);
}

void CFlatHoverBtn::OnMouseMove(UINT flags, CPoint point)
{
    POINT screen = point;
    ClientToScreen(&screen);
    RECT window;
    GetWindowRect(&window);
    // Tested in screen coordinates because moves also arrive from outside the window while the
    // mouse is captured.
    const bool inside = PtInRect(&window, screen);
    if (inside) {
        if (!trackingRequested_) {
            // One request covers hover, after 1 millisecond, and leave. The flag stops each move
            // from asking again, and a failed request is retried on the next move.
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
            trackingRequested_ = TrackMouseEvent(&track) != FALSE;
        }
        // No tooltip while a mouse button, Shift or Ctrl is down.
        if (!tooltip_.IsEmpty() && flags == 0)
            ShowTooltip(screen);
    }
    // Redrawing only on a change avoids a repaint for each mouse move.
    if (hot_ != inside) {
        hot_ = inside;
        Redraw(false);
    }
    Default();
}

void CFlatHoverBtn::OnMouseHover(UINT, CPoint)
{
    hot_ = true;
    Redraw(false);
}

void CFlatHoverBtn::OnMouseLeave()
{
    // The system cancels leave tracking once it has reported, so the next move inside has to
    // request it again.
    trackingRequested_ = false;
    hot_ = false;
    Redraw(false);
}

void CFlatHoverBtn::OnRButtonDown(UINT, CPoint)
{
    if (rightClickMessage_) {
        // With the capture, the button-up message arrives even when the mouse is released outside
        // the window.
        SetCapture();
        rightPressed_ = true;
        Redraw(false);
    }
    Default();
}

void CFlatHoverBtn::OnRButtonUp(UINT, CPoint point)
{
    // Releasing outside the client area cancels the click. The parent is told synchronously,
    // before the capture is released, and members are used after the call, so its handler must not
    // delete this button.
    if (::GetCapture() == m_hWnd) {
        RECT client;
        GetClientRect(&client);
        if (PtInRect(&client, point) && rightClickMessage_)
            if (CWnd* parent = GetParent())
                parent->SendMessage(rightClickMessage_, static_cast<WPARAM>(GetDlgCtrlID()),
                                    reinterpret_cast<LPARAM>(this));
        ReleaseCapture();
    }
    rightPressed_ = false;
    Redraw(false);
    Default();
}

void CFlatHoverBtn::OnSize(UINT, int, int)
{
    Default();
    // A fitted font depends on the button's size; DrawItem fits it anew at the next paint.
    if (lastItem_ && lastItem_->contentType == kFittedText)
        drawFont_.DeleteObject();
}

void CFlatHoverBtn::OnDestroy()
{
    // Tracking ends with the window, so a window created later for this object starts with no
    // stale mouse state.
    trackingRequested_ = false;
    hot_ = false;
    rightPressed_ = false;
    Default();
}
