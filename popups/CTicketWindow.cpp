/*
 * Runs an order ticket, a topmost bubble window that shows an order's text and then fades, blinks
 * or hides. ShowAt creates the window and stores the ticket in a window property, where WindowProc
 * finds it to pass on mouse, paint and timer messages. SetState chooses the display state and one
 * periodic timer advances it. Region, close spot and painting share the text size, so Measure must
 * run before Shape. Close may destroy the ticket through its handler, so its callers return right
 * after it.
 */
#include "popups/CTicketWindow.h"

#include <algorithm>

#include "grid/LayeredWindowApi.h"
#include "platform/core/clock.h"
#include "platform/mfc/app.h"
#include "platform/window/window.h"
#include "resources/library/Fonts.h"

namespace {

// Corner ellipse of the bubble; the close spot's radius (squared, for the hover test).
constexpr int kCorner = 10;
// A radius of 8 pixels: an offset of (5, 6) gives 61 and hovers, (6, 6) gives 72 and does not.
constexpr int kCloseSpotRadiusSquared = 64;
constexpr DWORD kLeaveHoverTime = 10;

// The class has no brush: every ticket paints its own fill, so one ticket's brush is never another's.
void RegisterTicketClass()
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // The class starts with the default procedure. ShowAt puts the ticket's own procedure on each
    // window once the ticket can be found from it.
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = CTicketWindow::kClassName;
    RegisterClassExW(&wc);  // a class already there is this same one
}

LOGFONTW TicketFont()
{
    LOGFONTW font{};
    font.lfHeight = CTicketWindow::kFontHeight;
    font.lfWeight = FW_HEAVY;
    font.lfQuality = CLEARTYPE_QUALITY;
    SetLogFontFaceName(font, GetTicketWindowFontFace());
    return font;
}

bool IsRejected(eOMOrderStat state) { return state == OM_O_STAT_REJECT_GW || state == OM_O_STAT_REJECT_FCM; }

}  // namespace

// Prepares pens, brush, font, images and the window class, but no window. That comes with ShowAt,
// so the other methods have to cope with a null window_.
CTicketWindow::CTicketWindow(ITicketMenuHandler* handler, const std::wstring& format, COLORREF textColor,
                             COLORREF fillColor)
    : handler_(handler), textColor_(textColor), fillColor_(fillColor), format_(format)
{
    outlinePen_.CreatePen(PS_SOLID, 1, textColor_);
    blinkThinPen_.CreatePen(PS_SOLID, 1, kBlinkColour);
    blinkThickPen_.CreatePen(PS_SOLID, 3, kBlinkColour);
    fillBrush_.CreateSolidBrush(fillColor_);
    const LOGFONTW font = TicketFont();
    font_.CreateFontIndirect(&font);
    closeImage_.LoadBitmap(kCloseImage);
    closeImageHot_.LoadBitmap(kCloseImageHot);
    closeImagePressed_.LoadBitmap(kCloseImagePressed);
    RegisterTicketClass();
}

CTicketWindow::~CTicketWindow()
{
    if (!window_)
        return;
    // Kept in a local, because window_ is cleared before the window is taken down.
    const HWND window = window_;
    window_ = nullptr;
    KillTimer(window, kTimerId);
    // The window procedure finds no ticket from here on, so destruction runs the default procedure only.
    RemovePropW(window, kThisProperty);
    if (IsWindow(window))
        DestroyWindow(window);
}

void CTicketWindow::SetDescription(const ZOrderDescription& description)
{
    description_ = description;
    RebuildStatusText();
    RebuildOrderText();
}

void CTicketWindow::SetOrder(eOMOrderStat state, const ZOrderDescription& description, bool partialFill)
{
    SetDescription(description);
    SetState(state, partialFill);
}

void CTicketWindow::RebuildStatusText()
{
    // A status brings its own leading line break, so an empty one adds no blank line to the
    // ticket.
    statusText_ = description_.FormatStatusText();
    if (!statusText_.empty())
        statusText_.insert(0, 1, L'\n');
}

void CTicketWindow::RebuildOrderText() { orderText_ = description_.FormatOrderText(format_); }

// Stores the size of the current text and tells whether it changed. It uses the screen's device
// context, so it works before the window exists.
bool CTicketWindow::Measure()
{
    const std::wstring text = GetText();
    RECT extent{0, 0, 0, 0};
    HDC screen = GetDC(nullptr);
    const HGDIOBJ oldFont = SelectObject(screen, font_.GetSafeHandle());
    // DT_CALCRECT only computes the rectangle and draws nothing. The font must be the one OnPaint
    // uses, or the bubble would not fit its text.
    DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_CENTER);
    SelectObject(screen, oldFont);
    ReleaseDC(nullptr, screen);
    const int width = extent.right - extent.left;
    const int height = extent.bottom - extent.top;
    const bool changed = width != textWidth_ || height != textHeight_;
    textWidth_ = width;
    textHeight_ = height;
    return changed;
}

void CTicketWindow::Shape()
{
    // For a text of 100 by 30 the close spot is centred at (117, 11), the bubble covers (0, 8) to
    // (121, 45) and the spot's ellipse (109, 3) to (126, 19), partly outside the bubble.
    closeSpotX_ = textWidth_ + 17;
    closeSpotY_ = 11;
    if (!window_)
        return;
    HRGN region = CreateRoundRectRgn(0, 8, textWidth_ + 21, textHeight_ + 15, kCorner, kCorner);
    if (closeSpotShown_) {
        HRGN spot = CreateEllipticRgn(textWidth_ + 9, 3, textWidth_ + 26, 19);
        CombineRgn(region, region, spot, RGN_OR);
        // CombineRgn has copied the shape into region, so the spot's own region can go.
        DeleteObject(spot);
    }
    SetWindowRgn(window_, region, FALSE);  // the window owns the region from here on
}

bool CTicketWindow::Resize()
{
    // An unchanged text size leaves window and region alone. After a change SWP_NOREDRAW
    // suppresses the repaint, so the caller has to invalidate.
    if (!Measure())
        return false;
    if (window_) {
        SetWindowPos(window_, nullptr, 0, 0, textWidth_ + kExtraWidth, textHeight_ + kExtraHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        Shape();
    }
    return true;
}

void CTicketWindow::SetOpacity(int percent)
{
    if (window_)
        SetWindowOpacityPercent(window_, static_cast<BYTE>(std::clamp(percent, 0, 100)));
}

void CTicketWindow::Invalidate()
{
    // No background erase is requested, since OnPaint fills the whole client area itself.
    if (window_)
        InvalidateRect(window_, nullptr, FALSE);
}

void CTicketWindow::ShowWithoutActivation()
{
    if (window_)
        ShowWindow(window_, SW_SHOWNA);
}

void CTicketWindow::Hide()
{
    displayState_ = eHidden;
    if (window_)
        ShowWindow(window_, SW_HIDE);
}

void CTicketWindow::StartFading()
{
    displayState_ = eFading;
    opacity_ = 100.0f;
    // The step is in percentage points per timer tick. A fadeTime_ of 2000 gives -5, so the
    // opacity reaches 0 after 20 ticks and the next tick takes it below 0, which ends the fade.
    opacityStep_ = -10000.0f / static_cast<float>(fadeTime_);
}

void CTicketWindow::StartBlinking()
{
    displayState_ = eBlinking;
    // Counters left from an earlier rejection would cut the new blinking short.
    blinkElapsed_ = 0;
    blinkChanges_ = 0;
    blinkPhase_ = false;
}

void CTicketWindow::ShowAt(int x, int y)
{
    // The text has to be built and measured first, because the window's size and position follow
    // from it.
    RebuildOrderText();
    Measure();
    int width = textWidth_ + kExtraWidth;
    int height = textHeight_ + kExtraHeight;
    RECT work{};
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        // Capping the size first means that a shift to the right or bottom edge cannot push the
        // other side out. With a work area from 0 to 1920 and a width of 200, x = 1800 becomes
        // 1720.
        width = std::min(width, static_cast<int>(work.right - work.left));
        height = std::min(height, static_cast<int>(work.bottom - work.top));
        if (x < work.left)
            x = work.left;
        else if (x + width > work.right)
            x = work.right - width;
        if (y < work.top)
            y = work.top;
        else if (y + height > work.bottom)
            y = work.bottom - height;
    }

    // A window that still exists is moved and reused. A handle whose window is gone is dropped and
    // a new window is created.
    if (window_ && IsWindow(window_)) {
        SetWindowPos(window_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    } else {
        window_ = nullptr;
        HWND owner = handler_ ? handler_->GetOwnerWindow() : nullptr;
        // Creation would fail with a dead owner, so the ticket then goes without one.
        if (owner && !IsWindow(owner))
            owner = nullptr;
        const DWORD layered = LoadLayeredWindowApi() ? WS_EX_LAYERED : 0;
        const HWND window = CreateWindowExW(layered | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, nullptr, WS_POPUP,
                                            x, y, width, height, owner, nullptr, AfxGetInstanceHandle(), nullptr);
        if (!window)
            return;
        window_ = window;
        // The property is set before the procedure is replaced, so WindowProc can find the ticket
        // from its first message on. Messages sent during creation went to the default procedure.
        SetPropW(window_, kThisProperty, this);
        previousProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CTicketWindow::WindowProc)));
    }
    // Setting the same id on a reused window replaces its timer, so the ticks do not double.
    SetTimer(window_, kTimerId, kTimerPeriod, nullptr);
    ShowWindow(window_, SW_SHOWNA);

    // The waiting time before the fade counts from here, and a known state in SetState restarts
    // it.
    shownTick_ = GetTickCount64();
    displayState_ = eWaiting;
    fadePaused_ = false;
    description_.status = OM_O_STAT_IN_TRANSIT;

    // Shaped and opaque before its first paint, so that it paints once.
    Shape();
    SetOpacity(100);
    Invalidate();
    UpdateWindow(window_);
}

void CTicketWindow::SetState(eOMOrderStat state, bool partialFill)
{
    // A state outside this range only changes the texts. It neither re-shows the ticket nor
    // touches its timing or opacity.
    const bool known = state >= OM_O_STAT_IN_TRANSIT && state <= OM_O_STAT_ACTIVEAT;
    // The old texts are kept for the comparison at the end, which avoids a repaint when nothing
    // visible has changed.
    const std::wstring oldOrderText = orderText_;
    const std::wstring oldStatusText = statusText_;

    if (known)
        shownTick_ = GetTickCount64();
    description_.status = state;
    // The parked mark survives a move from parked to in transit, and any other state clears it. It
    // is settled before the status text is built from the description.
    description_.parked = state == OM_O_STAT_PARKED || (state == OM_O_STAT_IN_TRANSIT && description_.parked);
    RebuildStatusText();

    if (known) {
        fadePaused_ = false;
        if (displayState_ == eHidden) {
            ShowWithoutActivation();
            // A state without an action of its own lets the re-shown ticket wait and fade again.
            displayState_ = eWaiting;
        }
        switch (state) {
        case OM_O_STAT_IN_TRANSIT:
            displayState_ = eWaiting;
            break;
        case OM_O_STAT_REJECT_GW:
        case OM_O_STAT_REJECT_FCM:
            SetOpacity(100);
            StartBlinking();
            break;
        case OM_O_STAT_IN_ORDER_BOOK:
        case OM_O_STAT_PARKED:
            SetOpacity(100);
            StartFading();
            break;
        case OM_O_STAT_EXPIRED:
        case OM_O_STAT_CANCELLED:
            // The handler may have destroyed this ticket, so no member may be touched after the
            // call.
            Close();
            return;
        case OM_O_STAT_FILLED:
            // Decides what the end of the fade does: a complete fill closes the ticket, a partial
            // one merely hides it so that later states can show it again.
            removeWhenFaded_ = !partialFill;
            [[fallthrough]];
        case OM_O_STAT_ACTIVEAT:
            ShowWithoutActivation();
            SetOpacity(100);
            StartFading();
            break;
        default:
            break;
        }
    }

    RebuildOrderText();
    const bool resized = Resize();
    // Needed after a resize as well, because Resize moves the window edges without redrawing.
    if (resized || orderText_ != oldOrderText || statusText_ != oldStatusText)
        Invalidate();
    if (known)
        SetOpacity(100);
}

void CTicketWindow::Close()
{
    // With a handler the ticket is given up by its key and this object may be gone on return.
    // Without one it is just hidden and can be shown again.
    if (handler_) {
        handler_->RemoveTicket(key_);
        return;
    }
    Hide();
}

void CTicketWindow::OnTimer()
{
    switch (displayState_) {
    case eFading:
        if (fadePaused_)
            break;
        opacity_ += opacityStep_;
        if (opacity_ < 0.0f) {
            // A completely filled order has nothing more to report, so its ticket is removed.
            // Others are hidden, and the next known state brings them back.
            if (description_.status == OM_O_STAT_FILLED && removeWhenFaded_) {
                Close();
                return;
            }
            Hide();
        } else {
            SetOpacity(static_cast<int>(opacity_));
        }
        break;
    case eBlinking:
        // Time is counted in timer periods, not read from a clock, so late ticks stretch the
        // blinking.
        blinkElapsed_ += static_cast<int>(kTimerPeriod);
        if (blinkElapsed_ >= blinkPeriod_) {
            blinkElapsed_ = 0;
            blinkPhase_ = !blinkPhase_;
            Invalidate();
            // One blink is two phase changes: with a blinkCount_ of 3 the ticket closes at the
            // sixth change.
            if (++blinkChanges_ >= 2 * blinkCount_) {
                Close();
                return;
            }
        }
        break;
    case eWaiting:
        if (GetTickCount64() - shownTick_ >= static_cast<std::uint64_t>(showDelay_))
            StartFading();
        break;
    case eHidden:
        break;
    }
}

void CTicketWindow::OnLButtonDown()
{
    // The drag point is in screen coordinates, because client coordinates would shift along with
    // the moving window.
    GetCursorPos(&drag_);
    // With the capture the moves keep arriving when the cursor outruns the window during a drag.
    SetCapture(window_);
    dragging_ = true;
    if (closeHover_) {
        closePressed_ = true;
        Invalidate();
    }
}

void CTicketWindow::OnLButtonUp()
{
    ReleaseCapture();
    dragging_ = false;
    // A click counts when both the press and the release were on the close spot. A filled or
    // rejected order's ticket is then closed for good, while one for another state is hidden until
    // a later state shows it again.
    if (closePressed_ && closeHover_) {
        Hide();
        const eOMOrderStat state = description_.status;
        if (state == OM_O_STAT_FILLED || IsRejected(state)) {
            Close();
            return;
        }
        closePressed_ = false;
        return;
    }
    closePressed_ = false;
    Invalidate();
}

void CTicketWindow::OnMouseMove(int x, int y)
{
    bool repaint = false;
    bool trackLeave = false;

    const int dx = x - closeSpotX_;
    const int dy = y - closeSpotY_;
    // The centre comes from the last Shape, so the hover test follows the text width. Comparing
    // squares avoids a root.
    const bool hover = dx * dx + dy * dy < kCloseSpotRadiusSquared;
    if (hover != closeHover_)
        repaint = true;
    closeHover_ = hover;

    // The first move over the bubble brings up the close spot. The region has to grow with it, or
    // the part outside the bubble would be clipped away.
    if (!closeSpotShown_) {
        closeSpotShown_ = true;
        Measure();
        Shape();
        repaint = true;
        trackLeave = true;
    }
    if (closeHover_) {
        trackLeave = true;
    } else if (closePressed_) {
        // Sliding off the spot cancels the press, so coming back and releasing there does not
        // close the ticket.
        closePressed_ = false;
        repaint = true;
    }
    // GetKeyState is negative while the button is down. A press whose release never arrived here
    // is dropped.
    if (GetKeyState(VK_LBUTTON) >= 0 && closePressed_) {
        closePressed_ = false;
        repaint = true;
    }
    if (dragging_) {
        POINT cursor{};
        GetCursorPos(&cursor);
        RECT r{};
        GetWindowRect(window_, &r);
        // The window moves by the cursor's way since the last move: with its left edge at 300, a
        // drag from 510 to 515 puts it at 305. The drag point then advances, so that way is not
        // added twice.
        SetWindowPos(window_, nullptr, r.left + cursor.x - drag_.x, r.top + cursor.y - drag_.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        drag_ = cursor;
        repaint = true;
    }
    if (displayState_ == eFading && !fadePaused_) {
        // Hovering halts the fade at full opacity for reading. OnMouseLeave lets it start over.
        fadePaused_ = true;
        SetOpacity(100);
        trackLeave = true;
    }
    if (trackLeave) {
        // A leave request is used up once WM_MOUSELEAVE has been delivered, so it has to be made
        // again for a later hover.
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = window_;
        track.dwHoverTime = kLeaveHoverTime;
        TrackMouseEvent(&track);
    }
    if (repaint)
        Invalidate();
}

void CTicketWindow::OnMouseLeave()
{
    closeHover_ = false;
    closePressed_ = false;
    // Shape runs after the flag is cleared, so the region shrinks back to the bubble alone.
    if (closeSpotShown_) {
        closeSpotShown_ = false;
        Measure();
        Shape();
    }
    Invalidate();
    if (fadePaused_) {
        fadePaused_ = false;
        // The fade starts again from full, not from where the hover stopped it. The display state
        // stayed eFading, so the next tick carries on.
        opacity_ = 100.0f;
        SetOpacity(100);
    }
}

void CTicketWindow::OnPaint()
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window_, &ps);
    RECT client{};
    GetClientRect(window_, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(fillBrush_.GetSafeHandle()));

    // A rejected order's outline switches between thick and thin with the blink phase, starting
    // with the thick pen. Other states use the text-coloured outline.
    const CPen& pen = IsRejected(description_.status) ? (blinkPhase_ ? blinkThinPen_ : blinkThickPen_) : outlinePen_;
    const HGDIOBJ oldFont = SelectObject(dc, font_.GetSafeHandle());
    const HGDIOBJ oldBrush = SelectObject(dc, fillBrush_.GetSafeHandle());
    const HGDIOBJ oldPen = SelectObject(dc, pen.GetSafeHandle());
    // Right and bottom lie one pixel inside the region that Shape sets (20 against 21, 14 against
    // 15), so the outline is not clipped.
    RoundRect(dc, 0, 8, textWidth_ + 20, textHeight_ + 14, kCorner, kCorner);
    SetTextColor(dc, textColor_);
    SetBkColor(dc, fillColor_);
    const std::wstring text = GetText();
    RECT textRect{10, 11, textWidth_ + 10, textHeight_ + 11};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_CENTER);

    if (closeSpotShown_) {
        const CBitmap& image = closePressed_ ? closeImagePressed_ : closeHover_ ? closeImageHot_ : closeImage_;
        if (image.GetSafeHandle()) {
            HDC memory = CreateCompatibleDC(dc);
            const HGDIOBJ oldBitmap = SelectObject(memory, image.GetSafeHandle());
            // Pixels of kTransparentColour are left out, so the image's corners show what was
            // painted beneath.
            TransparentBlt(dc, textWidth_ + 9, 3, kCloseImageSize, kCloseImageSize, memory, 0, 0, kCloseImageSize,
                           kCloseImageSize, kTransparentColour);
            SelectObject(memory, oldBitmap);
            DeleteDC(memory);
        }
    }
    // The previous objects go back before EndPaint. The ticket's pens, brush and font are members
    // that are used again and must not stay selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldFont);
    EndPaint(window_, &ps);
}

LRESULT CALLBACK CTicketWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* ticket = static_cast<CTicketWindow*>(GetPropW(hwnd, kThisProperty));
    // Kept in locals: a handler may destroy the ticket, and with it the window.
    const WNDPROC previous = ticket && ticket->previousProc_ ? ticket->previousProc_ : DefWindowProcW;
    // Without a ticket, or when the ticket holds another window or none, the message takes the
    // default path and no handler runs.
    if (!ticket || ticket->window_ != hwnd)
        return CallWindowProcW(previous, hwnd, message, wParam, lParam);

    switch (message) {
    case WM_LBUTTONDOWN:
        ticket->OnLButtonDown();
        break;
    case WM_MOUSEMOVE:
        ticket->OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        break;
    case WM_LBUTTONUP:
        ticket->OnLButtonUp();
        break;
    case WM_MOUSELEAVE:
        ticket->OnMouseLeave();
        break;
    case WM_ACTIVATE: {
        // After the owner closed there is no window to tell; a post to null would be a thread message.
        const HWND owner = ticket->handler_ ? ticket->handler_->GetOwnerWindow() : nullptr;
        if (owner && IsWindow(owner))
            PostMessageW(owner, WM_ACTIVATE, wParam, lParam);
        break;
    }
    case WM_TIMER:
        // Timers with another id are left to the previous procedure.
        if (wParam == kTimerId)
            ticket->OnTimer();
        break;
    case WM_PAINT:
        ticket->OnPaint();
        break;
    case WM_NCDESTROY:
        // The window goes without the ticket (its owner window was destroyed): forget the handle.
        RemovePropW(hwnd, kThisProperty);
        // With a null handle the ticket's other methods leave the window alone, and the next
        // ShowAt creates a new one.
        ticket->window_ = nullptr;
        break;
    default:
        break;
    }
    // A handler may have closed the ticket and destroyed the window: only a live window goes on.
    if (!IsWindow(hwnd))
        return 0;
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}
