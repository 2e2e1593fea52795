// Window-message interceptors on a window of someone else's procedure: one subclassing for any number
// of interceptors, before- and after-interceptors around the window's procedure, a handled message that
// goes no further, walks that survive handlers unregistering others or destroying the window, and the
// procedure given back when the last one goes, unless someone subclassed over it.
#include <gtest/gtest.h>

#include "grid/CInterceptor.h"
#include "tests/platform/window/window_fixture.h"

namespace vexa::test {
namespace {

constexpr UINT kPing = WM_USER + 1;

class CInterceptorTest : public WindowTest {
protected:
    CInterceptorTest()
    {
        window = Make(WS_POPUP, RECT{0, 0, 50, 50});
        original = GetWindowLongPtrW(window, GWLP_WNDPROC);
        Handle(window, [this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != kPing)
                return std::nullopt;
            order.push_back("window");
            return 7;
        });
    }
    // An interceptor that notes its name when it sees kPing, and handles it when told to.
    void Watch(CInterceptorEx& interceptor, const std::string& name, bool before, bool handle = false)
    {
        interceptor.SetHandler(kPing, [this, name, handle](UINT, WPARAM, LPARAM, BOOL& handled) -> LRESULT {
            order.push_back(name);
            handled = handle;
            return 9;
        });
        interceptor.Attach(window, before);
    }
    LRESULT Ping() { return SendMessageW(window, kPing, 0, 0); }

    HWND window = nullptr;
    LONG_PTR original = 0;
    std::vector<std::string> order;
};

TEST_F(CInterceptorTest, InterceptorsShareOneSubclassingThatGoesWithTheLastOfThem)
{
    auto first = std::make_unique<CInterceptorEx>();
    auto second = std::make_unique<CInterceptorEx>();
    Watch(*first, "first", true);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&CInterceptor::WindowProc));
    Watch(*second, "second", false);
    EXPECT_EQ(Ping(), 7);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "window", "second"}));
    first.reset();
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&CInterceptor::WindowProc));
    second.reset();
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), original);
    order.clear();
    EXPECT_EQ(Ping(), 7);
    EXPECT_EQ(order, (std::vector<std::string>{"window"}));
}

TEST_F(CInterceptorTest, AHandledMessageGoesNoFurtherAndUnwantedMessagesNeverArrive)
{
    CInterceptorEx keeper, after, deaf;
    Watch(keeper, "keeper", true, true);
    Watch(after, "after", false);
    deaf.SetHandler(WM_USER + 2, [this](UINT, WPARAM, LPARAM, BOOL&) -> LRESULT {
        order.push_back("deaf");
        return 0;
    });
    deaf.Attach(window, true);
    EXPECT_EQ(Ping(), 9);
    EXPECT_EQ(order, (std::vector<std::string>{"keeper"}));
    // A handler set after Attach is wanted only from the next Attach on; attaching again keeps one
    // registration.
    keeper.SetHandler(WM_USER + 3, [](UINT, WPARAM, LPARAM, BOOL&) -> LRESULT { return 0; });
    keeper.Attach(window, true);
    order.clear();
    EXPECT_EQ(Ping(), 9);
    EXPECT_EQ(order, (std::vector<std::string>{"keeper"}));
}

TEST_F(CInterceptorTest, WalksSkipInterceptorsUnregisteredMeanwhileAndEndWithTheWindow)
{
    CInterceptorEx first, second, after;
    first.SetHandler(kPing, [&](UINT, WPARAM, LPARAM, BOOL&) -> LRESULT {
        order.push_back("first");
        second.Unregister();
        return 0;
    });
    first.Attach(window, true);
    Watch(second, "second", true);
    Watch(after, "after", false);
    Ping();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "window", "after"}));

    order.clear();
    first.SetHandler(kPing, [&](UINT, WPARAM, LPARAM, BOOL&) -> LRESULT {
        order.push_back("destroys");
        DestroyWindow(window);
        return 3;
    });
    first.Attach(window, true);
    EXPECT_EQ(Ping(), 3);
    EXPECT_EQ(order, (std::vector<std::string>{"destroys"}));
    EXPECT_FALSE(IsWindow(window));
    // The window took its procedure back with WM_NCDESTROY; unregistering finds nothing to do.
    EXPECT_EQ(Entries(window, WM_NCDESTROY).size(), 1u);
    first.Unregister();
    after.Unregister();
}

TEST_F(CInterceptorTest, AProcedurePutOverTheInterceptorsStaysAndTheEmptyEntryPassesMessagesOn)
{
    auto interceptor = std::make_unique<CInterceptorEx>();
    Watch(*interceptor, "interceptor", true);
    WNDPROC below = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    const WNDPROC over = platform::CreateWindowProcThunk(
        [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message == kPing)
                order.push_back("over");
            return CallWindowProcW(below, hwnd, message, wParam, lParam);
        });
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(over));
    interceptor.reset();
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(over));
    EXPECT_EQ(Ping(), 7);
    EXPECT_EQ(order, (std::vector<std::string>{"over", "window"}));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(below));
    DestroyWindow(window);
    EXPECT_EQ(Entries(window, WM_NCDESTROY).size(), 1u);
    platform::DestroyWindowProcThunk(over);
}

}  // namespace
}  // namespace vexa::test
