/*
 * Finds the entry for a command by walking the message maps from the most derived class to the
 * root, then runs its handler or only reports it.
 */
#include "platform/mfc/cmd_target.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root map has just the end entry, and its null base function ends the walk.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id)
{
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->handler; ++e)
            if (e->nMessage == message && e->nCode == code && id >= e->nID && id <= e->nLastID)
                return e;
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT message = WM_COMMAND;
    auto code = static_cast<UINT>(nCode);
    // MAKELONG(5, WM_NOTIFY) is 0x004E0005 and unpacks to message 0x004E, code 5; a zero high word
    // leaves WM_COMMAND. CN_UPDATE_COMMAND_UI is -1 and would unpack to message 0xFFFF, so it
    // skips this.
    if (nCode != CN_UPDATE_COMMAND_UI) {
        const UINT packed = HIWORD(static_cast<DWORD>(nCode));
        code = LOWORD(static_cast<DWORD>(nCode));
        if (packed)
            message = packed;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), message, code, nID);
    if (!entry)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = entry;
        return TRUE;
    }
    LRESULT result = 0;
    return entry->handler(this, message, nID, reinterpret_cast<LPARAM>(pExtra), result);
}
