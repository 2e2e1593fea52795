// The entries of the class library's message maps (between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP). Each
// entry calls the member of the map's class with the message cracked into the member's arguments; a
// class that does not declare the member gets CWnd's, which does the default processing.
#pragma once

#include "platform/controls/controls.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/wnd.h"

// An entry whose body ends with its answer (whether it took the message); result_ is the result.
#define AFX_MSG_ENTRY_(message, code, id, lastId, ...)                                                \
    {(message), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(lastId),            \
     [](CCmdTarget* target_, UINT message_, WPARAM wParam, LPARAM lParam, LRESULT& result_) -> BOOL { \
         ThisClass* self_ = static_cast<ThisClass*>(target_);                                         \
         (void)self_;                                                                                 \
         (void)message_;                                                                              \
         (void)wParam;                                                                                \
         (void)lParam;                                                                                \
         (void)result_;                                                                               \
         __VA_ARGS__                                                                                  \
     }},

// A window message: the body runs and the message is taken.
#define AFX_WM_(message, ...) AFX_MSG_ENTRY_(message, 0, 0, 0, __VA_ARGS__ return TRUE;)
// The halves of lParam are read as signed numbers, so 0xFFF6 gives -10: a point can lie left of or
// above the origin, as when the mouse is captured. The macro works only where lParam is in scope,
// as in an entry's body.
#define AFX_POINT_ CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))
#define AFX_WND_(handle) CWnd::FromHandle(reinterpret_cast<HWND>(handle))
// wParam carries the MK_* flags of the keys and buttons held down. The members return nothing, so
// result_ is left as it was.
#define AFX_MOUSE_(message, member) AFX_WM_(message, self_->member(static_cast<UINT>(wParam), AFX_POINT_);)
// The low word of lParam is the repeat count, the high word the scan code and the key's state
// bits. For 0xC01E0001 the member gets a count of 1 and flags of 0xC01E.
#define AFX_KEY_(message, member) \
    AFX_WM_(message, self_->member(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));)

// The member's answer goes into result_, since the entry's own TRUE says only that the message was
// taken. An OnCreate that answers -1 makes the creation of the window fail.
#define ON_WM_CREATE() AFX_WM_(WM_CREATE, result_ = self_->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)
#define ON_WM_DESTROY() AFX_WM_(WM_DESTROY, self_->OnDestroy();)
// This is the last message a window gets, after its children are gone, so it suits the final
// cleanup of the object; in OnDestroy the children still exist.
#define ON_WM_NCDESTROY() AFX_WM_(WM_NCDESTROY, self_->OnNcDestroy();)
// No DC is passed. The member has to validate the window, as constructing a CPaintDC does through
// BeginPaint, or WM_PAINT keeps coming.
#define ON_WM_PAINT() AFX_WM_(WM_PAINT, self_->OnPaint();)
// A nonzero answer says that the background is erased; zero leaves it marked for erasing at the
// next BeginPaint.
#define ON_WM_ERASEBKGND() \
    AFX_WM_(WM_ERASEBKGND, result_ = self_->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));)
// wParam is the kind of sizing (SIZE_MINIMIZED and the like), and lParam the new client size:
// 0x00C80140 gives a width of 320 and a height of 200.
#define ON_WM_SIZE() \
    AFX_WM_(WM_SIZE, self_->OnSize(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));)
#define ON_WM_MOVE() AFX_WM_(WM_MOVE, self_->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));)
// One entry serves all the window's timers, so the member tells them apart by the id.
#define ON_WM_TIMER() AFX_WM_(WM_TIMER, self_->OnTimer(static_cast<UINT_PTR>(wParam));)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_(WM_LBUTTONUP, OnLButtonUp)
// Sent only to windows whose class has CS_DBLCLKS, in place of the second button-down message: the
// order is down, up, double click, up.
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_(WM_MBUTTONUP, OnMButtonUp)
// Comes only after TrackMouseEvent has asked for it, and once for each request; the same holds for
// WM_MOUSELEAVE.
#define ON_WM_MOUSEHOVER() AFX_MOUSE_(WM_MOUSEHOVER, OnMouseHover)
// wParam holds both key flags and a signed distance: 0xFF880008 means MK_CONTROL and -120, one
// notch towards the user. The point is in screen coordinates, unlike that of the button messages.
#define ON_WM_MOUSEWHEEL()                                             \
    AFX_WM_(WM_MOUSEWHEEL,                                             \
            result_ = self_->OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), \
                                          static_cast<short>(GET_WHEEL_DELTA_WPARAM(wParam)), AFX_POINT_);)
#define ON_WM_MOUSELEAVE() AFX_WM_(WM_MOUSELEAVE, self_->OnMouseLeave();)
// The arguments are the window under the cursor, the hit-test code and the mouse message behind
// it. Answering TRUE stops further processing, so the cursor the member has set stays.
#define ON_WM_SETCURSOR() \
    AFX_WM_(WM_SETCURSOR, result_ = self_->OnSetCursor(AFX_WND_(wParam), LOWORD(lParam), HIWORD(lParam));)
// The window passed is the one losing the focus, and for WM_KILLFOCUS the one getting it. The
// handle can be null in both.
#define ON_WM_SETFOCUS() AFX_WM_(WM_SETFOCUS, self_->OnSetFocus(AFX_WND_(wParam));)
#define ON_WM_KILLFOCUS() AFX_WM_(WM_KILLFOCUS, self_->OnKillFocus(AFX_WND_(wParam));)
#define ON_WM_KEYDOWN() AFX_KEY_(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_(WM_KEYUP, OnKeyUp)
// Here wParam is a character code, not the virtual key of the key messages.
#define ON_WM_CHAR() AFX_KEY_(WM_CHAR, OnChar)
// These keys come with Alt held down. The entry takes the message, so system handling such as
// Alt+F4 happens only if the member passes it on to the default.
#define ON_WM_SYSKEYDOWN() AFX_KEY_(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_(WM_SYSKEYUP, OnSysKeyUp)
// The answer is a set of DLGC_* flags naming the keys the control wants for itself and not for the
// dialog's navigation.
#define ON_WM_GETDLGCODE() AFX_WM_(WM_GETDLGCODE, result_ = self_->OnGetDlgCode();)
#define ON_WM_CANCELMODE() AFX_WM_(WM_CANCELMODE, self_->OnCancelMode();)
// The window gaining the capture comes in lParam, not in wParam as with the focus messages.
#define ON_WM_CAPTURECHANGED() AFX_WM_(WM_CAPTURECHANGED, self_->OnCaptureChanged(AFX_WND_(lParam));)
#define ON_WM_ENABLE() AFX_WM_(WM_ENABLE, self_->OnEnable(static_cast<BOOL>(wParam));)
// The second argument is 0 when the message comes from a call to ShowWindow, and otherwise tells
// why the window is shown or hidden.
#define ON_WM_SHOWWINDOW() \
    AFX_WM_(WM_SHOWWINDOW, self_->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));)
// The point is in screen coordinates, and the answer is an HT* code that decides how the system
// treats the mouse there.
#define ON_WM_NCHITTEST() AFX_WM_(WM_NCHITTEST, result_ = self_->OnNcHitTest(AFX_POINT_);)
// The non-client area: the frame's size and painting, and the mouse over it (the hit-test code and the
// point in screen coordinates).
#define ON_WM_NCCALCSIZE() \
    AFX_WM_(WM_NCCALCSIZE, \
            self_->OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));)
#define ON_WM_NCPAINT() AFX_WM_(WM_NCPAINT, self_->OnNcPaint();)
#define AFX_NCMOUSE_(message, member) AFX_WM_(message, self_->member(static_cast<UINT>(wParam), AFX_POINT_);)
#define ON_WM_NCMOUSEMOVE() AFX_NCMOUSE_(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() AFX_NCMOUSE_(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_NCMOUSE_(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_NCMOUSE_(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCMOUSELEAVE() AFX_WM_(WM_NCMOUSELEAVE, self_->OnNcMouseLeave();)
// WM_PRINTCLIENT: LRESULT OnPrintClient(CDC* dc, UINT flags), the PRF_* flags in lParam.
#define ON_WM_PRINTCLIENT()                                                                                \
    AFX_WM_(WM_PRINTCLIENT, result_ = self_->OnPrintClient(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), \
                                                           static_cast<UINT>(lParam));)
// The answer is an MA_* code, which decides both whether the window is activated and whether the
// click is thrown away.
#define ON_WM_MOUSEACTIVATE() \
    AFX_WM_(WM_MOUSEACTIVATE, result_ = self_->OnMouseActivate(AFX_WND_(wParam), LOWORD(lParam), HIWORD(lParam));)
// The low word of wParam is the WA_* state and the high word is nonzero for a minimized window, so
// the other window's pointer stands between the two halves.
#define ON_WM_ACTIVATE() AFX_WM_(WM_ACTIVATE, self_->OnActivate(LOWORD(wParam), AFX_WND_(lParam), HIWORD(wParam));)
// Sent before the change, and the structure can be written to: what the member alters there is
// what the system applies.
#define ON_WM_WINDOWPOSCHANGING() \
    AFX_WM_(WM_WINDOWPOSCHANGING, self_->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));)
// The default processing of this message is what sends WM_SIZE and WM_MOVE, so a member that does
// not pass it on stops both.
#define ON_WM_WINDOWPOSCHANGED() \
    AFX_WM_(WM_WINDOWPOSCHANGED, self_->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam));)
// The default processing destroys the window, so a member that does not call it keeps the window
// open.
#define ON_WM_CLOSE() AFX_WM_(WM_CLOSE, self_->OnClose();)
// The point is in screen coordinates. A menu asked for from the keyboard has an lParam of -1,
// which arrives as the point -1,-1.
#define ON_WM_CONTEXTMENU() AFX_WM_(WM_CONTEXTMENU, self_->OnContextMenu(AFX_WND_(wParam), AFX_POINT_);)
// The first argument is the control's id, or 0 when the item belongs to a menu.
#define ON_WM_DRAWITEM() \
    AFX_WM_(WM_DRAWITEM, self_->OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));)
#define ON_WM_MEASUREITEM() \
    AFX_WM_(WM_MEASUREITEM, \
            self_->OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));)
// Every WM_CTLCOLOR* message; nCtlColor is CTLCOLOR_EDIT and the like.
#define ON_WM_CTLCOLOR()                                                                                          \
    AFX_WM_(WM_CTLCOLOR,                                                                                          \
            result_ = reinterpret_cast<LRESULT>(self_->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), \
                                                                  AFX_WND_(lParam), message_ - WM_CTLCOLORMSGBOX));)
// A control's own colours, asked of it by its parent: a null brush leaves them to the parent.
#define ON_WM_CTLCOLOR_REFLECT()                                                                          \
    AFX_MSG_ENTRY_(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0,                                                \
                   const auto* color_ = reinterpret_cast<AFX_CTLCOLOR*>(lParam);                          \
                   const HBRUSH brush_ = self_->CtlColor(CDC::FromHandle(color_->hDC), color_->nCtlType); \
                   result_ = reinterpret_cast<LRESULT>(brush_); return brush_ != nullptr;)
// Any message: LRESULT member(WPARAM, LPARAM).
#define ON_MESSAGE(message, member) AFX_WM_(message, result_ = self_->member(wParam, lParam);)

// Commands: a menu command or an accelerator (CN_COMMAND), or a control's notification by code and id.
#define ON_COMMAND(id, member) AFX_MSG_ENTRY_(WM_COMMAND, CN_COMMAND, id, id, self_->member(); return TRUE;)
// The member's own answer is returned, so with FALSE the command counts as not taken, while
// ON_COMMAND takes it whatever the member does.
#define ON_COMMAND_EX(id, member) \
    AFX_MSG_ENTRY_(WM_COMMAND, CN_COMMAND, id, id, return self_->member(static_cast<UINT>(wParam));)
// Both ends belong to the range, and the member gets the id from wParam to tell which command it
// was.
#define ON_COMMAND_RANGE(id, lastId, member) \
    AFX_MSG_ENTRY_(WM_COMMAND, CN_COMMAND, id, lastId, self_->member(static_cast<UINT>(wParam)); return TRUE;)
// The entry matches on both the notification code and the control's id. The macros below only fill
// in the code, and the member takes no arguments.
#define ON_CONTROL(code, id, member) AFX_MSG_ENTRY_(WM_COMMAND, code, id, id, self_->member(); return TRUE;)
#define ON_BN_CLICKED(id, member) ON_CONTROL(BN_CLICKED, id, member)
#define ON_BN_DOUBLECLICKED(id, member) ON_CONTROL(BN_DOUBLECLICKED, id, member)
// A static control sends this only with the SS_NOTIFY style.
#define ON_STN_CLICKED(id, member) ON_CONTROL(STN_CLICKED, id, member)
#define ON_CBN_SELCHANGE(id, member) ON_CONTROL(CBN_SELCHANGE, id, member)
#define ON_CBN_DROPDOWN(id, member) ON_CONTROL(CBN_DROPDOWN, id, member)
#define ON_CBN_CLOSEUP(id, member) ON_CONTROL(CBN_CLOSEUP, id, member)
#define ON_EN_CHANGE(id, member) ON_CONTROL(EN_CHANGE, id, member)
// EN_UPDATE comes before the edit control shows the altered text and EN_CHANGE after it.
#define ON_EN_UPDATE(id, member) ON_CONTROL(EN_UPDATE, id, member)
#define ON_EN_KILLFOCUS(id, member) ON_CONTROL(EN_KILLFOCUS, id, member)
// void member(NMHDR*, LRESULT*)
#define ON_NOTIFY(code, id, member)                                             \
    AFX_MSG_ENTRY_(WM_NOTIFY, static_cast<WORD>(code), id, id,                  \
                   const auto* notify_ = reinterpret_cast<AFX_NOTIFY*>(lParam); \
                   self_->member(notify_->pNMHDR, notify_->pResult); return TRUE;)

// A control's own notifications, handed back by its parent: the _EX forms answer whether the parent
// is spared the notification (FALSE: the parent gets it too).
#define ON_CONTROL_REFLECT(code, member) \
    AFX_MSG_ENTRY_(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, self_->member(); return TRUE;)
// The member must return a value here, and it becomes the entry's answer unchanged.
#define ON_CONTROL_REFLECT_EX(code, member) \
    AFX_MSG_ENTRY_(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, return self_->member();)
// The member writes its result through pResult, not result_. The cast to WORD keeps the low 16
// bits of the code, so NM_CLICK, which is -2, is stored as 0xFFFE.
#define ON_NOTIFY_REFLECT(code, member)                                         \
    AFX_MSG_ENTRY_(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(code), 0, 0,  \
                   const auto* notify_ = reinterpret_cast<AFX_NOTIFY*>(lParam); \
                   self_->member(notify_->pNMHDR, notify_->pResult); return TRUE;)
// Two answers are separate here: the return value says whether the parent is spared, and pResult
// carries the result of the notification.
#define ON_NOTIFY_REFLECT_EX(code, member)                                      \
    AFX_MSG_ENTRY_(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(code), 0, 0,  \
                   const auto* notify_ = reinterpret_cast<AFX_NOTIFY*>(lParam); \
                   return self_->member(notify_->pNMHDR, notify_->pResult);)

#define afx_msg
