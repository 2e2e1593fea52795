/*
 * Keeps listeners with the serial of their subscription; a broadcast walks a copy and checks each
 * entry against the live list, so calls may change the list.
 */
#include "module/hub/HubListeners.h"

#include <algorithm>

bool HubListeners::Subscribe(IZMessenger* listener)
{
    if (!listener)
        return false;
    const bool known = std::any_of(entries_.begin(), entries_.end(),
                                   [listener](const Entry& entry) { return entry.listener == listener; });
    if (known)
        return false;
    entries_.push_back({listener, nextSerial_++});
    return true;
}

bool HubListeners::Unsubscribe(IZMessenger* listener)
{
    if (!listener)
        return false;
    std::erase_if(entries_, [listener](const Entry& entry) { return entry.listener == listener; });
    return true;
}

bool HubListeners::IsSubscribed(const Entry& entry) const
{
    // A listener that left with serial 3 and came back with 4 does not match its old entry.
    return std::any_of(entries_.begin(), entries_.end(), [&entry](const Entry& live) {
        return live.listener == entry.listener && live.serial == entry.serial;
    });
}
