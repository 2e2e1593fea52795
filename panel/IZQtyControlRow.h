// The quantity row (row type 2) as the order-entry panel sees it: the quantity with the text the shell's
// parser shows, the six quantity buttons and the typed-quantity edit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/IZControl.h"

class IZQtyControlRow : public virtual IZControl {
public:
    using IZControl::SetQuantity;
    // The quantity again with its text, after IZControl::SetQuantity; the edit shows the text.
    virtual void SetQuantity(int quantity, const std::wstring& text) = 0;
    virtual void SetQuantities(const std::vector<std::int32_t>& quantities) = 0;
    virtual void EnableQuantityEdit(bool enable) = 0;
};
