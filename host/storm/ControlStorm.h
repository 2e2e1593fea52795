// A seeded storm on the real control, as a day with a host that answers from inside every call: the
// trader clicks, drags, right-clicks, types, turns the wheel, hovers and presses every window of the
// view at random, and from inside each call the control makes to the host (orders, quantities,
// accounts, focus, tabs, message boxes, balloons, formatting, the log, colours) the host now and then
// moves the market and delivers it, sends the account or the instrument again, changes the
// preferences, the quantity or the active tab, moves the view, cancels a working order or sends a
// position. Modal loops (menus) are fed the trader's keys and clicks too.
//
// It checks every request the host receives (finite positive prices on the instrument's tick grid,
// market orders possibly without a price; positive quantities; modifications and cancels of orders
// the host knows), and every 50 actions and at the end that the view's working orders are the host's:
// the same orders at the same prices and sizes. The suite runs a short storm (tests/module/control); bench/storm a long
// one with its seed.
//
// The caller has registered the control's texts and made the build's resource module the resource
// instance of the class libraries; the storm makes its own desktop, clock, host window and control.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexa::host {

struct StormFigures {
    int traderActions = 0;
    int hostCalls = 0;      // calls the control made to the host
    int hostReactions = 0;  // events and settings the host sent from inside those calls
    int requests = 0;       // order requests checked
    int placed = 0;
    int modified = 0;
    int cancelled = 0;
    int modalLoops = 0;
    int comparisons = 0;    // of the view's working orders with the host's
    int workingOrders = 0;  // at the end
    // What did not hold; empty when the storm is sound.
    std::vector<std::string> faults;
};

StormFigures RunControlStorm(std::uint32_t seed, int traderActions);

}  // namespace vexa::host
