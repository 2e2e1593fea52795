// One entry of the radial order menu: the order request it hands over when chosen, how it is drawn
// (side colours, caption, size step) and up to two sub-entries, which the entry shares.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi/gdi_types.h"
#include "shell/faces/PlaceOrderInfo.h"

struct GMenuConfigData {
    // What choosing the entry hands to the shell.
    PlaceOrderInfo request;
    // A disabled entry is drawn grey and never chosen.
    bool enabled = false;
    // The strong colour of the side (outline and text when highlighted, the label box's outline) and
    // its light colour (fill when highlighted, the label box, the ticket).
    COLORREF outlineColor = 0;
    COLORREF fillColor = 0;
    // The text in the circle; the part before the first blank is drawn small above the rest.
    std::wstring caption;
    // Kinds 0 and 1: the label text itself; the other kinds: the format of the order line.
    std::wstring description;
    // 0 normal, -1 reduced, -2 small: the circle's radius and the weight of its sector.
    std::int32_t sizeStep = 0;
    bool opensTicket = false;
    std::shared_ptr<GMenuConfigData> child1;
    std::shared_ptr<GMenuConfigData> child2;

    // How many sub-entries exist.
    int ChildCount() const { return (child1 ? 1 : 0) + (child2 ? 1 : 0); }
};
