// What the shell itself does with the hub's broadcasts beside its children: the main ladder's mode,
// a modify action whose orders changed, the order types a click places and the scroll-to-order strips.
#include "module/hub/IZShellMgr.h"
#include "ordermodel/OMOrderStatus.h"
#include "shell/ZShell.h"
#include "shell/ZShellGuard.h"

void ZShell::OnOrders(const std::list<ZOrderStatus>& orders)
{
    scrollButtons_.Update();
    // The shell's own modifications echo back while they are sent: those never abandon the action.
    bool mayAbandon = !modifying_ && main_.GetModeId() == eModifyMode && !modifyList_.empty();
    for (const ZOrderStatus& order : orders) {
        if (!order.status)
            continue;
        const CString key = OrderGuidKey(*order.status);
        UpdateMenuTicket(key.str(), *order.status);
        if (!mayAbandon)
            continue;
        for (const std::wstring& listed : modifyList_)
            if (key.CompareNoCase(listed.c_str()) == 0) {
                LeaveModifyMode(false);
                HideStackedPopup();
                mayAbandon = false;
                break;
            }
    }
}

void ZShell::OnDomData(const ZDOMDataEx&)
{
    const int mode = main_.GetModeId();
    if (IsBrowsePricesModeId(mode))
        UpdateBrowseMode();
    if (!IsMarketModeId(main_.GetModeId()))
        UpdateMarketWindow();
    // The ladder has applied the depth itself; its rows need refilling only for new click order types
    // or a mode that changed here.
    RefreshClickOrderTypes(main_.GetModeId() == mode ? ERowRefill::eIfTypesChanged : ERowRefill::eAllRows);
    scrollButtons_.Update();
}

void ZShell::OnSymbolInfo(const ZSymbolInfo& symbol)
{
    // The texts the tab row's captions are made of.
    const std::wstring captions[] = {symbol.ProposedSymbol, symbol.ShortSymbol + symbol.ShortSymbol2,
                                     symbol.RootSymbol};
    LogCutTabTexts(L"OnSymbolInfo", captions);
    ApplyBaseGridMode();
    if (holder_)
        holder_->NotifySymbolChanged();
    document_.SetSymbolInfo(symbol);
    scrollButtons_.Update();
    if (IZControl* row = SpecialPropertiesRow()) {
        row->RefreshScaleCompressionButton();
        row->RefreshDomCompressionButton();
    }
}

void ZShell::OnConnectionState(const COrderRoutingConnectionState&)
{
    ApplyBaseGridMode();
    scrollButtons_.Update();
}
