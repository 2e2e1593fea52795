// The dialog manager (dialogs.h): creation from templates, DefDlgProc, modal dialogs, the dialog keyboard
// and the item helpers.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cwchar>
#include <map>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/icons.h"
#include "platform/gdi/screen.h"
#include "platform/resources/dialog_template.h"
#include "platform/resources/library.h"
#include "platform/text/fonts.h"
#include "platform/window/control_colors.h"
#include "platform/window/desktop.h"
#include "platform/window/dialogs.h"
#include "platform/window/focus.h"
#include "platform/window/keyboard.h"
#include "platform/window/message_queue.h"
#include "platform/window/modal_loop.h"
#include "platform/window/mouse.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_dc.h"

namespace {

// Builds dialogs from parsed templates and runs their default message handling, their modal loops
// and their keyboard. The map behind Dialogs() ties the parts together: CreateDialogFromTemplate
// adds an entry before it sends the dialog its first messages, DefDlgProcW, EndDialog and
// DialogBoxFromTemplate look it up by window handle, and WM_NCDESTROY removes it and deletes the
// font. A handle without an entry is treated as no dialog. Dialog procedures can destroy windows
// at almost any call, so the code checks IsWindow or calls Find again after running them. The item
// helpers at the end work through the child windows and need no entry, whereas MapDialogRect does.
struct DialogState {
    HFONT font = nullptr;  // made from the template, deleted with the dialog
    SIZE units{8, 16};     // base units of the dialog font
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    // Zero means unset, so an id of 0 cannot be made the default through DM_SETDEFID.
    WORD defaultId = 0;        // DM_SETDEFID; 0: the default push button, else IDOK
    HWND lastFocus = nullptr;  // the control that had the focus when the dialog was left
};

std::map<HWND, DialogState>& Dialogs()
{
    static std::map<HWND, DialogState> dialogs;
    return dialogs;
}

// The pointer stays valid while other dialogs come and go, since map nodes do not move, but it
// dangles once this dialog gets WM_NCDESTROY. Look the entry up again after any call that may
// destroy the dialog.
DialogState* Find(HWND dialog)
{
    const auto it = Dialogs().find(dialog);
    return it == Dialogs().end() ? nullptr : &it->second;
}

void EnsureDialogClass()
{
    platform::RegisterSystemClass(WC_DIALOG, CS_DBLCLKS | CS_SAVEBITS, DefDlgProcW, DLGWINDOWEXTRA);
}

// Base units of a font: the average width of the Latin letters (rounded) and the cell height.
SIZE BaseUnits(HFONT font)
{
    static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    SIZE extent{0, 0};
    GetTextExtentPoint32W(dc, kLetters, 52, &extent);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    // Dividing by 26 gives twice the average width of the 52 letters; adding 1 before halving
    // rounds to nearest. An extent of 390 gives 15, then 16 / 2 = 8 for an average of 7.5.
    return SIZE{(extent.cx / 26 + 1) / 2, tm.tmHeight};
}

HFONT MakeFont(const platform::DialogTemplate& t)
{
    // Null is a valid answer here: BaseUnits then measures the system font, and no WM_SETFONT is
    // sent.
    if (!(t.style & DS_SETFONT) || t.pointSize == 0 || t.faceName.empty())
        return nullptr;
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    LOGFONTW lf{};
    // A negative height asks for the character height rather than the cell height, which is what a
    // point size means. 8 points at 96 dpi give MulDiv(8, 96, 72) = 11, so lfHeight is -11.
    lf.lfHeight = -MulDiv(t.pointSize, dpi, 72);
    lf.lfWeight = t.weight;
    lf.lfItalic = t.italic ? 1 : 0;
    lf.lfCharSet = t.charSet;
    // Copies at most LF_FACESIZE - 1 characters; the zeroed structure supplies the terminator for
    // a name that is cut.
    std::wcsncpy(lf.lfFaceName, t.faceName.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

RECT ToPixels(SIZE units, int x, int y, int cx, int cy)
{
    // Converts the edges, not the size, so items that touch in dialog units also touch in pixels.
    // With units.cx = 7, x = 3 and cx = 3 give left 5 and right 11, a width of 6, and a neighbour
    // at x = 6 starts at 11 too. Scaling the width on its own would give 5 and leave a gap.
    return RECT{MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8), MulDiv(x + cx, units.cx, 4),
                MulDiv(y + cy, units.cy, 8)};
}

bool IsHostedClass(const std::wstring& name) { return !name.empty() && name.front() == L'{'; }

// The focus goes to a control; an edit control gets its text selected as well.
void FocusControl(HWND control)
{
    if (!control)
        return;
    SetFocus(control);
    // Controls that report DLGC_HASSETSEL get the range 0 to -1, which selects the whole text, so
    // typing replaces it.
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(control, 0x00B1 /* EM_SETSEL */, 0, -1);
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

// A control the keyboard can reach: visible and enabled by its own style (the dialog may still be hidden).
bool Usable(HWND hwnd) { return (StyleOf(hwnd) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

// A snapshot of the direct children in sibling order, which serves as the tab order. Controls
// nested deeper are not listed.
std::vector<HWND> Children(HWND dialog)
{
    std::vector<HWND> children;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        children.push_back(c);
    return children;
}

WORD DefaultId(HWND dialog)
{
    // Asks by message rather than reading the entry, so a dialog procedure can supply its own
    // default. The DC_HASDEFID mark in the high word tells a real id from a plain 0.
    const LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    return HIWORD(def) == DC_HASDEFID ? LOWORD(def) : static_cast<WORD>(IDOK);
}

// Looks like a button click to the dialog procedure. The control handle in lParam is null when no
// item has the id, so Escape still reports IDCANCEL in a dialog without such a button.
void SendCommand(HWND dialog, int id)
{
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, 0 /* BN_CLICKED */),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Messages whose answer is the dialog procedure's return value itself, such as a brush handle for
// the WM_CTLCOLOR range, instead of the value left in DWLP_MSGRESULT.
bool SpecialResult(UINT message)
{
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_COMPAREITEM ||
           message == WM_VKEYTOITEM || message == WM_CHARTOITEM || message == WM_INITDIALOG ||
           message == 0x0037 /* WM_QUERYDRAGICON */;
}

void RestoreFocus(HWND dialog, DialogState& s)
{
    HWND target = s.lastFocus;
    // The remembered control may have been destroyed, moved elsewhere, hidden or disabled since
    // the dialog was left; the first tab stop then takes its place. With no usable tab stop the
    // focus is not moved.
    if (!target || !IsWindow(target) || !IsChild(dialog, target) || !Usable(target))
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target)
        FocusControl(target);
}

bool CreateItems(HINSTANCE instance, const platform::DialogTemplate& t, HWND dialog, const DialogState& s,
                 const platform::DialogItemFactory& hosted)
{
    for (const platform::DialogItemTemplate& item : t.items) {
        const std::wstring className = item.ClassName();
        const RECT r = ToPixels(s.units, item.x, item.y, item.cx, item.cy);
        const DWORD style = item.style | WS_CHILD;
        const DWORD exStyle = item.exStyle | WS_EX_NOPARENTNOTIFY;
        // An item without creation data passes null rather than a pointer to an empty buffer.
        const void* data = item.creationData.empty() ? nullptr : item.creationData.data();
        HWND child = nullptr;
        // CreateWindowExW is not tried for a class name in braces. Without a factory the child
        // stays null and counts as a failed item below.
        if (IsHostedClass(className)) {
            if (hosted)
                child = hosted(platform::DialogItemCreation{className, item.title, style, exStyle, r, dialog,
                                                            static_cast<int>(item.id), instance, data,
                                                            item.creationData.size()});
        } else {
            // For a child window the menu argument carries the control id, which is how GetDlgItem
            // finds the item later.
            child = CreateWindowExW(exStyle, className.c_str(), item.title.c_str(), style, r.left, r.top,
                                    r.right - r.left, r.bottom - r.top, dialog,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance,
                                    const_cast<void*>(data));
        }
        // Creating an item can run code that destroys the dialog. This comes before the child
        // check so that DS_NOFAILCREATE cannot keep the loop going on a dead parent.
        if (!IsWindow(dialog))
            return false;
        if (!child) {
            if (t.style & DS_NOFAILCREATE)
                continue;
            return false;
        }
        if (s.font)
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), FALSE);
    }
    return true;
}

// Where a dialog goes: a child at its template position in the parent's client area, a popup relative to
// its owner's client area (the screen with DS_ABSALIGN or without an owner), centred with DS_CENTER.
POINT Place(const platform::DialogTemplate& t, HWND parent, const RECT& window, POINT templateOrigin)
{
    POINT at = templateOrigin;
    // Here the template position is already in the coordinates CreateWindowExW expects: client
    // coordinates for a child, screen coordinates for the others.
    if ((t.style & WS_CHILD) || !parent || (t.style & DS_ABSALIGN))
        return at;
    POINT origin{0, 0};
    ClientToScreen(parent, &origin);
    at.x += origin.x;
    at.y += origin.y;
    if (t.style & DS_CENTER) {
        RECT area;
        GetWindowRect(parent, &area);
        // Replaces the template position and centres on the owner's whole window, not its client
        // area. An owner spanning 100 to 500 and a dialog 200 wide give 100 + (400 - 200) / 2 =
        // 200.
        at.x = area.left + ((area.right - area.left) - (window.right - window.left)) / 2;
        at.y = area.top + ((area.bottom - area.top) - (window.bottom - window.top)) / 2;
    }
    return at;
}

}  // namespace

namespace platform {

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM initParam,
                              const DialogItemFactory& hostedItems)
{
    EnsureDialogClass();
    // Templates come from files: a font taller than the screen, or a top-level dialog larger than a
    // window can be tracked, is refused before anything is measured or made (every top-level window
    // keeps a surface of its size, and glyphs of such a font would be rasterised at that size).
    if ((t.style & DS_SETFONT) &&
        MulDiv(t.pointSize, platform::gdi::Screen().dpiY, 72) > GetSystemMetrics(SM_CYMAXTRACK))
        return nullptr;
    DialogState state;
    state.font = MakeFont(t);
    state.units = BaseUnits(state.font);
    // The template size describes the client area; AdjustWindowRectEx grows it by the frame. The
    // left and top may turn negative, so only the differences are used from here on.
    RECT window = ToPixels(state.units, 0, 0, t.cx, t.cy);
    // An overlapped window gets a caption at creation: its frame counts it, so the client area keeps the
    // template's size.
    const DWORD frameStyle = (t.style & (WS_CHILD | WS_POPUP)) ? t.style : t.style | WS_CAPTION;
    AdjustWindowRectEx(&window, frameStyle, FALSE, t.exStyle);
    if (!(t.style & WS_CHILD) && (window.right - window.left > GetSystemMetrics(SM_CXMAXTRACK) ||
                                  window.bottom - window.top > GetSystemMetrics(SM_CYMAXTRACK))) {
        // No entry owns the font yet, so the early exits up to and including a failed window
        // creation must delete it themselves.
        if (state.font)
            DeleteObject(state.font);
        return nullptr;
    }
    const RECT origin = ToPixels(state.units, t.x, t.y, 0, 0);
    const POINT at = Place(t, parent, window, POINT{origin.left, origin.top});
    const std::wstring className = t.className.empty() ? std::wstring(WC_DIALOG) : t.className;
    // WS_VISIBLE is held back so that the dialog does not appear before its items exist and
    // WM_INITDIALOG has run. Messages sent during this call find no entry, so DefDlgProcW passes
    // them to DefWindowProcW and the dialog procedure does not see them.
    const HWND dialog = CreateWindowExW(t.exStyle, className.c_str(), t.title.c_str(), t.style & ~WS_VISIBLE, at.x,
                                        at.y, window.right - window.left, window.bottom - window.top, parent, nullptr,
                                        instance, nullptr);
    if (!dialog) {
        if (state.font)
            DeleteObject(state.font);
        return nullptr;
    }
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    // From here the entry owns the font and WM_NCDESTROY deletes it, so the failure paths below
    // destroy the window and must not delete the font as well. The procedure and the entry both
    // have to be in place before WM_SETFONT, the first message meant for the dialog procedure.
    Dialogs()[dialog] = state;
    if (state.font)
        SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    if (!IsWindow(dialog) || !CreateItems(instance, t, dialog, state, hostedItems)) {
        if (IsWindow(dialog))
            DestroyWindow(dialog);
        return nullptr;
    }
    const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const LRESULT focus = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    if (!IsWindow(dialog))
        return nullptr;
    // A nonzero answer gives the focus to the first tab stop, provided WM_INITDIALOG did not
    // destroy that control. Zero means the procedure has placed the focus itself or wants it left
    // alone.
    if (focus && first && IsWindow(first))
        FocusControl(first);
    if (t.style & WS_VISIBLE)
        ShowWindow(dialog, SW_SHOWNORMAL);
    // Showing the dialog sends messages that may destroy it, so the handle is checked once more.
    return IsWindow(dialog) ? dialog : nullptr;
}

bool LoadDialogTemplate(HINSTANCE instance, LPCWSTR name, DialogTemplate& out)
{
    const ResourceFile* module = FindResourceModule(instance);
    // Named templates are not looked up; the name must be an integer id. On each failure path out
    // is left untouched.
    if (!module || !IS_INTRESOURCE(name))
        return false;
    const auto data = module->Find(ResourceType::Dialog, static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(name)));
    if (!data)
        return false;
    auto parsed = ParseDialogTemplate(*data);
    if (!parsed)
        return false;
    out = std::move(*parsed);
    return true;
}

}  // namespace platform

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM initParam)
{
    if (!dialogTemplate)
        return nullptr;
    // The empty factory means a template with hosted items fails here unless it has
    // DS_NOFAILCREATE, in which case those items are skipped.
    return platform::CreateDialogFromTemplate(instance, *dialogTemplate, parent, proc, initParam, {});
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam)
{
    platform::DialogTemplate t;
    if (!platform::LoadDialogTemplate(instance, templateName, t))
        return nullptr;
    return platform::CreateDialogFromTemplate(instance, t, parent, proc, initParam, {});
}

INT_PTR platform::DialogBoxFromTemplate(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND parent,
                                        DLGPROC proc, LPARAM initParam, const DialogItemFactory& hostedItems)
{
    // The parent may be a control deep inside a window. Its root is taken so that the whole
    // top-level window is disabled, not just that control.
    const HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    const HWND dialog = CreateDialogFromTemplate(instance, dialogTemplate, owner, proc, initParam, hostedItems);
    // Also covers a failed creation, since a null handle has no entry.
    DialogState* s = Find(dialog);
    if (!s)
        return -1;
    s->modal = true;
    // Remembered so that an owner that was already disabled, for example by another modal dialog,
    // is not enabled when this one ends.
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled)
        EnableWindow(owner, FALSE);
    // EndDialog may already have been called during WM_INITDIALOG; such a dialog is not shown
    // here.
    if (!s->ended)
        ShowWindow(dialog, SW_SHOWNORMAL);
    platform::RunModalLoop(
        platform::ModalLoop{platform::ModalLoopKind::Popup, dialog, nullptr},
        [&] {
            // Looked up on each test instead of captured, because the entry vanishes if the dialog
            // is destroyed inside the loop. That ends the loop as well, and the result is then -1.
            const DialogState* d = Find(dialog);
            return !d || d->ended;
        },
        [&](MSG& msg) { return IsDialogMessageW(dialog, &msg) != 0; });
    const DialogState* d = Find(dialog);
    // Must be read before DestroyWindow below, which erases the entry that holds it.
    const INT_PTR result = d ? d->result : -1;
    // The owner is enabled before the dialog is destroyed. A disabled window cannot be activated,
    // so with the reverse order the system would pick some other window to activate.
    if (ownerWasEnabled && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM initParam)
{
    if (!dialogTemplate)
        return -1;
    return platform::DialogBoxFromTemplate(instance, *dialogTemplate, parent, proc, initParam, {});
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam)
{
    platform::DialogTemplate t;
    if (!platform::LoadDialogTemplate(instance, templateName, t))
        return -1;
    return DialogBoxIndirectParamW(instance, &t, parent, proc, initParam);
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogState* s = Find(dialog);
    if (!s)
        return FALSE;
    // Only records the end: the loop in DialogBoxFromTemplate sees the flag, reads the result and
    // destroys the window after the dialog procedure has returned.
    s->ended = true;
    s->result = result;
    // The modal flag is set after creation returns, so a call from WM_INITDIALOG takes this branch
    // even for a modal dialog and hides it.
    if (!s->modal)
        ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogState* s = Find(dialog);
    const auto proc = s ? reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC)) : nullptr;
    if (proc) {
        // Cleared so that a procedure that answers TRUE without storing a result yields 0. A
        // nested message to the same dialog clears it too, so a procedure should store its result
        // last, just before it returns.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
        const INT_PTR handled = CallWindowProcW(proc, dialog, message, wParam, lParam);
        // Once the window is gone its extra bytes cannot be read, so the procedure's own answer is
        // returned and default processing is skipped.
        if (handled || !IsWindow(dialog)) {
            if (SpecialResult(message) || !IsWindow(dialog))
                return handled;
            return GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
        }
        // The procedure ran arbitrary code, so the earlier pointer is not relied on.
        s = Find(dialog);
    }
    if (!s)
        return DefWindowProcW(dialog, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        if (!brush)
            brush = platform::DefaultControlColor(WM_CTLCOLORDLG, dc);
        RECT box;
        GetClipBox(dc, &box);
        FillRect(dc, &box, brush);
        return 1;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    // The default leaves the stored font alone, so WM_GETFONT keeps answering the template's font
    // and ownership does not change. The dialog procedure has already seen the message.
    case WM_SETFONT:
        return 0;
    case WM_CLOSE:
        // Posted, not sent, so WM_CLOSE returns before the cancel command is handled. Nothing is
        // destroyed here; that is left to the handler of the command.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return 0;
    case DM_GETDEFID:
        // An id set by DM_SETDEFID wins; otherwise the first child that reports itself as a
        // default push button does.
        if (s->defaultId)
            return MAKELRESULT(s->defaultId, DC_HASDEFID);
        for (HWND c : Children(dialog))
            if (SendMessageW(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
                return MAKELRESULT(GetDlgCtrlID(c), DC_HASDEFID);
        return 0;
    case DM_SETDEFID:
        s->defaultId = static_cast<WORD>(wParam);
        return TRUE;
    case WM_ACTIVATE:
        // The focus is noted on leaving and given back on the next activation. A focus outside the
        // dialog does not overwrite the older note.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(dialog, focus))
                s->lastFocus = focus;
        } else {
            RestoreFocus(dialog, *s);
        }
        return 0;
    case WM_SETFOCUS:
        // The dialog window itself got the focus, so it is handed on to a control.
        RestoreFocus(dialog, *s);
        return 0;
    case WM_NEXTDLGCTL:
        // A nonzero low word of lParam makes wParam the control's handle; with zero, wParam is a
        // direction, where nonzero means the previous tab stop.
        if (LOWORD(lParam))
            FocusControl(reinterpret_cast<HWND>(wParam));
        else
            FocusControl(GetNextDlgTabItem(dialog, GetFocus(), wParam != 0));
        return 0;
    case WM_NCDESTROY: {
        // The handle is copied first because erasing the entry invalidates s.
        const HFONT font = s->font;
        Dialogs().erase(dialog);
        if (font)
            DeleteObject(font);
        break;
    }
    default:
        break;
    }
    return DefWindowProcW(dialog, message, wParam, lParam);
}

BOOL IsDialogMessageW(HWND dialog, LPMSG msg)
{
    // FALSE tells the caller that the message is not for this dialog and that it still has to
    // translate and dispatch it.
    if (!dialog || !msg || !msg->hwnd || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (msg->message == WM_KEYDOWN) {
        const LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        // A control that asks for this message gets the key through the normal dispatch below,
        // including Enter and Escape.
        if (!(code & DLGC_WANTMESSAGE)) {
            const HWND focus = GetFocus();
            switch (msg->wParam) {
            case VK_TAB:
                if (!(code & DLGC_WANTTAB)) {
                    FocusControl(GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0));
                    return TRUE;
                }
                break;
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN:
                if (!(code & DLGC_WANTARROWS)) {
                    const HWND next = GetNextDlgGroupItem(dialog, focus,
                                                          msg->wParam == VK_LEFT || msg->wParam == VK_UP);
                    if (next)
                        FocusControl(next);
                    // The key is used up even if the focus did not move, so the control does not
                    // see the arrow.
                    return TRUE;
                }
                break;
            case VK_RETURN: {
                const LRESULT focusCode = focus ? SendMessageW(focus, WM_GETDLGCODE, 0, 0) : 0;
                // A focused push button is pressed by Enter even when it is not the default. For
                // other controls, or a focus outside the dialog, the default id is used.
                const int id = focus && IsChild(dialog, focus) &&
                                       (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
                                   ? GetDlgCtrlID(focus)
                                   : DefaultId(dialog);
                SendCommand(dialog, id);
                return TRUE;
            }
            case VK_ESCAPE:
                SendCommand(dialog, IDCANCEL);
                return TRUE;
            default:
                break;
            }
        }
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    // Already dispatched, so a caller must not dispatch the message again.
    return TRUE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    const DialogState* s = Find(dialog);
    if (!s || !rect)
        return FALSE;
    *rect = ToPixels(s->units, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    const SIZE units = BaseUnits(nullptr);
    return MAKELONG(units.cx, units.cy);
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageW(item, message, wParam, lParam) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text)
{
    const HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount)
{
    const HWND item = GetDlgItem(dialog, id);
    if (!item) {
        // Leaves an empty string when the item is missing, so callers can read the buffer without
        // checking the return value; GetDlgItemInt relies on this.
        if (buffer && maxCount > 0)
            buffer[0] = L'\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(item, buffer, maxCount));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The same bits read two ways: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when
    // unsigned.
    const std::wstring text = isSigned ? std::to_wstring(static_cast<int>(value)) : std::to_wstring(value);
    return SetDlgItemTextW(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, id, text, 64);
    wchar_t* end = nullptr;
    // The conversion sets errno on overflow but does not clear it on success, so an older error
    // would otherwise count as a failure.
    errno = 0;
    const long long value = isSigned ? std::wcstoll(text, &end, 10)
                                     : static_cast<long long>(std::wcstoull(text, &end, 10));
    // Rejects text without digits (end has not moved), trailing characters as in "12a", and values
    // outside 32 bits. A missing item gives empty text and so fails too.
    const bool ok = end != text && errno == 0 && (*end == L'\0') &&
                    (isSigned ? value >= INT32_MIN && value <= INT32_MAX : value >= 0 && value <= UINT32_MAX);
    if (translated)
        *translated = ok;
    // A signed -5 comes back as 4294967291 and must be cast to int. A returned 0 may be a number
    // or a failure; translated tells them apart.
    return ok ? static_cast<UINT>(value) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    const HWND item = GetDlgItem(dialog, id);
    if (!item)
        return FALSE;
    SendMessageW(item, 0x00F1 /* BM_SETCHECK */, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    // A missing item answers 0, the same as an unchecked button.
    return static_cast<UINT>(SendDlgItemMessageW(dialog, id, 0x00F0 /* BM_GETCHECK */, 0, 0));
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> children = Children(dialog);
    // Reversing the list lets one forward scan serve both directions.
    if (previous)
        std::reverse(children.begin(), children.end());
    const auto from = std::find(children.begin(), children.end(), control);
    // A control that is null or not a direct child starts the scan at index 0: the first tab stop
    // going forward, the last going back.
    const std::size_t start = from == children.end() ? 0 : static_cast<std::size_t>(from - children.begin()) + 1;
    for (std::size_t n = 0; n < children.size(); ++n) {
        // Wraps past the end: with four children and control at index 3, start is 4 and the first
        // candidate is index 0. The control itself is tested last.
        const HWND c = children[(start + n) % children.size()];
        if ((StyleOf(c) & WS_TABSTOP) && Usable(c))
            return c;
    }
    // No tab stop is usable, so the focus stays where it is; for a null control the answer is
    // null.
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    const std::vector<HWND> children = Children(dialog);
    const auto at = std::find(children.begin(), children.end(), control);
    if (at == children.end())
        return nullptr;
    // The group: from the control's nearest WS_GROUP item (itself included) to before the next one.
    auto first = at;
    // Without any WS_GROUP item before it, the group begins at the first child.
    while (first != children.begin() && !(StyleOf(*first) & WS_GROUP))
        --first;
    auto last = at + 1;
    while (last != children.end() && !(StyleOf(*last) & WS_GROUP))
        ++last;
    const std::vector<HWND> group(first, last);
    const auto self = static_cast<std::size_t>(at - first);
    for (std::size_t n = 1; n < group.size(); ++n) {
        // Adding the size before subtracting keeps the unsigned index from going below zero: with
        // three items, self 0 and n = 1, previous gives (0 + 3 - 1) % 3 = 2. Items need not be tab
        // stops, so radio buttons without WS_TABSTOP are reached.
        const std::size_t i = previous ? (self + group.size() - n) % group.size() : (self + n) % group.size();
        if (Usable(group[i]))
            return group[i];
    }
    return control;
}
