// The router's requests toward the host, called by the hub and the view. The slots without a body are
// implemented by the router; the reserved slots keep their places because the order is the interface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "module/hub/CancelOrdersReport.h"
#include "module/hub/ZOrderRequest.h"
#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/OMAccount.h"
#include "ordermodel/OMOrderStatus.h"
#include "ordermodel/OMTypes.h"

// The trading-interface rights of the accounts; no router in this system provides one.
class IZTradingInterfaceRights;

class IZManager {
public:
    virtual bool PlaceOrder(eOMOrderType type, eOMOrderSide side, const ZOrderRequest& params, int metricA,
                            int metricB) = 0;
    // The items and the anchor are the hub's; the router keeps neither.
    virtual bool PlaceOCOOrderChain(const std::vector<ZOCOChainItem>& items, const OMOrderStatus* anchor) = 0;
    virtual bool ModifyOrder(const ZOrderRequest& params, const OMOrderStatus& order) = 0;
    virtual bool CancelOrder(const OMOrderStatus& order) = 0;
    virtual bool Reserved4(const OMOrderStatus& order) = 0;
    virtual void ChangeSymbol(const std::wstring& symbol) = 0;
    virtual double GetStopLimitSecondPrice(eOMOrderSide side, double stopPrice) = 0;
    virtual std::int32_t Reserved7() = 0;
    virtual std::int32_t Reserved8() = 0;
    virtual void Reserved9(std::int32_t value) = 0;
    // The account stays valid until the next call of the same operation; the caller never deletes it.
    virtual OMAccount* GetAccountByFCMAcctID(const std::wstring& fcmAccountId) = 0;
    virtual OMAccount* GetCurrentAccount() = 0;
    virtual std::wstring GetCurrentAccountMode() = 0;
    virtual void SetCurrentAccount(int accountId) = 0;
    virtual bool IsTIEnabledForAccount(eOEMTradingInterface ti, int accountId) = 0;
    virtual int ShowPreferencesDialog() = 0;
    virtual void SetDocModified(int modified) = 0;
    virtual std::int32_t Reserved17() { return 0; }
    virtual void CompleteStopActionOrder(ZOrderRequest* order) {}
    virtual bool CancelOrders(eOMOrderSide side, int forAllAccounts, int forAllContracts, eOMParkedFlag parked) = 0;
    virtual int ActivateOrders(eOMOrderSide side, int forAllAccounts, int forAllContracts) = 0;
    virtual void ResetQuantityToDefault() = 0;
    virtual int GetDefaultQty() = 0;
    virtual void Reserved23(std::int32_t value) = 0;
    virtual void GetLastCancelReport(CancelOrdersReport& out) = 0;
    virtual IZTradingInterfaceRights* GetTradingInterfaceRights() { return nullptr; }
    virtual bool IsHeadsUpMenuAllowed() { return false; }
    virtual void Reserved27(std::int32_t value) {}
    virtual void Reserved28(std::int32_t value) {}
    virtual void StartOCOMode() = 0;
    virtual bool CancelAllLiquidateAll() { return false; }
    virtual std::wstring Reserved31(std::int32_t value) { return std::wstring(); }
    virtual std::string Reserved32() { return std::string(); }
    virtual double Reserved33(double value) { return OM_NO_PRICE; }
    virtual void Reserved34(std::int32_t value) {}
    virtual void Reserved35(std::int32_t value) {}
    virtual std::wstring ConvertKetraSymbolToGWSymbol(const std::wstring& symbol) { return std::wstring(); }

protected:
    ~IZManager() = default;
};
