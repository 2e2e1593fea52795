// The hub's settings faces. Most settings go to the view; while the hub has no view (before a
// successful Init, or after a failed one) they do nothing and the queries answer neutral values.
#include <algorithm>
#include <limits>

#include "module/hub/IZShellWindow.h"
#include "module/hub/ZShellMgr.h"

void ZShellMgr::SetColorScheme(const ZColorScheme& scheme)
{
    if (view_)
        view_->SetColorScheme(scheme);
}

const LOGFONTW* ZShellMgr::GetFontSet() { return view_ ? view_->GetGridFont() : nullptr; }

void ZShellMgr::GetTabsSettings(ZTabsSettings& out)
{
    if (view_)
        view_->GetTabsSettings(out);
}

int ZShellMgr::GetMarketWindowRows()
{
    if (!view_)
        return 0;
    return static_cast<int>(std::min<unsigned int>(view_->GetMarketWindowRowCount(), std::numeric_limits<int>::max()));
}

void ZShellMgr::SetAutoCenter(bool enabled)
{
    if (view_)
        view_->SetMarketWindowEnabled(enabled);
}

void ZShellMgr::SetRecentTradesCount(unsigned int count) { recentTrades_.SetCount(count); }

void ZShellMgr::SetMarketFlowVisible(bool visible)
{
    if (view_)
        view_->SetMarketFlowVisible(visible);
}

void ZShellMgr::SetDOMVisible(bool visible)
{
    if (view_)
        view_->SetDOMVisible(visible);
}

void ZShellMgr::SetDefaultStopAction(eZStopAction action)
{
    defaultStopAction_ = action;
    Broadcast([action](IZMessenger& listener) { listener.OnDefaultStopActionChanged(action); });
}

void ZShellMgr::SetSellColumnFirst(bool sellFirst)
{
    if (view_)
        view_->SetSellColumnFirst(sellFirst);
}

void ZShellMgr::SetFontRatios(const GridFontSet& fontSet)
{
    if (view_)
        view_->SetFontSet(fontSet);
}

void ZShellMgr::SetFont(const LOGFONTW& font)
{
    if (view_)
        view_->SetFont(font);
}

void ZShellMgr::SetTabsSettings(const ZTabsSettings& tabs)
{
    if (view_)
        view_->SetTabsSettings(tabs);
}

void ZShellMgr::SetMarketWindowRows(int rows)
{
    // A negative count is no count; the view ignores 0.
    if (view_)
        view_->SetMarketWindowRowCount(rows > 0 ? static_cast<unsigned int>(rows) : 0u);
}

void ZShellMgr::SetWindowRect(const RECT& rect)
{
    if (view_)
        view_->SetWindowRect(&rect, false);
}

void ZShellMgr::SetViewMode(int mode)
{
    if (view_)
        view_->SetRadialMenuMode(mode);
}

void ZShellMgr::SetQuantity(unsigned long quantity)
{
    // The view's quantity is a 32-bit signed number: a larger one (also a negative quantity that came
    // through as unsigned) is refused.
    if (!view_ || quantity > static_cast<unsigned long>(std::numeric_limits<int>::max()))
        return;
    if (view_->SetQuantity(static_cast<int>(quantity)))
        Broadcast([quantity](IZMessenger& listener) { listener.OnQuantityChanged(quantity); });
}

int ZShellMgr::GetQuantity() { return view_ ? view_->GetQuantity() : 0; }

void ZShellMgr::SetScaleCompressionRatio(const std::wstring& symbol, int ratio)
{
    if (view_)
        view_->SetScaleCompressionRatio(symbol, ratio);
}

int ZShellMgr::GetScaleCompressionRatio(const std::wstring& symbol)
{
    return view_ ? view_->GetScaleCompressionRatio(symbol) : 1;
}

void ZShellMgr::SetScaleCompressionModeState(const std::wstring& symbol, bool enabled)
{
    if (view_)
        view_->SetScaleCompressionModeState(symbol, enabled);
}

bool ZShellMgr::GetScaleCompressionModeState(const std::wstring& symbol)
{
    return view_ && view_->GetScaleCompressionModeState(symbol);
}

void ZShellMgr::SetDomCompressionMode(const std::wstring& symbol, const CDomCompressionMode& mode)
{
    if (view_)
        view_->SetDomCompressionMode(symbol, mode);
}

CDomCompressionMode ZShellMgr::GetDomCompressionMode(const std::wstring& symbol)
{
    return view_ ? view_->GetDomCompressionMode(symbol) : CDomCompressionMode();
}

void ZShellMgr::ApplyMarketWindowOffset(int unused)
{
    if (view_)
        view_->UpdateFixedRowOffset(unused);
}

void ZShellMgr::SetPanelRowVisible(int row, bool visible)
{
    if (view_)
        view_->SetPanelRowVisible(row, visible);
}

void ZShellMgr::SetGradient(bool gradient)
{
    if (view_)
        view_->SetGradient(gradient);
}

void ZShellMgr::SetManualFillsEnabled(bool enabled)
{
    if (view_)
        view_->SetManualFillsEnabled(enabled);
}

void ZShellMgr::SetFastClickMode(int mode)
{
    if (view_)
        view_->SetFastClickMode(mode);
}

void ZShellMgr::SetHeadsUpMenuEnabled(bool enabled)
{
    if (view_)
        view_->SetHeadsUpMenuEnabled(enabled);
}

void ZShellMgr::SetKeyboardTradingEnabled(bool enabled)
{
    if (view_)
        view_->SetKeyboardTradingEnabled(enabled);
}

void ZShellMgr::SetOTEDisplayMode(int mode)
{
    if (view_)
        view_->SetOTEDisplayMode(mode);
}

void ZShellMgr::SetDisplayTradeVolumeMode(int mode)
{
    displayTradeVolumeMode_ = mode;
    if (view_)
        view_->SetDisplayTradeVolumeMode(mode);
}

void ZShellMgr::SetHighlightLastTrade(bool highlight)
{
    if (view_)
        view_->SetBestPriceBlinking(highlight);
}

void ZShellMgr::SetVolumeForLastTradeDisplayMode(int mode)
{
    if (view_)
        view_->SetVolumeForLastTradeDisplayMode(mode);
}

void ZShellMgr::SetColumnsOrder(const std::vector<int>& columns)
{
    if (view_)
        view_->SetColumnsOrder(columns);
}

void ZShellMgr::SetWatermarksMode(int mode)
{
    if (view_)
        view_->SetWatermarksMode(mode);
}

void ZShellMgr::SetQuantityButtons(const std::vector<std::int32_t>& quantities)
{
    if (view_)
        view_->SetQuantityButtons(quantities);
}

void ZShellMgr::Reserved42(int value)
{
    if (view_)
        view_->Reserved49(value);
}

void ZShellMgr::Reserved43(int value)
{
    if (view_)
        view_->Reserved50(value);
}

void ZShellMgr::Reserved44(int value)
{
    if (view_)
        view_->Reserved51(value);
}

void ZShellMgr::Reserved45(int value)
{
    if (view_)
        view_->Reserved52(value);
}

void ZShellMgr::Reserved46(int value)
{
    if (view_)
        view_->Reserved53(value);
}

void ZShellMgr::SetStopLimitOffset(int ticks)
{
    stopLimitOffsetTicks_ = ticks;
    Broadcast([ticks](IZMessenger& listener) { listener.OnStopLimitOffsetChanged(ticks); });
}

bool ZShellMgr::Reserved48(int value) { return view_ && view_->Reserved0(value); }

bool ZShellMgr::IsDynamicMode() { return view_ && view_->IsDynamicMode(); }

void ZShellMgr::SetQtyEntryDisplayMode(int mode)
{
    if (view_)
        view_->SetQtyEntryDisplayMode(mode);
}

void ZShellMgr::SetDynamicMode(bool dynamic)
{
    if (view_)
        view_->SetDynamicMode(dynamic);
}

void ZShellMgr::SetInsideMarketButtonsVisible(bool visible)
{
    if (view_)
        view_->SetInsideMarketButtonsVisible(visible);
}

void ZShellMgr::SetBuySellButtonsVisible(bool visible)
{
    if (view_)
        view_->SetBuySellButtonsVisible(visible);
}

void ZShellMgr::Reserved56(int value)
{
    if (view_)
        view_->Reserved61(value);
}

void ZShellMgr::Reserved57(int value)
{
    if (view_)
        view_->Reserved62(value);
}

void ZShellMgr::SetOptionModelButtonVisible(bool visible)
{
    if (view_)
        view_->SetOptionModelButtonVisible(visible);
}

void ZShellMgr::SetGreeksVisible(bool visible)
{
    if (view_)
        view_->SetGreeksVisible(visible);
}

void ZShellMgr::SetUnderlyingPriceVisible(bool visible)
{
    if (view_)
        view_->SetUnderlyingPriceVisible(visible);
}

void ZShellMgr::SetMarketMovementIndicationVisible(bool visible)
{
    if (view_)
        view_->SetMarketMovementIndicationVisible(visible);
}

bool ZShellMgr::GetOrderDurationFillPolicy(ZOrderDurationFillPolicy& out)
{
    if (!view_)
        return false;
    view_->GetOrderDurationFillPolicy(out);
    return true;
}

bool ZShellMgr::SetOrderDurationFillPolicy(const ZOrderDurationFillPolicy& policy)
{
    if (!view_)
        return false;
    view_->SetOrderDurationFillPolicy(policy);
    return true;
}

void ZShellMgr::EnableIcebergs(bool enable)
{
    if (view_)
        view_->EnableIcebergs(enable);
}

void ZShellMgr::GoToPrice(double price)
{
    if (view_)
        view_->SelectPriceRow(price);
}

void ZShellMgr::SetOptionProviders(IZOptionValuesProvider* optionValues, IZGreeksProvider* greeks)
{
    optionValuesProvider_ = optionValues;
    greeksProvider_ = greeks;
    OnOptionProvidersChanged(Z_OPTION_PROVIDER_GREEKS | Z_OPTION_PROVIDER_VALUES);
}

bool ZShellMgr::SetTradingOption(int option, bool value)
{
    return view_ && view_->SetTradingOption(option, value ? 1 : 0) != 0;
}

void ZShellMgr::SetCancelButtonsVisible(bool liquidate, bool cancelBuys, bool cancelSells, bool cancelAll,
                                        bool cancelGlobal)
{
    if (view_)
        view_->SetCancelButtonsVisible(liquidate, cancelBuys, cancelSells, cancelAll, cancelGlobal);
}

void ZShellMgr::GetColumnsOrder(std::vector<int>& columns)
{
    if (view_)
        view_->GetColumnsOrder(columns);
}

void ZShellMgr::SetSplitMarketEnabled(bool enabled)
{
    if (view_)
        view_->SetSplitMarketEnabled(enabled);
}

int ZShellMgr::GetFastClickMode() { return view_ ? view_->GetFastClickMode() : Z_FASTCLICK_NONE; }

bool ZShellMgr::IsHeadsUpMenuEnabled() { return view_ && view_->IsHeadsUpMenuEnabled(); }

void ZShellMgr::SetPositionInfoVisible(bool visible)
{
    if (view_)
        view_->SetPositionInfoVisible(visible ? 1 : 0);
}

bool ZShellMgr::IsPositionInfoVisible() { return view_ && view_->IsPositionInfoVisible(); }

int ZShellMgr::GetOTEDisplayMode() { return view_ ? view_->GetOTEDisplayMode() : 0; }
