#include "tests/module/control/ControlFixture.h"

#include <algorithm>
#include <iterator>

#include "grid/ZGrid.h"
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

TrelvoPrefStruct TraderPreferences()
{
    TrelvoPrefStruct p{};
    p.WatermarksMode = Z_WM_BUYSELL;
    p.MarketFlowVisible = 1;
    p.DisplayTradeVolumeMode = Z_TV_NUMERIC;
    p.VolumeForLastTradeDisplayMode = Z_LTV_LAST_TRADE_VOLUME;
    p.DOMVisible = 1;
    const int columns[9] = {eBuy, eVolume, ePrice, eDOM, eSell, eDOMBar, eCumDOM, eCumDOMBar, eAvgPrice};
    std::copy(std::begin(columns), std::end(columns), p.ColumnsOrder);
    p.FastClickMode = Z_FASTCLICK_ON_BUYSELL;
    p.HeadsUpMenuEnabled = 1;
    p.KeyboardTradingEnabled = 1;
    p.InsideMarketButtonsVisible = 1;
    p.DefaultStopAction = static_cast<eZStopAction>(1);
    p.OTEDisplayMode = OTE_DISPLAY_ON | OTE_DISPLAYMODE_OTE;
    p.StopLimitSlippage = 3;
    p.ShowBuySellButtons = 1;
    p.ShowCancelButtons = 1;
    p.ShowLiquidateButton = 1;
    p.ShowCancelAllButton = 1;
    p.ShowCancelBuysButton = 1;
    p.ShowCancelSellsButton = 1;
    p.ShowCancelGlobalButton = 1;
    p.ShowQtyEntry = 1;
    const int quantities[6] = {1, 2, 5, 10, 25, 50};
    std::copy(std::begin(quantities), std::end(quantities), p.QuantityButtons);
    p.QtyEntryDisplayMode = Z_QE_BUTTONS;
    p.SpecialPropertiesPanelVisible = 1;
    p.IcebergsEnabled = 1;
    return p;
}

ControlTest::ControlTest() : objectsBefore(platform::ModuleLockCount())
{
    vexa::test::RegisterEnglishResources();
    const std::wstring path = platform::WideFromUtf8((vexa::test::BuildDir() / "resources" / "VexaRes.dll").string());
    resources_ = LoadLibraryW(path.c_str());
    EXPECT_TRUE(resources_);
    previous_ = ATL::_AtlBaseModule.SetResourceInstance(resources_);
    platform::RegisterFlexGrid();
    parent_ = Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{20, 20, 420, 720});
    host.currentAccount = vexa::host::HostAccount{};
    host.market = &market;
    host.confirmInsideOrderCalls = true;
    EXPECT_EQ(CComObject<VexaControl>::CreateInstance(&control), S_OK);
    control->AddRef();
    host.control = control;
}

ControlTest::~ControlTest()
{
    host.control = nullptr;
    if (control)
        control->Release();
    platform::PumpMessages();
    platform::UnregisterFlexGrid();
    platform::FlexGridSwitches() = {};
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
    if (const HRESULT hr = Initialize(); FAILED(hr) || !control)
        return hr;
    const wchar_t* symbols[4] = {L"", L"NQZ6", L"CLF7", L"GCG7"};
    TabSettingsStruct tabs[4]{};
    for (int i = 0; i < 4; ++i) {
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

void ControlTest::Pump()
{
    platform::PumpMessages();
    UpdateWindow(parent_);
    for (HWND window : ViewWindows())
        UpdateWindow(window);
    platform::PumpMessages();
}

void ControlTest::ReleaseInside(const std::string& method)
{
    host.insideCalls[method] = [this] {
        if (!control)
            return;
        host.control = nullptr;
        host.confirmInsideOrderCalls = false;
        CComObject<VexaControl>* last = control;
        control = nullptr;
        last->Release();
    };
}

std::optional<POINT> ControlTest::OrderIcon(double price, EColumnType column)
{
    if (!Cell(price, column))
        return std::nullopt;
    ZGrid& ladder = control->GetShell()->GetMainGrid();
    RECT r{};
    ladder.GetCellIconScreenRect(r, ladder.GetColumnIndex(column), ladder.GetRows().FindRowByPrice(price));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::optional<POINT> ControlTest::Cell(double price, EColumnType column)
{
    ZShell* shell = control ? control->GetShell() : nullptr;
    if (!shell || !shell->IsWindow())
        return std::nullopt;
    ZGrid& ladder = shell->GetMainGrid();
    const int row = ladder.GetRows().FindRowByPrice(price);
    const int index = ladder.GetColumnIndex(column);
    if (row < 0 || index < 0 || ladder.IsColumnHidden(column))
        return std::nullopt;
    RECT r{};
    ladder.GetCellScreenRect(r, index, row);
    if (r.right <= r.left || r.bottom <= r.top)
        return std::nullopt;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::vector<HWND> ControlTest::ViewWindows() const
{
    std::vector<HWND> windows;
    ZShell* shell = control ? control->GetShell() : nullptr;
    if (!shell || !shell->IsWindow())
        return windows;
    windows.push_back(shell->m_hWnd);
    EnumChildWindows(
        shell->m_hWnd,
        [](HWND window, LPARAM data) -> BOOL {
            if (IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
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

void ControlTest::MoveTo(POINT screen)
{
    platform::input::MoveTo(screen);
    Pump();
}

void ControlTest::Click(POINT screen, platform::input::Button button)
{
    // Never the second click of a double click.
    clock_.Advance(GetDoubleClickTime() + 1);
    platform::input::Click(screen, button);
    Pump();
}

void ControlTest::DoubleClick(POINT screen)
{
    clock_.Advance(GetDoubleClickTime() + 1);
    platform::input::DoubleClick(screen);
    Pump();
}

void ControlTest::Drag(POINT from, POINT to)
{
    Press(from);
    // In steps: the drag starts once the cursor leaves the drag rectangle.
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        clock_.Advance(15);
        MoveTo(POINT{from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
    }
    Release();
}

void ControlTest::Press(POINT screen, platform::input::Button button)
{
    clock_.Advance(GetDoubleClickTime() + 1);
    MoveTo(screen);
    platform::input::ButtonDown(button);
    Pump();
}

void ControlTest::Release(platform::input::Button button)
{
    platform::input::ButtonUp(button);
    Pump();
}

void ControlTest::Wheel(POINT screen, int notches)
{
    MoveTo(screen);
    platform::input::Wheel(notches * WHEEL_DELTA);
    Pump();
}

void ControlTest::Key(int virtualKey)
{
    platform::input::KeyPress(virtualKey);
    Pump();
}

void ControlTest::Advance(int milliseconds)
{
    platform::AdvanceAndPump(static_cast<std::uint64_t>(milliseconds));
    Pump();
}

}  // namespace controltest
