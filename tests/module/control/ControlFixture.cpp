/*
 * Puts a real VexaControl into a parent window, with TestHost and SimulatedMarket acting as its
 * host, and finds the screen points at which tests inject input. The constructor prepares
 * resources and the grid before it creates the control, Open feeds the control as a host would,
 * and the destructor goes back from the control to the resources. ReleaseInside can make the
 * control pointer null in the middle of a call, so code that uses it afterwards checks it again.
 */
#include "tests/module/control/ControlFixture.h"

#include "platform/atl/atl_base.h"
#include "platform/com/bstr.h"
#include "platform/com/com_object.h"
#include "platform/core/text.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/resources/library.h"
#include "platform/window/message_queue.h"
#include "shell/ZShell.h"
#include "tests/resources/library/support/english_resources.h"
#include "tests/support/temp_dir.h"

namespace controltest {

TrelvoPrefStruct TraderPreferences() { return vexa::trader::Trader::FullPreferences(); }

// The lock count is taken before the control exists, so that ReleaseInside can tell whether
// anything made since still holds the module.
ControlTest::ControlTest() : objectsBefore(platform::ModuleLockCount())
{
    vexa::test::RegisterEnglishResources();
    const std::wstring path = platform::WideFromUtf8((vexa::test::BuildDir() / "resources" / "VexaRes.dll").string());
    resources_ = LoadLibraryW(path.c_str());
    EXPECT_TRUE(resources_);
    previous_ = ATL::_AtlBaseModule.SetResourceInstance(resources_);
    platform::RegisterFlexGrid();
    parent_ = Make(WS_POPUP | WS_VISIBLE, RECT{20, 20, 420, 720});
    host.currentAccount = vexa::host::HostAccount{};
    host.market = &market;
    host.confirmInsideOrderCalls = true;
    EXPECT_EQ(CComObject<VexaControl>::CreateInstance(&control), S_OK);
    // CreateInstance hands out an object with a count of zero. This is the reference that the
    // destructor or ReleaseInside gives back.
    control->AddRef();
    host.control = control;
    trader_ = std::make_unique<vexa::trader::Trader>(*control, host, market);
}

ControlTest::~ControlTest()
{
    // Cleared before the release, so the host has no pointer to a control that may be gone. The
    // pump below then handles leftover messages while the grid and the resources are still there.
    host.control = nullptr;
    if (control)
        control->Release();
    platform::PumpMessages();
    platform::UnregisterFlexGrid();
    platform::FlexGridSwitches() = {};
    // The former instance goes back first, so that the module never points at a freed library.
    ATL::_AtlBaseModule.SetResourceInstance(previous_);
    FreeLibrary(resources_);
}

HRESULT ControlTest::Initialize()
{
    const HRESULT hr = control->Initialize(Parent(), &host);
    Pump();
    return hr;
}

HRESULT ControlTest::Open()
{
    // The call may succeed and still leave no control, when a test had it released inside; then
    // that success is returned and nothing more is sent.
    if (const HRESULT hr = Initialize(); FAILED(hr) || !control)
        return hr;
    const wchar_t* symbols[4] = {L"", L"NQZ6", L"CLF7", L"GCG7"};
    TabSettingsStruct tabs[4]{};
    for (int i = 0; i < 4; ++i) {
        // The first tab takes the market's own symbol, so the instrument, account and book sent
        // below belong to a tab. The texts are owned here and freed after the call.
        tabs[i].ProposedSymbol = platform::BstrFromWide(i == 0 ? market.Symbol() : std::wstring(symbols[i]));
        tabs[i].ColorSchemeIndex = i;
    }
    HRESULT hr = control->SetTabsSettings(tabs, 4, 0);
    for (TabSettingsStruct& tab : tabs)
        SysFreeString(tab.ProposedSymbol);
    TrelvoPrefStruct preferences = TraderPreferences();
    if (SUCCEEDED(hr) && control)
        hr = control->SetPreferences(&preferences);
    if (control)
        market.DeliverSymbol(*control);
    host.SendAccount();
    if (control)
        market.Deliver(*control);
    Pump();
    return hr;
}

void ControlTest::Pump() { platform::PumpMessages(); }

void ControlTest::ReleaseInside(const std::string& method)
{
    host.insideCalls[method] = [this] {
        if (!control)
            return;
        // Both pointers are cleared before Release, so code that runs during it finds no control.
        // On later calls of the method the null check above ends the callback.
        host.control = nullptr;
        host.confirmInsideOrderCalls = false;
        CComObject<VexaControl>* last = control;
        control = nullptr;
        last->Release();
        // Inside the call the view waits to go: the module must stay loaded for it.
        moduleHeldAfterRelease = platform::ModuleLockCount() > objectsBefore;
    };
}

std::optional<POINT> ControlTest::Cell(double price, EColumnType column)
{
    // Without a live view window there is nothing to ask the trader about, so the answer is empty.
    ZShell* shell = control ? control->GetShell() : nullptr;
    return shell && shell->IsWindow() ? trader_->MainCell(price, column) : std::nullopt;
}

std::optional<POINT> ControlTest::OrderIcon(double price, EColumnType column)
{
    ZShell* shell = control ? control->GetShell() : nullptr;
    return shell && shell->IsWindow() ? trader_->MainCellIcon(price, column) : std::nullopt;
}

std::vector<HWND> ControlTest::ViewWindows() const
{
    std::vector<HWND> windows;
    ZShell* shell = control ? control->GetShell() : nullptr;
    if (!shell || !shell->IsWindow())
        return windows;
    windows.push_back(shell->m_hWnd);
    for (HWND window : vexa::trader::Trader::ShownWindowsUnder(shell->m_hWnd))
        windows.push_back(window);
    return windows;
}

std::optional<POINT> ControlTest::Child(int controlId) const
{
    for (HWND window : ViewWindows()) {
        if (GetDlgCtrlID(window) != controlId)
            continue;
        RECT r{};
        GetWindowRect(window, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    return std::nullopt;
}

void ControlTest::Wheel(POINT screen, int notches)
{
    // The cursor goes first, so that the wheel acts at that point. With WHEEL_DELTA at 120, -2
    // notches send -240.
    MoveTo(screen);
    platform::input::Wheel(notches * WHEEL_DELTA);
    Pump();
}

}  // namespace controltest
