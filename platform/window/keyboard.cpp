// The key state and the US keyboard layout.
#include "platform/window/keyboard.h"

#include <array>

#include "platform/window/input_state.h"
#include "platform/window/message_queue.h"

namespace {

// One row of the layout table. Lookups return the first row that fits, so the order of rows
// decides which key wins a shared scan code.
struct Key {
    int vk;
    UINT scan;
    // Tells apart keys with one scan code: VK_HOME and VK_NUMPAD7 both have 0x47, and only VK_HOME
    // is extended.
    bool extended;
    wchar_t plain;    // the character without Shift (MapVirtualKey), 0 for none
    wchar_t shifted;  // with Shift
};

// Navigation keys come before the number-pad keys that share their scan codes, so a scan code maps to
// the navigation key.
constexpr Key kKeys[] = {
    {VK_ESCAPE, 0x01, false, 0x1B, 0x1B},
    {'1', 0x02, false, L'1', L'!'},
    {'2', 0x03, false, L'2', L'@'},
    {'3', 0x04, false, L'3', L'#'},
    {'4', 0x05, false, L'4', L'$'},
    {'5', 0x06, false, L'5', L'%'},
    {'6', 0x07, false, L'6', L'^'},
    {'7', 0x08, false, L'7', L'&'},
    {'8', 0x09, false, L'8', L'*'},
    {'9', 0x0A, false, L'9', L'('},
    {'0', 0x0B, false, L'0', L')'},
    {VK_OEM_MINUS, 0x0C, false, L'-', L'_'},
    {VK_OEM_PLUS, 0x0D, false, L'=', L'+'},
    {VK_BACK, 0x0E, false, 0x08, 0x08},
    {VK_TAB, 0x0F, false, 0x09, 0x09},
    {'Q', 0x10, false, L'Q', L'Q'},
    {'W', 0x11, false, L'W', L'W'},
    {'E', 0x12, false, L'E', L'E'},
    {'R', 0x13, false, L'R', L'R'},
    {'T', 0x14, false, L'T', L'T'},
    {'Y', 0x15, false, L'Y', L'Y'},
    {'U', 0x16, false, L'U', L'U'},
    {'I', 0x17, false, L'I', L'I'},
    {'O', 0x18, false, L'O', L'O'},
    {'P', 0x19, false, L'P', L'P'},
    {VK_OEM_4, 0x1A, false, L'[', L'{'},
    {VK_OEM_6, 0x1B, false, L']', L'}'},
    {VK_RETURN, 0x1C, false, 0x0D, 0x0D},
    {VK_CONTROL, 0x1D, false, 0, 0},
    {VK_LCONTROL, 0x1D, false, 0, 0},
    {VK_RCONTROL, 0x1D, true, 0, 0},
    {'A', 0x1E, false, L'A', L'A'},
    {'S', 0x1F, false, L'S', L'S'},
    {'D', 0x20, false, L'D', L'D'},
    {'F', 0x21, false, L'F', L'F'},
    {'G', 0x22, false, L'G', L'G'},
    {'H', 0x23, false, L'H', L'H'},
    {'J', 0x24, false, L'J', L'J'},
    {'K', 0x25, false, L'K', L'K'},
    {'L', 0x26, false, L'L', L'L'},
    {VK_OEM_1, 0x27, false, L';', L':'},
    {VK_OEM_7, 0x28, false, L'\'', L'"'},
    {VK_OEM_3, 0x29, false, L'`', L'~'},
    {VK_SHIFT, 0x2A, false, 0, 0},
    {VK_LSHIFT, 0x2A, false, 0, 0},
    {VK_OEM_5, 0x2B, false, L'\\', L'|'},
    {'Z', 0x2C, false, L'Z', L'Z'},
    {'X', 0x2D, false, L'X', L'X'},
    {'C', 0x2E, false, L'C', L'C'},
    {'V', 0x2F, false, L'V', L'V'},
    {'B', 0x30, false, L'B', L'B'},
    {'N', 0x31, false, L'N', L'N'},
    {'M', 0x32, false, L'M', L'M'},
    {VK_OEM_COMMA, 0x33, false, L',', L'<'},
    {VK_OEM_PERIOD, 0x34, false, L'.', L'>'},
    {VK_OEM_2, 0x35, false, L'/', L'?'},
    {VK_DIVIDE, 0x35, true, L'/', L'/'},
    {VK_RSHIFT, 0x36, false, 0, 0},
    {VK_MULTIPLY, 0x37, false, L'*', L'*'},
    {VK_MENU, 0x38, false, 0, 0},
    {VK_LMENU, 0x38, false, 0, 0},
    {VK_RMENU, 0x38, true, 0, 0},
    {VK_SPACE, 0x39, false, L' ', L' '},
    {VK_CAPITAL, 0x3A, false, 0, 0},
    {VK_F1, 0x3B, false, 0, 0},
    {VK_F2, 0x3C, false, 0, 0},
    {VK_F3, 0x3D, false, 0, 0},
    {VK_F4, 0x3E, false, 0, 0},
    {VK_F5, 0x3F, false, 0, 0},
    {VK_F6, 0x40, false, 0, 0},
    {VK_F7, 0x41, false, 0, 0},
    {VK_F8, 0x42, false, 0, 0},
    {VK_F9, 0x43, false, 0, 0},
    {VK_F10, 0x44, false, 0, 0},
    {VK_NUMLOCK, 0x45, true, 0, 0},
    {VK_SCROLL, 0x46, false, 0, 0},
    {VK_HOME, 0x47, true, 0, 0},
    {VK_UP, 0x48, true, 0, 0},
    {VK_PRIOR, 0x49, true, 0, 0},
    {VK_LEFT, 0x4B, true, 0, 0},
    {VK_RIGHT, 0x4D, true, 0, 0},
    {VK_END, 0x4F, true, 0, 0},
    {VK_DOWN, 0x50, true, 0, 0},
    {VK_NEXT, 0x51, true, 0, 0},
    {VK_INSERT, 0x52, true, 0, 0},
    {VK_DELETE, 0x53, true, 0, 0},
    {VK_NUMPAD7, 0x47, false, L'7', L'7'},
    {VK_NUMPAD8, 0x48, false, L'8', L'8'},
    {VK_NUMPAD9, 0x49, false, L'9', L'9'},
    {VK_SUBTRACT, 0x4A, false, L'-', L'-'},
    {VK_NUMPAD4, 0x4B, false, L'4', L'4'},
    {VK_NUMPAD5, 0x4C, false, L'5', L'5'},
    {VK_NUMPAD6, 0x4D, false, L'6', L'6'},
    {VK_ADD, 0x4E, false, L'+', L'+'},
    {VK_NUMPAD1, 0x4F, false, L'1', L'1'},
    {VK_NUMPAD2, 0x50, false, L'2', L'2'},
    {VK_NUMPAD3, 0x51, false, L'3', L'3'},
    {VK_NUMPAD0, 0x52, false, L'0', L'0'},
    {VK_DECIMAL, 0x53, false, L'.', L'.'},
    {VK_F11, 0x57, false, 0, 0},
    {VK_F12, 0x58, false, 0, 0},
    {VK_LWIN, 0x5B, true, 0, 0},
    {VK_RWIN, 0x5C, true, 0, 0},
    {VK_APPS, 0x5D, true, 0, 0},
};

// Null for codes without a row, such as the mouse buttons; callers must test for it.
const Key* FindKey(int vk)
{
    for (const Key& k : kKeys)
        if (k.vk == vk)
            return &k;
    return nullptr;
}

// VK_SHIFT for VK_LSHIFT and VK_RSHIFT, and so on; any other key is itself.
int GenericModifier(int vk)
{
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return vk;
    }
}

// True for the generic codes only; VK_LSHIFT and the other side-specific codes give false, which
// MapVirtualKeyW relies on.
bool IsModifier(int vk) { return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU; }

// The decimal key belongs here because it, too, types its character only with Num Lock on.
bool IsNumberPadDigit(int vk) { return (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) || vk == VK_DECIMAL; }

// The code is not masked, so it must lie within 0 to 255.
bool Down(const platform::internal::KeyTable& keys, int vk) { return (keys[static_cast<std::size_t>(vk)] & 0x80) != 0; }

// The character a key types with the thread's key state; 0 for none.
wchar_t TypedCharacter(int vk)
{
    // This table follows the retrieved messages, so a Shift press still waiting in the queue does
    // not change the character.
    const auto& keys = platform::internal::Input().threadKeys;
    const Key* key = FindKey(vk);
    if (!key || !key->plain)
        return 0;
    const bool shift = Down(keys, VK_SHIFT);
    const bool control = Down(keys, VK_CONTROL);
    const bool caps = (keys[VK_CAPITAL] & 0x01) != 0;
    if (IsNumberPadDigit(vk) && !(keys[VK_NUMLOCK] & 0x01))
        return 0;
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter gives its place in the alphabet as a control character: A is 1, C is
        // 3, Z is 26. Shift and Caps Lock make no difference.
        if (control)
            return static_cast<wchar_t>(vk - 'A' + 1);
        // Shift and Caps Lock cancel each other, so only one of them gives a capital. The table
        // holds capitals in both columns for letters, so the small letter is computed: 0x51 for Q
        // becomes 0x71.
        return (shift != caps) ? static_cast<wchar_t>(vk) : static_cast<wchar_t>(vk - 'A' + 'a');
    }
    if (control) {
        if (vk == VK_RETURN)
            return 0x0A;
        if (vk == VK_BACK)
            return 0x7F;
        if (vk == VK_ESCAPE || vk == VK_SPACE)
            return key->plain;
        // Any other key types nothing with Ctrl, so Ctrl+1 gives no character.
        return 0;
    }
    // Caps Lock does not count here: with it on, the 1 key still types 1, and ! needs Shift.
    return shift ? key->shifted : key->plain;
}

}  // namespace

namespace platform::internal {

WPARAM MouseKeyFlags(const KeyTable& keys)
{
    WPARAM flags = 0;
    if (Down(keys, VK_LBUTTON))
        flags |= MK_LBUTTON;
    if (Down(keys, VK_RBUTTON))
        flags |= MK_RBUTTON;
    if (Down(keys, VK_MBUTTON))
        flags |= MK_MBUTTON;
    if (Down(keys, VK_SHIFT))
        flags |= MK_SHIFT;
    if (Down(keys, VK_CONTROL))
        flags |= MK_CONTROL;
    return flags;
}

// Keeps the generic and side-specific modifier entries in step, so code that tests VK_SHIFT also
// sees a press of VK_RSHIFT.
void ApplyKey(KeyTable& keys, int virtualKey, bool down)
{
    auto set = [&](int vk) {
        BYTE& k = keys[static_cast<std::size_t>(vk & 0xFF)];
        // Only the step from up to down flips the toggle bit, so auto-repeats of Caps Lock do not
        // switch it back and forth.
        if (down && !(k & 0x80))
            k ^= 0x01;  // each press toggles
        // Releasing keeps the toggle bit. Caps Lock goes from 0x00 to 0x81 when pressed, 0x01 when
        // released, 0x80 when pressed again and back to 0x00.
        k = static_cast<BYTE>(down ? (k | 0x80) : (k & ~0x80));
    };
    set(virtualKey);
    // A side-specific modifier moves the generic one; the generic one moves the left one.
    if (GenericModifier(virtualKey) != virtualKey)
        set(GenericModifier(virtualKey));
    else if (virtualKey == VK_SHIFT)
        set(VK_LSHIFT);
    else if (virtualKey == VK_CONTROL)
        set(VK_LCONTROL);
    else if (virtualKey == VK_MENU)
        set(VK_LMENU);
}

KeyTable InitialKeys()
{
    KeyTable keys{};
    // Toggled but not down, so the number pad types digits from the start.
    keys[VK_NUMLOCK] = 0x01;
    return keys;
}

bool IsExtendedKey(int vk)
{
    const Key* k = FindKey(vk);
    return k && k->extended;
}

}  // namespace platform::internal

SHORT GetKeyState(int virtualKey)
{
    const BYTE k = platform::internal::Input().threadKeys[static_cast<std::size_t>(virtualKey & 0xFF)];
    // The down state fills the high bits, which makes the result negative: a table byte of 0x81
    // gives 0xFF81, and 0x01 gives 1.
    return static_cast<SHORT>(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int virtualKey)
{
    const BYTE k = platform::internal::Input().asyncKeys[static_cast<std::size_t>(virtualKey & 0xFF)];
    // Reports only whether the key is down after the last injected event; the toggle bit is left
    // out, so Caps Lock must be read with GetKeyState.
    return static_cast<SHORT>((k & 0x80) ? 0x8000 : 0);
}

UINT MapVirtualKeyW(UINT code, UINT mapType)
{
    switch (mapType) {
    case MAPVK_VK_TO_VSC: {
        const Key* k = FindKey(static_cast<int>(code));
        return k ? k->scan : 0;
    }
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX:
        // The first row with the scan code answers, so 0x47 gives VK_HOME and never VK_NUMPAD7.
        for (const Key& k : kKeys) {
            if (k.scan != code)
                continue;
            const int generic = GenericModifier(k.vk);
            // For 0x1D the plain mapping answers VK_CONTROL from the first row, while the EX
            // mapping skips that row and answers VK_LCONTROL. For 0x36 the only row is VK_RSHIFT,
            // which the plain mapping turns into VK_SHIFT.
            if (mapType == MAPVK_VSC_TO_VK_EX && generic == k.vk && IsModifier(k.vk))
                continue;  // the side-specific code follows
            return static_cast<UINT>(mapType == MAPVK_VSC_TO_VK ? generic : k.vk);
        }
        return 0;
    case MAPVK_VK_TO_CHAR: {
        const Key* k = FindKey(static_cast<int>(code));
        // Letters come back as capitals, since that is what the table holds.
        return k ? static_cast<UINT>(k->plain) : 0;
    }
    default:
        return 0;
    }
}

// Posts the character as a separate message and leaves msg unchanged. Call it before retrieving
// the next message, because taking further input moves on the key state that decides the
// character.
BOOL TranslateMessage(const MSG* msg)
{
    if (!msg)
        return FALSE;
    switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const wchar_t ch = TypedCharacter(static_cast<int>(msg->wParam));
        if (ch)
            PostMessageW(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, static_cast<WPARAM>(ch),
                         msg->lParam);
        // TRUE means that this was a key message, not that a character was posted: F1 also gets
        // here.
        return TRUE;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return TRUE;
    default:
        return FALSE;
    }
}
