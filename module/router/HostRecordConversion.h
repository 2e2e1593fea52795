// The host's type-library records turned into order-model objects and the hub's records. A null text in
// a record reads as the empty text; flags are true when non-zero; a field that no rule names keeps its
// constructor value. A price that is not a finite number (NaN or infinite) cannot be ordered or
// compared: as an order's, the instrument's, the last trade's, a position's or a work-up's price it
// counts as no price, and a depth or volume row at such a price is dropped. A tick size that is not a
// finite positive number counts as unknown (no price), and a negative depth quantity as none.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "module/hub/AccountPositionDetails.h"
#include "module/hub/CancelOrdersReport.h"
#include "module/hub/ZDOMDataEx.h"
#include "module/hub/ZMarketRecords.h"
#include "module/router/ZThermometerData.h"
#include "module/typelib/VexaAxRecords.h"
#include "ordermodel/OMAccount.h"
#include "ordermodel/OMOrderStatus.h"
#include "ordermodel/OMOrderTransaction.h"

// The host's price, or no price when it is not finite.
double HostPrice(double price);
// The host's tick size, or no price when it is not finite and positive.
double HostTickSize(double tickSize);

// A new transaction with the record's sixteen fields.
std::unique_ptr<OMOrderTransaction> ConvertOrderTransaction(const OrderTransactionStruct& record);

// The status of one order event with its place order of the record's type (1 market, 2 limit, 3 stop,
// 4 stop-limit), its account, source and symbol, its compound order (when the record's group type is
// not 0) and the count transactions in transaction order. Null for any other order type.
std::unique_ptr<OMOrderStatus> ConvertOrderStatus(const OrderStatusStruct& record,
                                                  const OrderTransactionStruct* transactions, int count);
// The same with the place order of the given kind (1 to 4) in place of the record's type. When more
// transactions come than a status holds, the newest are kept; droppedTransactions (may be null)
// receives how many were left out.
std::unique_ptr<OMOrderStatus> ConvertOrderStatus(const OrderStatusStruct& record,
                                                  const OrderTransactionStruct* transactions, int count,
                                                  eOMOrderType kind, int* droppedTransactions);
// Whether an order of the type can be converted (1 to 4).
bool IsConvertibleOrderType(eOMOrderType type);
// The key the record's order is filed under: its GUID text in lower case.
std::wstring OrderRecordKey(const OrderStatusStruct& record);

// The hub's records of the host's market events.

// Replaces every field of the symbol that the record carries: contract type, the six texts, the scale
// bytes (bits 0 to 7 and 16 to 23 of Scale), last price, tick size and trading date. The strike is not
// read.
void ConvertSymbolInfo(const SymbolInfoStruct& record, ZSymbolInfo& symbol);

// One depth event: a level per record, in the host's order, marked when its price is the last trade
// price; when no level is marked (also for no records) one more level at the last trade price. The
// levels are kept in storage, which must outlive the update.
ZDOMUpdate ConvertDOMUpdate(int count, const DOMDataStruct* records, const LastTradeInfoStruct& lastTrade,
                            std::vector<ZDOMLevel>& storage);

// The volumes by price (of records with the same price the first counts) with the statistics.
ZVolumeMap ConvertVolumes(const VolumeDataStruct* records, int count, const VolumeStatisticsStruct& statistics);
// The same written over the map of an earlier event, whose entries at prices the event has again are
// kept: a stream of volume events allocates only for new prices.
void ConvertVolumes(const VolumeDataStruct* records, int count, const VolumeStatisticsStruct& statistics,
                    ZVolumeMap& map);

// The position of a position event: state 5 for an invalid position (quantity and OTE 0, no average
// price, not an option, OTE as requested), else 2.
AccountPositionDetails ConvertPosition(int quantity, double price, double ote, int isOption, int isOTEAsRequested,
                                       int isInvalidPosition);
// The position of a net-position event with one line per contract (of records with the same contract
// name the first counts).
AccountPositionDetails ConvertNetPosition(const sNetOpenPosition& position, int count,
                                          const sNetOpenPositionDetail* details);

ZWorkUp ConvertWorkUp(const WorkUpMessage& record);

// The records the control builds from the arguments of two host events: the thermometer of one
// instrument (the symbol is the host's FullSymbol argument) and the cancel report (its six counts and
// whether positions are open; the number of open positions is not kept).
ZThermometerData ConvertThermometerData(BSTR fullSymbol, const ThermometerDataStruct& record);
CancelOrdersReport ConvertCancelReport(const CancelReportStruct& record);
