#include "module/router/HostRecordConversion.h"

#include "module/typelib/RecordTexts.h"
#include "ordermodel/OMSource.h"

namespace {

std::unique_ptr<OMPlaceOrder> NewPlaceOrder(eOMOrderType type)
{
    switch (type) {
    case OM_ORDER_TYPE_MARKET:
        return std::make_unique<OMPlaceMarketOrder>();
    case OM_ORDER_TYPE_LIMIT:
        return std::make_unique<OMPlaceLimitOrder>();
    case OM_ORDER_TYPE_STOP:
        return std::make_unique<OMPlaceStopOrder>();
    case OM_ORDER_TYPE_STOP_LIMIT:
        return std::make_unique<OMPlaceStopLimitOrder>();
    default:
        return nullptr;
    }
}

// The prices by kind. The instructions are set first: the trailing values and the trigger quantity
// are taken only when their instruction bit is set.
void SetPrices(OMPlaceOrder& order, eOMOrderType type, const PlaceOrderStruct& record)
{
    order.SetExecuteInstructions(record.ExecuteInstructions);
    switch (type) {
    case OM_ORDER_TYPE_LIMIT:
        order.SetPrimaryPrice(record.LimitPrice);
        break;
    case OM_ORDER_TYPE_STOP:
        order.SetPrimaryPrice(record.StopPrice);
        order.SetTrailOffset(record.TrailOffset);
        order.SetTrailStopPrice(record.TrailStpPrice);
        order.SetTriggerQty(record.TriggerQty);
        break;
    case OM_ORDER_TYPE_STOP_LIMIT:
        order.SetPrimaryPrice(record.StopPrice);
        order.SetSecondaryPrice(record.LimitPrice);
        order.SetTrailOffset(record.TrailOffset);
        order.SetTrailStopPrice(record.TrailStpPrice);
        order.SetTrailLimitPrice(record.TrailLmtPrice);
        order.SetTriggerQty(record.TriggerQty);
        break;
    default:
        break;
    }
}

void FillPlaceOrder(OMPlaceOrder& order, eOMOrderType type, const PlaceOrderStruct& record)
{
    SetPrices(order, type, record);
    order.SetVisibleSize(record.VisibleSize);
    order.SetDurationType(record.Duration.Duration);
    order.SetGTDDate(COleDateTime(record.Duration.GTD));
    order.Aggressive = record.Aggressive;

    order.Account = new OMAccount;
    order.Account->AccountID = new OMAcctID(0);
    ConvertAccount(record.Account, *order.Account);
    order.Source = new OMSource;
    order.Source->SystemID = RecordText(record.Source.SystemID);
    order.Source->UserID = RecordText(record.Source.UserID);
    order.Symbol = new OMSymbol(RecordText(record.ClientInfo.Symbol));

    order.UEGUID = RecordText(record.ClientInfo.UEGUID);
    order.UEName = RecordText(record.ClientInfo.UEName);
    order.OpenClose = record.OpenClose;
    order.Size = record.Size;
    order.Side = record.Side;
    order.When = COleDateTime(record.When);
    order.Synthetic = record.Synthetic != 0;
}

}  // namespace

void ConvertAccount(const AccountStruct& record, OMAccount& account)
{
    if (!account.AccountID)
        account.AccountID = new OMAcctID;
    account.AccountID->AccountID = record.AccountID;
    account.FCMID = RecordText(record.FCMID);
    account.FCMAccountID = RecordText(record.FCMAccountID);
    account.FCMName = RecordText(record.FCMName);
    account.Name = RecordText(record.Name);
    account.ViewOnly = record.ViewOnly != 0;
    account.FCMType = record.FCMType;
}

std::unique_ptr<OMOrderTransaction> ConvertOrderTransaction(const OrderTransactionStruct& record)
{
    auto transaction = std::make_unique<OMOrderTransaction>();
    transaction->When = COleDateTime(record.When);
    transaction->TransID = RecordText(record.TransID);
    transaction->TStat = record.TStat;
    transaction->RefTransID = RecordText(record.RefTransID);
    transaction->FillSize = record.FillSize;
    transaction->FillPrice = record.FillPrice;
    transaction->PrevFillSize = record.PrevFillSize;
    transaction->PrevFillPrice = record.PrevFillPrice;
    transaction->PrevOrderSize = record.PrevOrderSize;
    transaction->NewOrderSize = record.NewOrderSize;
    transaction->PrevLimitPrice = record.PrevLimitPrice;
    transaction->NewLimitPrice = record.NewLimitPrice;
    transaction->PrevStopPrice = record.PrevStopPrice;
    transaction->NewStopPrice = record.NewStopPrice;
    transaction->PrevOrderType = record.PrevOrderType;
    transaction->NewOrderType = record.NewOrderType;
    return transaction;
}

std::unique_ptr<OMOrderStatus> ConvertOrderStatus(const OrderStatusStruct& record,
                                                  const OrderTransactionStruct* transactions, int count)
{
    std::unique_ptr<OMPlaceOrder> placeOrder = NewPlaceOrder(record.Type);
    if (!placeOrder)
        return nullptr;
    FillPlaceOrder(*placeOrder, record.Type, record.PlaceOrder);

    auto status = std::make_unique<OMOrderStatus>();
    status->PlaceOrder = placeOrder.release();
    if (record.PlaceCompoundOrder.Type != 0) {
        auto* compound = new OMPlaceCompoundOrder;
        compound->Type = record.PlaceCompoundOrder.Type;
        compound->COrderID = RecordText(record.PlaceCompoundOrder.COrderID);
        compound->PCOGuid = RecordText(record.PlaceCompoundOrder.PCOGuid);
        compound->ExecuteOnPartialFill = record.PlaceCompoundOrder.ExecuteOnPartialFill != 0;
        status->PlaceCompoundOrder = compound;
    }
    status->OrderID = RecordText(record.OrderID);
    status->ExcConf = RecordText(record.ExcConf);
    status->NewOrderID = RecordText(record.NewOrderID);
    status->OStat = record.OStat;
    status->TimeFirst = COleDateTime(record.TimeFirst);
    status->TimeLast = COleDateTime(record.TimeLast);
    status->TimeActiveAt = COleDateTime(record.TimeActiveAt);
    status->FillSize = record.FillSize;
    status->FillCount = record.FillCount;
    status->AverageFillPrice = record.AverageFillPrice;
    status->Error = record.Error != 0;

    for (int i = 0; transactions && i < count; ++i) {
        std::unique_ptr<OMOrderTransaction> transaction = ConvertOrderTransaction(transactions[i]);
        // A transaction the list refuses (it is full) is not kept.
        if (status->Transactions.Add(transaction.get(), Borvik::Container::kEnd, 1))
            transaction.release();
    }
    return status;
}
