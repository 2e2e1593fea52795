// The shell's own choices: the order-option and compression callbacks of the panels, the per-symbol
// compression, the effective modes, the main ladder's base and browse modes and the quantity road.
#include <algorithm>

#include "module/hub/IZManager.h"
#include "module/hub/IZShellMgr.h"
#include "module/router/IZTradingInterfaceRights.h"
#include "ordermodel/OMAccount.h"
#include "ordermodel/OrderOptionsEnablements.h"
#include "shell/ZShell.h"

namespace {

// The trading-interface codes the host is asked for the two fast-click bits.
constexpr eOEMTradingInterface kFastClickOnPrice = static_cast<eOEMTradingInterface>(10);
constexpr eOEMTradingInterface kFastClickOnBuySell = static_cast<eOEMTradingInterface>(11);

}  // namespace

// The policy is replaced as a whole, not merged with the old one.
void ZShell::ChangeDurationFillPolicy(const ZDurationFillPolicyType& choice)
{
    // A new choice drops the date of the one before.
    settings_.Set(&ZViewSettings::durationFillPolicy, ZOrderDurationFillPolicy(choice));
    ReturnFocus();
    // The view's setting holds without a router too; what is then left out is the mark that the
    // document was modified.
    if (router_)
        router_->SetDocModified(1);
}

// The view takes the new action first and the holder is told afterwards, so the view's own value
// does not depend on a holder being present.
void ZShell::ChangeDefaultStopAction(eZStopAction action)
{
    OnDefaultStopActionChanged(action);
    if (holder_)
        holder_->ChangeDefaultStopAction(action);
    ReturnFocus();
}

void ZShell::ChangeOrderSpecPropPanelShowMode(bool minimize)
{
    if (holder_)
        holder_->ChangeOrderSpecPropPanelShowMode(minimize);
}

// Adds the hub's notifications and the return of the focus to SetManualFillMode, which can be
// called alone where just the setting and the ladders should change.
void ZShell::ChangeManualFillMode(bool on)
{
    SetManualFillMode(on);
    if (hub_) {
        const OrderOptionsEnablements enablements;
        hub_->OnOrderOptionsEnablements(enablements);
        hub_->OnEnablementStatus(std::wstring(), false, false);
    }
    ReturnFocus();
}

void ZShell::ChangeGreekType(EGreekType greek)
{
    if (holder_)
        holder_->ChangeGreekType(greek);
    ReturnFocus();
}

void ZShell::SelectOptionModel(HWND parent)
{
    if (holder_)
        holder_->SelectOptionModel(parent);
}

// The setting and both ladders must change together, since the last-trade volume is shown exactly
// while manual fill is on.
void ZShell::SetManualFillMode(bool on)
{
    settings_.Set(&ZViewSettings::manualFill, on);
    ForBothLadders([&](ZGrid& ladder) { ladder.SetShowLastTradeVolume(on); });
}

// Returns false without a hub and for an unknown command. Starting a chain passes on the hub's own
// answer, while submit and cancel report true once the hub has been called.
bool ZShell::ExecuteChainCommand(ZChainCommand command)
{
    if (!hub_)
        return false;
    bool result = true;
    switch (command) {
    case kChainStart: {
        // The order selected in a busy stacked-orders grid anchors the chain, else the cell's first order.
        std::list<std::wstring> orders;
        CollectActionOrders(orders);
        // With no action order the chain is started with an empty key. The test is needed because
        // front() on an empty list is undefined.
        result = hub_->EnterOCOMode(orders.empty() ? std::wstring() : orders.front());
        break;
    }
    case kChainSubmit:
        hub_->SubmitOCOChain();
        break;
    case kChainCancel:
        hub_->LeaveOCOMode();
        break;
    default:
        result = false;
        break;
    }
    // Reached after a failed start and an unknown command as well, so the filters are refreshed
    // whatever the result is.
    ForBothLadders([](ZGrid& ladder) { ladder.RefreshOrderFilter(); });
    ReturnFocus();
    return result;
}

void ZShell::SetScaleCompression(bool on)
{
    if (!hub_)
        return;
    SetScaleCompressionModeState(hub_->GetSymbolInfo().Symbol, on);
    ReturnFocus();
}

// Without a hub there is no current instrument, and the ratio falls back to 1, which leaves a
// value multiplied or divided by it unchanged.
int ZShell::GetCurrentScaleCompressionRatio()
{
    return hub_ ? compression_.GetScale(hub_->GetSymbolInfo().Symbol).ratio : 1;
}

bool ZShell::GetCurrentScaleCompressionModeState()
{
    return hub_ && GetScaleCompressionModeState(hub_->GetSymbolInfo().Symbol);
}

CDomCompressionMode ZShell::GetCurrentDomCompressionMode()
{
    return hub_ ? GetDomCompressionMode(hub_->GetSymbolInfo().Symbol) : CDomCompressionMode{};
}

// Compressing moves the mode one step down and the opposite one step up: from mode 3 the requests
// are 2 and 4. Clamp has the last word on the value that is set.
void ZShell::SetDomCompression(bool compress)
{
    if (!hub_)
        return;
    // One copy of the symbol serves both the reading and the writing, so the new mode goes to the
    // instrument whose old mode it was derived from.
    const std::wstring symbol = hub_->GetSymbolInfo().Symbol;
    const int mode = GetDomCompressionMode(symbol).mode;
    SetDomCompressionMode(symbol, ZCompressionSettings::Clamp(compress ? mode - 1 : mode + 1));
    ReturnFocus();
}

void ZShell::UpdateScaleCompression(const std::wstring& symbol, const ScaleCompressionSetting& setting)
{
    // The order of the tests matters: the setting is stored for whichever symbol it belongs to,
    // the ladder is rebuilt only if the store returned true, and the button is refreshed only if
    // that symbol is the one shown.
    if (!compression_.StoreScale(symbol, setting) || !RebuildMainLadderFor(symbol))
        return;
    if (IZControl* row = SpecialPropertiesRow())
        row->RefreshScaleCompressionButton();
}

void ZShell::UpdateDomCompression(const std::wstring& symbol, const CDomCompressionMode& mode)
{
    if (!compression_.StoreDom(symbol, mode) || !RebuildMainLadderFor(symbol))
        return;
    if (IZControl* row = SpecialPropertiesRow())
        row->RefreshDomCompressionButton();
}

// Returns false and touches nothing when the symbol is not the hub's current one, which is how the
// callers know whether the button needs a refresh.
bool ZShell::RebuildMainLadderFor(const std::wstring& symbol)
{
    if (!hub_ || symbol != hub_->GetSymbolInfo().Symbol)
        return false;
    // The main ladder rebuilds its scale and rows with the instrument's new setting.
    ApplyBaseGridMode();
    main_.OnSymbolInfo(hub_->GetSymbolInfo());
    // The depth comes after the symbol info, so that it is laid on the scale just rebuilt. The hub
    // may have none, and then the ladder gets the scale alone.
    if (const std::unique_ptr<ZDOMDataEx> depth = hub_->GetDomData())
        main_.OnDomData(*depth);
    return true;
}

void ZShell::UpdateEffectiveFastClickMode()
{
    // Fail closed: a bit stays only when the current account may use it.
    IZTradingInterfaceRights* rights = router_ ? router_->GetTradingInterfaceRights() : nullptr;
    // The rights are asked per account, so without a current account neither bit can be confirmed
    // and both are dropped.
    const OMAccount* account = router_ ? router_->GetCurrentAccount() : nullptr;
    if (!rights || !account) {
        settings_.Set(&ZViewSettings::fastClickMode, Z_FASTCLICK_NONE);
        return;
    }
    const int id = GetAccountId(*account);
    // Starts from the user's preference and not from the previous effective mode, so a bit removed
    // for one account returns with the next account that has the right. With both bits preferred
    // and only the price right granted, Z_FASTCLICK_ON_PRICE remains.
    int mode = settings_.Get().fastClickPreference;
    if (!rights->IsTIEnabled(kFastClickOnPrice, id))
        mode &= ~Z_FASTCLICK_ON_PRICE;
    if (!rights->IsTIEnabled(kFastClickOnBuySell, id))
        mode &= ~Z_FASTCLICK_ON_BUYSELL;
    settings_.Set(&ZViewSettings::fastClickMode, mode);
}

void ZShell::OnAccountChanged(int)
{
    // Ends the hold on the second panel, which takes no cancel reports while this flag is set.
    highlight_ = false;
    // Both effective modes are worked out before the holder is notified, so whoever reacts to the
    // notice finds the modes of the new account.
    UpdateEffectiveFastClickMode();
    UpdateEffectiveDynamicMode();
    if (holder_)
        holder_->NotifyAccountChanged();
    scrollButtons_.Update();
}

void ZShell::OnOrderOptionsEnablements(const IOrderOptionsEnablements& enablements)
{
    UpdateEffectiveFastClickMode();
    for (IZTrelvoCtrlPanel* panel : {panelA_.get(), panelB_.get()})
        if (panel)
            panel->SetOrderOptionsEnablements(enablements);
    UpdateEffectiveDynamicMode();
}

void ZShell::OnCancelOrdersReport(const CancelOrdersReport& report)
{
    if (panelA_)
        panelA_->OnCancelReport(report);
    // While a cancel command's outcome is shown, the host's reports wait for the second panel.
    if (panelB_ && !highlight_)
        panelB_->OnCancelReport(report);
}

// Puts the main ladder back from whatever other mode it is in, a browse mode included. The test
// spares a SetMode call when the mode is already right.
void ZShell::ApplyBaseGridMode()
{
    const int base = IsDynamicMode() ? eDynamicMarketMode : eMarketMode;
    if (main_.GetModeId() != base)
        main_.SetMode(base);
}

// The dynamic browse mode is taken only while the current row lies near the market's centre;
// further away the plain browse mode is used even if the view is dynamic.
void ZShell::UpdateBrowseMode()
{
    const int browse = IsDynamicMode() && IsCurrentRowInCentreRange() ? eDynamicBrowsePricesMode : eBrowsePricesMode;
    if (main_.GetModeId() != browse)
        main_.SetMode(browse);
}

// Answers false whenever the range can't be worked out, that is without a hub, depth levels or a
// usable scale, and UpdateBrowseMode then settles on the plain browse mode.
bool ZShell::IsCurrentRowInCentreRange()
{
    if (!hub_)
        return false;
    const std::unique_ptr<ZDOMDataEx> depth = hub_->GetDomData();
    if (!depth || depth->levels.empty())
        return false;
    const PriceScale* scale = main_.GetPriceScale();
    if (!scale || !scale->IsUsable())
        return false;
    // The prices (rows - 1) / 2 rows above and rows / 2 rows below the market's centre: the depth's
    // centre price, or the instrument's last price without one.
    double centre = depth->GetCenterPrice(scale->GetStep());
    if (centre == OM_NO_PRICE)
        centre = hub_->GetSymbolInfo().LastPrice;
    // The upper bound belongs to the range and the lower one does not. With 10 rows the bounds lie
    // 4 rows above and 5 below the centre, so offsets 4 down to -4 count; with 11 rows it is 5
    // down to -4.
    const int rows = main_.GetRowCount();
    const double above = scale->PriceAtOffset(centre, (rows - 1) / 2);
    const double below = scale->PriceAtOffset(centre, -(rows / 2));
    const double price = main_.GetCurrentRowPrice();
    return below < price && price <= above;
}

int ZShell::GetLogCurrentRow()
{
    int column = -1;
    int row = -1;
    main_.GetCurrentCell(column, row);
    return row;
}

// The value goes through the parser first because ApplyQuantity takes the number and the matching
// text from there.
bool ZShell::SetQuantityValue(double quantity, bool modifiedMark)
{
    quantity_.SetQuantity(quantity);
    return ApplyQuantity(&quantity_, modifiedMark);
}

bool ZShell::ApplyQuantity(tools::CQuantityParser* parser, bool modifiedMark)
{
    // The parser's 64-bit value is narrowed here, and clamping first keeps it from wrapping: -5
    // becomes 0 and 3000000000 becomes 2147483647. The text is passed on as the parser gives it,
    // not rebuilt from the clamped number.
    const int value = static_cast<int>(std::clamp<std::int64_t>(parser->GetQuantity(), 0, 2147483647));
    const std::wstring text = parser->GetText();
    document_.SetQuantity(value);
    if (tabRow_) {
        tabRow_->SetQuantity(value);
        tabRow_->SetQuantityModified(modifiedMark);
    }
    for (IZTrelvoCtrlPanel* panel : {panelA_.get(), panelB_.get()})
        if (panel)
            panel->SetQuantity(value, text);
    // Document, tab row, panels and both ladders are given the same value in one go; a new place
    // that shows the quantity has to be added here to stay in step.
    ForBothLadders([&](ZGrid& ladder) { ladder.SetQuantity(value, text); });
    return true;
}
