// The dialog manager: dialog windows made from dialog templates (platform/resources/dialog_template.h),
// the default dialog procedure and the dialog keyboard.
//
// Creation, in Win32's order: the dialog font (DS_SETFONT: the template's face and point size, else the
// system font) gives the base units that turn dialog units into pixels (x * cx / 4, y * cy / 8, with cx
// the average width of the Latin letters and cy the font's height); the dialog window is created hidden
// with the class "#32770" (or the template's class) and the dialog procedure stored; WM_SETFONT goes to
// it, then each item is created in template order as a child with its id (items whose class is a CLSID
// text go to the creator's item hook, the template library's control host), gets WM_SETFONT, and a
// failed item fails the dialog unless DS_NOFAILCREATE; then WM_INITDIALOG (wParam: the first item with
// WS_TABSTOP) inside the creation call: a FALSE answer leaves the focus alone, TRUE gives it to wParam's
// control; last a WS_VISIBLE template shows the dialog.
//
// The dialog procedure answers TRUE for what it handled, its result in DWLP_MSGRESULT (the answer itself
// for WM_INITDIALOG, WM_CTLCOLOR*, WM_COMPAREITEM, WM_VKEYTOITEM, WM_CHARTOITEM); for FALSE the default
// dialog processing runs: WM_CLOSE sends WM_COMMAND IDCANCEL, WM_GETFONT answers the dialog font,
// DM_GETDEFID / DM_SETDEFID, WM_SETFOCUS gives the focus to the control that last had it (or the first
// tab stop), WM_ERASEBKGND fills with the WM_CTLCOLORDLG brush; everything else is DefWindowProc's.
//
// IsDialogMessageW takes the keyboard messages of a dialog's windows: Enter sends WM_COMMAND with the
// default button's id (IDOK without one) unless the focused control wants the key (WM_GETDLGCODE), Escape
// sends WM_COMMAND IDCANCEL, Tab and Shift+Tab move the focus between tab stops, the arrow keys inside a
// group; everything else for the dialog is translated and dispatched there. Modal dialogs
// (DialogBoxParamW) run a modal loop (kind Popup) that calls it until EndDialog.
#pragma once

#include <functional>
#include <string>

#include "platform/window/messages.h"

namespace platform {
struct DialogTemplate;
}

using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using LPCDLGTEMPLATEW = const platform::DialogTemplate*;

constexpr const wchar_t* WC_DIALOG = L"#32770";

// The dialog window's extra bytes.
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = DWLP_MSGRESULT + static_cast<int>(sizeof(LRESULT));
constexpr int DWLP_USER = DWLP_DLGPROC + static_cast<int>(sizeof(DLGPROC));
constexpr int DLGWINDOWEXTRA = DWLP_USER + static_cast<int>(sizeof(LONG_PTR));

// Dialog styles
constexpr DWORD DS_ABSALIGN = 0x0001;
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_LOCALEDIT = 0x0020;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_NOIDLEMSG = 0x0100;
constexpr DWORD DS_SETFOREGROUND = 0x0200;
constexpr DWORD DS_3DLOOK = 0x0004;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_NOFAILCREATE = 0x0010;
constexpr DWORD DS_CONTROL = 0x0400;
constexpr DWORD DS_CENTER = 0x0800;
constexpr DWORD DS_CENTERMOUSE = 0x1000;
constexpr DWORD DS_CONTEXTHELP = 0x2000;
constexpr DWORD DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;

// Dialog messages
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr UINT DM_REPOSITION = WM_USER + 2;
constexpr WORD DC_HASDEFID = 0x534B;
constexpr UINT WM_NEXTDLGCTL = 0x0028;

// Command ids of the standard buttons
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSE = 8;
constexpr int IDHELP = 9;

// WM_GETDLGCODE answers
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// Creation. instance is the resource module the template is read from (CreateDialogParamW) and the
// instance the items are created for. Null when the template is missing, a window cannot be created,
// WM_INITDIALOG destroyed the dialog, the template's font is taller than SM_CYMAXTRACK or a top-level
// dialog would be larger than SM_CXMAXTRACK x SM_CYMAXTRACK.
HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM initParam);
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam);
// Modal: the owner is disabled while the dialog runs; the answer is EndDialog's result, -1 when the
// dialog could not be made.
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM initParam);
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam);
// Ends a modal dialog (its loop returns the result and destroys it); a modeless dialog is only hidden.
BOOL EndDialog(HWND dialog, INT_PTR result);

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessageW(HWND dialog, LPMSG msg);

// Dialog units of the dialog's font into pixels.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The system font's base units: the width in the low word, the height in the high word.
LONG GetDialogBaseUnits();

// Items
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// The next (or previous) control with WS_TABSTOP among the dialog's visible, enabled children, wrapping.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) control of control's group (WS_GROUP starts a group), wrapping within it.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

namespace platform {

// How a dialog's creator makes the items whose class names a hosted control (a CLSID text): the class
// name, the item's creation arguments and its init data. Answers the item window or null. The template
// library installs one for CAxDialogImpl; without one such items fail.
struct DialogItemCreation {
    const std::wstring& className;
    const std::wstring& title;
    DWORD style;
    DWORD exStyle;
    RECT rect;  // pixels, in the dialog's client coordinates
    HWND dialog;
    int id;
    HINSTANCE instance;
    const void* data;  // the item's creation data followed by nothing; may be null
    std::size_t dataSize;
};
using DialogItemFactory = std::function<HWND(const DialogItemCreation&)>;

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND parent, DLGPROC proc,
                              LPARAM initParam, const DialogItemFactory& hostedItems);
// The modal form (DialogBoxIndirectParamW with the factory).
INT_PTR DialogBoxFromTemplate(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND parent, DLGPROC proc,
                              LPARAM initParam, const DialogItemFactory& hostedItems);

// The template a resource module holds for a dialog id (MAKEINTRESOURCE); false when it has none or it
// does not read.
bool LoadDialogTemplate(HINSTANCE instance, LPCWSTR name, DialogTemplate& out);

}  // namespace platform
