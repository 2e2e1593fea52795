// The special-properties controls in a test: a top-level host window that reflects its children's
// notifications back to them as the panel does, the English module for the texts and icons, the
// manual clock, and injected mouse input. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ordermodel/OrderOptionsEnablements.h"
#include "platform/atl/atl.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/resources/library.h"
#include "platform/window/desktop.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "tests/resources/library/support/english_resources.h"
#include "tests/support/reflecting_host.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_window.h"
#include "tools/CGradientControl.h"

namespace vexa::test {

// The host's enablements text read as the hub reads it, at a smart-order level.
inline OrderOptionsEnablements Enablements(const wchar_t* text, ESmartOrderEnablements smart = SMART_OE_ALL)
{
    OrderOptionsEnablements enablements;
    EXPECT_TRUE(enablements.Parse(L"FCM", L"ES", text)) << platform::Utf8FromWide(text);
    enablements.SetSmartOrderEnablements(smart);
    return enablements;
}

// The texts of a combo box's list, in order, and the text of its selected entry.
inline std::vector<std::wstring> ComboTexts(HWND combo)
{
    std::vector<std::wstring> texts;
    const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0)),
                          L'\0');
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        texts.push_back(text);
    }
    return texts;
}
inline std::optional<std::wstring> Selected(HWND combo)
{
    const auto selected = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    if (selected < 0)
        return std::nullopt;
    return ComboTexts(combo)[static_cast<std::size_t>(selected)];
}

class SpecialPropertiesTest : public ::testing::Test {
protected:
    static constexpr RECT kHostRect{100, 100, 500, 400};

    SpecialPropertiesTest()
    {
        CGradientControl::SetGradientMode(false);
        RegisterEnglishResources();
        module = LoadLibraryW(platform::WideFromUtf8((BuildDir() / "resources" / "VexaRes.dll").string()).c_str());
        EXPECT_TRUE(module);
        previous = ATL::_AtlBaseModule.SetResourceInstance(module);
        host.Create(nullptr, RECT{kHostRect}, L"", WS_POPUP | WS_VISIBLE);
    }
    ~SpecialPropertiesTest() override
    {
        if (host.IsWindow())
            host.DestroyWindow();
        ATL::_AtlBaseModule.SetResourceInstance(previous);
        FreeLibrary(module);
        CGradientControl::SetGradientMode(true);
    }

    static void Pump() { platform::PumpMessages(); }
    static void MoveTo(POINT p)
    {
        platform::input::MoveTo(p);
        Pump();
    }
    static void Press(platform::input::Button button = platform::input::Button::Left)
    {
        platform::input::ButtonDown(button);
        Pump();
    }
    static void Release(platform::input::Button button = platform::input::Button::Left)
    {
        platform::input::ButtonUp(button);
        Pump();
    }
    // Two moves onto the window's centre (a button is hot from the second), a press and a release.
    static void Click(HWND window, platform::input::Button button = platform::input::Button::Left)
    {
        const POINT centre = WindowCentre(window);
        MoveTo(POINT{centre.x - 1, centre.y});
        MoveTo(centre);
        Press(button);
        Release(button);
    }
    // A press on the window, dragged off it and released outside.
    static void PressAndDragOff(HWND window, platform::input::Button button = platform::input::Button::Left)
    {
        MoveTo(WindowCentre(window));
        Press(button);
        MoveTo(POINT{kHostRect.right - 5, kHostRect.bottom - 5});
        Release(button);
    }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    HMODULE module = nullptr;
    HINSTANCE previous = nullptr;
    ReflectingHost host;
};

}  // namespace vexa::test
