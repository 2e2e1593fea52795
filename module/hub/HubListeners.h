// The hub's listeners in subscription order, and the broadcast that calls them.
#pragma once

#include <cstdint>
#include <vector>

#include <boost/container/small_vector.hpp>

class IZMessenger;

class HubListeners {
public:
    // False for null and for a listener already subscribed.
    bool Subscribe(IZMessenger* listener);
    // False for null; removes every occurrence, true also when there was none.
    bool Unsubscribe(IZMessenger* listener);

    // Calls call(listener) on a copy of the list taken now, skipping every listener that is no longer
    // subscribed when its turn comes. A listener subscribed during the broadcast is not called by it, also
    // when it has the address of one that unsubscribed: each subscription has its own serial number.
    // Nothing is caught.
    template <class Call>
    void Broadcast(const Call& call) const
    {
        const Snapshot snapshot(entries_.begin(), entries_.end());
        for (const Entry& entry : snapshot) {
            if (IsSubscribed(entry))
                call(*entry.listener);
        }
    }

private:
    struct Entry {
        IZMessenger* listener;
        std::uint64_t serial;
    };
    // Room for the listeners of one view without an allocation per broadcast.
    using Snapshot = boost::container::small_vector<Entry, 16>;

    bool IsSubscribed(const Entry& entry) const;

    std::vector<Entry> entries_;
    std::uint64_t nextSerial_ = 0;
};
