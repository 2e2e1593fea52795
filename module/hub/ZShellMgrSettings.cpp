// The hub's settings faces. Most settings go to the view; while the hub has no view (before a
// successful Init, or after a failed one) they do nothing and the queries answer neutral values.
#include <algorithm>
#include <limits>

#include "module/hub/IZShellWindow.h"
#include "module/hub/ZShellMgr.h"

using Settings = IZShellSettings;

// Like most setters here, this hands its arguments to the view and keeps nothing in the hub, so a
// value set while there is no view is lost.
void ZShellMgr::SetColorScheme(const ZColorScheme& scheme) { ToView(&Settings::SetColorScheme, scheme); }

// The result type is spelled out because nullptr alone would not give the font pointer type.
const LOGFONTW* ZShellMgr::GetFontSet() { return AskView<const LOGFONTW*>(nullptr, &Settings::GetGridFont); }

// Without a view, out keeps the caller's values.
void ZShellMgr::GetTabsSettings(ZTabsSettings& out) { ToView(&IZShellWindow::GetTabsSettings, out); }

int ZShellMgr::GetMarketWindowRows()
{
    const unsigned int rows = AskView(0u, &Settings::GetMarketWindowRowCount);
    // A row count above the int range is capped, so 3000000000 becomes 2147483647 and not a
    // negative number.
    return static_cast<int>(std::min<unsigned int>(rows, std::numeric_limits<int>::max()));
}

// The view's counterpart has another name, SetMarketWindowEnabled.
void ZShellMgr::SetAutoCenter(bool enabled) { ToView(&Settings::SetMarketWindowEnabled, enabled); }

// Held by the hub itself, so it works without a view. It acts on the weights that OnDomData and
// GetDomData compute.
void ZShellMgr::SetRecentTradesCount(unsigned int count) { recentTrades_.SetCount(count); }

void ZShellMgr::SetMarketFlowVisible(bool visible) { ToView(&Settings::SetMarketFlowVisible, visible); }

void ZShellMgr::SetDOMVisible(bool visible) { ToView(&Settings::SetDOMVisible, visible); }

// The hub keeps this value and tells the listeners itself; the view is not called directly.
void ZShellMgr::SetDefaultStopAction(eZStopAction action)
{
    defaultStopAction_ = action;
    Broadcast([action](IZMessenger& listener) { listener.OnDefaultStopActionChanged(action); });
}

void ZShellMgr::SetSellColumnFirst(bool sellFirst) { ToView(&Settings::SetSellColumnFirst, sellFirst); }

void ZShellMgr::SetFontRatios(const GridFontSet& fontSet) { ToView(&Settings::SetFontSet, fontSet); }

void ZShellMgr::SetFont(const LOGFONTW& font) { ToView(&Settings::SetFont, font); }

void ZShellMgr::SetTabsSettings(const ZTabsSettings& tabs) { ToView(&IZShellWindow::SetTabsSettings, tabs); }

void ZShellMgr::SetMarketWindowRows(int rows)
{
    // A negative count is no count; the view ignores 0.
    ToView(&Settings::SetMarketWindowRowCount, rows > 0 ? static_cast<unsigned int>(rows) : 0u);
}

// The view gets the address of the caller's rectangle, not a copy.
void ZShellMgr::SetWindowRect(const RECT& rect) { ToView(&Settings::SetWindowRect, &rect, false); }

// The mode reaches the view as its radial menu mode.
void ZShellMgr::SetViewMode(int mode) { ToView(&Settings::SetRadialMenuMode, mode); }

// Stores nothing in the hub: the view decides, and listeners hear of the quantity when the view
// has accepted it. With a 32-bit unsigned long, -1 arrives as 4294967295 and is refused.
void ZShellMgr::SetQuantity(unsigned long quantity)
{
    // The view's quantity is a 32-bit signed number: a larger one (also a negative quantity that came
    // through as unsigned) is refused.
    if (quantity > static_cast<unsigned long>(std::numeric_limits<int>::max()))
        return;
    // Without a view the answer is false, so nothing is broadcast.
    if (AskView(false, &Settings::SetQuantity, static_cast<int>(quantity)))
        Broadcast([quantity](IZMessenger& listener) { listener.OnQuantityChanged(quantity); });
}

int ZShellMgr::GetQuantity() { return AskView(0, &Settings::GetQuantity); }

void ZShellMgr::SetScaleCompressionRatio(const std::wstring& symbol, int ratio)
{
    ToView(&Settings::SetScaleCompressionRatio, symbol, ratio);
}

// The neutral ratio is 1, not 0.
int ZShellMgr::GetScaleCompressionRatio(const std::wstring& symbol)
{
    return AskView(1, &Settings::GetScaleCompressionRatio, symbol);
}

void ZShellMgr::SetScaleCompressionModeState(const std::wstring& symbol, bool enabled)
{
    ToView(&Settings::SetScaleCompressionModeState, symbol, enabled);
}

bool ZShellMgr::GetScaleCompressionModeState(const std::wstring& symbol)
{
    return AskView(false, &Settings::GetScaleCompressionModeState, symbol);
}

void ZShellMgr::SetDomCompressionMode(const std::wstring& symbol, const CDomCompressionMode& mode)
{
    ToView(&Settings::SetDomCompressionMode, symbol, mode);
}

CDomCompressionMode ZShellMgr::GetDomCompressionMode(const std::wstring& symbol)
{
    // Asks the view directly; without one the caller gets a default-constructed mode.
    return view_ ? view_->GetDomCompressionMode(symbol) : CDomCompressionMode();
}

// Despite its name, the argument is passed on to the view.
void ZShellMgr::ApplyMarketWindowOffset(int unused) { ToView(&Settings::UpdateFixedRowOffset, unused); }

void ZShellMgr::SetPanelRowVisible(int row, bool visible) { ToView(&Settings::SetPanelRowVisible, row, visible); }

void ZShellMgr::SetGradient(bool gradient) { ToView(&Settings::SetGradient, gradient); }

void ZShellMgr::SetManualFillsEnabled(bool enabled) { ToView(&Settings::SetManualFillsEnabled, enabled); }

void ZShellMgr::SetFastClickMode(int mode) { ToView(&Settings::SetFastClickMode, mode); }

void ZShellMgr::SetHeadsUpMenuEnabled(bool enabled) { ToView(&Settings::SetHeadsUpMenuEnabled, enabled); }

void ZShellMgr::SetKeyboardTradingEnabled(bool enabled) { ToView(&Settings::SetKeyboardTradingEnabled, enabled); }

void ZShellMgr::SetOTEDisplayMode(int mode) { ToView(&Settings::SetOTEDisplayMode, mode); }

void ZShellMgr::SetDisplayTradeVolumeMode(int mode)
{
    // The hub keeps the mode as well because OnVolumeData checks it: 0 silences the volume
    // broadcasts. This half works without a view.
    displayTradeVolumeMode_ = mode;
    ToView(&Settings::SetDisplayTradeVolumeMode, mode);
}

// Reaches the view as SetBestPriceBlinking.
void ZShellMgr::SetHighlightLastTrade(bool highlight) { ToView(&Settings::SetBestPriceBlinking, highlight); }

void ZShellMgr::SetVolumeForLastTradeDisplayMode(int mode)
{
    ToView(&Settings::SetVolumeForLastTradeDisplayMode, mode);
}

void ZShellMgr::SetColumnsOrder(const std::vector<int>& columns) { ToView(&Settings::SetColumnsOrder, columns); }

void ZShellMgr::SetWatermarksMode(int mode) { ToView(&Settings::SetWatermarksMode, mode); }

void ZShellMgr::SetQuantityButtons(const std::vector<std::int32_t>& quantities)
{
    ToView(&Settings::SetQuantityButtons, quantities);
}

// The hub's numbers differ from the view's: 42 to 46 go to 49 to 53. Each pair must be kept
// together when one side is renumbered.
void ZShellMgr::Reserved42(int value) { ToView(&Settings::Reserved49, value); }
void ZShellMgr::Reserved43(int value) { ToView(&Settings::Reserved50, value); }
void ZShellMgr::Reserved44(int value) { ToView(&Settings::Reserved51, value); }
void ZShellMgr::Reserved45(int value) { ToView(&Settings::Reserved52, value); }
void ZShellMgr::Reserved46(int value) { ToView(&Settings::Reserved53, value); }

// The hub uses this offset in StopLimitSecondPrice. It applies to stop-limit orders added to the
// chain afterwards; those already there keep their limit price.
void ZShellMgr::SetStopLimitOffset(int ticks)
{
    stopLimitOffsetTicks_ = ticks;
    Broadcast([ticks](IZMessenger& listener) { listener.OnStopLimitOffsetChanged(ticks); });
}

// The numbering here follows no fixed shift: 48 goes to the view's 0.
bool ZShellMgr::Reserved48(int value) { return AskView(false, &Settings::Reserved0, value); }

bool ZShellMgr::IsDynamicMode() { return AskView(false, &Settings::IsDynamicMode); }

void ZShellMgr::SetQtyEntryDisplayMode(int mode) { ToView(&Settings::SetQtyEntryDisplayMode, mode); }

void ZShellMgr::SetDynamicMode(bool dynamic) { ToView(&Settings::SetDynamicMode, dynamic); }

void ZShellMgr::SetInsideMarketButtonsVisible(bool visible)
{
    ToView(&Settings::SetInsideMarketButtonsVisible, visible);
}

void ZShellMgr::SetBuySellButtonsVisible(bool visible) { ToView(&Settings::SetBuySellButtonsVisible, visible); }

// These two differ by 5 from the view's numbers, not by 7 as the group from 42 to 46 does.
void ZShellMgr::Reserved56(int value) { ToView(&Settings::Reserved61, value); }
void ZShellMgr::Reserved57(int value) { ToView(&Settings::Reserved62, value); }

void ZShellMgr::SetOptionModelButtonVisible(bool visible) { ToView(&Settings::SetOptionModelButtonVisible, visible); }

void ZShellMgr::SetGreeksVisible(bool visible) { ToView(&Settings::SetGreeksVisible, visible); }

void ZShellMgr::SetUnderlyingPriceVisible(bool visible) { ToView(&Settings::SetUnderlyingPriceVisible, visible); }

void ZShellMgr::SetMarketMovementIndicationVisible(bool visible)
{
    ToView(&Settings::SetMarketMovementIndicationVisible, visible);
}

// The result says whether there was a view to ask. On false, out has not been filled.
bool ZShellMgr::GetOrderDurationFillPolicy(ZOrderDurationFillPolicy& out)
{
    ToView(&Settings::GetOrderDurationFillPolicy, out);
    return view_ != nullptr;
}

bool ZShellMgr::SetOrderDurationFillPolicy(const ZOrderDurationFillPolicy& policy)
{
    ToView(&Settings::SetOrderDurationFillPolicy, policy);
    // True means that the policy was handed to a view, not that the view accepted it.
    return view_ != nullptr;
}

void ZShellMgr::EnableIcebergs(bool enable) { ToView(&Settings::EnableIcebergs, enable); }

// The view handles this as the selection of a price row.
void ZShellMgr::GoToPrice(double price) { ToView(&Settings::SelectPriceRow, price); }

void ZShellMgr::SetOptionProviders(IZOptionValuesProvider* optionValues, IZGreeksProvider* greeks)
{
    // Both providers are replaced before the broadcast, so a listener that queries at once reaches
    // the new ones. Null is allowed for either; the queries then give their neutral answers. The
    // broadcast names both kinds even when just one has changed.
    optionValuesProvider_ = optionValues;
    greeksProvider_ = greeks;
    OnOptionProvidersChanged(Z_OPTION_PROVIDER_GREEKS | Z_OPTION_PROVIDER_VALUES);
}

// False has two meanings: the view took the option, or there is no view.
bool ZShellMgr::SetTradingOption(int option, bool value)
{
    // The view answers 0 for the one option it takes (the sweep mode) and 1 for the others.
    return AskView(0, &Settings::SetTradingOption, option, value ? 1 : 0) != 0;
}

void ZShellMgr::SetCancelButtonsVisible(bool liquidate, bool cancelBuys, bool cancelSells, bool cancelAll,
                                        bool cancelGlobal)
{
    ToView(&Settings::SetCancelButtonsVisible, liquidate, cancelBuys, cancelSells, cancelAll, cancelGlobal);
}

// Without a view the caller's vector is left as it was.
void ZShellMgr::GetColumnsOrder(std::vector<int>& columns) { ToView(&Settings::GetColumnsOrder, columns); }

void ZShellMgr::SetSplitMarketEnabled(bool enabled) { ToView(&Settings::SetSplitMarketEnabled, enabled); }

// The explicit int fixes the result type, whatever type the constant has.
int ZShellMgr::GetFastClickMode() { return AskView<int>(Z_FASTCLICK_NONE, &Settings::GetFastClickMode); }

bool ZShellMgr::IsHeadsUpMenuEnabled() { return AskView(false, &Settings::IsHeadsUpMenuEnabled); }

// The view takes a number here, so the flag is turned into 1 or 0.
void ZShellMgr::SetPositionInfoVisible(bool visible) { ToView(&Settings::SetPositionInfoVisible, visible ? 1 : 0); }

bool ZShellMgr::IsPositionInfoVisible() { return AskView(false, &Settings::IsPositionInfoVisible); }

int ZShellMgr::GetOTEDisplayMode() { return AskView(0, &Settings::GetOTEDisplayMode); }
