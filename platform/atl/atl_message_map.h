// The template library's message maps. BEGIN_MSG_MAP defines ProcessWindowMessage, which tries the map's
// entries in order: an entry that matches calls its handler with a handled flag that starts TRUE; when
// the handler leaves it TRUE the map answers TRUE with the handler's result, when it sets it FALSE the
// search goes on with the next entries (and, when no entry takes the message, the window's default
// processing runs). Alternate maps (ALT_MSG_MAP) are chosen by the map id; chaining hands the message to
// another map (a base class's or a member's).
//
// Reflection: a parent with REFLECT_NOTIFICATIONS sends a control's notifications back to the control
// as OCM_ messages (OCM__BASE + the message); the control handles them with the REFLECTED_ entries and
// hands the rest to its default window procedure with DEFAULT_REFLECTION_HANDLER.
#pragma once

#include "platform/window/messages.h"

namespace ATL {

constexpr UINT OCM__BASE = WM_USER + 0x1C00;
constexpr UINT OCM_COMMAND = OCM__BASE + WM_COMMAND;
constexpr UINT OCM_CTLCOLORBTN = OCM__BASE + WM_CTLCOLORBTN;
constexpr UINT OCM_CTLCOLOREDIT = OCM__BASE + WM_CTLCOLOREDIT;
constexpr UINT OCM_CTLCOLORDLG = OCM__BASE + WM_CTLCOLORDLG;
constexpr UINT OCM_CTLCOLORLISTBOX = OCM__BASE + WM_CTLCOLORLISTBOX;
constexpr UINT OCM_CTLCOLORMSGBOX = OCM__BASE + WM_CTLCOLORMSGBOX;
constexpr UINT OCM_CTLCOLORSCROLLBAR = OCM__BASE + WM_CTLCOLORSCROLLBAR;
constexpr UINT OCM_CTLCOLORSTATIC = OCM__BASE + WM_CTLCOLORSTATIC;
constexpr UINT OCM_DRAWITEM = OCM__BASE + WM_DRAWITEM;
constexpr UINT OCM_MEASUREITEM = OCM__BASE + WM_MEASUREITEM;
constexpr UINT OCM_DELETEITEM = OCM__BASE + WM_DELETEITEM;
constexpr UINT OCM_VKEYTOITEM = OCM__BASE + WM_VKEYTOITEM;
constexpr UINT OCM_CHARTOITEM = OCM__BASE + WM_CHARTOITEM;
constexpr UINT OCM_COMPAREITEM = OCM__BASE + WM_COMPAREITEM;
constexpr UINT OCM_HSCROLL = OCM__BASE + WM_HSCROLL;
constexpr UINT OCM_VSCROLL = OCM__BASE + WM_VSCROLL;
constexpr UINT OCM_PARENTNOTIFY = OCM__BASE + WM_PARENTNOTIFY;
constexpr UINT OCM_NOTIFY = OCM__BASE + WM_NOTIFY;

// The root of every class with a message map that a window procedure calls.
class CMessageMap {
public:
    virtual BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                                      DWORD dwMsgMapID) = 0;

protected:
    ~CMessageMap() = default;
};

namespace detail {

// The control that a notification concerns: the control window in lParam (WM_COMMAND with a control,
// the scroll, key-to-item and colour messages), the sender of WM_NOTIFY, the item window of the
// owner-draw records (controls only: a menu's record has wParam 0), the child named by WM_PARENTNOTIFY;
// null for any other message.
HWND ReflectionTarget(HWND parent, UINT message, WPARAM wParam, LPARAM lParam);
// Sends the notification to its control as OCM__BASE + message; bHandled is FALSE when there is no
// control (the answer is then 1).
LRESULT ReflectNotification(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
// A reflected message (OCM_ range) goes to DefWindowProc with the reflection removed.
BOOL DefaultReflection(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);

}  // namespace detail
}  // namespace ATL

// A map's function overrides CMessageMap's where the class has it as a base, but a class may also keep
// a map only to be chained: the map cannot say override, so clang is told not to ask for it.
#ifdef __clang__
#define ATL_MAP_PRAGMAS_BEGIN_ \
    _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Winconsistent-missing-override\"")
#define ATL_MAP_PRAGMAS_END_ _Pragma("clang diagnostic pop")
#else
#define ATL_MAP_PRAGMAS_BEGIN_
#define ATL_MAP_PRAGMAS_END_
#endif

#define BEGIN_MSG_MAP(theClass)                                                                     \
public:                                                                                             \
    ATL_MAP_PRAGMAS_BEGIN_                                                                          \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult, \
                              DWORD dwMsgMapID = 0)                                                 \
    {                                                                                               \
        BOOL bHandled = TRUE;                                                                       \
        (void)hWnd;                                                                                 \
        (void)uMsg;                                                                                 \
        (void)wParam;                                                                               \
        (void)lParam;                                                                               \
        (void)lResult;                                                                              \
        (void)bHandled;                                                                             \
        switch (dwMsgMapID) {                                                                       \
        case 0:

#define ALT_MSG_MAP(msgMapID) \
    break;                    \
    case msgMapID:

#define END_MSG_MAP() \
    break;            \
    default:          \
        break;        \
        }             \
        return FALSE; \
        }             \
        ATL_MAP_PRAGMAS_END_

// The handler's form: LRESULT Handler(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled).
#define MESSAGE_HANDLER(msg, func)                      \
    if (uMsg == (msg)) {                                \
        bHandled = TRUE;                                \
        lResult = func(uMsg, wParam, lParam, bHandled); \
        if (bHandled)                                   \
            return TRUE;                                \
    }

#define MESSAGE_RANGE_HANDLER(msgFirst, msgLast, func)  \
    if (uMsg >= (msgFirst) && uMsg <= (msgLast)) {      \
        bHandled = TRUE;                                \
        lResult = func(uMsg, wParam, lParam, bHandled); \
        if (bHandled)                                   \
            return TRUE;                                \
    }

// The command handler's form: LRESULT Handler(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled).
#define ATL_COMMAND_ENTRY_(message, test, func)                                                   \
    if (uMsg == (message) && (test)) {                                                            \
        bHandled = TRUE;                                                                          \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled); \
        if (bHandled)                                                                             \
            return TRUE;                                                                          \
    }
#define COMMAND_HANDLER(id, code, func) \
    ATL_COMMAND_ENTRY_(WM_COMMAND, (id) == LOWORD(wParam) && (code) == HIWORD(wParam), func)
#define COMMAND_ID_HANDLER(id, func) ATL_COMMAND_ENTRY_(WM_COMMAND, (id) == LOWORD(wParam), func)
#define COMMAND_CODE_HANDLER(code, func) ATL_COMMAND_ENTRY_(WM_COMMAND, (code) == HIWORD(wParam), func)
#define COMMAND_RANGE_HANDLER(idFirst, idLast, func) \
    ATL_COMMAND_ENTRY_(WM_COMMAND, LOWORD(wParam) >= (idFirst) && LOWORD(wParam) <= (idLast), func)
#define REFLECTED_COMMAND_HANDLER(id, code, func) \
    ATL_COMMAND_ENTRY_(ATL::OCM_COMMAND, (id) == LOWORD(wParam) && (code) == HIWORD(wParam), func)
#define REFLECTED_COMMAND_ID_HANDLER(id, func) ATL_COMMAND_ENTRY_(ATL::OCM_COMMAND, (id) == LOWORD(wParam), func)
#define REFLECTED_COMMAND_CODE_HANDLER(code, func) ATL_COMMAND_ENTRY_(ATL::OCM_COMMAND, (code) == HIWORD(wParam), func)
#define REFLECTED_COMMAND_RANGE_HANDLER(idFirst, idLast, func) \
    ATL_COMMAND_ENTRY_(ATL::OCM_COMMAND, LOWORD(wParam) >= (idFirst) && LOWORD(wParam) <= (idLast), func)

// The notification handler's form: LRESULT Handler(int idCtrl, LPNMHDR pnmh, BOOL& bHandled).
#define ATL_NOTIFY_ENTRY_(message, test, func)                                                 \
    if (uMsg == (message) && (test)) {                                                         \
        bHandled = TRUE;                                                                       \
        lResult = func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled); \
        if (bHandled)                                                                          \
            return TRUE;                                                                       \
    }
#define ATL_NMHDR_(lParam) (reinterpret_cast<LPNMHDR>(lParam))
#define NOTIFY_HANDLER(id, cd, func) \
    ATL_NOTIFY_ENTRY_(WM_NOTIFY, (id) == static_cast<int>(wParam) && (cd) == ATL_NMHDR_(lParam)->code, func)
#define NOTIFY_ID_HANDLER(id, func) ATL_NOTIFY_ENTRY_(WM_NOTIFY, (id) == static_cast<int>(wParam), func)
#define NOTIFY_CODE_HANDLER(cd, func) ATL_NOTIFY_ENTRY_(WM_NOTIFY, (cd) == ATL_NMHDR_(lParam)->code, func)
#define NOTIFY_RANGE_HANDLER(idFirst, idLast, func) \
    ATL_NOTIFY_ENTRY_(WM_NOTIFY, static_cast<int>(wParam) >= (idFirst) && static_cast<int>(wParam) <= (idLast), func)
#define REFLECTED_NOTIFY_HANDLER(id, cd, func) \
    ATL_NOTIFY_ENTRY_(ATL::OCM_NOTIFY, (id) == static_cast<int>(wParam) && (cd) == ATL_NMHDR_(lParam)->code, func)
#define REFLECTED_NOTIFY_ID_HANDLER(id, func) ATL_NOTIFY_ENTRY_(ATL::OCM_NOTIFY, (id) == static_cast<int>(wParam), func)
#define REFLECTED_NOTIFY_CODE_HANDLER(cd, func) \
    ATL_NOTIFY_ENTRY_(ATL::OCM_NOTIFY, (cd) == ATL_NMHDR_(lParam)->code, func)

// Chaining: the other map answers for itself (its own entries and alternate maps).
#define CHAIN_MSG_MAP(theChainClass)                                                  \
    {                                                                                 \
        if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) \
            return TRUE;                                                              \
    }
#define CHAIN_MSG_MAP_MEMBER(theChainMember)                                            \
    {                                                                                   \
        if ((theChainMember).ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) \
            return TRUE;                                                                \
    }
#define CHAIN_MSG_MAP_ALT(theChainClass, msgMapID)                                              \
    {                                                                                           \
        if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, msgMapID)) \
            return TRUE;                                                                        \
    }
#define CHAIN_MSG_MAP_ALT_MEMBER(theChainMember, msgMapID)                                        \
    {                                                                                             \
        if ((theChainMember).ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, msgMapID)) \
            return TRUE;                                                                          \
    }

#define REFLECT_NOTIFICATIONS()                                                           \
    {                                                                                     \
        bHandled = TRUE;                                                                  \
        lResult = ATL::detail::ReflectNotification(hWnd, uMsg, wParam, lParam, bHandled); \
        if (bHandled)                                                                     \
            return TRUE;                                                                  \
    }

#define DEFAULT_REFLECTION_HANDLER()                                         \
    if (ATL::detail::DefaultReflection(hWnd, uMsg, wParam, lParam, lResult)) \
        return TRUE;
