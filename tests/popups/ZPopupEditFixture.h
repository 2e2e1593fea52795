// A parent of a chosen size painted in a colour of its own, a second window that takes the focus, and
// a recorder on both signals of the editor under test; keys come through the platform's input
// injection.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/clock.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "popups/edit/ZPopupEdit.h"
#include "resources/library/Fonts.h"
#include "tests/resources/library/support/english_resources.h"
#include "tests/support/synthetic_font.h"
#include "tests/support/test_window.h"

namespace vexa::test {

constexpr COLORREF kParentColour = RGB(0, 128, 255);
constexpr int kMargin = 6;  // the popup's inner border

struct Closed {
    RECT rect;
    std::wstring text;
    bool ctrl;
};

struct Resized {
    RECT oldRect;
    RECT newRect;
};

class ZPopupEditTest : public ::testing::Test {
protected:
    ZPopupEditTest() { RegisterEnglishResources(); }
    ~ZPopupEditTest() override
    {
        editor.reset();
        parent.reset();
        if (brush_)
            DeleteObject(brush_);
    }

    // The parent: a top-level window at (100, 100) of that client size, painted in kParentColour.
    void MakeParent(int width, int height)
    {
        if (!brush_)
            brush_ = CreateSolidBrush(kParentColour);
        parent = std::make_unique<TestWindow>(WS_POPUP | WS_VISIBLE, RECT{100, 100, 100 + width, 100 + height});
        parent->handler = [this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_ERASEBKGND)
                return std::nullopt;
            RECT client{};
            GetClientRect(*parent, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, brush_);
            return 1;
        };
        platform::PumpMessages();
    }
    // Records both signals of the editor.
    void Listen(ZPopupEdit& e)
    {
        e.CloseSignal().connect([this](const RECT& r, const std::wstring& text, bool ctrl) {
            closes.push_back(Closed{r, text, ctrl});
        });
        e.ResizeSignal().connect([this](const RECT& o, const RECT& n) { resizes.push_back(Resized{o, n}); });
    }
    void MakeSymbolEditor(const std::wstring& caption = L"")
    {
        editor = ZPopupEdit::CreateForSymbol(*parent, caption);
        ASSERT_TRUE(editor);
        Listen(*editor);
    }
    void MakeDefaultEditor(const std::wstring& caption = L"")
    {
        editor = ZPopupEdit::CreateDefault(*parent, caption);
        ASSERT_TRUE(editor);
        Listen(*editor);
    }

    static HWND Popup() { return FindWindowExW(nullptr, nullptr, L"ZPopupEditWindow", nullptr); }
    static HWND Edit() { return GetWindow(Popup(), GW_CHILD); }
    // Whether the popup's window region is the rounded rectangle of the popup's size, corners of 20.
    static bool HasRoundedShapeOfItsSize()
    {
        const RECT r = ScreenRect(Popup());
        HRGN shape = CreateRectRgn(0, 0, 0, 0);
        HRGN expected = CreateRoundRectRgn(0, 0, platform::RectWidth(r), platform::RectHeight(r), 20, 20);
        const bool same = GetWindowRgn(Popup(), shape) != ERROR && EqualRgn(shape, expected);
        DeleteObject(shape);
        DeleteObject(expected);
        return same;
    }
    static RECT ScreenRect(HWND hwnd)
    {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    }
    // The field's rectangle in the popup's client coordinates.
    static RECT FieldRect()
    {
        RECT r = ScreenRect(Edit());
        MapWindowPoints(nullptr, Popup(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    static std::wstring FieldText()
    {
        std::wstring text(512, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(Edit(), text.data(), 512)));
        return text;
    }
    static std::vector<std::wstring> FieldLines()
    {
        std::vector<std::wstring> lines;
        const auto count = static_cast<int>(SendMessageW(Edit(), EM_GETLINECOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t buffer[300] = {};
            const WORD room = 299;
            std::memcpy(buffer, &room, sizeof room);
            const auto n = SendMessageW(Edit(), EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            lines.emplace_back(buffer, static_cast<std::size_t>(n));
        }
        return lines;
    }
    // The editor's font as the field holds it.
    static LOGFONTW FieldFont()
    {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(Edit(), WM_GETFONT, 0, 0)), sizeof font, &font);
        return font;
    }
    // The editor's font: 8 points at the screen's 96 dpi, normal weight, the face of text 256.
    static LOGFONTW EditorFont()
    {
        LOGFONTW font{};
        font.lfHeight = -11;
        font.lfWeight = FW_NORMAL;
        SetLogFontFaceName(font, GetPopupEditFontFace());
        return font;
    }
    static SIZE Extent(std::wstring_view text) { return TextExtent(EditorFont(), text); }

    // Types the characters (letters come lower case, digits, '+', '-' and ',') and lets them arrive.
    static void Type(std::wstring_view keys)
    {
        for (wchar_t c : keys) {
            int key = 0;
            if (c >= L'a' && c <= L'z')
                key = 'A' + (c - L'a');
            else if ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9'))
                key = c;
            else if (c == L'+')
                key = VK_ADD;
            else if (c == L'-')
                key = VK_OEM_MINUS;
            else if (c == L',')
                key = VK_OEM_COMMA;
            ASSERT_NE(key, 0) << "no key for " << static_cast<int>(c);
            platform::input::KeyPress(key);
        }
        platform::PumpMessages();
    }
    static void Press(int key, bool ctrl = false)
    {
        if (ctrl)
            platform::input::KeyDown(VK_CONTROL);
        platform::input::KeyPress(key);
        if (ctrl)
            platform::input::KeyUp(VK_CONTROL);
        platform::PumpMessages();
    }

    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_;
    std::unique_ptr<TestWindow> parent;
    TestWindow other{WS_POPUP | WS_VISIBLE, RECT{900, 700, 1000, 800}};
    std::unique_ptr<ZPopupEdit> editor;
    std::vector<Closed> closes;
    std::vector<Resized> resizes;

private:
    HBRUSH brush_ = nullptr;
};

}  // namespace vexa::test
