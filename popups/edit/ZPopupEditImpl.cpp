/*
 * Runs a popup window and its edit field for one editing run at a time. Show calls Create, which
 * makes and subclasses both windows and sizes them through ComputeSize and ApplySize; a window
 * property leads the static procedures from a handle back to the object. Typing in a growing field
 * returns as EN_UPDATE and sizes again, while Enter, Escape and focus loss end in Close. Detach
 * empties the members before the windows and the font are freed. Signal slots may end or restart a
 * run, so members must be tested again after a signal.
 */
#include "popups/edit/ZPopupEditImpl.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/app.h"
#include "platform/text/fonts.h"
#include "platform/window/dialogs.h"
#include "resources/library/Fonts.h"

namespace {

constexpr int kTextLimit = 255;
constexpr int kCornerSize = 20;  // width and height of the ellipse of the rounded corners
constexpr int kMargin = 6;       // the integer part of 20 x (1 - 1/sqrt(2)) + 1: clear of the corners
constexpr int kFontPoints = 8;
constexpr const wchar_t* kClassName = L"ZPopupEditWindow";
constexpr const wchar_t* kProperty = L"ZPopupEditWindowProperty";

HINSTANCE Instance() { return AfxGetInstanceHandle(); }

// The popup's class does nothing of its own: the behaviour comes from subclassing each popup.
void RegisterPopupClass()
{
    WNDCLASSW existing{};
    // Nothing here unregisters the class, so later editors in the process find it present.
    if (GetClassInfoW(Instance(), kClassName, &existing))
        return;
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = Instance();
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);
}

HFONT CreateEditorFont(HDC dc, const std::wstring& face)
{
    LOGFONTW font{};
    // A negative height asks for the character height, not the cell height: 8 points at 96 dpi
    // give MulDiv(8, 96, 72) = 11, so -11.
    font.lfHeight = -MulDiv(kFontPoints, GetDeviceCaps(dc, LOGPIXELSY), 72);
    font.lfWeight = FW_NORMAL;
    SetLogFontFaceName(font, face);
    return CreateFontIndirectW(&font);
}

SIZE TextSize(HDC dc, HFONT font, const std::wstring& text)
{
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    // The font must not stay selected, since it is deleted separately when the run ends.
    SelectObject(dc, previous);
    return size;
}

// Puts the window's own procedure back when ours is still the one in place.
void Unsubclass(HWND hwnd, WNDPROC ours, WNDPROC previous)
{
    if (!IsWindow(hwnd))
        return;
    // Overwriting the procedure of a later subclass would cut that one off. The test also covers a
    // Create that failed before subclassing, when previous is still null.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == ours)
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    // Without the property FromWindow returns null, so our procedure, if something still calls it,
    // hands messages to DefWindowProcW.
    RemovePropW(hwnd, kProperty);
}

}  // namespace

ZPopupEdit::CImpl::CImpl(HWND parent, const std::wstring& caption, std::unique_ptr<IAppearancePolicy> policy)
    : parent_(parent), caption_(caption), policy_(std::move(policy))
{
    RegisterPopupClass();
}

ZPopupEdit::CImpl::~CImpl()
{
    // Goes around Close, which is where the close signal fires.
    if (popup_)
        Destroy(Detach());
}

void ZPopupEdit::CImpl::Show(const std::wstring& text)
{
    if (IsOpen()) {
        Close(L"", false);
        if (IsOpen())
            return;  // a slot of that cancel opened the editor again, later than this call
    }
    if (!Create(text.substr(0, kTextLimit)))
        return;
    SetFocus(edit_);
    // SetFocus sends its messages before it returns, and a handler of one of them can end the run,
    // so popup_ is tested again.
    if (popup_)
        ShowWindow(popup_, SW_SHOW);
}

void ZPopupEdit::CImpl::Cancel()
{
    if (IsOpen())
        Close(L"", false);
}

bool ZPopupEdit::CImpl::IsOpen() const { return popup_ && IsWindow(popup_); }

bool ZPopupEdit::CImpl::Create(const std::wstring& text)
{
    // The face comes first: nothing is made when the texts cannot be read.
    const std::wstring face = GetPopupEditFontFace();
    popup_ = CreateWindowExW(WS_EX_TOPMOST, kClassName, nullptr, WS_POPUP, 0, 0, 0, 0, parent_, nullptr, Instance(),
                             nullptr);
    // A new window has no region yet. A size left from the last run would make ApplySize skip
    // SetWindowRgn when both sizes match, and the corners would stay square.
    regionSize_ = SIZE{};
    if (!popup_)
        return false;
    SetPropW(popup_, kProperty, this);
    const HDC dc = GetDC(popup_);
    font_ = CreateEditorFont(dc, face);
    captionRect_ = ComputeCaptionRect(dc);
    ReleaseDC(popup_, dc);

    const bool grows = policy_->IsAutoGrow();
    const DWORD style = WS_CHILD | WS_VISIBLE | ES_UPPERCASE | (grows ? ES_MULTILINE : ES_AUTOHSCROLL);
    edit_ = CreateWindowExW(WS_EX_TRANSPARENT, WC_EDITW, nullptr, style, 0, 0, 0, 0, popup_, nullptr, Instance(),
                            nullptr);
    if (!edit_) {
        Destroy(Detach());
        return false;
    }
    SetPropW(edit_, kProperty, this);
    SendMessageW(edit_, EM_LIMITTEXT, kTextLimit, 0);
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    if (const EDITWORDBREAKPROCW breaks = policy_->GetWordBreakProc(); grows && breaks)
        SendMessageW(edit_, EM_SETWORDBREAKPROC, 0, reinterpret_cast<LPARAM>(breaks));
    // Subclassing waits until both windows exist and the font is set, so messages sent during
    // creation do not reach the handlers.
    popupPrevious_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(popup_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CImpl::FrameWindowProc)));
    editPrevious_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CImpl::EditWindowProc)));

    if (!text.empty()) {
        SetWindowTextW(edit_, text.c_str());
        // If setting the text raises EN_UPDATE in a growing field, OnCommand resizes the popup,
        // and a slot of the resize signal may cancel the run, which clears edit_.
        if (!edit_)
            return false;
        const auto end = static_cast<WPARAM>(GetWindowTextLengthW(edit_));
        SendMessageW(edit_, EM_SETSEL, end, static_cast<LPARAM>(end));
    }
    const SIZE size = ComputeSize();
    if (size.cx == 0 && size.cy == 0) {
        Destroy(Detach());
        return false;
    }
    ApplySize(size);
    // ApplySize fires the resize signal; after a slot that cancels, popup_ is null and Show must
    // not go on to set the focus.
    return popup_ != nullptr;
}

RECT ZPopupEdit::CImpl::ComputeCaptionRect(HDC dc) const
{
    // The empty rectangle stands for "no caption"; ApplySize and PaintFrame test for it.
    if (caption_.empty())
        return RECT{0, 0, 0, 0};
    const SIZE extent = TextSize(dc, font_, caption_);
    return RECT{kMargin, kMargin, extent.cx + kMargin, extent.cy + kMargin};
}

SIZE ZPopupEdit::CImpl::MeasureText() const
{
    // The field holds at most kTextLimit characters, so every spare cell fits behind them.
    const int spare = std::clamp(policy_->GetSpareCellCount(), 1, kTextLimit);
    // GetWindowTextW needs one place for the terminating null. With at least one spare cell the
    // buffer has 256 places or more, so a full field of 255 characters is read whole.
    std::wstring text(static_cast<std::size_t>(kTextLimit + spare), L'\0');
    const int read = GetWindowTextW(edit_, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(read, 0)));
    // Each '#' measures one spare cell: "AB" with three of them is measured as "AB###".
    text.append(static_cast<std::size_t>(spare), L'#');
    const HDC dc = GetDC(edit_);
    const SIZE size = TextSize(dc, font_, text);
    ReleaseDC(edit_, dc);
    return size;
}

SIZE ZPopupEdit::CImpl::ComputeSize() const
{
    RECT client{0, 0, 0, 0};
    GetClientRect(parent_, &client);
    const int availableWidth = std::max(0, platform::RectWidth(client) - 2 * kMargin);
    const int availableHeight = std::max(0, platform::RectHeight(client) - 2 * kMargin);
    const SIZE text = MeasureText();
    if (availableWidth < text.cx && policy_->IsAutoGrow()) {
        const auto count = static_cast<int>(SendMessageW(edit_, EM_GETLINECOUNT, 0, 0));
        int lastLine = 0;
        for (int line = count - 1; line >= 1; --line)
            if (SendMessageW(edit_, EM_LINEINDEX, static_cast<WPARAM>(line), 0) != -1) {
                lastLine = line;
                break;
            }
        // lastLine counts from zero, so + 2 makes room for the lines in use and one more. Three
        // lines of height 13 give (2 + 2) * 13 = 52, cut to the available height.
        return SIZE{availableWidth, std::min(availableHeight, (lastLine + 2) * static_cast<int>(text.cy))};
    }
    return SIZE{text.cx, std::min(availableHeight, static_cast<int>(text.cy))};
}

void ZPopupEdit::CImpl::ApplySize(SIZE size)
{
    if (size.cx == 0 || size.cy == 0)
        return;
    RECT client{0, 0, 0, 0};
    GetClientRect(parent_, &client);
    POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    // The popup is a top-level window placed in screen coordinates, while the centre was worked
    // out in the parent's client coordinates.
    ClientToScreen(parent_, &centre);
    RECT oldRect{};
    GetWindowRect(popup_, &oldRect);

    const int clientWidth = platform::RectWidth(client);
    const int clientHeight = platform::RectHeight(client);
    const int captionWidth = platform::RectWidth(captionRect_);
    const int captionHeight = platform::RectHeight(captionRect_);
    // Example: a client area of 400 x 300, a caption of 60 x 13 and a margin of 6. A text of 100 x
    // 13 needs 172, so the popup is 172 x 25 and the field starts at 66 with width 100. A text of
    // 350 needs 422, so the popup takes the full 400, is 13 + 13 + 12 = 38 high, and the field
    // moves below the caption to y 19.
    const bool tooWide = captionWidth + size.cx + 2 * kMargin > clientWidth;
    const int width = std::min(clientWidth, (tooWide ? clientWidth : captionWidth + size.cx) + 2 * kMargin);
    const int height = std::min(clientHeight, (tooWide ? captionHeight + static_cast<int>(size.cy)
                                                       : std::max(captionHeight, static_cast<int>(size.cy))) +
                                                  2 * kMargin);
    MoveWindow(popup_, centre.x - width / 2, centre.y - height / 2, width, height, FALSE);

    // The caption stands left of the field while everything fits on one line, above it otherwise.
    const bool hasCaption = !IsRectEmpty(&captionRect_);
    const int left = !tooWide && hasCaption ? captionRect_.right : kMargin;
    const int top = tooWide && hasCaption ? captionRect_.bottom : kMargin;
    MoveWindow(edit_, left, top, width - left - kMargin, height - top - kMargin, TRUE);
    // A region of the size the popup has already stays (typing that keeps the size changes no shape).
    if (width != regionSize_.cx || height != regionSize_.cy) {
        // After a successful SetWindowRgn the system owns the region, so it is not deleted here.
        SetWindowRgn(popup_, CreateRoundRectRgn(0, 0, width, height, kCornerSize, kCornerSize), TRUE);
        regionSize_ = SIZE{width, height};
    }

    RECT newRect{};
    GetWindowRect(popup_, &newRect);
    // Kept last, because a slot may end the run and the window handles are then gone.
    resizeSignal(oldRect, newRect);
}

std::wstring ZPopupEdit::CImpl::GetText() const
{
    // Line by line, so the soft breaks of a wrapped field vanish.
    std::wstring text;
    const auto count = static_cast<int>(SendMessageW(edit_, EM_GETLINECOUNT, 0, 0));
    for (int line = 0; line < count; ++line) {
        wchar_t buffer[kTextLimit + 1] = {};
        const WORD room = kTextLimit;  // EM_GETLINE reads the buffer's size from its first WORD
        std::memcpy(buffer, &room, sizeof room);
        const auto read = static_cast<int>(
            SendMessageW(edit_, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
        // EM_GETLINE writes no terminating null, so the returned count alone tells how much of the
        // buffer is text.
        text.append(buffer, static_cast<std::size_t>(std::clamp(read, 0, kTextLimit)));
    }
    return text;
}

void ZPopupEdit::CImpl::Close(const std::wstring& text, bool ctrl)
{
    if (!popup_)
        return;
    // Read before Detach clears popup_. That clearing also makes a second Close return early, so a
    // run reports its end once.
    RECT popupRect{};
    GetWindowRect(popup_, &popupRect);
    // The windows leave the object before the signal: a slot that opens a new run keeps it, and the focus
    // leaving the old edit while it is destroyed reaches nothing of ours.
    struct Closing {
        // closing_ is a counter and not a flag because a slot may call Show or Cancel, which can
        // nest another Close inside this one.
        explicit Closing(CImpl& impl) : impl(impl), run(impl.Detach()) { ++impl.closing_; }
        ~Closing()
        {
            // Runs when the signal returns and also when a slot throws. closing_ drops only after
            // the old windows are gone: if destroying them takes the focus from a run that a slot
            // has opened, OnCommand does not cancel that run.
            Destroy(run);
            --impl.closing_;
        }
        CImpl& impl;
        Detached run;
    } closing(*this);
    closeSignal(popupRect, text, ctrl);
}

ZPopupEdit::CImpl::Detached ZPopupEdit::CImpl::Detach()
{
    Detached run{popup_, font_};
    // Both procedures are put back while the handles are still known. From here on, destroying the
    // windows reaches none of the handlers, OnDestroy included.
    Unsubclass(edit_, &CImpl::EditWindowProc, editPrevious_);
    Unsubclass(popup_, &CImpl::FrameWindowProc, popupPrevious_);
    popup_ = edit_ = nullptr;
    popupPrevious_ = editPrevious_ = nullptr;
    font_ = nullptr;
    captionRect_ = RECT{0, 0, 0, 0};
    return run;
}

void ZPopupEdit::CImpl::Destroy(const Detached& run)
{
    // The edit field is a child of the popup and goes with it. The font follows last, when no
    // window uses it any more.
    if (run.popup && IsWindow(run.popup))
        DestroyWindow(run.popup);
    if (run.font)
        DeleteObject(run.font);
}

ZPopupEdit::CImpl* ZPopupEdit::CImpl::FromWindow(HWND hwnd) { return static_cast<CImpl*>(GetPropW(hwnd, kProperty)); }

LRESULT CALLBACK ZPopupEdit::CImpl::FrameWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CImpl* self = FromWindow(hwnd);
    if (!self || self->popup_ != hwnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->OnFrameMessage(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ZPopupEdit::CImpl::EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CImpl* self = FromWindow(hwnd);
    if (!self || self->edit_ != hwnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->OnEditMessage(hwnd, message, wParam, lParam);
}

LRESULT ZPopupEdit::CImpl::OnFrameMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 0;  // the outline's brush fills the popup
    case WM_PAINT:
        return OnPaint(hwnd, wParam, lParam);
    case WM_MOUSEACTIVATE:
        return OnMouseActivate(hwnd, wParam, lParam);
    case WM_COMMAND:
        return OnCommand(hwnd, wParam, lParam);
    case WM_DESTROY:
        return OnDestroy();
    default:
        return CallWindowProcW(popupPrevious_, hwnd, message, wParam, lParam);
    }
}

LRESULT ZPopupEdit::CImpl::OnEditMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        return OnKeyDown(hwnd, wParam, lParam);
    case WM_GETDLGCODE:
        // Keeps a dialog's message loop from taking Enter and Escape before OnKeyDown sees them.
        return DLGC_WANTALLKEYS;
    default:
        return CallWindowProcW(editPrevious_, hwnd, message, wParam, lParam);
    }
}

LRESULT ZPopupEdit::CImpl::OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The previous procedure comes first because it validates the update region; without that
    // WM_PAINT would keep coming. PaintFrame then draws through GetDC, over the whole popup.
    const LRESULT result = CallWindowProcW(popupPrevious_, hwnd, WM_PAINT, wParam, lParam);
    if (popup_ == hwnd)
        PaintFrame();
    return result;
}

LRESULT ZPopupEdit::CImpl::OnMouseActivate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    CallWindowProcW(popupPrevious_, hwnd, WM_MOUSEACTIVATE, wParam, lParam);
    if (popup_ == hwnd)
        SetFocus(edit_);
    // The click activates the popup and is still delivered as a mouse message.
    return MA_ACTIVATE;
}

LRESULT ZPopupEdit::CImpl::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CallWindowProcW(popupPrevious_, hwnd, WM_COMMAND, wParam, lParam);
    // edit_ is read after the previous procedure has run, and notifications from other windows are
    // passed over.
    if (!edit_ || reinterpret_cast<HWND>(lParam) != edit_)
        return result;
    // EN_UPDATE arrives before the changed text is drawn, so the field already has its new size
    // when it paints.
    if (HIWORD(wParam) == EN_UPDATE && policy_->IsAutoGrow())
        ApplySize(ComputeSize());
    else if (HIWORD(wParam) == EN_KILLFOCUS && !closing_)
        Cancel();
    return result;
}

LRESULT ZPopupEdit::CImpl::OnDestroy()
{
    // Destroyed from outside (its owner went): the object lets go of the run without a signal.
    const HWND edit = edit_;
    const Detached run = Detach();
    if (IsWindow(edit))
        DestroyWindow(edit);
    if (run.font)
        DeleteObject(run.font);
    return 1;
}

LRESULT ZPopupEdit::CImpl::OnKeyDown(HWND hwnd, WPARAM key, LPARAM lParam)
{
    if (key == VK_RETURN) {
        // GetKeyState sets the high bit while the key is down, which makes the SHORT negative.
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        // GetText runs before Close is entered, while edit_ is still set. Afterwards hwnd is
        // destroyed, so the key is not passed on.
        Close(GetText(), ctrl);
        return 0;
    }
    if (key == VK_ESCAPE) {
        Cancel();
        return 0;
    }
    return CallWindowProcW(editPrevious_, hwnd, WM_KEYDOWN, key, lParam);
}

void ZPopupEdit::CImpl::PaintFrame() const
{
    const HDC dc = GetDC(popup_);
    RECT client{};
    GetClientRect(popup_, &client);
    // One pixel less to the right and below keeps the outline inside the rounded region that
    // ApplySize sets.
    RoundRect(dc, 0, 0, client.right - 1, client.bottom - 1, kCornerSize, kCornerSize);
    if (!IsRectEmpty(&captionRect_)) {
        const HGDIOBJ previous = SelectObject(dc, font_);
        TextOutW(dc, captionRect_.left, captionRect_.top, caption_.data(), static_cast<int>(caption_.size()));
        SelectObject(dc, previous);
    }
    ReleaseDC(popup_, dc);
}
