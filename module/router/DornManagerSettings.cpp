// Preferences, tab settings, the initial state, the stop-limit offset and the window of the view.
#include <algorithm>
#include <optional>

#include "module/hub/IZShellWindow.h"
#include "module/hub/ZShellMgr.h"
#include "module/router/DornManager.h"
#include "module/router/IZShellLayoutBatch.h"
#include "module/router/RouterTexts.h"
#include "module/typelib/RecordTexts.h"
#include "platform/window/window_calls.h"
#include "resources/library/Fonts.h"

// One layout batch of the shell, opened at the first changed preference and closed at the end: the
// shell re-fits its fonts once and lays itself out once, in place. Every exit path puts the shell's
// layout flag back; a batch left by an exception closes without letting another one out of its
// destructor.
class DornManager::LayoutBatch {
public:
    // Does not touch the shell: a batch in which no preference changes is never opened and leaves
    // the layout alone.
    LayoutBatch(IZShellWindow& shell, IZShellLayoutBatch* batch) : shell_(shell), batch_(batch) {}
    LayoutBatch(const LayoutBatch&) = delete;
    LayoutBatch& operator=(const LayoutBatch&) = delete;
    ~LayoutBatch()
    {
        try {
            Close();
        } catch (...) {
        }
    }

    void Open()
    {
        if (open_)
            return;
        // Marked open even without a batch interface; Close then has nothing to undo and returns
        // early.
        open_ = true;
        if (!batch_)
            return;
        batch_->SetSettingsBatch(true);
        // The former flag is remembered because the layout may already be suspended by someone
        // else. If it was, it stays suspended after Close instead of being switched on too early.
        layoutWasSuspended_ = batch_->IsLayoutSuspended();
        batch_->SetLayoutSuspended(true);
    }

    void Close()
    {
        if (!open_ || !batch_)
            return;
        // Cleared before the calls that can throw, so that the destructor's second Close returns
        // at once and does not notify the shell again.
        open_ = false;
        batch_->SetSettingsBatch(false);
        try {
            batch_->OnSettingsChanged();
        } catch (...) {
            batch_->SetLayoutSuspended(layoutWasSuspended_);
            throw;
        }
        // The flag goes back before the window is set below, so that SetWindowRect runs under the
        // shell's own layout state and not under the batch's suspension.
        batch_->SetLayoutSuspended(layoutWasSuspended_);
        // The window's own rectangle in its parent: the view is laid out again where the host put it.
        HWND window = batch_->GetShellWindow();
        RECT rect{};
        if (!window || !GetWindowRect(window, &rect))
            return;
        // GetWindowRect answers in screen coordinates, while a child window is placed in those of
        // its parent. With the parent's client area at (100, 50), a window at (130, 70) becomes
        // (30, 20). Both corners are converted, hence the 2.
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
        shell_.SetWindowRect(&rect, true);
    }

private:
    IZShellWindow& shell_;
    IZShellLayoutBatch* batch_;
    bool open_ = false;
    bool layoutWasSuspended_ = false;
};

// A column that is missing counts as standing at the end. Sell alone gives true, buy alone gives
// false, and with neither the two positions are equal and the answer is false.
bool IsSellColumnFirst(const std::vector<int>& columns)
{
    const auto sell = std::find(columns.begin(), columns.end(), static_cast<int>(eSell));
    const auto buy = std::find(columns.begin(), columns.end(), static_cast<int>(eBuy));
    return sell < buy;
}

void DornManager::SetPreferences(const TrelvoPrefStruct* preferences)
{
    if (!hub_ || !shell_ || !preferences)
        return;
    // The record is copied, so the host may free or change its own as soon as the call returns,
    // even if the delivery is held.
    hostEvents_.Deliver([this, copy = *preferences] { ApplyPreferences(copy); });
}

void DornManager::ApplyPreferences(const TrelvoPrefStruct& p)
{
    // Taken before the cache is created, because the test in step needs to know that the cached
    // values are still defaults and not something the hub was told.
    const bool first = !preferences_;
    if (first)
        preferences_ = std::make_unique<DornPreferences>();
    DornPreferences& cached = *preferences_;
    LayoutBatch batch(*shell_, shellBatch_);

    // Stores a changed value (any value the first time), opens the batch and applies it.
    auto step = [&](auto& field, auto value, auto apply) {
        if (!first && field == value)
            return;
        // Stored before apply runs, which the cancel buttons below rely on: their common call
        // reads the new values from the cache. Opening the batch here, ahead of apply, keeps the
        // shell from laying itself out for each changed field.
        field = value;
        batch.Open();
        apply(value);
    };
    ZShellMgr& hub = *hub_;
    step(cached.watermarksMode, std::int32_t(p.WatermarksMode), [&](int v) { hub.SetWatermarksMode(v); });
    step(cached.marketFlowVisible, p.MarketFlowVisible != 0, [&](bool v) { hub.SetMarketFlowVisible(v); });
    step(cached.displayTradeVolumeMode, std::int32_t(p.DisplayTradeVolumeMode),
         [&](int v) { hub.SetDisplayTradeVolumeMode(v); });
    step(cached.volumeForLastTradeDisplayMode, std::int32_t(p.VolumeForLastTradeDisplayMode),
         [&](int v) { hub.SetVolumeForLastTradeDisplayMode(v); });
    step(cached.domVisible, p.DOMVisible != 0, [&](bool v) { hub.SetDOMVisible(v); });
    step(cached.fastClickMode, p.FastClickMode, [&](int v) { hub.SetFastClickMode(v); });
    step(cached.keyboardTradingEnabled, p.KeyboardTradingEnabled != 0,
         [&](bool v) { hub.SetKeyboardTradingEnabled(v); });
    step(cached.manualFillsEnabled, p.ManualFillsEnabled != 0, [&](bool v) { hub.SetManualFillsEnabled(v); });
    step(cached.splitMarketEnabled, p.SplitMarketEnabled != 0, [&](bool v) { hub.SetSplitMarketEnabled(v); });
    step(cached.showBuySellButtons, p.ShowBuySellButtons != 0, [&](bool v) {
        hub.SetPanelRowVisible(0, v);
        hub.SetBuySellButtonsVisible(v);
    });
    step(cached.showCancelButtons, p.ShowCancelButtons != 0, [&](bool v) { hub.SetPanelRowVisible(1, v); });

    // The five cancel buttons are compared one by one and applied together.
    bool cancelButtonsChanged = first;
    // The callback only notes that something changed. If just showCancelAllButton differs, the hub
    // still gets one call with all five flags, four of them unchanged from the cache.
    auto cancelFlag = [&](bool& field, bool value) { step(field, value, [&](bool) { cancelButtonsChanged = true; }); };
    cancelFlag(cached.showLiquidateButton, p.ShowLiquidateButton != 0);
    cancelFlag(cached.showCancelBuysButton, p.ShowCancelBuysButton != 0);
    cancelFlag(cached.showCancelSellsButton, p.ShowCancelSellsButton != 0);
    cancelFlag(cached.showCancelAllButton, p.ShowCancelAllButton != 0);
    cancelFlag(cached.showCancelGlobalButton, p.ShowCancelGlobalButton != 0);
    if (cancelButtonsChanged)
        hub.SetCancelButtonsVisible(cached.showLiquidateButton, cached.showCancelBuysButton,
                                    cached.showCancelSellsButton, cached.showCancelAllButton,
                                    cached.showCancelGlobalButton);

    step(cached.showQtyEntry, p.ShowQtyEntry != 0, [&](bool v) { hub.SetPanelRowVisible(2, v); });
    step(cached.qtyEntryDisplayMode, std::int32_t(p.QtyEntryDisplayMode),
         [&](int v) { hub.SetQtyEntryDisplayMode(v); });
    step(cached.oteDisplayMode, p.OTEDisplayMode, [&](int v) { hub.SetOTEDisplayMode(v); });
    step(cached.qtyIncDecMode, p.QtyIncDecMode != 0, [&](bool v) { hub.SetQtyIncDecMode(v); });
    step(cached.sweepMode, p.SweepMode != 0, [&](bool v) { hub.SetTradingOption(2, v); });
    step(cached.isGradient, p.IsGradient != 0, [&](bool v) {
        if (gradientLookSwitch_)
            gradientLookSwitch_(v);
        hub.SetGradient(v);
    });
    step(cached.dynamicMode, p.DynamicMode != 0, [&](bool v) { hub.SetDynamicMode(v); });
    // Cached and compared as a plain integer; the cast to the enum happens only on the way to the
    // hub and does not check the value.
    step(cached.defaultStopAction, std::int32_t(p.DefaultStopAction),
         [&](int v) { hub.SetDefaultStopAction(static_cast<eZStopAction>(v)); });
    step(cached.insideMarketButtonsVisible, p.InsideMarketButtonsVisible != 0,
         [&](bool v) { hub.SetInsideMarketButtonsVisible(v); });
    // Goes through the router's own method and not straight to the hub, because the offset in
    // price has to be recomputed as well. This replaces the 5 ticks of the initial state.
    step(cached.stopLimitSlippage, p.StopLimitSlippage, [&](int v) { SetStopLimitOffset(v); });
    step(cached.headsUpMenuEnabled, p.HeadsUpMenuEnabled != 0, [&](bool v) { hub.SetHeadsUpMenuEnabled(v); });
    // The array is compared as a whole, so one moved column sends the full order again, and the
    // sell-first flag is derived anew from it.
    step(cached.columnsOrder, std::vector<int>(std::begin(p.ColumnsOrder), std::end(p.ColumnsOrder)),
         [&](const std::vector<int>& columns) {
             cached.sellColumnFirst = IsSellColumnFirst(columns);
             hub.SetColumnsOrder(columns);
             hub.SetSellColumnFirst(cached.sellColumnFirst);
         });
    step(cached.quantityButtons, std::vector<std::int32_t>(std::begin(p.QuantityButtons), std::end(p.QuantityButtons)),
         [&](const std::vector<std::int32_t>& quantities) { hub.SetQuantityButtons(quantities); });
    step(cached.specialPropertiesPanelVisible, p.SpecialPropertiesPanelVisible != 0,
         [&](bool v) { hub.SetPanelRowVisible(3, v); });
    step(cached.icebergsEnabled, p.IcebergsEnabled != 0, [&](bool v) { hub.EnableIcebergs(v); });
    // Closed explicitly so that an exception from the shell reaches the caller; the destructor
    // would swallow it.
    batch.Close();
}

namespace {

bool IsValidTabCount(const TabSettingsStruct* tabs, int count)
{
    // No records are fine when the count is 0, so a null pointer with 0 passes while a null
    // pointer with 2 does not.
    return count >= 0 && count <= 4 && (tabs || count == 0);
}

}  // namespace

HRESULT DornManager::SetTabsSettings(const TabSettingsStruct* tabs, int count, int activeIndex)
{
    if (!IsValidTabCount(tabs, count))
        return E_INVALIDARG;
    if (!hub_)
        return E_UNEXPECTED;
    // An active index outside 0 to 3 is not an error: the record keeps its default active tab, and
    // no colour scheme is applied at the end.
    const bool activeIsTab = activeIndex >= 0 && activeIndex <= 3;
    ZTabsSettings record;
    if (activeIsTab)
        record.active = activeIndex;
    // An empty entry means that the host said nothing about that tab. With a count of 2, tabs 0
    // and 1 take the host's scheme, and tabs 2 and 3 keep theirs.
    std::array<std::optional<std::int32_t>, 4> schemes;
    for (int i = 0; i < count; ++i) {
        record.symbols[i] = RecordText(tabs[i].ProposedSymbol).str();
        schemes[i] = tabs[i].ColorSchemeIndex;
    }
    hostEvents_.Deliver([this, record, schemes, activeIsTab] {
        bool schemeChanged = false;
        for (std::size_t i = 0; i < schemes.size(); ++i) {
            // Compared at delivery, against the schemes in force then, since an earlier held event
            // may have changed them.
            if (schemes[i] && tabColorSchemes_[i] != *schemes[i]) {
                tabColorSchemes_[i] = *schemes[i];
                schemeChanged = true;
            }
        }
        hub_->SetTabsSettings(record);
        // A changed scheme of any tab leads here, but the colours sent are those of the active
        // one.
        if (schemeChanged && activeIsTab)
            ApplyTabColorScheme(record.active);
    });
    // Says that the arguments were accepted; while events are held, the hub has not seen the
    // settings yet.
    return S_OK;
}

HRESULT DornManager::GetTabsSettings(TabSettingsStruct* tabs, int count, int* activeIndex)
{
    if (!IsValidTabCount(tabs, count))
        return E_INVALIDARG;
    if (!activeIndex)
        return E_POINTER;
    if (!hub_)
        return E_UNEXPECTED;
    ZTabsSettings record;
    hub_->GetTabsSettings(record);
    for (int i = 0; i < count; ++i) {
        BSTR symbol = platform::BstrFromWide(record.symbols[i]);
        if (!symbol) {
            // If the third text fails, i is 2 and the texts of tabs 0 and 1 are freed. The
            // pointers are set to null so that the host cannot free them a second time. The active
            // index is written only after every text succeeded.
            for (int written = 0; written < i; ++written) {
                SysFreeString(tabs[written].ProposedSymbol);
                tabs[written].ProposedSymbol = nullptr;
            }
            return E_OUTOFMEMORY;
        }
        tabs[i].ProposedSymbol = symbol;
        tabs[i].ColorSchemeIndex = tabColorSchemes_[i];
    }
    *activeIndex = record.active;
    return S_OK;
}

void DornManager::ApplyInitialState()
{
    if (!hub_)
        return;
    // Before the first instrument event the tick size is unknown, so these 5 ticks amount to a
    // price offset of 0 until OnSymbolEvent computes it again.
    SetStopLimitOffset(5);
    hub_->SetRecentTradesCount(7);
    hub_->SetQuantity(static_cast<unsigned long>(GetDefaultQty()));
    hub_->SetAutoCenter(true);
    hub_->SetMarketWindowRows(5);
    hub_->ApplyMarketWindowOffset(3);
    LOGFONTW font{};
    // A negative height asks Windows for a character height of 11 units instead of a cell height.
    font.lfHeight = -11;
    font.lfWeight = 400;
    SetLogFontFaceName(font, GetGridFontFaceOrDefault());
    hub_->SetFont(font);
    COrderRoutingConnectionState connected;
    connected.connected = true;
    // The hub starts out as connected, without waiting for a host event, and the empty depth
    // update that follows gives it a first book with no levels from the host.
    hub_->OnConnectionState(connected);
    hub_->OnDomData(ZDOMUpdate());
}

void DornManager::SetStopLimitOffset(int ticks)
{
    // The ticks have to be stored before the price is computed, which reads them from the member.
    // The hub receives the ticks, while the price stays with the router for
    // GetStopLimitSecondPrice.
    stopLimitOffsetTicks_ = ticks;
    if (hub_)
        hub_->SetStopLimitOffset(ticks);
    ComputeStopLimitOffsetPrice();
}

void DornManager::ComputeStopLimitOffsetPrice()
{
    // 5 ticks of 0.25 give 1.25. The test for the no-price value keeps that marker from being
    // multiplied into an offset.
    stopLimitOffsetPrice_ = tickSize_ == OM_NO_PRICE ? 0.0 : stopLimitOffsetTicks_ * tickSize_;
}

void DornManager::Move(const RECT* rect)
{
    if (hub_ && rect)
        hostEvents_.Deliver([this, copy = *rect] { hub_->SetWindowRect(copy); });
}

void DornManager::GetMinMaxInfo(MinMaxInfo* info)
{
    if (!info)
        return;
    // Cleared first, so the host reads zeros and not leftover values when no hub is attached.
    info->MinSize = {0, 0};
    info->MaxSize = {0, 0};
    if (hub_)
        hub_->GetMinMaxInfo(&info->MinSize, &info->MaxSize);
}
