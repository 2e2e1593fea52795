// CMenuCmdReceiver: an invisible class-library window that receives the command of a tracked popup menu
// and hands the chosen command id to a function, so that classes which are not windows can use popup
// menus. The owner creates its window and names it as the owner window of the menus it tracks.
#pragma once

#include <functional>

#include "platform/mfc/afx.h"

class CMenuCmdReceiver : public CWnd {
public:
    using Handler = std::function<void(unsigned)>;

    // Creates no window.
    explicit CMenuCmdReceiver(Handler handler);

    // A command (CN_COMMAND, asked without handler info) goes to the handler and is taken; a command
    // arriving while the handler is empty is ignored. Everything else is CCmdTarget's; no command-update
    // handling is done, so menu items keep the state they were created with.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

private:
    Handler handler_;
};
