// CObject and CCmdTarget: the roots of the class library, with its message maps. A class with a map
// declares it with DECLARE_MESSAGE_MAP and lists its entries between BEGIN_MESSAGE_MAP(class, base) and
// END_MESSAGE_MAP (msg_map.h has the entries). A message or a command looks for the first entry that
// matches in the class's map, then in its base's, and so on: the most derived handler wins and calls
// the base's handler itself when it wants its behaviour.
//
// Commands: OnCmdMsg(id, code) finds the entry of a command (ON_COMMAND and the like: WM_COMMAND, code,
// an id range) and calls it; with handler info it only tells which entry would take it. The code
// CN_COMMAND is a menu command or an accelerator; a control's notification code goes with its
// message in the high word (MAKELONG(code, WM_NOTIFY), or WM_REFLECT_BASE + the message for reflected
// ones).
#pragma once

#include "platform/core/types.h"
#include "platform/window/messages.h"

class CCmdTarget;

// An entry's handler: runs the class's member for the message; answers whether it took the message
// and puts the message's result in result.
using AFX_PMSGHANDLER = BOOL (*)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // 0 ends the map
    UINT nCode;     // a notification code (commands), else 0
    UINT nID;       // the first id of a range (commands), else 0
    UINT nLastID;
    AFX_PMSGHANDLER handler;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// What OnCmdMsg tells about a command when asked with handler info.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// The extra data of a WM_NOTIFY command.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// Messages a control gets back from its parent's class-library window: WM_REFLECT_BASE + the message.
constexpr UINT WM_REFLECT_BASE = 0xBC00;
// The one message the WM_CTLCOLOR* messages are looked up as (nCtlColor tells which).
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

// A reflected colour request (WM_REFLECT_BASE + WM_CTLCOLOR carries it in lParam).
struct AFX_CTLCOLOR {
    HWND hWnd;
    HDC hDC;
    UINT nCtlType;
};

class CObject {
public:
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

protected:
    CObject() = default;
};

class CCmdTarget : public CObject {
public:
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry for (message, code, id) in a map or its bases; null when none takes it.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);
};

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                   \
    {                                                                                 \
        using ThisClass = theClass;                                                   \
        using TheBaseClass = baseClass;                                               \
        static_assert(sizeof(ThisClass) > 0);                                         \
        static const AFX_MSGMAP_ENTRY messageEntries_[] = {

#define END_MESSAGE_MAP()                                                                          \
    {                                                                                              \
        0, 0, 0, 0, nullptr                                                                        \
    }                                                                                              \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap_ = {&TheBaseClass::GetThisMessageMap, &messageEntries_[0]}; \
    return &messageMap_;                                                                           \
    }
