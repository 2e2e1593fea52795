// The input state the input modules share (not for use outside platform/window).
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "platform/window/input.h"
#include "platform/window/messages.h"

namespace platform::internal {

using KeyTable = std::array<BYTE, 256>;  // 0x80: down, 0x01: toggled

// One injected event, converted into a window message when a loop first looks at it.
struct RawInput {
    enum class Kind { Move, ButtonDown, ButtonUp, Wheel, KeyDown, KeyUp, PenStroke } kind;
    POINT pt{};
    input::Button button = input::Button::Left;
    int delta = 0;
    int virtualKey = 0;
    bool wasDown = false;          // the key was already down (auto-repeat)
    std::vector<POINT> stroke;     // a pen stroke's screen points
    std::optional<int> gestureId;  // the gesture a pen stroke is given
    DWORD time = 0;
    KeyTable keys{};  // the key and button state after the event
    bool converted = false;
    MSG msg{};
};

struct InputState {
    POINT cursor{0, 0};
    std::optional<RECT> clip;
    HCURSOR cursorShape = nullptr;
    KeyTable asyncKeys{};
    KeyTable threadKeys{};
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    bool appActive = false;
    std::deque<RawInput> pending;
    // The press that a second one may turn into a double click.
    struct Press {
        HWND hwnd = nullptr;
        UINT message = 0;
        DWORD time = 0;
        POINT pt{};
        bool valid = false;
    } lastPress;
};

InputState& Input();
// Hands a retrieved pen stroke to the receiver (pen_input.cpp).
void DeliverPenStroke(const RawInput& raw);
// The MK_ flags of a key table.
WPARAM MouseKeyFlags(const KeyTable& keys);
// Applies a key going down or up to a table (with the left/right and generic modifier codes).
void ApplyKey(KeyTable& keys, int virtualKey, bool down);
// The key state a default desktop starts with (Num Lock on).
KeyTable InitialKeys();
// Keys whose messages carry the extended-key bit (arrows, navigation keys, right Ctrl and Alt ...).
bool IsExtendedKey(int virtualKey);

}  // namespace platform::internal
