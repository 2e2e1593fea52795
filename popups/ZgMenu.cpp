/*
 * Runs the radial menu's life: opening, following the pointer, choosing, hiding and closing, plus
 * the tickets opened for orders. ShowAt creates or reshows the window, subclasses it and its
 * owner, and takes the mouse capture. Pointer moves then go to DrawDynamic, which calls Track to
 * renew the highlight and the current choice. Releasing the right button leads to Choose, which
 * may open a ticket, hides the menu and only then calls the callback. Hide keeps the windows for
 * the next opening, while Close destroys them; both give the owner its procedure back.
 */
#include "popups/ZgMenu.h"

#include "grid/LayeredWindowApi.h"
#include "platform/core/process.h"
#include "platform/mfc/app.h"
#include "platform/window/window.h"
#include "popups/GMenuConfigBuilder.h"
#include "resources/library/ResourceLibraryRegistry.h"

using namespace zgmenu;

namespace {

void RegisterMenuClass()
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // The class itself has no behaviour: ShowAt subclasses the menu window after creating it, and
    // the overlay made from the same class keeps the default procedure.
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = ZgMenu::kClassName;
    RegisterClassExW(&wc);  // a repeated registration fails and keeps this same class
}

// The last client position a region-mode menu redrew for; a move to the same place is not drawn again.
POINT& LastRegionMove()
{
    // Starts outside the signed 16-bit range a mouse message can carry, so the first move is never
    // taken for a repeat.
    static POINT last{-100000, -100000};
    return last;
}

}  // namespace

const Sizes& ZgMenu::ProcessSizes()
{
    static const Sizes sizes = Sizes::FromTexts(LoadResString(1170), LoadResString(1171), LoadResString(1172));
    return sizes;
}

ZgMenu::ZgMenu(Callback callback) : callback_(std::move(callback)), sizes_(ProcessSizes())
{
    // The order matters: the fade table needs the sizes, and the drawing surface selects a font
    // that MakeDrawingResources creates.
    fadeTable_ = FadeTable(sizes_);
    MakeDrawingResources();
    MakeDrawingSurface();
}

ZgMenu::~ZgMenu()
{
    // Goes first, since it gives the owner its procedure back and frees the memory DC; the cached
    // pens and brushes may only be deleted once no DC has them selected.
    Close();
    pendingTicket_.reset();
    tickets_.clear();
    ReleaseDrawingSurface();
    for (auto& [colour, brush] : brushCache_)
        DeleteObject(brush);
    for (auto& [key, pen] : penCache_)
        DeleteObject(pen);
}

void ZgMenu::SetMode(int mode)
{
    // Other values leave the mode as it is. The mode has to be settled before ShowAt creates the
    // window, because the layered style is decided there.
    if (mode == 1 || mode == 2)
        mode_ = mode;
}

void ZgMenu::Configure(const ZOrderType& stop, const ZOrderType& limit, const ZOrderDurationFillPolicy& duration,
                       const IOrderOptionsEnablements* enablements, bool disableAll, bool buyOnRight)
{
    GMenuConfigBuilder(stop, limit, duration, enablements, disableAll, buyOnRight).Build(entries_);
}

void ZgMenu::ShowAt(HWND owner, int x, int y)
{
    // The window was created as owned by the earlier owner, so it is not reused for another one.
    if (window_ && owner != owner_)
        Close();
    // Hide and Close both release the surface, so each opening needs a new one.
    MakeDrawingSurface();
    origin_ = POINT{x - kCentre, y - kCentre};
    if (window_ && IsWindow(window_)) {
        // Hidden for the same owner: shown again where asked.
        SetWindowPos(window_, HWND_TOPMOST, origin_.x, origin_.y, kSize, kSize, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        if (overlay_)
            SetWindowPos(overlay_, HWND_TOPMOST, origin_.x, origin_.y, kSize, kSize, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // A layered window keeps its picture while hidden; in region mode the screen under the new
        // place has to be captured again.
        if (mode_ == 2) {
            PresentStatic();
            DrawDynamic(kCentre, kCentre);
        }
    } else {
        if (!LoadLayeredWindowApi())
            mode_ = 2;
        owner_ = owner;
        RegisterMenuClass();
        const DWORD exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | (mode_ == 1 ? WS_EX_LAYERED : 0);
        window_ = CreateWindowExW(exStyle, kClassName, nullptr, WS_POPUP, origin_.x, origin_.y, kSize, kSize, owner,
                                  nullptr, AfxGetInstanceHandle(), nullptr);
        if (!window_) {
            owner_ = nullptr;
            return;
        }
        // Set before the procedure is exchanged, because MenuProc finds its menu through this
        // property.
        SetPropW(window_, kThisProperty, this);
        ShowWindow(window_, SW_SHOWNA);
        windowProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ZgMenu::MenuProc)));
        PresentStatic();
    }
    // Opening again while open must not save the menu's own owner procedure as the owner's.
    RestoreOwner();
    if (owner_ && IsWindow(owner_)) {
        SetPropW(owner_, kThisProperty, this);
        ownerProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(owner_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ZgMenu::OwnerProc)));
    }
    // With the capture, moves and the button's release reach the menu even when the pointer is
    // outside its window.
    SetCapture(window_);
}

void ZgMenu::RestoreOwner()
{
    // A saved procedure doubles as the mark that the owner is subclassed, so a second call does
    // nothing.
    if (!ownerProc_)
        return;
    if (owner_ && IsWindow(owner_)) {
        SetWindowLongPtrW(owner_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ownerProc_));
        RemovePropW(owner_, kThisProperty);
    }
    ownerProc_ = nullptr;
}

void ZgMenu::Hide()
{
    // Cleared before the redraw below, so that the redraw shows no open sub-entries and also kills
    // a waiting child timer.
    childrenOpen_ = false;
    RestoreOwner();
    if (window_ && GetCapture() == window_)
        ReleaseCapture();
    if (overlay_)
        ShowWindow(overlay_, SW_HIDE);
    if (window_)
        ShowWindow(window_, SW_HIDE);
    // Leaves the overlay without highlight or label for the next opening. It needs the surface, so
    // it comes before the release; on a second Hide the surface is gone and this is skipped.
    if (window_ && memoryDC_)
        DrawDynamic(kCentre, kCentre);
    hasChoice_ = false;
    labelText_.clear();
    ReleaseDrawingSurface();
}

void ZgMenu::Close()
{
    ReleaseDrawingSurface();
    // The handles are forgotten before the windows go, so that the menu's own WM_DESTROY finds nothing
    // left to destroy.
    const HWND window = window_;
    const HWND overlay = overlay_;
    window_ = nullptr;
    overlay_ = nullptr;
    if (window && IsWindow(window)) {
        RemovePropW(window, kThisProperty);
        if (GetCapture() == window)
            ReleaseCapture();
        DestroyWindow(window);
    }
    if (overlay && IsWindow(overlay))
        DestroyWindow(overlay);
    // Needs owner_, so it comes before owner_ is cleared. Tickets are not touched by closing.
    RestoreOwner();
    owner_ = nullptr;
    childrenOpen_ = false;
    hasChoice_ = false;
    labelText_.clear();
}

void ZgMenu::BindPendingTicket(const std::wstring& orderId)
{
    if (!pendingTicket_)
        return;
    pendingTicket_->SetKey(orderId);
    tickets_.emplace(orderId, pendingTicket_);  // a key already filed keeps its ticket
    pendingTicket_.reset();
}

std::shared_ptr<IZTicketWindow> ZgMenu::FindTicket(const std::wstring& orderId)
{
    if (pendingTicket_ && pendingTicket_->GetKey() == orderId)
        return pendingTicket_;
    if (auto it = tickets_.find(orderId); it != tickets_.end())
        return it->second;
    return nullptr;
}

void ZgMenu::ClearTickets()
{
    pendingTicket_.reset();
    tickets_.clear();
}

void ZgMenu::RemoveTicket(const std::wstring& key)
{
    if (pendingTicket_ && pendingTicket_->GetKey() == key) {
        // The ticket may be the caller: keep it alive until the pointer is cleared.
        std::shared_ptr<CTicketWindow> gone = std::move(pendingTicket_);
        return;
    }
    if (auto it = tickets_.find(key); it != tickets_.end()) {
        // Moved out so that the map entry is gone before this reference to the ticket is released.
        std::shared_ptr<CTicketWindow> gone = std::move(it->second);
        tickets_.erase(it);
    }
}

void ZgMenu::MakeChoice(const GMenuConfigData& item, const Sector& sector)
{
    if (!item.enabled)
        return;
    hasChoice_ = true;
    choice_ = item.request;
    choiceOutline_ = item.outlineColor;
    choiceFill_ = item.fillColor;
    choiceOpensTicket_ = item.opensTicket;
    choiceDescription_ = item.description;
    if (item.request.kind == 0 || item.request.kind == 1) {
        labelText_ = item.description;
    } else {
        // This is the object the shell fills through GetOrderDescription, so what it set in the
        // other fields is still there when the label is formatted.
        description_.orderType = item.request.orderType;
        description_.buy = item.request.side == 1;
        description_.insideMarket = item.request.kind == 4;
        description_.duration = item.request.durationText;
        labelText_ = description_.FormatOrderText(item.description);
    }
    (void)sector;
}

void ZgMenu::Track(int x, int y)
{
    hasChoice_ = false;
    labelText_.clear();
    sectors_ = LayOut(entries_, sizes_, sectorAngle_);
    Highlight h = HighlightAt(entries_, sectors_, sectorAngle_, sizes_, x, y, childrenOpen_);
    if (h.entry >= 0) {
        const bool wanted = h.beyond && h.children > 0;
        if (childrenOpen_ && !wanted)
            childrenOpen_ = false;
        // DrawDynamic kills the timer before it calls Track, so each move starts the delay again
        // and the sub-entries open only after the pointer has rested for 200 ms.
        if (!childrenOpen_ && wanted && window_)
            SetTimer(window_, kChildTimer, kChildDelay, nullptr);
        // While the sub-entries are closed, the entry itself is the choice, however far out the
        // pointer is.
        if (!childrenOpen_)
            h.child = 0;
        if (const GMenuConfigData* item = h.Item(entries_))
            MakeChoice(*item, sectors_[static_cast<std::size_t>(h.entry)]);
    }
    highlight_ = h;
}

void ZgMenu::OnTimer()
{
    if (!window_ || !IsWindow(window_))
        return;
    KillTimer(window_, kChildTimer);
    // Set before the redraw, so that Track may already pick the sub-entry under the pointer.
    childrenOpen_ = true;
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(window_, &cursor);
    DrawDynamic(cursor.x, cursor.y);
}

void ZgMenu::Choose()
{
    if (!hasChoice_) {
        Hide();
        return;
    }
    // Copied first: hiding redraws at the centre, which clears the choice.
    const PlaceOrderInfo choice = choice_;
    if (!choiceDescription_.empty() && choiceOpensTicket_) {
        auto ticket = std::make_shared<CTicketWindow>(this, choiceDescription_, 0x000000, choiceFill_);
        ticket->SetKey(kUninitializedKey);
        ZOrderDescription copy = description_;
        copy.insideMarket = choice.kind == 4;
        ticket->SetDescription(copy);
        // The label corner is in the menu's client coordinates; the ticket is placed 8 px above it
        // and needs screen coordinates.
        POINT corner{labelCorner_.x, labelCorner_.y - 8};
        if (window_)
            ClientToScreen(window_, &corner);
        // Stored before the callback runs, so a BindPendingTicket call from within it finds the
        // ticket.
        pendingTicket_ = ticket;
        ticket->ShowAt(corner.x, corner.y);
    }
    Hide();
    if (callback_)
        callback_(choice);
}

bool ZgMenu::OnMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_RBUTTONUP:
        Choose();
        result = 0;
        return true;
    case WM_MOUSEMOVE: {
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (mode_ == 2) {
            // Windows can send a mouse move although the pointer stood still; drawing it would
            // also restart the child delay.
            POINT& last = LastRegionMove();
            if (last.x == p.x && last.y == p.y)
                return false;
            last = p;
        }
        DrawDynamic(p.x, p.y);
        return false;
    }
    case WM_TIMER:
        if (wParam == kChildTimer)
            OnTimer();
        return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Hide();
        return false;
    case WM_KILLFOCUS:
        // Focus going to the menu's own overlay does not count as leaving the menu.
        if (overlay_ && reinterpret_cast<HWND>(wParam) == overlay_)
            return false;
        Hide();
        result = 0;
        return true;
    case WM_DESTROY:
        Close();
        return false;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE && reinterpret_cast<HWND>(lParam) != overlay_)
            Hide();
        return false;
    case WM_ACTIVATEAPP:
        // lParam names the thread of the other window; a switch within this thread leaves the menu
        // open.
        if (!wParam && static_cast<DWORD>(lParam) != GetCurrentThreadId())
            Hide();
        return false;
    default:
        return false;
    }
}

LRESULT CALLBACK ZgMenu::MenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* menu = static_cast<ZgMenu*>(GetPropW(hwnd, kThisProperty));
    if (!menu || menu->window_ != hwnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // Read before the message is handled, since handling it may close the menu; the menu is not
    // touched afterwards.
    const WNDPROC previous = menu->windowProc_ ? menu->windowProc_ : DefWindowProcW;
    LRESULT result = 0;
    if (menu->OnMenuMessage(message, wParam, lParam, result))
        return result;
    if (!IsWindow(hwnd))
        return 0;
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ZgMenu::OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* menu = static_cast<ZgMenu*>(GetPropW(hwnd, kThisProperty));
    if (!menu || menu->owner_ != hwnd || !menu->ownerProc_)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // The owner handles the message first; the menu hides afterwards, which puts the saved
    // procedure back.
    const LRESULT result = CallWindowProcW(menu->ownerProc_, hwnd, message, wParam, lParam);
    // The saved procedure may have closed the menu (or the view) meanwhile.
    menu = static_cast<ZgMenu*>(GetPropW(hwnd, kThisProperty));
    if (menu && menu->owner_ == hwnd)
        switch (message) {
        case WM_ACTIVATE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            menu->Hide();
            break;
        default:
            break;
        }
    return result;
}
