// The owner of order tickets, as a ticket sees it: the window its tickets belong to, and the registry
// that forgets a finished ticket (which destroys it).
#pragma once

#include <string>

#include "platform/window/messages.h"

class ITicketMenuHandler {
public:
    // Forgets the ticket kept under the key; the owner's last reference goes with it, so the ticket and
    // its window may be destroyed inside this call.
    virtual void RemoveTicket(const std::wstring& key) = 0;
    // The window that owns the ticket windows and gets their activation messages; null once the owner
    // has closed.
    virtual HWND GetOwnerWindow() = 0;
    virtual ~ITicketMenuHandler() = default;
};
