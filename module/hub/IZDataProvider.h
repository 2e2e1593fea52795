// Read access to the hub's state. A result given by reference refers to the hub's own member and stays
// valid only until the next event that changes it; an owned result belongs to the caller. Order records
// in every result point to the hub's status objects, which the caller never deletes.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>

#include "module/hub/AccountPositionDetails.h"
#include "module/hub/COrderRoutingConnectionState.h"
#include "module/hub/ZDOMDataEx.h"
#include "module/hub/ZMarketRecords.h"
#include "module/hub/ZOrderStatus.h"
#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/IOrderOptionsEnablements.h"
#include "platform/core/cstring.h"

struct IGreeksConsumer;

// A 16-byte record that nothing writes: all zero.
struct ZReservedRecord {
    std::uint8_t bytes[16] = {};
};

// The test FindOrderAbove and FindOrderBelow apply to each candidate; it must not be empty.
using ZOrderFilter = std::function<bool(const ZOrderStatus&)>;

// A filter that names the side it accepts: an order with a status whose place order is of the side (any
// order with a status for OM_ORDER_SIDE_ALL) and that the test accepts (every one without a test). Held
// in a ZOrderFilter it answers as any filter does, and it lets the hub walk only the orders filed on a
// buy or sell side, so that a search never passes the orders of the other side one by one.
struct ZOrderSideFilter {
    eOMOrderSide side = OM_ORDER_SIDE_ALL;
    bool (*test)(const ZOrderStatus&) = nullptr;

    bool operator()(const ZOrderStatus& order) const;
};

class IZDataProvider {
public:
    // The filed order under the key (the lower-case GUID, compared exactly), with previousPrice equal to
    // price; none for an unknown key.
    virtual std::unique_ptr<ZOrderStatus> FindOrder(const std::wstring& key) const = 0;
    // The orders filed from low to high, both within the price tolerance, in ascending price order
    // (equal prices in filing order). A bound that is exactly the no-price value leaves that end open.
    virtual std::list<ZOrderStatus> GetOrdersInPriceRange(double low, double high) const = 0;
    // The nearest order above from (below limit when limit is a price) that the filter accepts.
    virtual std::unique_ptr<ZOrderStatus> FindOrderAbove(double from, double limit,
                                                         const ZOrderFilter& filter) const = 0;
    // The nearest order below from (above limit when limit is a price) that the filter accepts.
    virtual std::unique_ptr<ZOrderStatus> FindOrderBelow(double from, double limit,
                                                         const ZOrderFilter& filter) const = 0;
    // A new snapshot of the depth with the recent-trade weights; its levels are the hub's and stay valid
    // until the next depth event or change of instrument.
    virtual std::unique_ptr<ZDOMDataEx> GetDomData() const = 0;
    virtual const ZVolumeMap& GetVolumeMap() const = 0;
    virtual const ZSymbolInfo& GetSymbolInfo() const = 0;
    virtual const AccountPositionDetails& GetPositionDetails() const = 0;
    // Everything enabled while the view is in manual-fill mode, else the host's last enablements.
    virtual const IOrderOptionsEnablements& GetOrderOptionsEnablements() const = 0;
    // Whether any order is filed (local OCO orders count).
    virtual bool HasOrders() const = 0;
    virtual const COrderRoutingConnectionState& GetConnectionState() const = 0;
    virtual const std::wstring& GetEnablementStatusText() const = 0;
    // (low, high).
    virtual const std::pair<double, double>& GetPriceRange() const = 0;
    virtual double GetChangeForDay() const = 0;
    virtual const ZReservedRecord& GetReservedRecord() const = 0;

    // Passed to the option providers; without one the neutral answers: 0, nothing, no price and
    // slot -1, type -1 with status 0 and no price, status 0 and the empty text, the empty text, -1,
    // the text untouched.
    virtual int RequestGreeks(double start, double finish, double step, IGreeksConsumer* consumer, int parameter) = 0;
    virtual void UnsubscribeGreeks(IGreeksConsumer* consumer) = 0;
    virtual double GetTheoValue(int kind, int& slot) = 0;
    virtual double GetUnderlyingPrice(EPriceType* type, int* status) = 0;
    virtual std::wstring GetUnderlyingPriceText(int* status) = 0;
    virtual std::wstring GetOptionModelAbbr() = 0;
    virtual EGreekType GetGreekType() = 0;
    virtual void FormatGreek(double value, CString& text) = 0;

protected:
    ~IZDataProvider() = default;
};
