/*
 * Keeps a row of tab rectangles in client coordinates and derives measuring, scrolling, hit
 * testing and painting from them. Changes to the items, the font or the size lead to RecalcLayout,
 * which asks the derived class for captions through FitTabs, places the row from a pen position,
 * then scrolls the active tab into view and repaints. Scrolling shifts the stored rectangles
 * themselves, so the next layout reads the scroll position back from the first one. Calls into the
 * derived class may change the items, which is why indexes are checked again after some of them.
 * Without a window the items and settings are merely stored, and OnCreate does the first layout.
 */
#include "popups/ZTabCtrl.h"

#include <algorithm>

#include "controls/ControlWindowHelpers.h"
#include "popups/TabPixelRuns.h"
#include "resources/library/Fonts.h"
#include "resources/library/ResourceLibraryRegistry.h"
#include "tools/BltPaintDC.h"

namespace {

constexpr LONG kBaseFontHeight = 7;
constexpr int kMenuColumnCount = 2;

// The tab menu's one item, loaded on first use and kept.
const std::wstring& CloseTabText()
{
    static const std::wstring text = LoadResString(ZTabCtrl::kCloseTabTextId);
    return text;
}

// The macros keep the sign, so a point left of or above the strip stays negative.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// Caption texts, backgrounds, the active top edge's fill and outline, and the three edges.
ZTabButton::Colours DefaultTabColours()
{
    return {GetSysColor(COLOR_BTNTEXT),
            GetSysColor(COLOR_BTNTEXT),
            GetSysColor(COLOR_BTNFACE),
            GetSysColor(COLOR_BTNFACE),
            0x5AD5FF,
            0x48A5EC,
            GetSysColor(COLOR_3DHIGHLIGHT),
            GetSysColor(COLOR_3DSHADOW),
            GetSysColor(COLOR_3DDKSHADOW)};
}

// Used by the layout as the mark of a first item that has not been placed yet.
bool IsAllZero(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

}  // namespace

ZTabCtrl::ZTabCtrl()
    : backgroundColor_(GetSysColor(COLOR_BTNFACE)), tabColours_(DefaultTabColours()), style_(MakeStyle(false))
{
    font_.lfHeight = kBaseFontHeight;
    font_.lfWeight = FW_NORMAL;
    SetLogFontFaceName(font_, GetTabButtonFontFace());
}

ZTabCtrl::~ZTabCtrl()
{
    // Without items no layout asks the derived class, which is gone by now, for captions.
    items_.clear();
    // The window's messages are handled by this object, so it has to go while the members still
    // exist; OnDestroy then releases the fonts.
    if (HasWindow())
        DestroyWindow();
}

ZTabStyle ZTabCtrl::MakeStyle(bool gradient)
{
    ZTabStyle style;  // the flat preset
    if (!gradient)
        return style;
    style.activeExtraFactor = 0.2f;
    style.activeExtraMin = 5;
    style.bottomPadFactor = 0.2f;
    style.topPadFactor = 0.1f;
    style.inactiveFontFactor = 0.65f;
    style.activeFontFactor = 0.75f;
    style.inactiveMarginTop = 1;
    style.inactiveMarginRight = 2;
    style.activeMarginTop = 3;
    style.stripExtraHeight = 5;
    style.stripLeftOffset = 2;
    // A value other than 0 also switches off the anchor step in RecalcLayout.
    style.scrollStepChars = 2;
    style.minCaptionChars = 4;
    style.activeOverlap = 2;
    style.activeBold = true;
    style.rounded = true;
    style.activeMinPoints = 9;
    style.inactiveMinPoints = 8;
    style.activeMaxPoints = 21;
    style.inactiveMaxPoints = 18;
    return style;
}

// ---- Items ----

int ZTabCtrl::AddTab()
{
    items_.emplace_back();
    ItemsChanged();
    // With a window, this asks the derived class for the new item's caption before AddTab has
    // returned its index, so the derived class must be ready to answer for it.
    RecalcLayout(false);
    return GetItemCount() - 1;
}

void ZTabCtrl::RemoveTab(int index)
{
    if (!IsItem(index))
        return;
    // The active index is not adjusted. With three tabs and the last one active, removing the
    // first leaves index 2 active while only 0 and 1 exist, until the derived class selects again.
    items_.erase(items_.begin() + index);
    ItemsChanged();
    RecalcLayout(false);
    // Needed for the last tab: RecalcLayout returns early without items and would not repaint.
    Invalidate();
}

void ZTabCtrl::RemoveAllTabs()
{
    activeIndex_ = 0;
    items_.clear();
    ItemsChanged();
    // With no items left this only renews the fonts.
    RecalcLayout(true);
}

void ZTabCtrl::SelectTab(int index, bool notify)
{
    if (index != activeIndex_) {
        // Set before the layout, which measures the active tab differently from the others. The
        // derived class is told last, when the rectangles are up to date, and on a real change it
        // is told whatever notify says.
        activeIndex_ = index;
        RecalcLayout(false);
        ScrollToTab(index);
        OnActiveTabChanged(index);
        return;
    }
    ScrollToTab(index);
    if (notify)
        OnActiveTabChanged(index);
}

void ZTabCtrl::SetThermometer(int index, double open, double high, double low, double close, bool enabled)
{
    if (!IsItem(index))
        return;
    ZTabItem& item = items_[static_cast<std::size_t>(index)];
    item.open = open;
    item.high = high;
    item.low = low;
    item.close = close;
    item.thermometerEnabled = enabled;
    // Only marks the strip for painting, without UpdateWindow, so a burst of prices can be drawn
    // in one paint.
    if (HasWindow())
        InvalidateRect(nullptr, FALSE);
}

void ZTabCtrl::ResetThermometer(int index)
{
    if (!IsItem(index))
        return;
    items_[static_cast<std::size_t>(index)].thermometerEnabled = false;
    RecalcLayout(false);
}

void ZTabCtrl::SetStyle(const ZTabStyle& style)
{
    // Copied into the same object whose address tabButton_ was given. The rectangles keep the old
    // measures until the next layout.
    style_ = style;
    if (HasWindow())
        tabButton_.SetFont(font_);
}

// ---- IZControl ----

SIZE ZTabCtrl::GetPreferredSize(const LOGFONTW* font) { return MeasureStrip(font, 1); }

// The font affects just the height; the width comes from the captions as last laid out and is 0
// without items.
SIZE ZTabCtrl::GetFullSize(const LOGFONTW* font) { return SIZE{TotalWidth(), GetPreferredSize(font).cy}; }

void ZTabCtrl::SetFont(const LOGFONTW& font)
{
    font_ = font;
    RecalcLayout(true);
}

void ZTabCtrl::Move(const RECT& rect)
{
    // A change of size comes back as WM_SIZE, and OnSize then lays out.
    if (HasWindow())
        MoveWindow(&rect, TRUE);
}

void ZTabCtrl::Create(UINT id, HWND parentWindow, const RECT& rect)
{
    if (HasWindow())
        return;
    RECT r = rect;
    CWindowImpl<ZTabCtrl>::Create(parentWindow, &r, nullptr, kWindowStyle, 0, ChildIdOrAddress(id, this));
}

void ZTabCtrl::Destroy() { DestroyControlWindow(m_hWnd); }

void ZTabCtrl::Show(bool show)
{
    if (HasWindow())
        ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void ZTabCtrl::Invalidate()
{
    if (!HasWindow())
        return;
    InvalidateRect(nullptr, FALSE);
    UpdateWindow();
}

void ZTabCtrl::SetColors(const ZPanelColors& colors)
{
    backgroundColor_ = colors[ZPanelColors::kBackground];
    for (int i = 0; i < ZTabButton::kColourCount; ++i)
        tabColours_[static_cast<std::size_t>(i)] = colors[ZPanelColors::kTabStripFirst + i];
    Invalidate();
}

// ---- Layout ----

int ZTabCtrl::ClientWidth() const
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    return client.right - client.left;
}

int ZTabCtrl::LimitPen(int x) const
{
    const int offset = style_.stripLeftOffset;
    // A negative pen, as in a scrolled row, passes through unchanged. With an offset of 2, a pen
    // of 10 becomes 0 or 2, and one of -30 stays -30.
    if (x > offset)
        return activeIndex_ == 0 ? 0 : offset;
    return x;
}

void ZTabCtrl::RecalcLayout(bool refreshFonts)
{
    if (!HasWindow())
        return;
    if (refreshFonts)
        tabButton_.SetFont(font_);
    if (items_.empty())
        return;
    RECT client{};
    GetClientRect(&client);
    const int width = client.right - client.left;
    const int offset = style_.stripLeftOffset;
    // Copies, because FitTabs overwrites the rectangles they come from.
    const RECT first = items_.front().rect;
    const RECT last = items_.back().rect;

    POINT pen{client.left, client.bottom};
    // Resuming from the first tab's old left edge keeps the scroll position across layouts.
    if (!IsAllZero(first))
        pen.x = first.left + (activeIndex_ == 0 ? offset : 0);
    else
        pen.x = client.left + (activeIndex_ != 0 ? offset : 0);
    // A row scrolled left with room at its right end moves right to fill it.
    if (first.left < 0 && last.right < client.right) {
        // With the first tab at -40, the last ending at 180, a client width of 200 and an offset
        // of 2, the pen moves right by 18, from -40 to -22.
        anchorMode_ = 1;
        pen.x += client.right - last.right - offset;
    }
    pen.x = LimitPen(pen.x);

    const int total = FitTabs(width, pen);
    const int firstLeft = items_.front().rect.left;
    // The whole row fits but starts too far left, as after captions got shorter or the strip
    // wider, so it is placed again from its normal start.
    if (total <= width && firstLeft < offset) {
        Remeasure(POINT{offset, pen.y});
    } else if (style_.scrollStepChars == 0 && IsItem(anchorIndex_)) {
        // Puts the anchor tab back at the edge it was scrolled to. With the first tab at -10 and a
        // width of 200, an anchor starting at 50 gives a pen of -60 in mode 0, which brings it to
        // 0. An anchor ending at 250 also gives -60 in mode 2, which brings its end to 200.
        const RECT anchor = items_[static_cast<std::size_t>(anchorIndex_)].rect;
        if (anchorMode_ == 0)
            Remeasure(POINT{firstLeft - anchor.left, pen.y});
        else if (anchorMode_ == 2)
            Remeasure(POINT{firstLeft - anchor.right + width, pen.y});
    }

    ScrollToTab(activeIndex_);
    // The tabs may have moved away from under the balloon.
    toolTip_.Hide();
    Invalidate();
}

void ZTabCtrl::Remeasure(POINT pen)
{
    pen.x = LimitPen(pen.x);
    // Nothing in this loop moves the pen, so the row depends on Measure advancing it from tab to
    // tab.
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i].rect = tabButton_.Measure(pen, static_cast<int>(i) == activeIndex_, items_[i]);
}

int ZTabCtrl::FitTabs(int availableWidth, POINT pen)
{
    int total = 0;
    for (int pass = 0; pass < 4; ++pass) {
        // The pen is passed by value, so each pass starts at the same place. If the passes give
        // 420, 360 and 290 for a width of 300, the third one stays. If none fits, the items keep
        // the captions of the last pass and its total is returned.
        total = LayoutPass(pass, pen);
        if (total <= availableWidth)
            break;
    }
    return total;
}

int ZTabCtrl::LayoutPass(int pass, POINT pen)
{
    // Odd passes use two lines, and passes 2 and 3 use the fallback captions.
    const bool twoLines = pass % 2 == 1;
    const bool fallback = pass >= 2;
    for (int i = 0; i < GetItemCount(); ++i) {
        // The derived class answers into strings of its own; the item takes them afterwards.
        std::wstring line1;
        std::wstring line2;
        if (fallback)
            GetTabFallbackCaption(i, line1, twoLines ? &line2 : nullptr);
        else
            GetTabCaption(i, line1, twoLines ? &line2 : nullptr);
        const bool toolTip = HasToolTip(i);
        // The calls above may have removed items. The reference below is taken only after them for
        // the same reason: it would not survive a change of the vector.
        if (!IsItem(i))
            break;
        ZTabItem& item = items_[static_cast<std::size_t>(i)];
        // On a one-line pass line2 is still empty, which clears a second line left by an earlier
        // pass.
        item.text1 = std::move(line1);
        item.text2 = std::move(line2);
        item.rect = tabButton_.Measure(pen, i == activeIndex_, item);
        item.hasToolTip = toolTip;
    }
    return TotalWidth();
}

int ZTabCtrl::TotalWidth() const
{
    if (items_.empty())
        return 0;
    // Does not depend on the scroll position: a row from -40 to 260 with an offset of 2 gives 302.
    return style_.stripLeftOffset + items_.back().rect.right - items_.front().rect.left;
}

bool ZTabCtrl::IsOverflowing() const
{
    // A row pushed past the left edge counts as overflowing even when its right end is in view.
    return !items_.empty() && (items_.front().rect.left < 0 || items_.back().rect.right > ClientWidth());
}

int ZTabCtrl::HitTest(POINT point) const
{
    // PtInRect leaves out the right and bottom edges, so where two tabs meet without overlapping,
    // the shared edge belongs to the right one.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (::PtInRect(&items_[i].rect, point))
            return static_cast<int>(i);
    return -1;
}

// ---- Scrolling ----

void ZTabCtrl::ScrollTo(int x)
{
    if (items_.empty())
        return;
    // All tabs move by the same distance, so widths and overlaps are kept.
    const int dx = x - items_.front().rect.left;
    for (ZTabItem& item : items_)
        ::OffsetRect(&item.rect, dx, 0);
    Invalidate();
}

void ZTabCtrl::ScrollToTab(int index)
{
    if (!IsItem(index) || !IsOverflowing())
        return;
    const RECT& tab = items_[static_cast<std::size_t>(index)].rect;
    int mode = 1;
    if (tab.left < 1)
        mode = 0;
    else if (tab.right >= ClientWidth())
        mode = 2;
    EnsureTabVisible(index, mode);
}

void ZTabCtrl::EnsureTabVisible(int index, int mode)
{
    // Stored before the index is checked, so readers of the anchor have to test it with IsItem, as
    // RecalcLayout does.
    anchorIndex_ = index;
    anchorMode_ = mode;
    if (!IsItem(index))
        return;
    const int width = ClientWidth();
    const int total = TotalWidth();
    if (total <= width) {
        ScrollTo(style_.stripLeftOffset);
        return;
    }
    // The step leaves a strip of the neighbouring tab in view, to show that the row goes on.
    const int step = style_.scrollStepChars * tabButton_.GetFontSlot(ZTabButton::kInactiveNormal).averageCharWidth;
    const RECT tab = items_[static_cast<std::size_t>(index)].rect;
    const int tabWidth = tab.right - tab.left;
    const int firstLeft = items_.front().rect.left;
    // x is the new left edge of the first tab. This start value would bring the chosen tab to 0,
    // and the mode then adds its own shift.
    int x = firstLeft - tab.left;
    switch (mode) {
    case 0:
        if (index >= 1)
            x += step;
        break;
    case 1:
        x += (width - tabWidth) / 2;
        break;
    case 2:
        // With a width of 200, the first tab at 0, this one from 150 to 230 and a step of 10, x is
        // -150 + 120 - 10 = -40, and the tab lands at 110 to 190. The last tab has no neighbour to
        // show and goes right to the edge.
        x += width - tabWidth;
        if (index != GetItemCount() - 1)
            x -= step;
        break;
    default:
        x = 0;
        break;
    }
    // From 1 upwards the row would start inside the strip and leave a gap on the left, so it goes
    // back to its start instead. Otherwise the row is kept from ending short of the right edge:
    // width - total puts the last tab's end stripLeftOffset before it.
    if (x < 1) {
        // No gap at the right end.
        if (items_.back().rect.right + (x - firstLeft) <= width)
            x = width - total;
        ScrollTo(x);
    } else {
        ScrollTo(activeIndex_ == 0 ? 0 : style_.stripLeftOffset);
    }
}

SIZE ZTabCtrl::MeasureStrip(const LOGFONTW* font, int n)
{
    // A separate button with fonts of its own, so measuring works without a window and leaves the
    // strip's fonts alone. Each call makes fonts again, which is a cost to keep in mind.
    ZTabButton sample(&style_);
    sample.SetFont(font ? *font : font_);
    const SIZE active = sample.MeasureSample(true);
    const SIZE inactive = sample.MeasureSample(false);
    // With an active sample of 60, inactive ones of 50 and n = 3 the width is 160; an n below 1
    // counts as 1.
    return SIZE{active.cx + (std::max(n, 1) - 1) * inactive.cx, active.cy + style_.stripExtraHeight};
}

// ---- Menu, focus ----

void ZTabCtrl::ShowTabMenu(const std::wstring& title, int x, int y)
{
    if (!menu_)
        menu_ = std::make_unique<ZMenuPopupWnd>(kMenuColumnCount, false, L"");
    // The menu object is kept, but its window may be gone since the last use; the item is added
    // again only with a new window.
    if (!::IsWindow(menu_->GetSafeHwnd())) {
        menu_->Show(ZPopupGridWnd::kAtCursor, ZPopupGridWnd::kAtCursor, m_hWnd);
        menu_->AddItem(WM_CLOSE_TAB, true);
        menu_->SetItemText(1, 1, CloseTabText());
    }
    menu_->Reposition(title, x, y);
}

bool ZTabCtrl::ProbeFocus()
{
    const HWND previous = ::GetFocus();
    ::SetFocus(m_hWnd);
    // SetFocus sends messages whose handlers can move the focus on or even destroy the strip, so
    // both are checked afterwards.
    if (!HasWindow() || ::GetFocus() != m_hWnd)
        return false;
    ::SetFocus(previous);
    return true;
}

// ---- Messages ----

LRESULT ZTabCtrl::OnCreate(UINT, WPARAM, LPARAM, BOOL& handled)
{
    // Without SS_NOTIFY a static control lets mouse messages through to its parent, and clicks and
    // tooltips would not work.
    ModifyStyle(0, SS_NOTIFY);
    if (toolTip_.GetSafeHwnd())
        toolTip_.DestroyWindow();
    toolTip_.Create(m_hWnd);
    RecalcLayout(true);
    // Lets the static control's own procedure see the message too.
    handled = FALSE;
    return 0;
}

LRESULT ZTabCtrl::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled)
{
    // The items stay, and OnCreate makes the fonts again if the window is created anew.
    tabButton_.ReleaseFonts();
    OnWindowDestroyed();
    handled = FALSE;
    return 0;
}

LRESULT ZTabCtrl::OnSize(UINT, WPARAM, LPARAM, BOOL& handled)
{
    RecalcLayout(false);
    handled = FALSE;
    return 0;
}

LRESULT ZTabCtrl::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PaintClient(m_hWnd, [this](HDC paintDC, const RECT& client) {
        if (items_.empty())
            return;
        BltPaintDCForDC buffer(m_hWnd, paintDC, TRUE);
        const HDC dc = buffer.GetSafeHdc();
        // Covers the whole client area, because OnEraseBkgnd reports the background as erased
        // without drawing it.
        tab_pixels::Box(dc, client.left, client.top, client.right - client.left, client.bottom - client.top,
                        backgroundColor_);
        const auto drawTab = [&](int index) {
            const ZTabItem& item = items_[static_cast<std::size_t>(index)];
            RECT visible = item.rect;
            visible.left = std::max(visible.left, client.left);
            visible.right = std::min(visible.right, client.right);
            // A tab scrolled wholly out is skipped: one from -80 to -10 is cut to 0 to -10, which
            // is empty.
            if (visible.left < visible.right)
                tabButton_.Draw(dc, item, tabColours_, index == activeIndex_, visible);
        };
        for (int i = 0; i < GetItemCount(); ++i)
            if (i != activeIndex_)
                drawTab(i);
        if (IsItem(activeIndex_))
            drawTab(activeIndex_);
    });
    return 0;
}

LRESULT ZTabCtrl::OnLButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    if (!ProbeFocus())
        return 0;
    const int index = HitTest(PointOf(lParam));
    if (index < 0)
        return 0;
    // A click on another tab reports the activation first and the click second; a click on the
    // active tab reports the click alone.
    SelectTab(index, false);
    OnTabClicked(index);
    return 0;
}

LRESULT ZTabCtrl::OnRButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    if (!ProbeFocus())
        return 0;
    POINT point = PointOf(lParam);
    // Remembered for WM_CLOSE_TAB, which arrives later. Adding or removing tabs meanwhile resets
    // it to -1, so the menu cannot close a different tab that took over the index.
    rightClickedIndex_ = HitTest(point);
    // The menu is offered only with three or more tabs.
    if (!IsItem(rightClickedIndex_) || GetItemCount() <= 2)
        return 0;
    const std::wstring title = items_[static_cast<std::size_t>(rightClickedIndex_)].text1;
    if (title.empty())
        return 0;
    ClientToScreen(&point);
    ShowTabMenu(title, point.x, point.y);
    return 0;
}

LRESULT ZTabCtrl::OnMouseMove(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // wParam is not 0 while a mouse button, Ctrl or Shift is held.
    if (wParam != 0 || toolTip_.IsShown())
        return 0;
    POINT point = PointOf(lParam);
    const int index = HitTest(point);
    if (!IsItem(index) || !items_[static_cast<std::size_t>(index)].hasToolTip)
        return 0;
    std::wstring text = GetToolTipText(index);
    // The derived class was just asked for the text and may have changed the items, so the index
    // is checked again before its rectangle is read.
    if (text.empty() || !IsItem(index))
        return 0;
    RECT keep = items_[static_cast<std::size_t>(index)].rect;
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&keep), 2);
    ClientToScreen(&point);
    toolTip_.text = std::move(text);
    toolTip_.ShowAt(RECT{point.x, point.y, point.x, point.y}, keep, 0, kToolTipDelay);
    return 0;
}

LRESULT ZTabCtrl::OnKey(UINT message, WPARAM wParam, LPARAM, BOOL&)
{
    if (message == WM_KEYDOWN)
        OnKeyDown(static_cast<int>(wParam));
    else
        OnKeyUp(static_cast<int>(wParam));
    return 0;
}

LRESULT ZTabCtrl::OnCloseTab(UINT, WPARAM, LPARAM, BOOL&)
{
    // The strip removes nothing itself: CloseTab leaves that to the derived class, and the index
    // is cleared so that a repeated message has no effect.
    if (IsItem(rightClickedIndex_))
        CloseTab(rightClickedIndex_);
    rightClickedIndex_ = -1;
    return 0;
}
