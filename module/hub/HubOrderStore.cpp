/*
 * Holds the orders in a list whose iterators serve as handles in a key index, a price index and
 * two side indexes; list iterators stay valid while other orders come and go. Filing stamps an
 * order with its price and a running count, and the same stamp locates it in both the price and
 * the side index. Changes to a filed order start from the key index, while range and nearest-order
 * searches walk the price indexes.
 */
#include "module/hub/HubOrderStore.h"

#include <limits>

#include "ordermodel/OrderPricing.h"

// The test runs last and therefore gets only orders with a status; an order without a place order
// passes only for OM_ORDER_SIDE_ALL.
bool ZOrderSideFilter::operator()(const ZOrderStatus& order) const
{
    if (!order.status)
        return false;
    if (side != OM_ORDER_SIDE_ALL && !(order.status->PlaceOrder && order.status->PlaceOrder->Side == side))
        return false;
    return !test || test(order);
}

HubOrderStore::~HubOrderStore() { Clear(); }

bool HubOrderStore::Insert(const ZOrderStatus& entry)
{
    if (!entry.status)
        return false;
    const auto position = orders_.insert(orders_.end(), Filed{entry, {}, SideIndexOf(*entry.status)});
    byKey_.emplace(OrderGuidKey(*entry.status).str(), position);
    FileByPrice(position);
    return true;
}

bool HubOrderStore::Remove(const std::wstring& key)
{
    const auto found = byKey_.find(key);
    if (found == byKey_.end())
        return false;
    const Orders::iterator position = found->second;
    // The price indexes let go of the order first, as unfiling reads the key and side from the
    // record that the list erase destroys.
    UnfileByPrice(position);
    delete position->entry.status;
    orders_.erase(position);
    byKey_.erase(found);
    return true;
}

void HubOrderStore::Clear()
{
    for (Filed& filed : orders_)
        delete filed.entry.status;
    byPrice_.clear();
    for (ByPrice& side : bySide_)
        side.clear();
    byKey_.clear();
    orders_.clear();
}

ZOrderStatus* HubOrderStore::Find(const std::wstring& key)
{
    const auto found = byKey_.find(key);
    return found == byKey_.end() ? nullptr : &found->second->entry;
}

const ZOrderStatus* HubOrderStore::Find(const std::wstring& key) const
{
    const auto found = byKey_.find(key);
    return found == byKey_.end() ? nullptr : &found->second->entry;
}

bool HubOrderStore::Move(const std::wstring& key, double price)
{
    const auto found = byKey_.find(key);
    if (found == byKey_.end())
        return false;
    const Orders::iterator position = found->second;
    // Must come before FileByPrice, which overwrites the key that finds the old nodes. With A
    // filed as (10, 0) and B as (10, 1), moving A to 11 and back gives it (11, 2) and then (10,
    // 3), behind B.
    UnfileByPrice(position);
    position->entry.price = price;
    position->entry.previousPrice = price;
    FileByPrice(position);
    return true;
}

bool HubOrderStore::ReplaceStatus(const std::wstring& key, OMOrderStatus* status)
{
    const auto found = byKey_.find(key);
    if (found == byKey_.end() || !status)
        return false;
    Filed& filed = *found->second;
    delete filed.entry.status;
    filed.entry.status = status;
    // The price and its filing number do not change, so byPrice_ needs no update; only a change of
    // side, such as buy to sell, moves a node.
    ByPrice* const side = SideIndexOf(*status);
    if (side != filed.side) {
        // The same key keeps the order's place among the side's orders at its price.
        if (filed.side)
            EraseNode(*filed.side, filed.key, found->second);
        if (side)
            side->emplace(filed.key, found->second);
        filed.side = side;
    }
    return true;
}

HubOrderStore::ByPrice* HubOrderStore::SideIndexOf(const OMOrderStatus& status)
{
    if (!status.PlaceOrder)
        return nullptr;
    switch (status.PlaceOrder->Side) {
    case OM_ORDER_SIDE_BUY:
        return &bySide_[0];
    case OM_ORDER_SIDE_SELL:
        return &bySide_[1];
    default:
        return nullptr;
    }
}

const HubOrderStore::ByPrice& HubOrderStore::IndexFor(const ZOrderFilter& filter) const
{
    // The side filter is found only when the function holds that very type; one wrapped in a
    // lambda is searched for through all orders, with the same answer.
    const ZOrderSideFilter* sided = filter.target<ZOrderSideFilter>();
    if (!sided)
        return byPrice_;
    switch (sided->side) {
    case OM_ORDER_SIDE_BUY:
        return bySide_[0];
    case OM_ORDER_SIDE_SELL:
        return bySide_[1];
    default:
        return byPrice_;
    }
}

void HubOrderStore::FileByPrice(Orders::iterator position)
{
    position->key = {position->entry.price, filings_++};
    byPrice_.emplace(position->key, position);
    if (position->side)
        position->side->emplace(position->key, position);
}

void HubOrderStore::UnfileByPrice(Orders::iterator position)
{
    EraseNode(byPrice_, position->key, position);
    if (position->side)
        EraseNode(*position->side, position->key, position);
}

void HubOrderStore::EraseNode(ByPrice& index, const PriceKey& key, Orders::iterator position)
{
    if (const auto node = index.find(key); node != index.end() && node->second == position) {
        index.erase(node);
        return;
    }
    for (auto node = index.begin(); node != index.end(); ++node) {
        if (node->second == position) {
            index.erase(node);
            return;
        }
    }
}

namespace {

// The bounds of the price indexes' keys: before and after every filing at a price.
constexpr std::uint64_t kFirstFiling = 0;
constexpr std::uint64_t kLastFiling = std::numeric_limits<std::uint64_t>::max();

}  // namespace

std::list<ZOrderStatus> HubOrderStore::GetInPriceRange(double low, double high) const
{
    std::list<ZOrderStatus> result;
    // A low bound above the high one gives nothing.
    if (low != OM_NO_PRICE && high != OM_NO_PRICE && low - OM_PRICE_TOLERANCE > high + OM_PRICE_TOLERANCE)
        return result;
    // The bounds widen by the tolerance, and the lowest and highest filing numbers take in every
    // order at the edge prices. The check above keeps first from lying behind last, where the loop
    // would run past the end.
    const auto first = low == OM_NO_PRICE ? byPrice_.begin()
                                          : byPrice_.lower_bound({low - OM_PRICE_TOLERANCE, kFirstFiling});
    const auto last = high == OM_NO_PRICE ? byPrice_.end()
                                          : byPrice_.upper_bound({high + OM_PRICE_TOLERANCE, kLastFiling});
    for (auto node = first; node != last; ++node)
        result.push_back(node->second->entry);
    return result;
}

const ZOrderStatus* HubOrderStore::FindAbove(double from, double limit, const ZOrderFilter& filter) const
{
    const bool bounded = IsPrice(limit);
    if (from == OM_NO_PRICE || (bounded && !(from < limit)))
        return nullptr;
    const ByPrice& index = IndexFor(filter);
    // Starts after every order within the tolerance of from. With a tolerance below 1, from 10 and
    // limit 12, orders at 10 and 12 are left out and one at 11 is tried.
    for (auto node = index.upper_bound({from + OM_PRICE_TOLERANCE, kLastFiling}); node != index.end(); ++node) {
        if (bounded && !(node->first.first < limit - OM_PRICE_TOLERANCE))
            break;
        if (filter(node->second->entry))
            return &node->second->entry;
    }
    return nullptr;
}

const ZOrderStatus* HubOrderStore::FindBelow(double from, double limit, const ZOrderFilter& filter) const
{
    const bool bounded = IsPrice(limit);
    if (from == OM_NO_PRICE || (bounded && !(from > limit)))
        return nullptr;
    const ByPrice& index = IndexFor(filter);
    // A reverse iterator made from the lower bound reads the node before it, so the walk starts at
    // the nearest lower price; among equal prices the latest filed comes first, unlike in
    // FindAbove.
    for (auto node = std::make_reverse_iterator(index.lower_bound({from - OM_PRICE_TOLERANCE, kFirstFiling}));
         node != index.rend(); ++node) {
        if (bounded && !(node->first.first > limit + OM_PRICE_TOLERANCE))
            break;
        if (filter(node->second->entry))
            return &node->second->entry;
    }
    return nullptr;
}
