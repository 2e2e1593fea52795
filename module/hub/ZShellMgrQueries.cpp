// The hub's answers to the views' queries.
#include "module/hub/IZOptionProviders.h"
#include "module/hub/ZShellMgr.h"

namespace {

// The caller owns the returned entry, but its status pointer still refers to the book's object, so
// it must not be deleted or kept after the book replaces or removes that order.
std::unique_ptr<ZOrderStatus> CopyOf(const ZOrderStatus* entry)
{
    if (!entry || !entry->status)
        return nullptr;
    auto copy = std::make_unique<ZOrderStatus>(*entry);
    // A query reports no movement, so the previous price is made equal to the current one.
    copy->previousPrice = copy->price;
    return copy;
}

}  // namespace

std::unique_ptr<ZOrderStatus> ZShellMgr::FindOrder(const std::wstring& key) const { return CopyOf(orders_.Find(key)); }

std::list<ZOrderStatus> ZShellMgr::GetOrdersInPriceRange(double low, double high) const
{
    return orders_.GetInPriceRange(low, high);
}

std::unique_ptr<ZOrderStatus> ZShellMgr::FindOrderAbove(double from, double limit, const ZOrderFilter& filter) const
{
    return CopyOf(orders_.FindAbove(from, limit, filter));
}

std::unique_ptr<ZOrderStatus> ZShellMgr::FindOrderBelow(double from, double limit, const ZOrderFilter& filter) const
{
    return CopyOf(orders_.FindBelow(from, limit, filter));
}

// Rebuilds a snapshot from the stored depth. Its entries point into depth_, so they hold until the
// next depth event or a change of instrument. MarketOrderPrice and CreateOCOPlaceOrder read the
// best bid and ask from it.
std::unique_ptr<ZDOMDataEx> ZShellMgr::GetDomData() const
{
    auto snapshot = std::make_unique<ZDOMDataEx>();
    snapshot->lastTradePrice = lastTradePrice_;
    snapshot->settlement = settlement_;
    snapshot->lastTradeVolume = lastTradeVolume_;
    for (const auto& [price, stored] : depth_)
        snapshot->levels.emplace_hint(snapshot->levels.end(), price, ZDOMDataEx::Entry{&stored.level, 0.0});
    // The weights go on after the levels are in place, as in OnDomData, so a query and a broadcast
    // treat recent trades alike.
    recentTrades_.ApplyWeights(*snapshot);
    return snapshot;
}

// Uses the mode last seen by OnOrderOptionsEnablements and not the view's current one, so the
// answer agrees with the last broadcast.
const IOrderOptionsEnablements& ZShellMgr::GetOrderOptionsEnablements() const
{
    return manualModeSeenByEnablements_ ? *allEnabled_ : *enablements_;
}

int ZShellMgr::RequestGreeks(double start, double finish, double step, IGreeksConsumer* consumer, int parameter)
{
    return greeksProvider_ ? greeksProvider_->RequestGreeks(start, finish, step, consumer, parameter) : 0;
}

void ZShellMgr::UnsubscribeGreeks(IGreeksConsumer* consumer)
{
    if (greeksProvider_)
        greeksProvider_->Unsubscribe(consumer);
}

// Without a provider the slot is set to -1 and no price is returned.
double ZShellMgr::GetTheoValue(int kind, int& slot)
{
    if (optionValuesProvider_)
        return optionValuesProvider_->GetTheoValue(kind, slot);
    slot = -1;
    return OM_NO_PRICE;
}

double ZShellMgr::GetUnderlyingPrice(EPriceType* type, int* status)
{
    if (optionValuesProvider_)
        return optionValuesProvider_->GetUnderlyingPrice(type, status);
    // Both outputs are optional; those given are filled even without a provider, so callers do not
    // read stale values.
    if (type)
        *type = ePriceTypeUndefined;
    if (status)
        *status = 0;
    return OM_NO_PRICE;
}

std::wstring ZShellMgr::GetUnderlyingPriceText(int* status)
{
    if (optionValuesProvider_)
        return optionValuesProvider_->GetUnderlyingPriceText(status);
    if (status)
        *status = 0;
    return std::wstring();
}

std::wstring ZShellMgr::GetOptionModelAbbr()
{
    return optionValuesProvider_ ? optionValuesProvider_->GetOptionModelAbbr() : std::wstring();
}

EGreekType ZShellMgr::GetGreekType() { return greeksProvider_ ? greeksProvider_->GetGreekType() : eGreekTypeUndefined; }

// Without a provider the text keeps what the caller put in it.
void ZShellMgr::FormatGreek(double value, CString& text)
{
    if (greeksProvider_)
        greeksProvider_->FormatGreek(value, text);
}
