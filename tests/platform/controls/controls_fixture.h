// A visible parent window that records the notifications (WM_COMMAND) and owner-draw records of the
// controls under it, for the system-control tests.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/text/realized_font.h"
#include "platform/window/dialogs.h"
#include "tests/platform/window/window_fixture.h"

namespace vexa::test {

struct Note {
    HWND to;
    HWND from;
    WORD id;
    WORD code;
};

class ControlTest : public WindowTest {
protected:
    ControlTest();
    ~ControlTest() override;

    // A control of a system class under the parent (or another window).
    HWND Control(LPCWSTR className, DWORD style, RECT rect, int id, LPCWSTR text = L"", HWND parent = nullptr);
    // Records the notifications and owner-draw records a window receives.
    void Record(HWND window);

    std::vector<WORD> Codes(HWND from) const;
    static POINT Centre(HWND hwnd);
    static POINT ScreenPoint(HWND hwnd, int x, int y);
    static std::wstring Text(HWND hwnd);
    // The colour of a client pixel as painted.
    static COLORREF Pixel(HWND hwnd, int x, int y);
    // A font of the synthetic face (advance 0.6 em, exact numbers).
    HFONT SyntheticFont(int pixels);

    HWND parent_ = nullptr;
    std::vector<Note> notes_;
    std::vector<DRAWITEMSTRUCT> draws_;
    std::vector<MEASUREITEMSTRUCT> measures_;
    std::vector<HFONT> fonts_;
};

}  // namespace vexa::test
