// The host's events of one view that change its state: delivered at once, or held while the control is
// inside a call to the host (HostCallScope.h) and delivered in their order once every entry has ended.
// The code that called the host may still hold what those events would change (the ladder's cells
// while it asks the host to format their prices, the hub's order record while the router asks for the
// account); once the entries have ended nothing of the view is on the stack. An event that arrives
// while earlier ones wait is held behind them, so the view sees the host's events in the host's order.
// Queries are not events: they answer at once from the state as it is.
//
// A delivery owns what it needs (the event converted into the view's own values): it may run after the
// host's records are gone. Destroying the hold drops what it still holds, as the view it was for is gone.
#pragma once

#include <functional>
#include <memory>
#include <utility>

class HostEventHold {
public:
    HostEventHold();
    ~HostEventHold();
    HostEventHold(const HostEventHold&) = delete;
    HostEventHold& operator=(const HostEventHold&) = delete;

    // Runs the delivery now, unless the control is inside a call to the host or earlier deliveries wait:
    // then it waits behind them.
    template <typename Delivery>
    void Deliver(Delivery&& delivery)
    {
        if (Holding())
            Hold(std::function<void()>(std::forward<Delivery>(delivery)));
        else
            delivery();
    }
    // Whether Deliver would hold a delivery now.
    bool Holding() const;
    // How many deliveries wait.
    std::size_t Waiting() const;
    // Forgets what waits.
    void Drop();
    // Called inside the handler of an exception that ended a held delivery (the next one still runs);
    // a delivery run at once throws to its caller.
    void OnFailure(std::function<void()> report);

private:
    struct Queue;
    void Hold(std::function<void()> delivery);
    static void DeliverWaiting(const std::weak_ptr<Queue>& held);

    std::shared_ptr<Queue> queue_;
};
