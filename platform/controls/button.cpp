// The BUTTON class: push buttons (plain, default, owner-drawn), check boxes, radio buttons and group
// boxes.
//
// A left press captures the mouse, takes the focus and shows the button pushed; while the captured mouse
// moves the button is pushed exactly when the cursor is over it (its client area and window region); the
// release gives the capture back and, when the button was pushed, clicks it: the automatic kinds change
// their check, and BN_CLICKED goes to the current parent. The space key presses and releases it the same
// way. A state change repaints at once: an owner-drawn button sends WM_DRAWITEM to its parent with
// ODA_SELECT for the pushed state, ODA_FOCUS for the focus and ODA_DRAWENTIRE from WM_PAINT. The focus
// state is the button's own (set by its WM_SETFOCUS, cleared by its WM_KILLFOCUS), so a window that takes
// WM_SETFOCUS away from the button keeps BST_FOCUS clear. With CS_DBLCLKS (the class has it) a double
// click reaches radio, user and owner-drawn buttons (and BS_NOTIFY ones) as BN_DOUBLECLICKED instead of a
// press; the others take it as a press.
#include <string>

#include "platform/controls/control_support.h"
#include "platform/controls/controls.h"
#include "platform/text/fonts.h"
#include "platform/window/dialogs.h"
#include "platform/window/window.h"

namespace platform::controls {
namespace {

// What one button window remembers between messages. The button's type is not kept here but read
// from the window style each time, so a BM_SETSTYLE takes effect at once.
struct ButtonState {
    // The check sits in the low two bits, hence the "& 3" below; a checked, pushed and focused
    // button holds 1 + 4 + 8 = 13.
    LRESULT state = BST_UNCHECKED;  // check bits, BST_PUSHED, BST_FOCUS
    bool pressing = false;          // a press (mouse or space) is under way
    bool byMouse = false;           // the press holds the capture
    HFONT font = nullptr;
};

// One table serves every button window; ButtonProc adds the entry at WM_NCCREATE and erases it at
// WM_NCDESTROY.
StateTable<ButtonState>& Buttons()
{
    static StateTable<ButtonState> table;
    return table;
}

DWORD TypeOf(HWND hwnd) { return StyleOf(hwnd) & BS_TYPEMASK; }

// Filters BM_SETCHECK, so push buttons, owner-drawn buttons and group boxes never take a check
// from it.
bool Checkable(DWORD type)
{
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return true;
    default:
        return false;
    }
}

bool Radio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

std::wstring TextOf(HWND hwnd)
{
    // The extra character leaves room for the terminator; the resize then trims to what was
    // copied. A five-letter caption gets a buffer of 6 and ends with size 5.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The client point of a mouse message is on the button: its client area and its window region.
bool Over(HWND hwnd, LPARAM lParam)
{
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT client;
    GetClientRect(hwnd, &client);
    if (!PtInRect(&client, pt))
        return false;
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first and
    // deleted below.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    bool inside = true;
    // A result of 0 means that the window has no region, and the client test alone decides.
    if (GetWindowRgn(hwnd, region) != 0) {
        POINT screen = pt;
        ClientToScreen(hwnd, &screen);
        RECT window;
        GetWindowRect(hwnd, &window);
        // A window region is measured from the window's top left corner, not the client area's, so
        // the point goes through screen coordinates.
        inside = PtInRegion(region, screen.x - window.left, screen.y - window.top) != 0;
    }
    DeleteObject(region);
    return inside;
}

void SendDrawItem(HWND hwnd, const ButtonState& s, HDC dc, UINT action)
{
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetWindowLongPtrW(hwnd, GWLP_ID));
    dis.itemAction = action;
    if (s.state & BST_PUSHED)
        dis.itemState |= ODS_SELECTED;
    if (s.state & BST_FOCUS)
        dis.itemState |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd))
        dis.itemState |= ODS_DISABLED;
    dis.hwndItem = hwnd;
    dis.hDC = dc;
    GetClientRect(hwnd, &dis.rcItem);
    Selected font(dc, s.font);
    // SendMessageW returns only after the parent has drawn, so the structure on the stack and the
    // DC stay valid for its handler.
    SendMessageW(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as mask and as value; BS_VCENTER works
// likewise. With no alignment bits, a push button gets DT_CENTER and a check box DT_LEFT from the
// caller, both with DT_VCENTER.
UINT TextAlignment(DWORD style, UINT horizontalDefault)
{
    UINT format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    switch (style & BS_CENTER) {
    case BS_LEFT:
        format |= DT_LEFT;
        break;
    case BS_RIGHT:
        format |= DT_RIGHT;
        break;
    case BS_CENTER:
        format |= DT_CENTER;
        break;
    default:
        format |= horizontalDefault;
        break;
    }
    switch (style & BS_VCENTER) {
    case BS_TOP:
        format |= DT_TOP;
        break;
    case BS_BOTTOM:
        format |= DT_BOTTOM;
        break;
    default:
        format |= DT_VCENTER;
        break;
    }
    return format;
}

void DrawCaption(HWND hwnd, const ButtonState& s, HDC dc, RECT r, UINT format)
{
    const std::wstring text = TextOf(hwnd);
    Selected font(dc, DrawingFont(s.font));
    SetBkMode(dc, TRANSPARENT);
    // The caller has already set the colour for an enabled button; only the disabled case replaces
    // it.
    if (!IsWindowEnabled(hwnd))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

void DrawPushButton(HWND hwnd, const ButtonState& s, HDC dc, const RECT& client)
{
    const DWORD style = StyleOf(hwnd);
    FillRect(dc, &client, AskControlColor(GetParent(hwnd), WM_CTLCOLORBTN, dc, hwnd));
    RECT r = client;
    if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // The edge must fall inside the black frame. A default button of 75 by 23 goes from
        // (0,0,75,23) to (1,1,74,22), and the two-pixel edge then leaves (3,3,72,20) for the
        // contents.
        InflateRect(&r, -1, -1);
    }
    const bool pushed = (s.state & BST_PUSHED) != 0;
    DrawEdge(dc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    RECT text = r;
    // Only the caption's copy moves, so the focus rectangle stays in place while the button is
    // pushed.
    if (pushed)
        OffsetRect(&text, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawCaption(hwnd, s, dc, text, TextAlignment(style, DT_CENTER));
    if (s.state & BST_FOCUS) {
        InflateRect(&r, -1, -1);
        DrawFocusRect(dc, &r);
    }
}

void DrawCheckOrRadio(HWND hwnd, const ButtonState& s, HDC dc, const RECT& client)
{
    const DWORD style = StyleOf(hwnd);
    FillRect(dc, &client, AskControlColor(GetParent(hwnd), WM_CTLCOLORSTATIC, dc, hwnd));
    constexpr int kBox = 13;
    const bool leftText = (style & BS_LEFTTEXT) != 0;
    // Centres the mark vertically: a client height of 21 gives a top of (21 - 13) / 2 = 4.
    const int top = client.top + (client.bottom - client.top - kBox) / 2;
    const int left = leftText ? client.right - kBox : client.left;
    RECT box{left, top, left + kBox, top + kBox};
    const bool enabled = IsWindowEnabled(hwnd) != 0;
    const COLORREF mark = GetSysColor(enabled && (s.state & 3) != BST_INDETERMINATE ? COLOR_WINDOWTEXT
                                                                                    : COLOR_GRAYTEXT);
    if (Radio(style & BS_TYPEMASK)) {
        Selected brush(dc, GetSysColorBrush(enabled && !(s.state & BST_PUSHED) ? COLOR_WINDOW : COLOR_3DFACE));
        Selected pen(dc, GetStockObject(BLACK_PEN));
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        if (s.state & BST_CHECKED) {
            // The inner block ends both Selected objects before DeleteObject, because a brush must
            // not be deleted while a DC still has it selected. The pen of the tick below follows
            // the same rule.
            HBRUSH dot = CreateSolidBrush(mark);
            {
                Selected b(dc, dot);
                Selected p(dc, GetStockObject(NULL_PEN));
                Ellipse(dc, box.left + 4, box.top + 4, box.right - 3, box.bottom - 3);
            }
            DeleteObject(dot);
        }
    } else {
        FillRect(dc, &box, GetSysColorBrush(enabled && !(s.state & BST_PUSHED) ? COLOR_WINDOW : COLOR_3DFACE));
        RECT edge = box;
        DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
        if (s.state & (BST_CHECKED | BST_INDETERMINATE)) {
            HPEN pen = CreatePen(PS_SOLID, 1, mark);
            {
                Selected p(dc, pen);
                // Three copies of the one-pixel line, each a pixel lower, make a tick three pixels
                // high. An indeterminate box gets the same tick in gray.
                for (int dy = 0; dy < 3; ++dy) {
                    const POINT tick[3] = {{box.left + 3, box.top + 5 + dy},
                                           {box.left + 5, box.top + 7 + dy},
                                           {box.left + 10, box.top + 2 + dy}};
                    Polyline(dc, tick, 3);
                }
            }
            DeleteObject(pen);
        }
    }
    RECT text = client;
    if (leftText)
        text.right = box.left - 4;
    else
        text.left = box.right + 4;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawCaption(hwnd, s, dc, text, TextAlignment(style, DT_LEFT));
    if (s.state & BST_FOCUS)
        DrawFocusRect(dc, &text);
}

void DrawGroupBox(HWND hwnd, const ButtonState& s, HDC dc, const RECT& client)
{
    FillRect(dc, &client, AskControlColor(GetParent(hwnd), WM_CTLCOLORSTATIC, dc, hwnd));
    // The font has to be selected before the metrics are read, since the frame and the label are
    // placed by its height.
    Selected font(dc, DrawingFont(s.font));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    RECT frame = client;
    // Half a text line down puts the frame's top edge behind the middle of the label: a height of
    // 16 starts it at 8.
    frame.top += tm.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    const std::wstring text = TextOf(hwnd);
    if (text.empty())
        return;
    RECT label{client.left + 8, client.top, client.right - 8, client.top + tm.tmHeight};
    // Opaque text paints its background over the frame's line, which makes the gap around the
    // label.
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_LEFT | DT_SINGLELINE);
}

// The action reaches only an owner-drawn button's parent; the other types repaint in full whatever
// the action. Types without a case of their own are drawn as a check box or radio button.
void Draw(HWND hwnd, const ButtonState& s, HDC dc, UINT action)
{
    RECT client;
    GetClientRect(hwnd, &client);
    switch (TypeOf(hwnd)) {
    case BS_OWNERDRAW:
        SendDrawItem(hwnd, s, dc, action);
        break;
    case BS_GROUPBOX:
        DrawGroupBox(hwnd, s, dc, client);
        break;
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_USERBUTTON:
    case BS_PUSHBOX:
        DrawPushButton(hwnd, s, dc, client);
        break;
    default:
        DrawCheckOrRadio(hwnd, s, dc, client);
        break;
    }
}

void Redraw(HWND hwnd, ButtonState& s, UINT action)
{
    DrawNow(hwnd, [&](HDC dc) { Draw(hwnd, s, dc, action); });
}

void SetPushed(HWND hwnd, ButtonState& s, bool pushed)
{
    // Mouse moves call this again and again; returning on no change avoids a repaint and a
    // WM_DRAWITEM for each. It also makes the toggle below correct.
    if (((s.state & BST_PUSHED) != 0) == pushed)
        return;
    s.state ^= BST_PUSHED;
    Redraw(hwnd, s, ODA_SELECT);
}

void SetCheck(HWND hwnd, ButtonState& s, LRESULT check)
{
    if ((s.state & 3) == check)
        return;
    // Replaces the check bits and keeps pushed and focus: state 9 (focus and checked) set to 2
    // becomes 10.
    s.state = (s.state & ~LRESULT{3}) | check;
    Redraw(hwnd, s, ODA_DRAWENTIRE);
}

// An automatic radio button checked by a click unchecks the other automatic radio buttons of its group.
void CheckInGroup(HWND hwnd)
{
    const HWND parent = GetParent(hwnd);
    // GetNextDlgGroupItem wraps round at the end of the group, so coming back to hwnd ends the
    // walk. Manual radio buttons are passed over.
    for (HWND other = GetNextDlgGroupItem(parent, hwnd, FALSE); other && other != hwnd;
         other = GetNextDlgGroupItem(parent, other, FALSE)) {
        if ((StyleOf(other) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void Click(HWND hwnd, ButtonState& s)
{
    switch (TypeOf(hwnd)) {
    case BS_AUTOCHECKBOX:
        SetCheck(hwnd, s, (s.state & BST_CHECKED) ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked, checked, indeterminate: 0, 1, 2 and back to 0.
        SetCheck(hwnd, s, ((s.state & 3) + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        SetCheck(hwnd, s, BST_CHECKED);
        CheckInGroup(hwnd);
        break;
    default:
        break;
    }
    // The check is already updated, so the parent can read it with BM_GETCHECK. Keep this last:
    // the parent's handler may destroy the button, and s with it.
    controls::Notify(GetParent(hwnd), hwnd, BN_CLICKED);
}

// The end of a press: the click happens when the button is still pushed.
void EndPress(HWND hwnd, ButtonState& s)
{
    const bool pushed = (s.state & BST_PUSHED) != 0;
    const bool byMouse = s.byMouse;
    // Both flags are cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into
    // ButtonProc; that nested message must find no press to cancel.
    s.pressing = false;
    s.byMouse = false;
    if (byMouse && GetCapture() == hwnd)
        ReleaseCapture();
    if (!pushed || !IsWindow(hwnd))
        return;
    // The button comes up before the click, so it is not left looking pushed while the parent
    // handles BN_CLICKED.
    SetPushed(hwnd, s, false);
    Click(hwnd, s);
}

void CancelPress(HWND hwnd, ButtonState& s)
{
    // Without a press nothing changes, so a pushed look set by BM_SETSTATE outlives a loss of
    // focus.
    if (!s.pressing)
        return;
    const bool byMouse = s.byMouse;
    s.pressing = false;
    s.byMouse = false;
    if (byMouse && GetCapture() == hwnd)
        ReleaseCapture();
    SetPushed(hwnd, s, false);
}

void SetFocusState(HWND hwnd, ButtonState& s, bool focus, WORD notification)
{
    if (((s.state & BST_FOCUS) != 0) != focus) {
        s.state ^= BST_FOCUS;
        Redraw(hwnd, s, ODA_FOCUS);
    }
    // The notification does not depend on a change of state: a repeated WM_SETFOCUS repaints
    // nothing but still notifies.
    if (GetWindowLongW(hwnd, GWL_STYLE) & BS_NOTIFY)
        controls::Notify(GetParent(hwnd), hwnd, notification);
}

// Tells the dialog manager how to treat the button. Owner-drawn buttons answer plain DLGC_BUTTON,
// without the push button flags by which the manager moves the default style; that style would
// replace BS_OWNERDRAW, as both share the type bits.
LRESULT DialogCode(HWND hwnd)
{
    switch (TypeOf(hwnd)) {
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_PUSHBOX:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        Buttons().Create(hwnd);
    ButtonState* s = Buttons().Find(hwnd);
    // Messages can arrive before WM_NCCREATE, WM_GETMINMAXINFO for example, and have no state yet.
    if (!s)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        // From here s is dangling; the default handling after the break uses only hwnd.
        Buttons().Erase(hwnd);
        break;
    case WM_GETDLGCODE:
        return DialogCode(hwnd);
    case WM_NCHITTEST:
        if (TypeOf(hwnd) == BS_GROUPBOX)
            return HTTRANSPARENT;
        break;
    case WM_ERASEBKGND:
        if (TypeOf(hwnd) == BS_OWNERDRAW) {
            const auto dc = reinterpret_cast<HDC>(wParam);
            RECT client;
            GetClientRect(hwnd, &client);
            FillRect(dc, &client, AskControlColor(GetParent(hwnd), WM_CTLCOLORBTN, dc, hwnd));
        }
        return 1;  // the others paint their background themselves
    case WM_PAINT:
    case WM_PRINTCLIENT:
        PaintWith(hwnd, wParam, [&](HDC dc) { Draw(hwnd, *s, dc, ODA_DRAWENTIRE); });
        return 0;
    case WM_LBUTTONDBLCLK: {
        const DWORD type = TypeOf(hwnd);
        if (Radio(type) || type == BS_USERBUTTON || type == BS_OWNERDRAW ||
            (GetWindowLongW(hwnd, GWL_STYLE) & BS_NOTIFY)) {
            controls::Notify(GetParent(hwnd), hwnd, BN_DOUBLECLICKED);
            // No press starts here, so the WM_LBUTTONUP that follows finds byMouse false and
            // clicks nothing.
            return 0;
        }
        [[fallthrough]];
    }
    case WM_LBUTTONDOWN:
        SetCapture(hwnd);
        SetFocus(hwnd);
        // SetFocus runs other windows' handlers before it returns, and these may destroy the
        // button, so the earlier pointer is looked up again.
        s = Buttons().Find(hwnd);
        if (!s)
            return 0;
        s->pressing = true;
        s->byMouse = true;
        SetPushed(hwnd, *s, true);
        return 0;
    case WM_MOUSEMOVE:
        // A press by the space key leaves byMouse false, so the cursor cannot change it.
        if (s->byMouse && GetCapture() == hwnd)
            SetPushed(hwnd, *s, Over(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP:
        if (s->byMouse)
            EndPress(hwnd, *s);
        return 0;
    case WM_CAPTURECHANGED:
        // lParam names the window that gains the capture; when it is this button, the press goes
        // on.
        if (s->byMouse && reinterpret_cast<HWND>(lParam) != hwnd)
            CancelPress(hwnd, *s);
        return 0;
    case WM_KEYDOWN:
        // A held key repeats WM_KEYDOWN; the pressing test keeps repeats from starting a new
        // press, and keeps space out of a mouse press.
        if (wParam == VK_SPACE && !s->pressing) {
            s->pressing = true;
            SetPushed(hwnd, *s, true);
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE && s->pressing && !s->byMouse) {
            EndPress(hwnd, *s);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        SetFocusState(hwnd, *s, true, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Cancelling first means that a press cut short by losing the focus never becomes a click.
        CancelPress(hwnd, *s);
        SetFocusState(hwnd, *s, false, BN_KILLFOCUS);
        return 0;
    case WM_CANCELMODE:
        CancelPress(hwnd, *s);
        return 0;
    case WM_ENABLE:
        // The enabled state is not stored; drawing asks IsWindowEnabled, so a repaint is all that
        // is needed.
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_GETCHECK:
        return s->state & 3;
    case BM_SETCHECK:
        if (Checkable(TypeOf(hwnd))) {
            const DWORD type = TypeOf(hwnd);
            const bool threeState = type == BS_3STATE || type == BS_AUTO3STATE;
            LRESULT check = static_cast<LRESULT>(wParam) & 3;
            // Two-state types have no indeterminate check: a 2 sent to a BS_CHECKBOX is stored as
            // 1.
            if (check == BST_INDETERMINATE && !threeState)
                check = BST_CHECKED;
            SetCheck(hwnd, *s, check);
        }
        return 0;
    case BM_GETSTATE:
        return s->state;
    case BM_SETSTATE:
        // Changes the look alone; pressing stays as it was, so this by itself leads to no click.
        SetPushed(hwnd, *s, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        const auto style = StyleOf(hwnd);
        // Only the low 16 bits, the button styles, are replaced: 0x50010000 with wParam 1 becomes
        // 0x50010001. A sender must repeat flags such as BS_NOTIFY to keep them.
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0xFFFFu) | (wParam & 0xFFFFu)));
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        // Sent messages reach a disabled window too, so the test is made here. The pair then runs
        // a whole mouse press, focus and capture included; the release does not look at the point,
        // so an lParam of 0 will do.
        if (IsWindowEnabled(hwnd)) {
            SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            SendMessageW(hwnd, WM_LBUTTONUP, 0, 0);
        }
        return 0;
    default:
        // The condition tests whether the message was handled, not the result, so a handled
        // message may answer 0.
        if (LRESULT result = 0; HandleFontAndText(hwnd, message, wParam, lParam, s->font, result))
            return result;
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterButtonClass()
{
    // Without CS_DBLCLKS the second press would arrive as WM_LBUTTONDOWN and BN_DOUBLECLICKED
    // would not be sent. The redraw styles repaint the whole button on resizing, as its parts are
    // placed from the client size.
    RegisterControlClass(WC_BUTTONW, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC, ButtonProc);
}

}  // namespace platform::controls
