// Subscribing and unsubscribing the hub's listeners.
#pragma once

class IZMessenger;

class IZMessageSender {
public:
    // False for null and for a listener already subscribed; otherwise appends it and answers true.
    virtual bool Subscribe(IZMessenger* listener) = 0;
    // False for null; otherwise removes the listener (also when it was not subscribed) and answers true.
    virtual bool Unsubscribe(IZMessenger* listener) = 0;

protected:
    ~IZMessageSender() = default;
};
