// The hub's order store: the filed orders with an index by key and one by price. The store owns every
// status object its entries point to.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "module/hub/IZDataProvider.h"
#include "module/hub/ZOrderStatus.h"

class HubOrderStore {
public:
    HubOrderStore() = default;
    HubOrderStore(const HubOrderStore&) = delete;
    HubOrderStore& operator=(const HubOrderStore&) = delete;
    ~HubOrderStore();

    // Files a copy of an entry with a status, which the store then owns, under the status's key and the
    // entry's price; false without a status. A key already filed keeps its old entry in the key index.
    bool Insert(const ZOrderStatus& entry);
    // Deletes the order under the key and its status; false for an unknown key.
    bool Remove(const std::wstring& key);
    // Deletes every order and its status.
    void Clear();

    // The filed entry under the key (exact comparison), or null.
    ZOrderStatus* Find(const std::wstring& key);
    const ZOrderStatus* Find(const std::wstring& key) const;
    // Files the order under the key at a new price: price and previousPrice become it, and it comes
    // after the orders already filed at that price. False for an unknown key.
    bool Move(const std::wstring& key, double price);

    bool IsEmpty() const { return orders_.empty(); }
    // Copies of the entries, in ascending price order (equal prices in filing order).
    std::list<ZOrderStatus> GetInPriceRange(double low, double high) const;
    const ZOrderStatus* FindAbove(double from, double limit, const ZOrderFilter& filter) const;
    const ZOrderStatus* FindBelow(double from, double limit, const ZOrderFilter& filter) const;

private:
    using Orders = std::list<ZOrderStatus>;
    using ByPrice = std::multimap<double, Orders::iterator>;

    // The price-index node of the entry at position, and its removal.
    ByPrice::iterator FindPriceNode(Orders::iterator position);
    void ErasePriceNode(Orders::iterator position);

    Orders orders_;
    std::map<std::wstring, Orders::iterator> byKey_;
    ByPrice byPrice_;
};
