// The hub's order store: the filed orders with an index by key, one by price and one by price for each
// of the buy and sell sides. The store owns every status object its entries point to.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>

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

    // The filed entry under the key (exact comparison), or null. Its status is replaced only through
    // ReplaceStatus, which files the order under the side of the new status.
    ZOrderStatus* Find(const std::wstring& key);
    const ZOrderStatus* Find(const std::wstring& key) const;
    // Files the order under the key at a new price: price and previousPrice become it, and it comes
    // after the orders already filed at that price. False for an unknown key.
    bool Move(const std::wstring& key, double price);
    // Gives the order under the key a new status, which the store then owns, and deletes the old one;
    // the order keeps its price and its place among the orders at that price. False (the status not
    // taken) for an unknown key or without a status.
    bool ReplaceStatus(const std::wstring& key, OMOrderStatus* status);

    bool IsEmpty() const { return orders_.empty(); }
    // Copies of the entries, in ascending price order (equal prices in filing order).
    std::list<ZOrderStatus> GetInPriceRange(double low, double high) const;
    // The nearest entry beyond from (and short of limit when it is a price) that the filter accepts.
    // A filter that holds a ZOrderSideFilter of the buy or sell side walks only that side's orders.
    const ZOrderStatus* FindAbove(double from, double limit, const ZOrderFilter& filter) const;
    const ZOrderStatus* FindBelow(double from, double limit, const ZOrderFilter& filter) const;

private:
    struct Filed;
    using Orders = std::list<Filed>;
    // A price and the filing count when the order came to it: equal prices keep their filing order.
    using PriceKey = std::pair<double, std::uint64_t>;
    using ByPrice = std::map<PriceKey, Orders::iterator>;
    struct Filed {
        ZOrderStatus entry;
        PriceKey key;   // where the price indexes hold it
        ByPrice* side;  // the side's index that holds it too, or null
    };

    // The side's index of a status (buy or sell), or null for any other side.
    ByPrice* SideIndexOf(const OMOrderStatus& status);
    // The index a search with the filter walks.
    const ByPrice& IndexFor(const ZOrderFilter& filter) const;
    // Files the order in the price indexes at its price, after the orders already there.
    void FileByPrice(Orders::iterator position);
    void UnfileByPrice(Orders::iterator position);
    // Erases the node of the order at position from an index: the node lies at its key; the whole
    // index is searched only if that ever failed, so that no node is left pointing at a removed entry.
    static void EraseNode(ByPrice& index, const PriceKey& key, Orders::iterator position);

    Orders orders_;
    std::map<std::wstring, Orders::iterator> byKey_;
    ByPrice byPrice_;
    std::array<ByPrice, 2> bySide_;  // buy, sell
    std::uint64_t filings_ = 0;
};
