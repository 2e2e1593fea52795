// An order to place, with one kind per order type: market, limit, stop and stop-limit.
#pragma once

#include <cstdint>

#include "ordermodel/Borvik/Object.h"
#include "ordermodel/OMAccount.h"
#include "ordermodel/OMDuration.h"
#include "ordermodel/OMExecuteInstructions.h"
#include "ordermodel/OMSource.h"
#include "ordermodel/OMTypes.h"
#include "platform/core/cstring.h"

// The kinds differ in the prices they carry and in whether trailing (instruction bit 4) and
// quantity-triggered (bit 3) data apply; those bits are read at the moment of each call, so trailing
// values and trigger quantities must be set after the instructions. Copies are deep (Clone, or the
// copy constructor of a kind); orders are not assigned.
class OMPlaceOrder : public Borvik::Object {
public:
    OMPlaceOrder() = default;
    OMPlaceOrder& operator=(const OMPlaceOrder&) = delete;
    // Deletes the account, the source and the symbol.
    ~OMPlaceOrder() override;

    virtual eOMOrderType GetOrderType() const = 0;
    virtual eOMDuration GetDurationType() const { return Duration.Duration; }
    // Whether the duration is good-till-date.
    virtual bool IsGTD() const { return Duration.Duration == OM_DURATION_DATE; }
    virtual COleDateTime GetGTDDate() const { return Duration.GTD; }

    // A kind answers false and no price for a price it does not carry and ignores that price's setter.
    virtual bool HasPrimaryPrice() const { return false; }
    virtual double GetPrimaryPrice() const { return OM_NO_PRICE; }
    virtual bool HasSecondaryPrice() const { return false; }
    virtual double GetSecondaryPrice() const { return OM_NO_PRICE; }

    virtual bool HasTrailOffset() const { return false; }
    virtual bool HasTrailStopPrice() const { return false; }
    virtual bool HasTrailLimitPrice() const { return false; }
    virtual bool HasTrailData() const { return false; }
    virtual double GetTrailOffset() const { return OM_NO_PRICE; }
    virtual double GetTrailStopPrice() const { return OM_NO_PRICE; }
    virtual double GetTrailLimitPrice() const { return OM_NO_PRICE; }

    virtual eOMParkedFlag GetParked() const { return Parked; }

    virtual void SetPrimaryPrice(double) {}
    // The duration's type and date are stored without checks, also on a market order.
    virtual void SetDurationType(eOMDuration duration) { Duration.Duration = duration; }
    virtual void SetGTDDate(COleDateTime date) { Duration.GTD = date; }
    virtual void SetSecondaryPrice(double) {}
    virtual void SetTrailOffset(double) {}
    virtual void SetTrailStopPrice(double) {}
    virtual void SetTrailLimitPrice(double) {}

    virtual void SetParked(eOMParkedFlag parked) { Parked = parked; }
    virtual std::int32_t GetVisibleSize() const { return VisibleSize; }
    virtual void SetVisibleSize(std::int32_t size) { VisibleSize = size; }

    virtual bool IsQTS() const { return false; }
    virtual std::int32_t GetTriggerQty() const { return 0; }
    virtual void SetTriggerQty(std::int32_t) {}

    virtual bool HasExecuteInstructions() const { return ExecuteInstructions.Any(); }
    virtual const OMExecuteInstructions& GetExecuteInstructions() const { return ExecuteInstructions; }
    // Sets or clears one bit 1..4; other bit numbers are ignored.
    virtual void SetExecuteInstruction(int bit, bool on) { ExecuteInstructions.Set(bit, on); }
    // Replaces the whole set by bits 1..4 of mask.
    virtual void SetExecuteInstructions(int mask) { ExecuteInstructions.SetMask(mask); }

    // Stops at the first failure, assigns its text to message and answers false: no account, no side,
    // no symbol text, an account that may only be viewed. Otherwise true, message untouched.
    virtual bool Validate(CString& message) const;

    // Read and written directly.
    OMAccount* Account = nullptr;  // owned
    OMSource* Source = nullptr;    // owned
    OMSymbol* Symbol = nullptr;    // owned
    COleDateTime When = MakeOMDate(COleDateTime::invalid);
    CString UEGUID;
    CString UEName;
    eOMPositionAction OpenClose = OM_POS_ACT_UNDEFINED;
    bool Synthetic = false;
    eOMOrderSide Side = OM_ORDER_SIDE_ALL;
    std::int32_t Size = 0;
    eOMAggressiveFlag Aggressive = OM_AGG_FLG_UNDEFINED;

protected:
    // Copies every field; the account, the source and the symbol are cloned. A kind's copy copies its
    // prices, trailing values and trigger quantity as they are stored, whatever the bits say.
    OMPlaceOrder(const OMPlaceOrder& other);
    bool IsTrailing() const { return ExecuteInstructions.IsSet(OMExecuteInstructions::kTrailing); }
    bool IsQTSSet() const { return ExecuteInstructions.IsSet(OMExecuteInstructions::kQTS); }
    // The value while the gate holds, else no price.
    static double Gated(bool gate, double value) { return gate ? value : OM_NO_PRICE; }

    std::int32_t VisibleSize = 0;
    eOMParkedFlag Parked = OM_PARKED_FLG_UNDEFINED;
    OMDuration Duration;
    OMExecuteInstructions ExecuteInstructions;
};

// Carries no price; answers false to IsGTD and a valid 0.0 as its date whatever its duration holds.
class OMPlaceMarketOrder : public OMPlaceOrder {
public:
    Object* Clone() const override { return new OMPlaceMarketOrder(*this); }
    eOMOrderType GetOrderType() const override { return OM_ORDER_TYPE_MARKET; }
    bool IsGTD() const override { return false; }
    COleDateTime GetGTDDate() const override { return COleDateTime(0.0); }
};

// The limit price is the primary price.
class OMPlaceLimitOrder : public OMPlaceOrder {
public:
    Object* Clone() const override { return new OMPlaceLimitOrder(*this); }
    eOMOrderType GetOrderType() const override { return OM_ORDER_TYPE_LIMIT; }
    bool HasPrimaryPrice() const override { return true; }
    double GetPrimaryPrice() const override { return LimitPrice; }
    void SetPrimaryPrice(double price) override { LimitPrice = price; }

protected:
    double LimitPrice = OM_NO_PRICE;
};

// The stop price is the primary price; it trails (offset and stop price) and may be quantity-triggered.
class OMPlaceStopOrder : public OMPlaceOrder {
public:
    Object* Clone() const override { return new OMPlaceStopOrder(*this); }
    eOMOrderType GetOrderType() const override { return OM_ORDER_TYPE_STOP; }
    bool HasPrimaryPrice() const override { return true; }
    double GetPrimaryPrice() const override { return StopPrice; }
    void SetPrimaryPrice(double price) override { StopPrice = price; }

    bool HasTrailOffset() const override { return IsTrailing(); }
    bool HasTrailStopPrice() const override { return IsTrailing(); }
    bool HasTrailData() const override { return IsTrailing(); }
    double GetTrailOffset() const override { return Gated(IsTrailing(), TrailOffset); }
    double GetTrailStopPrice() const override { return Gated(IsTrailing(), TrailStopPrice); }
    void SetTrailOffset(double offset) override { TrailOffset = Gated(IsTrailing(), offset); }
    void SetTrailStopPrice(double price) override { TrailStopPrice = Gated(IsTrailing(), price); }

    bool IsQTS() const override { return IsQTSSet(); }
    std::int32_t GetTriggerQty() const override { return IsQTSSet() ? TriggerQty : 0; }
    void SetTriggerQty(std::int32_t quantity) override { TriggerQty = IsQTSSet() ? quantity : 0; }

protected:
    double StopPrice = OM_NO_PRICE;
    double TrailOffset = OM_NO_PRICE;
    double TrailStopPrice = OM_NO_PRICE;
    std::int32_t TriggerQty = 0;
};

// The stop price is the primary price, the limit price the secondary; all three trailing values apply.
class OMPlaceStopLimitOrder : public OMPlaceOrder {
public:
    Object* Clone() const override { return new OMPlaceStopLimitOrder(*this); }
    eOMOrderType GetOrderType() const override { return OM_ORDER_TYPE_STOP_LIMIT; }
    bool HasPrimaryPrice() const override { return true; }
    double GetPrimaryPrice() const override { return StopPrice; }
    void SetPrimaryPrice(double price) override { StopPrice = price; }
    bool HasSecondaryPrice() const override { return true; }
    double GetSecondaryPrice() const override { return LimitPrice; }
    void SetSecondaryPrice(double price) override { LimitPrice = price; }

    bool HasTrailOffset() const override { return IsTrailing(); }
    bool HasTrailStopPrice() const override { return IsTrailing(); }
    bool HasTrailLimitPrice() const override { return IsTrailing(); }
    bool HasTrailData() const override { return IsTrailing(); }
    double GetTrailOffset() const override { return Gated(IsTrailing(), TrailOffset); }
    double GetTrailStopPrice() const override { return Gated(IsTrailing(), TrailStopPrice); }
    double GetTrailLimitPrice() const override { return Gated(IsTrailing(), TrailLimitPrice); }
    void SetTrailOffset(double offset) override { TrailOffset = Gated(IsTrailing(), offset); }
    void SetTrailStopPrice(double price) override { TrailStopPrice = Gated(IsTrailing(), price); }
    void SetTrailLimitPrice(double price) override { TrailLimitPrice = Gated(IsTrailing(), price); }

    bool IsQTS() const override { return IsQTSSet(); }
    std::int32_t GetTriggerQty() const override { return IsQTSSet() ? TriggerQty : 0; }
    void SetTriggerQty(std::int32_t quantity) override { TriggerQty = IsQTSSet() ? quantity : 0; }

protected:
    double StopPrice = OM_NO_PRICE;
    double LimitPrice = OM_NO_PRICE;
    double TrailOffset = OM_NO_PRICE;
    double TrailLimitPrice = OM_NO_PRICE;
    double TrailStopPrice = OM_NO_PRICE;
    std::int32_t TriggerQty = 0;
};
