// The STATIC class: text labels, rectangles and frames, owner-drawn statics.
//
// A static is transparent to the mouse (WM_NCHITTEST answers HTTRANSPARENT) unless it has SS_NOTIFY, so
// the window beneath gets the clicks; with SS_NOTIFY a press sends STN_CLICKED and a double click
// STN_DBLCLK to the current parent. Painting asks the parent for its colours with WM_CTLCOLORSTATIC
// (the DC's text and background colours are the parent's choice), fills the client area with the brush
// it answers and draws the text with DrawText in the style's format; a disabled static draws its text in
// the grey-text colour.
#include <string>

#include "platform/controls/control_support.h"
#include "platform/controls/controls.h"
#include "platform/text/fonts.h"
#include "platform/window/dialogs.h"
#include "platform/window/window.h"

namespace platform::controls {
namespace {

// Kept for each window from WM_NCCREATE to WM_NCDESTROY.
struct StaticState {
    HFONT font = nullptr;
};

// The table is built on first use, so it does not depend on the order in which static objects are
// initialized.
StateTable<StaticState>& Statics()
{
    static StateTable<StaticState> table;
    return table;
}

// Turns the style into DrawText flags: the type picks the base format, then the modifier bits
// adjust it.
UINT TextFormat(DWORD style)
{
    UINT format = 0;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format = DT_CENTER | DT_EXPANDTABS | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format = DT_RIGHT | DT_EXPANDTABS | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
        format = DT_LEFT | DT_SINGLELINE;
        break;
    case SS_LEFTNOWORDWRAP:
        format = DT_LEFT | DT_EXPANDTABS;
        break;
    // SS_LEFT has no case of its own and lands here.
    default:
        format = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK;
        break;
    }
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    // DT_VCENTER works only on a single line, so wrapping has to go: SS_CENTER with SS_CENTERIMAGE
    // ends up as DT_CENTER, DT_EXPANDTABS, DT_VCENTER and DT_SINGLELINE.
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_VCENTER | DT_SINGLELINE;
    // The ellipsis styles are values of one masked field, not separate bits, so at most one of
    // them applies.
    switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS:
        format |= DT_END_ELLIPSIS;
        break;
    case SS_PATHELLIPSIS:
        format |= DT_PATH_ELLIPSIS;
        break;
    case SS_WORDELLIPSIS:
        format |= DT_WORD_ELLIPSIS;
        break;
    default:
        break;
    }
    return format;
}

// Any other type that gets to the end of Draw shows only its background.
bool IsText(DWORD type)
{
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

void DrawLabel(HWND hwnd, const StaticState& s, HDC dc, const RECT& client, DWORD style)
{
    // The extra character is room for the terminating null that GetWindowTextW writes; resizing to
    // the returned count drops it again.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    if (text.empty())
        return;
    Selected font(dc, DrawingFont(s.font));
    // This has to come after Draw has asked the parent for its colours, or the parent's text
    // colour would replace the grey.
    if (!IsWindowEnabled(hwnd))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    // DrawTextW takes a writable rectangle, so it gets a copy.
    RECT r = client;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, TextFormat(style));
}

void FillWith(HDC dc, const RECT& r, int color) { FillRect(dc, &r, GetSysColorBrush(color)); }

void FrameWith(HDC dc, const RECT& r, int color) { FrameRect(dc, &r, GetSysColorBrush(color)); }

// Works in two stages. Owner-drawn statics, filled rectangles and frames are finished in the first
// switch without asking the parent for colours; etched lines and text first get the parent's
// background and are drawn over it.
void Draw(HWND hwnd, const StaticState& s, HDC dc)
{
    const auto style = StyleOf(hwnd);
    const DWORD type = style & SS_TYPEMASK;
    RECT client;
    GetClientRect(hwnd, &client);
    const HWND parent = GetParent(hwnd);
    switch (type) {
    case SS_OWNERDRAW: {
        // The fields not set below stay zero, as a static has no items to number.
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_STATIC;
        dis.CtlID = static_cast<UINT>(GetWindowLongPtrW(hwnd, GWLP_ID));
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED;
        dis.hwndItem = hwnd;
        dis.hDC = dc;
        dis.rcItem = client;
        Selected font(dc, s.font);
        // The control's id goes in wParam as well, so a parent with several owner-drawn controls
        // can tell them apart before it reads the structure.
        SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    case SS_BLACKRECT:
        FillWith(dc, client, COLOR_WINDOWFRAME);
        return;
    case SS_GRAYRECT:
        FillWith(dc, client, COLOR_3DSHADOW);
        return;
    case SS_WHITERECT:
        FillWith(dc, client, COLOR_3DHILIGHT);
        return;
    // The frame types draw only the border and leave the inside of the client area as it is.
    case SS_BLACKFRAME:
        FrameWith(dc, client, COLOR_WINDOWFRAME);
        return;
    case SS_GRAYFRAME:
        FrameWith(dc, client, COLOR_3DSHADOW);
        return;
    case SS_WHITEFRAME:
        FrameWith(dc, client, COLOR_3DHILIGHT);
        return;
    default:
        break;
    }
    // The parent may change the DC's text and background colours during this call, and DrawLabel
    // later draws with them.
    const HBRUSH brush = AskControlColor(parent, WM_CTLCOLORSTATIC, dc, hwnd);
    FillRect(dc, &client, brush);
    RECT edge = client;
    switch (type) {
    case SS_ETCHEDHORZ:
        // Only the top edge is drawn, so the line sits at the top of the client area however tall
        // the control is.
        DrawEdge(dc, &edge, EDGE_ETCHED, BF_TOP);
        return;
    case SS_ETCHEDVERT:
        DrawEdge(dc, &edge, EDGE_ETCHED, BF_LEFT);
        return;
    case SS_ETCHEDFRAME:
        DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
        return;
    default:
        break;
    }
    if (IsText(type))
        DrawLabel(hwnd, s, dc, client, style);
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state is created before the lookup below, so that WM_NCCREATE itself already finds it.
    if (message == WM_NCCREATE)
        Statics().Create(hwnd);
    StaticState* s = Statics().Find(hwnd);
    // Messages that arrive before WM_NCCREATE or after WM_NCDESTROY have no state and get the
    // default handling.
    if (!s)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const auto style = StyleOf(hwnd);
    switch (message) {
    case WM_NCDESTROY:
        // The entry behind s is gone after this, so s must not be used again; only the default
        // procedure still runs.
        Statics().Erase(hwnd);
        break;
    case WM_NCHITTEST:
        if (!(style & SS_NOTIFY))
            return HTTRANSPARENT;
        break;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_ERASEBKGND:
        return 1;  // the painting fills the background
    case WM_PAINT:
    case WM_PRINTCLIENT:
        // WM_PRINTCLIENT carries its DC in wParam, which is why wParam is passed along.
        PaintWith(hwnd, wParam, [&](HDC dc) { Draw(hwnd, *s, dc); });
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (style & SS_NOTIFY)
            controls::Notify(GetParent(hwnd), hwnd, message == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK);
        return 0;
    case WM_ENABLE:
        if (style & SS_NOTIFY)
            controls::Notify(GetParent(hwnd), hwnd, wParam ? STN_ENABLE : STN_DISABLE);
        // Both the label's colour and the ODS_DISABLED state given to an owner depend on whether
        // the window is enabled, so it is repainted with or without SS_NOTIFY.
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default:
        // A true answer means the message was dealt with and result holds the reply; otherwise it
        // goes on to the default procedure.
        if (LRESULT result = 0; HandleFontAndText(hwnd, message, wParam, lParam, s->font, result))
            return result;
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

// Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and STN_DBLCLK would never be sent.
void RegisterStaticClass() { RegisterControlClass(WC_STATICW, CS_DBLCLKS | CS_PARENTDC, StaticProc); }

}  // namespace platform::controls
