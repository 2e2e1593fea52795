// A reference to one icon of the ladder's order icon sets.
#pragma once

struct OrderIcon {
    // The index that shows no icon.
    static constexpr int kNone = 31;

    OrderIcon() = default;
    OrderIcon(int index, bool disabled, bool highlighted) : index(index), disabled(disabled), highlighted(highlighted)
    {
    }

    // 0 to 30, or kNone.
    int index = kNone;
    // Drawn greyed.
    bool disabled = false;
    // Drawn tinted.
    bool highlighted = false;

    friend bool operator==(const OrderIcon&, const OrderIcon&) = default;
};
