// A desktop, a manual clock and windows whose procedures log every message, for the window tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/last_error.h"
#include "platform/gdi/gdi.h"
#include "platform/window/window.h"

namespace vexa::test {

struct Logged {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class WindowTest : public ::testing::Test {
protected:
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    WindowTest();
    ~WindowTest() override;

    // A window of the logging class ("Logged", or "LoggedDbl" with CS_DBLCLKS).
    HWND Make(DWORD style, RECT rect, HWND parent = nullptr, int id = 0, DWORD exStyle = 0, bool doubleClicks = false);
    // Replaces the default processing of a window's messages; nullopt falls through to it.
    void Handle(HWND hwnd, Handler handler) { handlers_[hwnd] = std::move(handler); }

    // The messages a window received since the last Clear, leaving out the ones in skip.
    std::vector<UINT> Messages(HWND hwnd, const std::set<UINT>& skip = Noise()) const;
    // The messages of every window, as (window, message) in order.
    std::vector<std::pair<HWND, UINT>> All(const std::set<UINT>& skip = Noise()) const;
    std::vector<Logged> Entries(HWND hwnd, UINT message) const;
    void Clear() { log_.clear(); }
    // WM_NCHITTEST, WM_SETCURSOR, WM_GETTEXT and other messages that every input step produces.
    static std::set<UINT> Noise();

    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_;

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static WindowTest* current_;
    std::vector<Logged> log_;
    std::map<HWND, Handler> handlers_;
};

}  // namespace vexa::test
