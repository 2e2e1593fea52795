/*
 * Checks how an order status, a tree of objects, is copied into flat records with BSTR texts, and
 * how those texts are freed. MakeStatus wraps a given place order in a complete status, Filled
 * runs the fill and frees the result at the end of its life, and the tests change one aspect of
 * the status and read the record. The texts and the transaction array belong to the caller, who
 * frees them with the count that the fill gave. An order without account, source or symbol is
 * refused, which is why MakeStatus supplies all three.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "module/typelib/FillOrderStatusStruct.h"
#include "module/typelib/RecordTexts.h"

namespace {

// Lets texts be compared by content; two BSTRs compared directly would compare their addresses.
// The record keeps its text.
std::wstring Text(BSTR b) { return platform::WideFromBstr(b); }

// A status over a place order of the kind, with account, source and symbol.
std::unique_ptr<OMOrderStatus> MakeStatus(OMPlaceOrder* order)
{
    auto status = std::make_unique<OMOrderStatus>();
    // Account, Source and Symbol must be present, or the fill refuses the order and answers false.
    order->Account = new OMAccount();
    order->Account->AccountID = new OMAcctID(77);
    order->Account->FCMID = L"FCM";
    order->Account->FCMAccountID = L"ACC-1";
    order->Account->FCMName = L"Merchant";
    order->Account->Name = L"Main";
    order->Account->ViewOnly = false;
    order->Account->FCMType = OM_FCM_SIM;
    order->Source = new OMSource();
    order->Source->SystemID = L"sys";
    order->Source->UserID = L"user";
    order->Symbol = new OMSymbol(L"ESZ6");
    order->UEGUID = L"{ABC-Guid}";
    order->UEName = L"name";
    order->Side = OM_ORDER_SIDE_SELL;
    order->Size = 12;
    order->Aggressive = OM_AGG_FLG_PASSIVE;
    order->OpenClose = OM_POS_ACT_CLOSE;
    // This time and the three of the status below are 45000.25, 45000.5, 45000.75 and 45001.0, so
    // that one copied into another's field is noticed.
    order->When = COleDateTime(45000.25);
    status->PlaceOrder = order;
    status->OrderID = L"ord-1";
    status->OStat = OM_O_STAT_IN_ORDER_BOOK;
    status->TimeFirst = COleDateTime(45000.5);
    status->TimeLast = COleDateTime(45000.75);
    status->FillSize = 3;
    status->FillCount = 2;
    status->AverageFillPrice = 101.5;
    status->Error = true;
    status->TimeActiveAt = COleDateTime(45001.0);
    // ExcConf is left unset on purpose of the copy test, which expects an empty text for it.
    status->NewOrderID = L"new-1";
    return status;
}

// The record with its transactions, freed once at the end.
struct Filled {
    // Zeroed, so that its text pointers are null and can be freed even when the fill refuses and
    // writes nothing.
    OrderStatusStruct record{};
    // Not a possible count, so a fill that forgets to set it is noticed.
    int count = -1;
    OrderTransactionStruct* transactions = nullptr;
    bool answer = false;

    explicit Filled(const OMOrderStatus& status)
    {
        answer = FillOrderStatusStruct(status, record, count, transactions);
    }
    ~Filled()
    {
        // Runs after a refused fill too: the record's texts are then null, the count is 0 and the
        // transaction pointer is null.
        FreeRecordTexts(record);
        FreeOrderTransactionStructs(transactions, count);
    }
};

TEST(FillOrderStatusStruct, PricesByOrderType)
{
    struct Case {
        const char* name;
        // A function and not a finished order, so that each order is created in the pass of the
        // loop that hands it to a status.
        std::function<OMPlaceOrder*()> make;
        double stop, limit;
    } cases[] = {
        {"market", [] { return new OMPlaceMarketOrder(); }, OM_NO_PRICE, OM_NO_PRICE},
        {"limit",
         [] {
             auto* o = new OMPlaceLimitOrder();
             // The primary price means different things by type: here it becomes the limit price,
             // for a stop order the stop price.
             o->SetPrimaryPrice(100.25);
             return o;
         },
         OM_NO_PRICE, 100.25},
        {"stop",
         [] {
             auto* o = new OMPlaceStopOrder();
             o->SetPrimaryPrice(99.0);
             return o;
         },
         99.0, OM_NO_PRICE},
        {"stop-limit",
         [] {
             auto* o = new OMPlaceStopLimitOrder();
             // With two prices the primary is the stop and the secondary the limit, so 99.0 and
             // 98.5 must not change places.
             o->SetPrimaryPrice(99.0);
             o->SetSecondaryPrice(98.5);
             return o;
         },
         99.0, 98.5},
    };
    for (const auto& c : cases) {
        auto status = MakeStatus(c.make());
        Filled f(*status);
        ASSERT_TRUE(f.answer) << c.name;
        EXPECT_EQ(f.record.PlaceOrder.StopPrice, c.stop) << c.name;
        EXPECT_EQ(f.record.PlaceOrder.LimitPrice, c.limit) << c.name;
        EXPECT_EQ(f.record.Type, status->PlaceOrder->GetOrderType()) << c.name;
        // No case sets a trail offset, and an unset one must read as OM_NO_PRICE, since 0 could be
        // taken for a real offset.
        EXPECT_EQ(f.record.PlaceOrder.TrailOffset, OM_NO_PRICE) << c.name;
    }
}

TEST(FillOrderStatusStruct, CopiesTheOrderAndItsStatus)
{
    auto* order = new OMPlaceStopLimitOrder();
    // 0x1E is 2 + 4 + 8 + 16, four separate bits, and is expected back whole.
    order->SetExecuteInstructions(0x1E);  // all-or-none, iceberg, QTS, trailing
    order->SetTrailOffset(0.5);
    order->SetTrailStopPrice(97.0);
    order->SetTrailLimitPrice(96.5);
    order->SetTriggerQty(4);
    order->SetVisibleSize(2);
    order->SetDurationType(OM_DURATION_DATE);
    // The .75 stands for 18:00. The date needs a time of day for the test to see that the fill
    // cuts it off.
    order->SetGTDDate(COleDateTime(40100.75));
    order->Synthetic = true;
    auto status = MakeStatus(order);
    Filled f(*status);
    ASSERT_TRUE(f.answer);
    const PlaceOrderStruct& p = f.record.PlaceOrder;
    EXPECT_EQ(Text(p.Source.SystemID), L"sys");
    EXPECT_EQ(Text(p.Source.UserID), L"user");
    EXPECT_EQ(p.Account.AccountID, 77);
    EXPECT_EQ(Text(p.Account.FCMAccountID), L"ACC-1");
    EXPECT_EQ(Text(p.Account.Name), L"Main");
    EXPECT_EQ(p.Account.ViewOnly, 0);
    EXPECT_EQ(p.Account.FCMType, OM_FCM_SIM);
    EXPECT_EQ(Text(p.ClientInfo.Symbol), L"ESZ6");
    EXPECT_EQ(Text(p.ClientInfo.UEGUID), L"{ABC-Guid}");  // as the order holds it, not lower-cased
    EXPECT_EQ(Text(p.ClientInfo.UEName), L"name");
    EXPECT_EQ(p.When, 45000.25);
    EXPECT_EQ(p.Side, OM_ORDER_SIDE_SELL);
    EXPECT_EQ(p.Size, 12);
    EXPECT_EQ(p.Aggressive, OM_AGG_FLG_PASSIVE);
    EXPECT_EQ(p.OpenClose, OM_POS_ACT_CLOSE);
    // Nothing above sets Expires or Parked; both are expected as zero.
    EXPECT_EQ(p.Expires, 0.0);
    EXPECT_EQ(p.Parked, 0);
    EXPECT_EQ(p.Duration.Duration, OM_DURATION_DATE);
    EXPECT_EQ(p.Duration.GTD, 40100.0);  // the time of day is dropped
    EXPECT_EQ(p.ExecuteInstructions, 0x1E);
    EXPECT_EQ(p.TrailOffset, 0.5);
    EXPECT_EQ(p.TrailStpPrice, 97.0);
    EXPECT_EQ(p.TrailLmtPrice, 96.5);
    EXPECT_EQ(p.TriggerQty, 4);
    EXPECT_EQ(p.VisibleSize, 2);
    // Flags in these records are 1 for true and not the -1 of VARIANT_TRUE, as with Error and
    // ViewOnly.
    EXPECT_EQ(p.Synthetic, 1);

    EXPECT_EQ(Text(f.record.OrderID), L"ord-1");
    // SysStringLen gives 0 for a null BSTR as well, so only this check tells an empty text from a
    // missing one.
    ASSERT_NE(f.record.ExcConf, nullptr);  // an empty text is an empty, non-null BSTR
    EXPECT_EQ(SysStringLen(f.record.ExcConf), 0u);
    EXPECT_EQ(f.record.OStat, OM_O_STAT_IN_ORDER_BOOK);
    EXPECT_EQ(f.record.TimeFirst, 45000.5);
    EXPECT_EQ(f.record.TimeLast, 45000.75);
    EXPECT_EQ(f.record.FillSize, 3);
    EXPECT_EQ(f.record.FillCount, 2);
    EXPECT_EQ(f.record.AverageFillPrice, 101.5);
    EXPECT_EQ(f.record.Error, 1);
    EXPECT_EQ(f.record.TimeActiveAt, 45001.0);
    EXPECT_EQ(Text(f.record.NewOrderID), L"new-1");
    EXPECT_EQ(f.count, 0);
    // No transactions means a null pointer, not an array of length zero.
    EXPECT_EQ(f.transactions, nullptr);
}

TEST(FillOrderStatusStruct, DurationsOtherThanADateGiveNoDate)
{
    for (eOMDuration d : {OM_DURATION_DAY, OM_DURATION_GTC, OM_DURATION_FAK}) {
        auto* order = new OMPlaceLimitOrder();
        order->SetDurationType(d);
        // The order does hold a date; the fill has to look at the duration type and leave it out.
        order->SetGTDDate(COleDateTime(40100.75));
        auto status = MakeStatus(order);
        Filled f(*status);
        EXPECT_EQ(f.record.PlaceOrder.Duration.GTD, 0.0);
        EXPECT_EQ(f.record.PlaceOrder.Duration.Duration, d);
    }
    // A market order never has a date, whatever its duration holds.
    auto* market = new OMPlaceMarketOrder();
    // For a market order even the date type does not help: both conditions for a date are met here
    // and the result is still 0.0.
    market->SetDurationType(OM_DURATION_DATE);
    market->SetGTDDate(COleDateTime(40100.75));
    auto status = MakeStatus(market);
    Filled f(*status);
    EXPECT_EQ(f.record.PlaceOrder.Duration.GTD, 0.0);
}

TEST(FillOrderStatusStruct, CompoundOrderOnlyWhenItHasAType)
{
    // Both passes fill in the same texts and flag, so the type alone decides whether they are
    // copied.
    for (auto type : {OM_CO_TYPE_UNDEFINED, OM_CO_TYPE_OCO}) {
        auto status = MakeStatus(new OMPlaceLimitOrder());
        status->PlaceCompoundOrder = new OMPlaceCompoundOrder();
        status->PlaceCompoundOrder->Type = type;
        status->PlaceCompoundOrder->COrderID = L"co";
        status->PlaceCompoundOrder->PCOGuid = L"pco";
        status->PlaceCompoundOrder->ExecuteOnPartialFill = true;
        Filled f(*status);
        const PlaceCompoundOrderStruct& c = f.record.PlaceCompoundOrder;
        if (type == OM_CO_TYPE_UNDEFINED) {
            EXPECT_EQ(c.Type, OM_CO_TYPE_UNDEFINED);
            // Null and not empty, unlike an unset text of the order itself: the whole compound
            // part is skipped.
            EXPECT_EQ(c.COrderID, nullptr);
            EXPECT_EQ(c.PCOGuid, nullptr);
            EXPECT_EQ(c.ExecuteOnPartialFill, 0);
        } else {
            EXPECT_EQ(c.Type, OM_CO_TYPE_OCO);
            EXPECT_EQ(Text(c.COrderID), L"co");
            EXPECT_EQ(Text(c.PCOGuid), L"pco");
            EXPECT_EQ(c.ExecuteOnPartialFill, 1);
        }
    }
    // A status with no compound order at all must end the same way as one of undefined type.
    auto status = MakeStatus(new OMPlaceLimitOrder());
    Filled f(*status);
    EXPECT_EQ(f.record.PlaceCompoundOrder.COrderID, nullptr);
}

TEST(FillOrderStatusStruct, TransactionsInListOrder)
{
    auto status = MakeStatus(new OMPlaceLimitOrder());
    // Added as 20 and then 3. Both insertion order and sorting as text would put "20" first, so
    // finding 3 in front proves a numeric sort.
    for (const wchar_t* id : {L"20", L"3"}) {
        auto* t = new OMOrderTransaction();
        t->TransID = id;
        t->RefTransID = L"1";
        t->TStat = OM_T_STAT_FILL;
        t->When = COleDateTime(45000.0);
        t->FillSize = 2;
        t->FillPrice = 100.0;
        // Each previous value differs from its new one, so that a swapped pair of fields fails
        // below.
        t->PrevFillSize = 1;
        t->PrevFillPrice = 99.5;
        t->PrevOrderSize = 5;
        t->NewOrderSize = 6;
        t->PrevLimitPrice = 98.0;
        t->NewLimitPrice = 98.5;
        t->PrevStopPrice = 97.0;
        t->NewStopPrice = 97.5;
        t->PrevOrderType = OM_ORDER_TYPE_LIMIT;
        t->NewOrderType = OM_ORDER_TYPE_STOP;
        status->Transactions.Add(t);
    }
    Filled f(*status);
    ASSERT_TRUE(f.answer);
    // Must hold before the two elements are read.
    ASSERT_EQ(f.count, 2);
    EXPECT_EQ(Text(f.transactions[0].TransID), L"3");  // the list sorts by id as a number
    EXPECT_EQ(Text(f.transactions[1].TransID), L"20");
    const OrderTransactionStruct& t = f.transactions[1];
    EXPECT_EQ(Text(t.RefTransID), L"1");
    EXPECT_EQ(t.TStat, OM_T_STAT_FILL);
    EXPECT_EQ(t.When, 45000.0);
    EXPECT_EQ(t.FillSize, 2);
    EXPECT_EQ(t.FillPrice, 100.0);
    EXPECT_EQ(t.PrevFillSize, 1);
    EXPECT_EQ(t.PrevFillPrice, 99.5);
    EXPECT_EQ(t.PrevOrderSize, 5);
    EXPECT_EQ(t.NewOrderSize, 6);
    EXPECT_EQ(t.PrevLimitPrice, 98.0);
    EXPECT_EQ(t.NewLimitPrice, 98.5);
    EXPECT_EQ(t.PrevStopPrice, 97.0);
    EXPECT_EQ(t.NewStopPrice, 97.5);
    EXPECT_EQ(t.PrevOrderType, OM_ORDER_TYPE_LIMIT);
    EXPECT_EQ(t.NewOrderType, OM_ORDER_TYPE_STOP);
}

TEST(FillOrderStatusStruct, RefusesAnIncompleteOrder)
{
    OMOrderStatus empty;
    OrderStatusStruct untouched{};
    // A mark in the record: finding 42 afterwards proves that a refused fill left it alone.
    untouched.FillSize = 42;
    int count = 9;
    // Any non-null address will do, as it is not followed. Together with the count of 9 it shows
    // that the fill resets both out values even when it refuses, so the caller can free them
    // without looking at the answer.
    OrderTransactionStruct* transactions = reinterpret_cast<OrderTransactionStruct*>(&count);
    EXPECT_FALSE(FillOrderStatusStruct(empty, untouched, count, transactions));
    EXPECT_EQ(untouched.FillSize, 42);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(transactions, nullptr);

    // Each pass removes one of the three required parts from an otherwise complete order.
    for (int missing = 0; missing < 3; ++missing) {
        auto status = MakeStatus(new OMPlaceLimitOrder());
        OMPlaceOrder* order = status->PlaceOrder;
        if (missing == 0) {
            delete order->Account;
            order->Account = nullptr;
        } else if (missing == 1) {
            delete order->Source;
            order->Source = nullptr;
        } else {
            delete order->Symbol;
            order->Symbol = nullptr;
        }
        Filled f(*status);
        EXPECT_FALSE(f.answer) << missing;
        // The status holds a fill size of 3, so 0 means that it was not copied.
        EXPECT_EQ(f.record.FillSize, 0);
        // When the symbol is the missing part, the source is still there, and yet its text must be
        // null: the checks have to come before the first copy, or a refused record would be half
        // filled.
        EXPECT_EQ(f.record.PlaceOrder.Source.SystemID, nullptr);
        EXPECT_EQ(f.record.OrderID, nullptr);
    }
}

TEST(FillAccountStruct, AnAccountWithoutAnIdGivesMinusOne)
{
    OMAccount account;
    account.ViewOnly = true;
    AccountStruct record;
    // The pattern makes the text pointers invalid. The fill must overwrite them without freeing
    // them first, and one it skipped would reach FreeRecordTexts below as a bad pointer.
    std::memset(&record, 0x5A, sizeof(record));  // no texts the record owns yet
    ASSERT_TRUE(FillAccountStruct(account, record));
    // The account has no AccountID object, and -1 stands for that in the record.
    EXPECT_EQ(record.AccountID, -1);
    EXPECT_EQ(record.ViewOnly, 1);
    EXPECT_EQ(SysStringLen(record.Name), 0u);
    FreeRecordTexts(record);
    FreeRecordTexts(record);  // freeing twice is harmless: the texts are null after the first
}

}  // namespace
