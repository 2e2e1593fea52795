// A seeded run of mixed host events through the test host, the router and the hub, as a real host
// produces them: depth and trades, orders of the four types placed, modified and cancelled through the
// hub, the host confirming inside its order calls or later, the current account sent again, positions,
// and listeners subscribing and unsubscribing one another during broadcasts.
//
// Each step of the run is one entry, as a message of the host's loop is: what the host sends from inside
// the view's calls is held and delivered when the step returns (module/site/HostEventHold.h).
//
// It checks that every order event of the host reaches every listener subscribed throughout its
// broadcast exactly once (a listener that joins or leaves during it at most once), and at the end that
// the hub's working orders are the host's: the same orders, working, at the same prices and sizes.
// The suite runs it with about 20,000 events (tests/host/MixedRun_test.cpp); bench/mixed_run runs it
// with 100,000.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexa::host {

struct MixedRunFigures {
    int events = 0;  // host events delivered to the control
    int orderEvents = 0;
    int deliveries = 0;  // order events received by the listeners that stayed subscribed
    int placed = 0;
    int modified = 0;
    int cancelled = 0;
    int answeredInsideCalls = 0;  // order calls the host answered before returning
    int heldOrderEvents = 0;      // order events that arrived inside the view's calls and waited for them
    int accountsSentAgain = 0;
    int subscriptionChanges = 0;
    int workingOrders = 0;  // at the end
    // What did not hold; empty when the run is sound.
    std::vector<std::string> faults;
};

MixedRunFigures RunMixedSession(std::uint32_t seed, int events);

}  // namespace vexa::host
