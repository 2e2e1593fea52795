/*
 * Converts an order status of the order model into the flat records given to the host.
 * FillOrderStatusStruct checks that the place order is complete, has FillPlaceOrder and
 * FillTransactions do their parts, then adds the compound order and the status's own fields.
 * Records are zeroed before their first text is written, so a half-filled record holds only null
 * or owned texts and can be freed at any point. An order that cannot be converted answers false,
 * while a failed allocation throws; in both cases the texts and transactions made by the call are
 * already released.
 */
#include "module/typelib/FillOrderStatusStruct.h"

#include <cmath>
#include <new>

#include "module/typelib/RecordTexts.h"
#include "platform/com/com_error.h"

namespace {

DATE DateValue(const COleDateTime& date) { return static_cast<DATE>(date); }

// An absent price is written as OM_NO_PRICE, whatever number the order holds in its place.
double PriceOrNone(bool has, double price) { return has ? price : OM_NO_PRICE; }

// Runs the filling of a record's texts; when a text cannot be allocated, the texts written so far are
// freed before the error goes on.
template <typename Record, typename Fill>
void FillTexts(Record& record, Fill fill)
{
    // The record must be zeroed before this runs: the handler frees every text field, and a stale
    // pointer in one of them would be freed too.
    try {
        fill();
    } catch (...) {
        FreeRecordTexts(record);
        throw;
    }
}

// Steps 5 to 13: the place order's part of the record.
void FillPlaceOrder(const OMPlaceOrder& order, PlaceOrderStruct& record)
{
    // Source, Account and Symbol are dereferenced without a test, since FillOrderStatusStruct has
    // already turned away orders that lack one. If a later text fails, the ones written here stay
    // in the record for that function's handler to free.
    FillSourceStruct(*order.Source, record.Source);
    FillAccountStruct(*order.Account, record.Account);
    record.ClientInfo.Symbol = NewRecordText(order.Symbol->Symbol);
    record.ClientInfo.UEGUID = NewRecordText(order.UEGUID);
    record.ClientInfo.UEName = NewRecordText(order.UEName);

    record.When = DateValue(order.When);
    record.Side = order.Side;
    record.Size = order.Size;
    record.OpenClose = order.OpenClose;
    record.Expires = 0.0;

    record.Duration.Duration = order.GetDurationType();
    // The whole part of a DATE is the day and the fraction the time, so truncating leaves
    // midnight: 45000.75 becomes 45000.0. Orders that are not GTD get 0.
    record.Duration.GTD = order.IsGTD() ? std::trunc(DateValue(order.GetGTDDate())) : 0.0;

    record.Parked = 0;
    record.ExecuteInstructions = order.GetExecuteInstructions().GetMask();
    record.Aggressive = order.Aggressive;

    // The primary price is the limit of a limit order but the stop of every other type, whose
    // limit is the secondary price. A limit order at 101.5 gets LimitPrice 101.5 and no stop;
    // another type with 101.5 and 101.25 gets StopPrice 101.5 and LimitPrice 101.25. An order with
    // neither price gets OM_NO_PRICE in both.
    if (order.GetOrderType() == OM_ORDER_TYPE_LIMIT) {
        record.StopPrice = OM_NO_PRICE;
        record.LimitPrice = PriceOrNone(order.HasPrimaryPrice(), order.GetPrimaryPrice());
    } else {
        record.StopPrice = PriceOrNone(order.HasPrimaryPrice(), order.GetPrimaryPrice());
        record.LimitPrice = PriceOrNone(order.HasSecondaryPrice(), order.GetSecondaryPrice());
    }
    record.TrailLmtPrice = order.GetTrailLimitPrice();
    record.TrailStpPrice = order.GetTrailStopPrice();
    record.TrailOffset = order.GetTrailOffset();

    record.Synthetic = order.Synthetic ? 1 : 0;
    record.TriggerQty = order.GetTriggerQty();
    record.VisibleSize = order.GetVisibleSize();
}

// Step 14: the transactions in list order; false when one of them refuses.
bool FillTransactions(const OMOrderStatus& status, int& count, OrderTransactionStruct*& transactions)
{
    // An order without transactions is a success; the count and the array keep the 0 and null the
    // caller set.
    const int n = status.Transactions.GetCount();
    if (n <= 0)
        return true;
    // The trailing parentheses zero all the elements, so the failure paths can free all n of them
    // even when only the first few were filled.
    auto* array = new (std::nothrow) OrderTransactionStruct[n]();
    if (!array)
        _com_issue_error(E_OUTOFMEMORY);
    try {
        for (int i = 0; i < n; ++i) {
            const OMOrderTransaction* transaction = status.Transactions.GetAt(static_cast<Borvik::Index>(i));
            if (!transaction || !FillOrderTransactionStruct(*transaction, array[i])) {
                FreeOrderTransactionStructs(array, n);
                return false;
            }
        }
    } catch (...) {
        FreeOrderTransactionStructs(array, n);
        throw;
    }
    // The outputs are set only once the array is complete. Until then the caller still holds null
    // and 0, so its own handler does not free an array that was already freed here.
    count = n;
    transactions = array;
    return true;
}

}  // namespace

bool FillOrderStatusStruct(const OMOrderStatus& status, OrderStatusStruct& record, int& transactionCount,
                           OrderTransactionStruct*& transactions)
{
    // Set ahead of every return, so the outputs are valid for the caller when the answer is false.
    transactionCount = 0;
    transactions = nullptr;
    const OMPlaceOrder* order = status.PlaceOrder;
    if (!order)
        return false;
    // This overwrites without freeing, so the record passed in must not own any texts.
    record = OrderStatusStruct{};
    if (!order->Account || !order->Source || !order->Symbol)
        return false;
    try {
        FillPlaceOrder(*order, record.PlaceOrder);
        if (!FillTransactions(status, transactionCount, transactions)) {
            // Unreachable while every transaction converts; a record answered false holds no texts.
            FreeRecordTexts(record);
            // Freeing nulls only the texts; this clears the numbers that FillPlaceOrder wrote as
            // well.
            record = OrderStatusStruct{};
            return false;
        }

        const OMPlaceCompoundOrder* compound = status.PlaceCompoundOrder;
        // Without a compound order of a defined type this part stays zero, and its texts are null
        // rather than empty.
        if (compound && compound->Type != OM_CO_TYPE_UNDEFINED) {
            record.PlaceCompoundOrder.Type = compound->Type;
            record.PlaceCompoundOrder.COrderID = NewRecordText(compound->COrderID);
            record.PlaceCompoundOrder.PCOGuid = NewRecordText(compound->PCOGuid);
            record.PlaceCompoundOrder.ExecuteOnPartialFill = compound->ExecuteOnPartialFill ? 1 : 0;
        }

        record.Type = order->GetOrderType();
        record.OrderID = NewRecordText(status.OrderID);
        record.ExcConf = NewRecordText(status.ExcConf);
        record.OStat = status.OStat;
        record.TimeFirst = DateValue(status.TimeFirst);
        record.TimeLast = DateValue(status.TimeLast);
        record.FillSize = status.FillSize;
        record.FillCount = status.FillCount;
        record.AverageFillPrice = status.AverageFillPrice;
        record.Error = status.Error ? 1 : 0;
        record.TimeActiveAt = DateValue(status.TimeActiveAt);
        record.NewOrderID = NewRecordText(status.NewOrderID);
    } catch (...) {
        // Texts not reached before the error are still null and are passed over. The transactions
        // are released here too, because they may already be complete when a later text fails, and
        // the outputs are reset so that the caller does not free them again.
        FreeRecordTexts(record);
        FreeOrderTransactionStructs(transactions, transactionCount);
        transactionCount = 0;
        transactions = nullptr;
        throw;
    }
    return true;
}

bool FillAccountStruct(const OMAccount& account, AccountStruct& record)
{
    record = AccountStruct{};
    // On a failure these four texts are freed and nulled here, so the handler of
    // FillOrderStatusStruct, which frees the whole record again, finds nothing left in them.
    FillTexts(record, [&] {
        record.FCMID = NewRecordText(account.FCMID);
        record.FCMAccountID = NewRecordText(account.FCMAccountID);
        record.FCMName = NewRecordText(account.FCMName);
        record.Name = NewRecordText(account.Name);
    });
    record.AccountID = GetAccountId(account);
    record.ViewOnly = account.ViewOnly ? 1 : 0;
    record.FCMType = account.FCMType;
    return true;
}

bool FillSourceStruct(const OMSource& source, SourceStruct& record)
{
    record = SourceStruct{};
    FillTexts(record, [&] {
        record.SystemID = NewRecordText(source.SystemID);
        record.UserID = NewRecordText(source.UserID);
    });
    return true;
}

bool FillOrderTransactionStruct(const OMOrderTransaction& transaction, OrderTransactionStruct& record)
{
    // The elements that FillTransactions passes are still zero, so this assignment loses no text.
    record = OrderTransactionStruct{};
    FillTexts(record, [&] {
        record.TransID = NewRecordText(transaction.TransID);
        record.RefTransID = NewRecordText(transaction.RefTransID);
    });
    record.When = DateValue(transaction.When);
    record.TStat = transaction.TStat;
    record.FillSize = transaction.FillSize;
    record.FillPrice = transaction.FillPrice;
    record.PrevFillSize = transaction.PrevFillSize;
    record.PrevFillPrice = transaction.PrevFillPrice;
    record.PrevOrderSize = transaction.PrevOrderSize;
    record.NewOrderSize = transaction.NewOrderSize;
    // These prices are copied as they stand; unlike the place order's prices, they get no
    // OM_NO_PRICE for a missing one.
    record.PrevLimitPrice = transaction.PrevLimitPrice;
    record.NewLimitPrice = transaction.NewLimitPrice;
    record.PrevStopPrice = transaction.PrevStopPrice;
    record.NewStopPrice = transaction.NewStopPrice;
    record.PrevOrderType = transaction.PrevOrderType;
    record.NewOrderType = transaction.NewOrderType;
    return true;
}
