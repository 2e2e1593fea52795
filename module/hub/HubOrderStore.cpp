#include "module/hub/HubOrderStore.h"

#include "ordermodel/OrderPricing.h"

HubOrderStore::~HubOrderStore() { Clear(); }

bool HubOrderStore::Insert(const ZOrderStatus& entry)
{
    if (!entry.status)
        return false;
    const auto position = orders_.insert(orders_.end(), entry);
    byKey_.emplace(OrderGuidKey(*entry.status).str(), position);
    byPrice_.emplace(entry.price, position);
    return true;
}

bool HubOrderStore::Remove(const std::wstring& key)
{
    const auto found = byKey_.find(key);
    if (found == byKey_.end())
        return false;
    const Orders::iterator position = found->second;
    ErasePriceNode(position);
    delete position->status;
    orders_.erase(position);
    byKey_.erase(found);
    return true;
}

void HubOrderStore::Clear()
{
    for (ZOrderStatus& entry : orders_)
        delete entry.status;
    byPrice_.clear();
    byKey_.clear();
    orders_.clear();
}

ZOrderStatus* HubOrderStore::Find(const std::wstring& key)
{
    const auto found = byKey_.find(key);
    return found == byKey_.end() ? nullptr : &*found->second;
}

const ZOrderStatus* HubOrderStore::Find(const std::wstring& key) const
{
    const auto found = byKey_.find(key);
    return found == byKey_.end() ? nullptr : &*found->second;
}

bool HubOrderStore::Move(const std::wstring& key, double price)
{
    const auto found = byKey_.find(key);
    if (found == byKey_.end())
        return false;
    const Orders::iterator position = found->second;
    ErasePriceNode(position);
    position->price = price;
    position->previousPrice = price;
    byPrice_.emplace(price, position);
    return true;
}

void HubOrderStore::ErasePriceNode(Orders::iterator position)
{
    const auto node = FindPriceNode(position);
    if (node != byPrice_.end())
        byPrice_.erase(node);
}

HubOrderStore::ByPrice::iterator HubOrderStore::FindPriceNode(Orders::iterator position)
{
    // The node lies at the entry's filed price; the whole index is searched only if that ever failed,
    // so that no node is left pointing at a removed entry.
    const double price = position->price;
    for (auto node = byPrice_.lower_bound(price - OM_PRICE_TOLERANCE);
         node != byPrice_.end() && node->first <= price + OM_PRICE_TOLERANCE; ++node) {
        if (node->second == position)
            return node;
    }
    for (auto node = byPrice_.begin(); node != byPrice_.end(); ++node) {
        if (node->second == position)
            return node;
    }
    return byPrice_.end();
}

std::list<ZOrderStatus> HubOrderStore::GetInPriceRange(double low, double high) const
{
    std::list<ZOrderStatus> result;
    // A low bound above the high one gives nothing.
    if (low != OM_NO_PRICE && high != OM_NO_PRICE && low - OM_PRICE_TOLERANCE > high + OM_PRICE_TOLERANCE)
        return result;
    const auto first = low == OM_NO_PRICE ? byPrice_.begin() : byPrice_.lower_bound(low - OM_PRICE_TOLERANCE);
    const auto last = high == OM_NO_PRICE ? byPrice_.end() : byPrice_.upper_bound(high + OM_PRICE_TOLERANCE);
    for (auto node = first; node != last; ++node)
        result.push_back(*node->second);
    return result;
}

const ZOrderStatus* HubOrderStore::FindAbove(double from, double limit, const ZOrderFilter& filter) const
{
    const bool bounded = IsPrice(limit);
    if (from == OM_NO_PRICE || (bounded && !(from < limit)))
        return nullptr;
    for (auto node = byPrice_.upper_bound(from + OM_PRICE_TOLERANCE); node != byPrice_.end(); ++node) {
        if (bounded && !(node->first < limit - OM_PRICE_TOLERANCE))
            break;
        if (filter(*node->second))
            return &*node->second;
    }
    return nullptr;
}

const ZOrderStatus* HubOrderStore::FindBelow(double from, double limit, const ZOrderFilter& filter) const
{
    const bool bounded = IsPrice(limit);
    if (from == OM_NO_PRICE || (bounded && !(from > limit)))
        return nullptr;
    for (auto node = std::make_reverse_iterator(byPrice_.lower_bound(from - OM_PRICE_TOLERANCE));
         node != byPrice_.rend(); ++node) {
        if (bounded && !(node->first > limit + OM_PRICE_TOLERANCE))
            break;
        if (filter(*node->second))
            return &*node->second;
    }
    return nullptr;
}
