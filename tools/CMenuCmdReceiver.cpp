/*
 * Takes plain commands itself, even with an empty handler, so they never reach the base class's
 * routing; the rest does.
 */
#include "tools/CMenuCmdReceiver.h"

#include <utility>

CMenuCmdReceiver::CMenuCmdReceiver(Handler handler) : handler_(std::move(handler)) {}

BOOL CMenuCmdReceiver::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (handlerInfo || code != CN_COMMAND)
        return CCmdTarget::OnCmdMsg(id, code, extra, handlerInfo);
    if (handler_)
        handler_(id);
    return TRUE;
}
