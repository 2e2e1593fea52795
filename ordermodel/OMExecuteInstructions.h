// The execution instructions of an order: bits 1 to 4 of a small set.
#pragma once

#include "ordermodel/Borvik/Object.h"

class OMExecuteInstructions : public Borvik::Object {
public:
    // The bit numbers; bit 0 is never set.
    enum Bit : int {
        kAllOrNone = 1,
        kIceberg = 2,   // a visible size smaller than the order size
        kQTS = 3,       // quantity-triggered stop: the trigger quantity applies
        kTrailing = 4,  // the trailing offset and prices apply
    };
    // The bits an order may carry, as a mask.
    static constexpr int kValidMask = 0x1E;

    OMExecuteInstructions() = default;
    explicit OMExecuteInstructions(int mask) : bits_(mask & kValidMask) {}
    OMExecuteInstructions(const OMExecuteInstructions&) = default;
    OMExecuteInstructions& operator=(const OMExecuteInstructions&) = default;

    Object* Clone() const override { return Copy(); }
    Object* Copy() const override { return new OMExecuteInstructions(*this); }

    // The state of bit 1..4; false for any other number.
    bool IsSet(int bit) const { return IsValidBit(bit) && (bits_ & (1 << bit)) != 0; }
    // Sets or clears bit 1..4; other numbers are ignored.
    void Set(int bit, bool on);
    // The set as a mask, and a whole new set from bits 1..4 of a mask.
    int GetMask() const { return bits_; }
    void SetMask(int mask) { bits_ = mask & kValidMask; }
    bool Any() const { return bits_ != 0; }

    static bool IsValidBit(int bit) { return bit >= kAllOrNone && bit <= kTrailing; }

    friend bool operator==(const OMExecuteInstructions& a, const OMExecuteInstructions& b)
    {
        return a.bits_ == b.bits_;
    }

private:
    int bits_ = 0;
};

inline void OMExecuteInstructions::Set(int bit, bool on)
{
    if (!IsValidBit(bit))
        return;
    if (on)
        bits_ |= 1 << bit;
    else
        bits_ &= ~(1 << bit);
}
