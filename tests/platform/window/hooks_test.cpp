// The creation hook: every new window passes the WH_CBT hooks (newest first) before its first message.
#include "tests/platform/window/window_fixture.h"

namespace vexa::test {
namespace {

struct HookLog {
    std::vector<std::pair<char, UINT>> calls;  // (hook, first message the window had by then)
    HHOOK first = nullptr;
    HHOOK second = nullptr;
    bool refuse = false;
};
HookLog* g_hooks = nullptr;

LRESULT CALLBACK FirstHook(int code, WPARAM wParam, LPARAM lParam)
{
    g_hooks->calls.emplace_back('1', static_cast<UINT>(code));
    return g_hooks->refuse ? 1 : CallNextHookEx(g_hooks->first, code, wParam, lParam);
}

LRESULT CALLBACK SecondHook(int code, WPARAM wParam, LPARAM lParam)
{
    g_hooks->calls.emplace_back('2', static_cast<UINT>(code));
    // The window exists; the hook may read and change the creation record.
    const auto* record = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
    EXPECT_TRUE(IsWindow(reinterpret_cast<HWND>(wParam)));
    record->lpcs->lpszName = L"hooked";
    return CallNextHookEx(g_hooks->second, code, wParam, lParam);
}

TEST_F(WindowTest, CreationHooksSeeTheWindowBeforeItsFirstMessageAndMayRefuseIt)
{
    HookLog log;
    g_hooks = &log;
    log.first = SetWindowsHookExW(WH_CBT, FirstHook, nullptr, 0);
    log.second = SetWindowsHookExW(WH_CBT, SecondHook, nullptr, 0);
    ASSERT_TRUE(log.first && log.second);
    EXPECT_FALSE(SetWindowsHookExW(4, FirstHook, nullptr, 0));

    const HWND hwnd = Make(WS_POPUP, RECT{0, 0, 10, 10});
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(log.calls, (std::vector<std::pair<char, UINT>>{{'2', HCBT_CREATEWND}, {'1', HCBT_CREATEWND}}));
    wchar_t text[16] = {};
    GetWindowTextW(hwnd, text, 16);
    EXPECT_STREQ(text, L"hooked");  // WM_NCCREATE took the name the hook put in

    log.refuse = true;
    Clear();
    EXPECT_EQ(Make(WS_POPUP, RECT{0, 0, 10, 10}), nullptr);
    const auto all = All({});
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].second, WM_NCDESTROY);

    EXPECT_TRUE(UnhookWindowsHookEx(log.first));
    EXPECT_TRUE(UnhookWindowsHookEx(log.second));
    EXPECT_FALSE(UnhookWindowsHookEx(log.second));
    log.calls.clear();
    EXPECT_TRUE(Make(WS_POPUP, RECT{0, 0, 10, 10}));
    EXPECT_TRUE(log.calls.empty());
    g_hooks = nullptr;
}

}  // namespace
}  // namespace vexa::test
