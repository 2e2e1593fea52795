/*
 * Queues a view's events while a host call is open and runs them once the entries have ended. Hold
 * appends an event and schedules one DeliverWaiting pass for the whole batch, which then empties
 * the queue from the front. The pass knows the queue through a weak pointer alone, so it never
 * keeps a destroyed hold's events alive.
 */
#include "module/site/HostEventHold.h"

#include <deque>

#include "module/site/HostCallScope.h"
#include "platform/core/entry_depth.h"

struct HostEventHold::Queue {
    std::deque<std::function<void()>> waiting;
    bool deliveryDue = false;  // handed to the end of the entries
    std::function<void()> failed;
};

// Delivers what waits, in order, including what arrives meanwhile; stops when the hold goes.
void HostEventHold::DeliverWaiting(const std::weak_ptr<Queue>& held)
{
    for (;;) {
        // Locked afresh on each turn, because a delivery may destroy the hold; this reference
        // keeps the queue valid until the turn ends, including for the failure report.
        const std::shared_ptr<HostEventHold::Queue> queue = held.lock();
        if (!queue)
            return;
        if (queue->waiting.empty()) {
            queue->deliveryDue = false;
            return;
        }
        // Moved out before it runs, so a delivery that calls Drop does not destroy the function
        // being executed.
        std::function<void()> delivery = std::move(queue->waiting.front());
        queue->waiting.pop_front();
        try {
            delivery();
        } catch (...) {
            // The events after it still arrive.
            if (queue->failed)
                try {
                    queue->failed();
                } catch (...) {
                }
        }
    }
}

HostEventHold::HostEventHold() : queue_(std::make_shared<Queue>()) {}

HostEventHold::~HostEventHold() = default;

bool HostEventHold::Holding() const { return HostCallScope::InProgress() || !queue_->waiting.empty(); }

std::size_t HostEventHold::Waiting() const { return queue_->waiting.size(); }

// deliveryDue stays as it is: a pass already scheduled still comes, finds nothing and clears the
// flag.
void HostEventHold::Drop() { queue_->waiting.clear(); }

void HostEventHold::OnFailure(std::function<void()> report) { queue_->failed = std::move(report); }

void HostEventHold::Hold(std::function<void()> delivery)
{
    queue_->waiting.push_back(std::move(delivery));
    if (queue_->deliveryDue)
        return;
    queue_->deliveryDue = true;
    platform::WhenEntriesEnd([held = std::weak_ptr<Queue>(queue_)] { DeliverWaiting(held); });
}
