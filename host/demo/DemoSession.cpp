/*
 * Puts the control into a host window on a simulated desktop and drives it with simulated mouse
 * and key input. Open has to succeed before a step uses the session, since it connects the host,
 * the market, the frame and the view. The input methods inject an event and then call Pump, so its
 * messages and the repainting are done when they return. Lookups of cells and child windows answer
 * nothing when there is no such place on the screen.
 */
#include "host/demo/DemoSession.h"

#include <cstdlib>

#include "host/demo/DemoBalloon.h"
#include "host/demo/DemoView.h"
#include "platform/com/co_create.h"
#include "platform/core/text.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/window/compositor.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"

namespace vexa::demo {
namespace {

constexpr const wchar_t* kFrameClass = L"VexaDemoHost";

platform::DesktopSettings DemoDesktop()
{
    // With the frame placed at 40,40 this leaves 40 pixels of desktop at the left, right and top
    // and 80 below.
    return platform::DesktopSettings::SingleMonitor(DemoSession::kWidth + 80, DemoSession::kHeight + 120);
}

bool RegisterFrameClass()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = kFrameClass;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    return RegisterClassW(&wc) != 0;
}

}  // namespace

DemoSession::DemoSession() : desktop_(DemoDesktop()) {}

DemoSession::~DemoSession()
{
    // The view goes before the frame, because destroying the frame would also destroy the child
    // windows the view still refers to. The grid is unregistered last, after the windows are gone.
    view_.reset();
    if (frame_)
        DestroyWindow(frame_);
    platform::UnregisterFlexGrid();
}

// Answers an empty text on success, else the first thing that failed; the steps after a failure
// are not run.
std::string DemoSession::Open(const std::filesystem::path& output)
{
    // The host's registry: a file in the output folder unless one is named already.
    if (!std::getenv("VEXA_REGISTRY"))
        setenv("VEXA_REGISTRY", (output / "registry.dat").c_str(), 1);
    const std::wstring module = platform::WideFromUtf8(VEXA_CONTROL_MODULE);
    if (FAILED(platform::RegisterServerModule(module)))
        return "the control's module " + std::string(VEXA_CONTROL_MODULE) + " did not register";
    platform::RegisterFlexGrid();

    host_.currentAccount = host::HostAccount{};  // a tradeable account
    // The host borrows the market, and the balloon maker below captures this session, so the
    // session must stay at its address while the host is in use.
    host_.market = &market_;
    // The host's order balloons show on the screen.
    host_.makeBalloonWindow = [this](HWND parent) { return std::make_unique<DemoBalloon>(parent, market_); };
    // Order events reach the control before its order call returns, so a step need not call
    // Deliver to see its own order.
    host_.confirmInsideOrderCalls = true;
    // The view paints with its built-in palette: the host leaves every colour as the control preset it.
    host_.SetReply("GetColor", host::HostReply::Unset());

    if (!RegisterFrameClass())
        return "the host window's class was not registered";
    // A popup without caption or border has a client area of the full kWidth by kHeight.
    // WS_CLIPCHILDREN keeps the frame's background from being painted over the view.
    frame_ = CreateWindowExW(0, kFrameClass, L"Vexa demo host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, kWidth,
                             kHeight, nullptr, nullptr, nullptr, nullptr);
    if (!frame_)
        return "the host window was not made";
    view_ = std::make_unique<DemoView>();
    const std::string failed = view_->Open(frame_, host_);
    Pump();
    return failed;
}

// Needs an opened view: unlike View and State, it does not test for a missing one.
IVexaControl& DemoSession::Control() { return view_->Control(); }

HWND DemoSession::View() const { return view_ ? view_->Window() : nullptr; }

void DemoSession::DeliverSymbol()
{
    market_.DeliverSymbol(Control());
    Pump();
}

void DemoSession::Deliver()
{
    market_.Deliver(Control());
    Pump();
}

namespace {

std::optional<POINT> Middle(const std::optional<RECT>& r)
{
    if (!r)
        return std::nullopt;
    return POINT{(r->left + r->right) / 2, (r->top + r->bottom) / 2};
}

}  // namespace

std::optional<POINT> DemoSession::MainCell(double price, EColumnType column)
{
    return Middle(view_ ? view_->MainCellRect(price, column) : std::nullopt);
}

std::optional<POINT> DemoSession::MainCellIcon(double price, EColumnType column)
{
    return Middle(view_ ? view_->MainCellIconRect(price, column) : std::nullopt);
}

ViewState DemoSession::State() { return view_ ? view_->State() : ViewState{}; }

std::vector<COLORREF> DemoSession::MainCellPixels(double price, EColumnType column)
{
    std::vector<COLORREF> pixels;
    const std::optional<RECT> r = view_ ? view_->MainCellRect(price, column) : std::nullopt;
    if (!r)
        return pixels;
    const int y = (r->top + r->bottom) / 2;
    // Reads one row at mid height and leaves out the outermost pixel on both sides: left 100 and
    // right 160 give x 101 to 158, 58 pixels.
    for (int x = r->left + 1; x < r->right - 1; ++x)
        pixels.push_back(platform::DesktopPixel(x, y));
    return pixels;
}

std::optional<POINT> DemoSession::ChildCentre(int controlId) const
{
    struct Search {
        int id;
        HWND found;
    } search{controlId, nullptr};
    if (!View())
        return std::nullopt;
    // The search covers nested children too and stops at the first match. Hidden windows are
    // passed over, so a visible one with the same id can still be found.
    EnumChildWindows(
        View(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(window) != search->id || !IsWindowVisible(window))
                return TRUE;
            search->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return std::nullopt;
    RECT r{};
    GetWindowRect(search.found, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void DemoSession::MoveTo(POINT screen)
{
    platform::input::MoveTo(screen);
    Pump();
}

void DemoSession::Click(POINT screen, platform::input::Button button)
{
    // Never the second click of a double click.
    clock_.Advance(GetDoubleClickTime() + 1);
    platform::input::Click(screen, button);
    Pump();
}

void DemoSession::DoubleClick(POINT screen)
{
    // The pause keeps the first of the two clicks from pairing with an earlier click.
    clock_.Advance(GetDoubleClickTime() + 1);
    platform::input::DoubleClick(screen);
    Pump();
}

void DemoSession::Drag(POINT from, POINT to)
{
    Press(from);
    // In steps: the drag starts once the cursor leaves the drag rectangle.
    Glide(from, to);
    Release();
}

void DemoSession::Glide(POINT from, POINT to)
{
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        clock_.Advance(15);
        // Multiplying before dividing makes the last step land exactly on the target: from x 100
        // to 180 the moves go to 110, 120 and so on up to 180.
        MoveTo(POINT{from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
    }
}

void DemoSession::Press(POINT screen, platform::input::Button button)
{
    clock_.Advance(GetDoubleClickTime() + 1);
    // ButtonDown takes no position, so the cursor has to be there first; Wheel moves first for the
    // same reason.
    MoveTo(screen);
    platform::input::ButtonDown(button);
    Pump();
}

void DemoSession::Release(platform::input::Button button)
{
    platform::input::ButtonUp(button);
    Pump();
}

void DemoSession::Wheel(POINT screen, int notches)
{
    MoveTo(screen);
    platform::input::Wheel(notches * WHEEL_DELTA);
    Pump();
}

void DemoSession::Key(int virtualKey)
{
    platform::input::KeyPress(virtualKey);
    Pump();
}

void DemoSession::Type(const std::string& keys)
{
    for (const char c : keys) {
        // Virtual key codes equal the character only for capital letters, digits and space, so "a"
        // is sent as 65. Punctuation does not map this way: "." is 46, which is VK_DELETE.
        const int key = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
        platform::input::KeyPress(key);
        Pump();
    }
}

void DemoSession::Advance(int milliseconds)
{
    platform::AdvanceAndPump(static_cast<std::uint64_t>(milliseconds));
    Pump();
}

void DemoSession::Pump()
{
    // The first pump handles the input, which may invalidate windows; then the frame and view are
    // painted, and the second pump handles messages posted while painting.
    platform::PumpMessages();
    if (frame_)
        UpdateWindow(frame_);
    if (view_)
        view_->Paint();
    platform::PumpMessages();
}

bool DemoSession::WriteScreen(const std::filesystem::path& path) { return platform::WriteDesktopPng(path); }

}  // namespace vexa::demo
