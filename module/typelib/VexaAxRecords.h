// The records of the control's type library, field by field in declared order. Texts are BSTRs (a null
// BSTR is the empty text), flags named BOOL in the library are VARIANT_BOOL (16-bit, -1 true), the
// flags the library declares I4 are 32-bit integers with 0 false. Prices are doubles in which
// -2147483648.0 means no price.
//
// The layout follows natural alignment as on the host's platform. The byte offsets and sizes that the
// library gives are those of 32-bit Windows; records that hold a BSTR are larger here, because a
// pointer is, and keep their field order. Records without pointers have exactly the library's sizes.
//
// Ownership: a BSTR that the control writes into a record is new and the receiver frees it; records
// the host passes in stay the host's.
#pragma once

#include <cstdint>

#include "module/typelib/VexaAxEnums.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "platform/core/datetime.h"
#include "platform/core/geometry.h"

using tagSIZE = SIZE;
using tagRECT = RECT;

struct MinMaxInfo {
    tagSIZE MinSize;
    tagSIZE MaxSize;
};

struct AccountStruct {
    std::int32_t AccountID;  // -1 when the account has none
    BSTR FCMID;
    BSTR FCMAccountID;
    BSTR FCMName;
    BSTR Name;
    std::int32_t ViewOnly;  // 1 when the account may only be viewed
    eOMFCMType FCMType;
};

struct ThermometerDataStruct {
    double valOpen;
    double valHigh;
    double valLow;
    double valClose;
    std::int32_t bEnabled;
};

struct SourceStruct {
    BSTR SystemID;
    BSTR UserID;
};

struct ClientInfoStruct {
    BSTR Symbol;
    BSTR UEGUID;  // the order's GUID text, by which host and control know the order
    BSTR UEName;  // passed through unchanged
};

struct OrderDurationStruct {
    DATE GTD;
    eOMDuration Duration;
};

struct PlaceOrderStruct {
    SourceStruct Source;
    AccountStruct Account;
    ClientInfoStruct ClientInfo;
    DATE When;
    eOMOrderSide Side;
    std::int32_t Size;
    eOMAggressiveFlag Aggressive;
    eOMPositionAction OpenClose;
    DATE Expires;
    OrderDurationStruct Duration;
    std::int32_t Parked;
    eOMExecInstructionsBitSet ExecuteInstructions;
    double StopPrice;
    double LimitPrice;
    double TrailOffset;
    double TrailLmtPrice;
    double TrailStpPrice;
    std::int32_t Synthetic;    // 1 for a synthetic order
    std::int32_t VisibleSize;  // the shown quantity of an iceberg order
    std::int32_t TriggerQty;   // the trigger quantity of a quantity-triggered stop
};

struct PlaceCompoundOrderStruct {
    eOMCompoundOrderType Type;
    BSTR COrderID;
    BSTR PCOGuid;
    std::int32_t ExecuteOnPartialFill;
};

struct OrderStatusStruct {
    PlaceOrderStruct PlaceOrder;
    PlaceCompoundOrderStruct PlaceCompoundOrder;  // all zero when the order is in no group
    eOMOrderType Type;
    BSTR OrderID;
    BSTR ExcConf;  // the exchange confirmation
    eOMOrderStat OStat;
    DATE TimeFirst;
    DATE TimeLast;
    std::int32_t FillSize;
    std::int32_t FillCount;
    double AverageFillPrice;
    std::int32_t Error;  // 1 when the order carries an error
    DATE TimeActiveAt;
    BSTR NewOrderID;
};

struct OrderTransactionStruct {
    DATE When;
    BSTR TransID;
    eOMTransactionStat TStat;
    BSTR RefTransID;
    std::int32_t FillSize;
    double FillPrice;
    std::int32_t PrevFillSize;
    double PrevFillPrice;
    std::int32_t PrevOrderSize;
    std::int32_t NewOrderSize;
    double PrevLimitPrice;
    double NewLimitPrice;
    double PrevStopPrice;
    double NewStopPrice;
    eOMOrderType PrevOrderType;
    eOMOrderType NewOrderType;
};

struct InternalOrderStatusStruct {
    OrderStatusStruct OrderStatus;
    std::int32_t IsNotYetSubmitted;  // 1 for an order that lives only in the control's local OCO chain
};

struct DOMDataStruct {
    double Price;
    std::int32_t AskQuantity;
    std::int32_t BidQuantity;
};

struct LastTradeInfoStruct {
    double LastTrade;
    std::int32_t Setlement;
    std::int32_t LastTradeVolume;
};

struct VolumeDataStruct {
    double Price;
    std::int32_t TickVolume;
    std::int32_t ExchangeVolume;
};

struct VolumeStatisticsStruct {
    std::int32_t LastTradeVolume;
    double BidTradeVolume;
    double AskTradeVolume;
    double LastPrice;
    double BidPrice;
    double AskPrice;
    std::int32_t TotalVolume;
};

struct SymbolInfoStruct {
    eZContractType SymbolType;
    BSTR Symbol;
    BSTR FullSymbol;
    BSTR ShortSymbol;
    BSTR ShortSymbol2;
    BSTR RootSymbol;
    BSTR ProposedSymbol;
    std::uint32_t Scale;
    double LastPrice;
    double TickSize;
    std::uint32_t Strike;
    DATE TradingDate;
};

// One instrument tab; the control exchanges exactly four.
struct TabSettingsStruct {
    BSTR ProposedSymbol;
    std::int32_t ColorSchemeIndex;
};

// The view preferences; flags are 0 false and non-zero true.
struct TrelvoPrefStruct {
    eZGridWatermarksMode WatermarksMode;
    std::int32_t MarketFlowVisible;
    eZDisplayTradeVolumeMode DisplayTradeVolumeMode;
    eZVolumeForLastTradeDisplayMode VolumeForLastTradeDisplayMode;
    std::int32_t DOMVisible;
    std::int32_t ColumnsOrder[9];
    std::int32_t FastClickMode;  // eZFastClickModeFlags
    std::int32_t HeadsUpMenuEnabled;
    std::int32_t KeyboardTradingEnabled;
    std::int32_t InsideMarketButtonsVisible;
    std::int32_t ManualFillsEnabled;
    std::int32_t SplitMarketEnabled;
    eZStopAction DefaultStopAction;
    std::int32_t DynamicMode;
    std::int32_t IsGradient;
    std::int32_t OTEDisplayMode;  // eOTEModeFlags bits
    std::int32_t StopLimitSlippage;
    std::int32_t ShowBuySellButtons;
    std::int32_t ShowCancelButtons;
    std::int32_t ShowLiquidateButton;
    std::int32_t ShowCancelBuysButton;
    std::int32_t ShowCancelSellsButton;
    std::int32_t ShowCancelAllButton;
    std::int32_t ShowCancelGlobalButton;
    std::int32_t ShowQtyEntry;
    std::int32_t QuantityButtons[6];
    eZQuantityEntryDisplayMode QtyEntryDisplayMode;
    std::int32_t SpecialPropertiesPanelVisible;
    std::int32_t QtyIncDecMode;
    std::int32_t SweepMode;
    std::int32_t IcebergsEnabled;
};

struct WorkUpMessage {
    double Price;
    std::int8_t State;
};

struct sNetOpenPosition {
    double Quantity;
    double OTE;  // open trade equity
    double AveragePrice;
    double ProfitLost;
    VARIANT_BOOL IsOption;
    VARIANT_BOOL IsOTECalculatedAsRequested;
    VARIANT_BOOL IsCombinedPosition;
    VARIANT_BOOL WereManualFillsInvolved;
};

// One contract line of a net position.
struct sNetOpenPositionDetail {
    BSTR ContractName;
    double Quantity;
    double OTE;
    double AveragePrice;
    double ProfitLost;
    VARIANT_BOOL WereManualFillsInvolved;
};

// The host's counts of working orders and open positions.
struct CancelReportStruct {
    std::int32_t BuyOrders;  // for the current symbol
    std::int32_t SellOrders;
    std::int32_t BuyOrdersAllSymbols;
    std::int32_t SellOrdersAllSymbols;
    std::int32_t BuyOrdersGlobal;
    std::int32_t SellOrdersGlobal;
    std::int32_t OpenPositions;
};

// One greek value at one price of the underlying.
struct SGreeksData {
    double Price;
    double Greek;
};
