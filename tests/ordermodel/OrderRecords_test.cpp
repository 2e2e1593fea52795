/*
 * Checks the order records: what they start with, how they copy, which prices each order kind
 * carries, how validation proceeds, and how lists sort and merge transactions. Small builders
 * supply the objects: MakeOrder gives an order that passes Validate, and Transaction gives one for
 * a status list. Ownership runs through the tests, because the records hold raw pointers: an order
 * or status takes over what is put into it, and a clone gets its own copies. Where a list is given
 * a stack object, the test empties it with RemoveAll(0) before that object goes out of scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ordermodel/OMAccount.h"
#include "ordermodel/OMDuration.h"
#include "ordermodel/OMExecuteInstructions.h"
#include "ordermodel/OMOrderStatus.h"
#include "ordermodel/OMOrderStatusList.h"
#include "ordermodel/OMPlaceCompoundOrder.h"
#include "ordermodel/OMPlaceOrder.h"
#include "ordermodel/OMSource.h"
#include "ordermodel/OrderPricing.h"
#include "ordermodel/SupportUtilities.h"

namespace {

using Borvik::Object;

template <class T>
std::unique_ptr<T> CloneOwned(const T& object)
{
    // CloneOf hands back a raw pointer that the caller must free, and the wrapper sees to that
    // even when a check fails.
    return std::unique_ptr<T>(Borvik::CloneOf(&object));
}

// An order that validates: a tradeable account, a side and a symbol.
template <class Kind>
std::unique_ptr<Kind> MakeOrder()
{
    auto order = std::make_unique<Kind>();
    order->Account = new OMAccount;
    // Raw allocations whose ownership passes to the order. Later tests look for the id 42, the
    // user and the symbol again in clones.
    order->Account->AccountID = new OMAcctID(42);
    // An account starts as view-only, and Validate refuses such an account, so this line is needed
    // for a valid order.
    order->Account->ViewOnly = false;
    order->Source = new OMSource;
    order->Source->UserID = L"trader";
    order->Symbol = new OMSymbol(L"F.US.EPU");
    order->Side = OM_ORDER_SIDE_BUY;
    order->Size = 3;
    return order;
}

TEST(OrderRecords, ThePlainRootCannotCopyItself)
{
    Object object;
    // The root class answers null, so code that clones through an Object pointer has to expect
    // null.
    EXPECT_EQ(object.Clone(), nullptr);
    EXPECT_EQ(object.Copy(), nullptr);
}

TEST(OrderRecords, ValueRecordsStartAsTheHostExpects)
{
    OMAccount account;
    EXPECT_EQ(account.AccountID, nullptr);
    // A missing id object reads as -1.
    EXPECT_EQ(GetAccountId(account), -1);
    EXPECT_TRUE(account.ViewOnly);
    EXPECT_EQ(account.FCMType, OM_FCM_UNDEFINED);

    OMDuration duration;
    EXPECT_EQ(duration.Duration, OM_DURATION_DAY);
    // An unset date is marked by its status; its value is 0.0, which on its own would be a legal
    // date.
    EXPECT_EQ(duration.GTD.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(duration.GTD.m_dt, 0.0);

    OMOrderStatus status;
    EXPECT_EQ(status.TimeFirst.GetStatus(), COleDateTime::invalid);
    // This time starts as null, unlike TimeFirst, which starts as invalid. The two states are
    // distinct in COleDateTime, so a copy has to carry the status along.
    EXPECT_EQ(status.TimeActiveAt.GetStatus(), COleDateTime::null);
    EXPECT_EQ(status.AverageFillPrice, OM_NO_PRICE);
    OMOrderTransaction transaction;
    EXPECT_EQ(transaction.When.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(transaction.NewStopPrice, OM_NO_PRICE);
}

TEST(OrderRecords, CopiesOfValueRecordsAreEqualAndIndependent)
{
    OMAccount account;
    account.AccountID = new OMAcctID(42);
    account.FCMID = L"fcm";
    account.FCMAccountID = L"A-1";
    account.FCMName = L"Broker";
    account.Name = L"Main";
    account.ViewOnly = false;
    account.FCMType = OM_FCM_SIM;
    // Clone returns the base type, and the cast also confirms that the copy has the right class.
    auto* copy = dynamic_cast<OMAccount*>(account.Clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->AccountID, nullptr);
    // The id is a separate object and must be copied, not shared, or the two accounts would end up
    // freeing the same one.
    EXPECT_NE(copy->AccountID, account.AccountID);
    {
        // The inner block ends the life of this account early. If assignment shared the id, the
        // copy checked after the block would hold a dangling pointer.
        OMAccount assigned;
        assigned = *copy;
        // Goes through a reference to assign the object to itself. An assignment that freed the
        // old id before reading the source would lose the 42.
        OMAccount& self = assigned;
        assigned = self;  // assignment to itself keeps the id
        EXPECT_EQ(GetAccountId(assigned), 42);
        EXPECT_EQ(assigned.Name, L"Main");
    }
    // Changes the original after the copy was made, so the checks below show that the copy does
    // not follow.
    account.AccountID->AccountID = 7;
    account.Name = L"changed";
    EXPECT_EQ(GetAccountId(*copy), 42);
    EXPECT_EQ(copy->FCMAccountID, L"A-1");
    EXPECT_EQ(copy->Name, L"Main");
    EXPECT_FALSE(copy->ViewOnly);
    EXPECT_EQ(copy->FCMType, OM_FCM_SIM);
    delete copy;

    OMAccount none;
    // Copying an account without an id must leave the pointer null instead of dereferencing it.
    std::unique_ptr<OMAccount> noneCopy(dynamic_cast<OMAccount*>(none.Copy()));
    EXPECT_EQ(noneCopy->AccountID, nullptr);

    OMDuration duration(OM_DURATION_DATE, COleDateTime(2024, 3, 15, 0, 0, 0));
    auto durationCopy = CloneOwned(duration);
    EXPECT_EQ(durationCopy->Duration, OM_DURATION_DATE);
    EXPECT_EQ(durationCopy->GTD, duration.GTD);

    OMSource source;
    source.SystemID = L"sys";
    source.UserID = L"user";
    EXPECT_EQ(CloneOwned(source)->UserID, L"user");
    // The temporary lives until the end of the full expression, long enough for the clone to be
    // made and read.
    EXPECT_EQ(CloneOwned(OMSymbol(L"ES"))->Symbol, L"ES");
    EXPECT_EQ(CloneOwned(OMAcctID(9))->AccountID, 9);
}

TEST(OrderRecords, ExecuteInstructionsHoldOnlyBitsOneToFour)
{
    OMExecuteInstructions all;
    for (int bit = 0; bit <= 5; ++bit)
        all.Set(bit, true);
    // Bits 0 and 5 are dropped silently, and 2 + 4 + 8 + 16 = 30 remain.
    EXPECT_EQ(all.GetMask(), 30);
    std::unique_ptr<OMExecuteInstructions> copy(dynamic_cast<OMExecuteInstructions*>(all.Copy()));
    OMExecuteInstructions assigned;
    assigned = all;
    // The original, the copy and the assigned set must agree. Asking for a bit outside 1 to 4 is
    // allowed and answers false.
    for (const OMExecuteInstructions* set : {&all, copy.get(), &assigned}) {
        EXPECT_FALSE(set->IsSet(0));
        EXPECT_FALSE(set->IsSet(5));
        EXPECT_FALSE(set->IsSet(-1));
        for (int bit = 1; bit <= 4; ++bit)
            EXPECT_TRUE(set->IsSet(bit)) << bit;
    }
    all.Set(2, false);
    // Bit 2 has the value 4, and 30 - 4 = 26. The copy made earlier still has the bit.
    EXPECT_EQ(all.GetMask(), 26);
    EXPECT_TRUE(copy->IsSet(2));
}

// Prices a kind carries: primary and secondary, each either stored or ignored.
TEST(PlaceOrders, EachKindCarriesItsOwnPrices)
{
    struct Case {
        // A factory, because each kind needs its own constructor while the loop works through the
        // base class.
        std::function<std::unique_ptr<OMPlaceOrder>()> make;
        eOMOrderType type;
        bool primary, secondary;
    } cases[] = {
        {[] { return std::make_unique<OMPlaceMarketOrder>(); }, OM_ORDER_TYPE_MARKET, false, false},
        {[] { return std::make_unique<OMPlaceLimitOrder>(); }, OM_ORDER_TYPE_LIMIT, true, false},
        {[] { return std::make_unique<OMPlaceStopOrder>(); }, OM_ORDER_TYPE_STOP, true, false},
        {[] { return std::make_unique<OMPlaceStopLimitOrder>(); }, OM_ORDER_TYPE_STOP_LIMIT, true, true},
    };
    for (const auto& c : cases) {
        auto order = c.make();
        EXPECT_EQ(order->GetOrderType(), c.type);
        // Before anything is set the kinds agree: no price, whether or not they can carry one.
        EXPECT_EQ(order->GetPrimaryPrice(), OM_NO_PRICE);
        EXPECT_EQ(order->GetSecondaryPrice(), OM_NO_PRICE);
        // Both setters may be called on each kind. One that does not carry the price ignores the
        // call, and its getter goes on answering OM_NO_PRICE.
        order->SetPrimaryPrice(100.25);
        order->SetSecondaryPrice(99.5);
        EXPECT_EQ(order->HasPrimaryPrice(), c.primary) << c.type;
        EXPECT_EQ(order->HasSecondaryPrice(), c.secondary) << c.type;
        EXPECT_EQ(order->GetPrimaryPrice(), c.primary ? 100.25 : OM_NO_PRICE) << c.type;
        EXPECT_EQ(order->GetSecondaryPrice(), c.secondary ? 99.5 : OM_NO_PRICE) << c.type;
        order->SetParked(OM_PARKED_FLG_Y);
        order->SetVisibleSize(-4);  // stored without checks
        EXPECT_EQ(order->GetParked(), OM_PARKED_FLG_Y);
        EXPECT_EQ(order->GetVisibleSize(), -4);
    }
}

TEST(PlaceOrders, TrailingAndTriggerDataFollowTheBitsAtEachCall)
{
    struct Case {
        std::function<std::unique_ptr<OMPlaceOrder>()> make;
        // A stop carries the trail offset and trail stop price, a stop-limit the trail limit price
        // as well; market and limit orders carry none of them. Trigger data belongs to the two
        // stop kinds.
        bool trails, trailsLimit, triggers;
    } cases[] = {
        {[] { return std::make_unique<OMPlaceMarketOrder>(); }, false, false, false},
        {[] { return std::make_unique<OMPlaceLimitOrder>(); }, false, false, false},
        {[] { return std::make_unique<OMPlaceStopOrder>(); }, true, false, true},
        {[] { return std::make_unique<OMPlaceStopLimitOrder>(); }, true, true, true},
    };
    for (const auto& c : cases) {
        auto order = c.make();
        const int type = order->GetOrderType();
        // Set before the bits: nothing is kept.
        order->SetTrailOffset(2.5);
        order->SetTrailStopPrice(101.0);
        order->SetTrailLimitPrice(102.0);
        order->SetTriggerQty(10);
        // 31 includes bits 3 (QTS) and 4 (trailing), and bit 0 is dropped. Switching the bits on
        // does not bring back the values that were set before.
        order->SetExecuteInstructions(31);
        EXPECT_EQ(order->GetExecuteInstructions().GetMask(), 30);
        EXPECT_EQ(order->GetTrailOffset(), OM_NO_PRICE) << type;
        EXPECT_EQ(order->GetTriggerQty(), 0) << type;
        EXPECT_EQ(order->HasTrailData(), c.trails) << type;
        EXPECT_EQ(order->HasTrailOffset(), c.trails) << type;
        EXPECT_EQ(order->HasTrailStopPrice(), c.trails) << type;
        EXPECT_EQ(order->HasTrailLimitPrice(), c.trailsLimit) << type;
        // The bit alone is not enough: market and limit orders have it set now and still answer
        // false.
        EXPECT_EQ(order->IsQTS(), c.triggers) << type;

        // Set after the bits: kept where the kind carries them.
        order->SetTrailOffset(2.5);
        order->SetTrailStopPrice(101.0);
        order->SetTrailLimitPrice(102.0);
        order->SetTriggerQty(10);
        EXPECT_EQ(order->GetTrailOffset(), c.trails ? 2.5 : OM_NO_PRICE) << type;
        EXPECT_EQ(order->GetTrailStopPrice(), c.trails ? 101.0 : OM_NO_PRICE) << type;
        EXPECT_EQ(order->GetTrailLimitPrice(), c.trailsLimit ? 102.0 : OM_NO_PRICE) << type;
        EXPECT_EQ(order->GetTriggerQty(), c.triggers ? 10 : 0) << type;

        // Clearing the bits hides the values without erasing them.
        order->SetExecuteInstructions(0);
        EXPECT_FALSE(order->HasTrailData());
        EXPECT_FALSE(order->IsQTS());
        EXPECT_EQ(order->GetTrailStopPrice(), OM_NO_PRICE);
        EXPECT_EQ(order->GetTriggerQty(), 0);
        // 24 is 8 + 16, QTS and trailing. The earlier values reappear, so code that switches the
        // bits on again must reckon with old prices.
        order->SetExecuteInstructions(24);
        EXPECT_EQ(order->GetTrailStopPrice(), c.trails ? 101.0 : OM_NO_PRICE) << type;
        EXPECT_EQ(order->GetTriggerQty(), c.triggers ? 10 : 0) << type;
    }
}

TEST(PlaceOrders, InstructionMasksDropBitZeroAndHighBits)
{
    OMPlaceLimitOrder order;
    struct Case {
        int mask, expected;
    } cases[] = {{31, 30}, {1, 0}, {32, 0}, {0x7FFFFFFF, 30}, {-1, 30}, {6, 6}};
    // Bits 1 to 4 survive: 1 and 32 lie outside and leave 0, -1 has all bits set and leaves 30,
    // and 6 is bits 1 and 2.
    for (const auto& c : cases) {
        order.SetExecuteInstructions(c.mask);
        EXPECT_EQ(order.GetExecuteInstructions().GetMask(), c.expected) << c.mask;
        EXPECT_EQ(order.HasExecuteInstructions(), c.expected != 0) << c.mask;
    }
    order.SetExecuteInstructions(0);
    // The single-bit setter follows the same limits as the mask and ignores bits 0 and 5.
    order.SetExecuteInstruction(0, true);
    order.SetExecuteInstruction(5, true);
    EXPECT_FALSE(order.HasExecuteInstructions());
    order.SetExecuteInstruction(4, true);
    EXPECT_TRUE(order.GetExecuteInstructions().IsSet(4));
}

TEST(PlaceOrders, AMarketOrderIsNeverGoodTillDate)
{
    OMPlaceMarketOrder market;
    OMPlaceLimitOrder limit;
    const COleDateTime date(2024, 6, 1, 0, 0, 0);
    // The explicit list type gives the two addresses their common base; a plain braced list of
    // different pointer types would not compile.
    for (OMPlaceOrder* order : std::initializer_list<OMPlaceOrder*>{&market, &limit}) {
        order->SetDurationType(OM_DURATION_DATE);
        order->SetGTDDate(date);
        // The market order also reports the type it was given. It differs in IsGTD and in the
        // date, so asking for the type alone does not show whether a date applies.
        EXPECT_EQ(order->GetDurationType(), OM_DURATION_DATE);
    }
    EXPECT_FALSE(market.IsGTD());
    EXPECT_EQ(market.GetGTDDate().m_dt, 0.0);
    // The date of a market order is zero with a valid status, unlike a fresh OMDuration, whose
    // date is invalid. A status check will not catch it, so ask IsGTD first.
    EXPECT_EQ(market.GetGTDDate().GetStatus(), COleDateTime::valid);
    EXPECT_TRUE(limit.IsGTD());
    EXPECT_EQ(limit.GetGTDDate(), date);
}

TEST(PlaceOrders, ValidationStopsAtTheFirstFault)
{
    struct Case {
        const char* what;
        std::function<void(OMPlaceOrder&)> spoil;
        // A null message marks the case that must pass.
        const wchar_t* message;
    } cases[] = {
        {"valid", [](OMPlaceOrder&) {}, nullptr},
        {"no account", [](OMPlaceOrder& o) { delete o.Account, o.Account = nullptr; },
         L"OMPlaceOrder: pAccount is NULL"},
        {"no account, no side",
         [](OMPlaceOrder& o) {
             // The pointer is cleared after the delete because the order still owns it and would
             // otherwise free it a second time.
             delete o.Account, o.Account = nullptr;
             o.Side = OM_ORDER_SIDE_ALL;
         },
         L"OMPlaceOrder: pAccount is NULL"},
        {"no side", [](OMPlaceOrder& o) { o.Side = OM_ORDER_SIDE_ALL; }, L"OMPlaceOrder: side is undefined"},
        {"no symbol", [](OMPlaceOrder& o) { delete o.Symbol, o.Symbol = nullptr; }, L"OMPlaceOrder: symbol is empty"},
        {"empty symbol", [](OMPlaceOrder& o) { o.Symbol->Symbol.Empty(); }, L"OMPlaceOrder: symbol is empty"},
        {"view-only account", [](OMPlaceOrder& o) { o.Account->ViewOnly = true; },
         L"OMPlaceOrder: account is view-only"},
        {"default account", [](OMPlaceOrder& o) { *o.Account = OMAccount(); }, L"OMPlaceOrder: account is view-only"},
        {"view-only, empty symbol",
         [](OMPlaceOrder& o) {
             // Two faults at once show the order of the checks: the symbol is examined before the
             // view-only flag, just as a missing account is reported before the side.
             o.Account->ViewOnly = true;
             o.Symbol->Symbol.Empty();
         },
         L"OMPlaceOrder: symbol is empty"},
    };
    const std::vector<std::function<std::unique_ptr<OMPlaceOrder>()>> kinds = {
        [] { return MakeOrder<OMPlaceMarketOrder>(); }, [] { return MakeOrder<OMPlaceLimitOrder>(); },
        [] { return MakeOrder<OMPlaceStopOrder>(); }, [] { return MakeOrder<OMPlaceStopLimitOrder>(); }};
    for (const auto& make : kinds) {
        for (const auto& c : cases) {
            // A fresh order for each case, since spoiling changes it for good.
            auto order = make();
            c.spoil(*order);
            // The preset text shows that a successful validation leaves the message alone.
            CString message = L"untouched";
            EXPECT_EQ(order->Validate(message), c.message == nullptr) << c.what;
            EXPECT_EQ(message, c.message ? c.message : L"untouched") << c.what;
        }
    }
}

TEST(PlaceOrders, ClonesAreDeepAndKeepTheStoredTrailingValues)
{
    auto order = MakeOrder<OMPlaceStopLimitOrder>();
    order->UEGUID = L"2f1c0d8e-aaaa-bbbb-cccc-000000000001";
    order->UEName = L"ue";
    order->When = COleDateTime(2024, 1, 2, 9, 30, 0);
    order->OpenClose = OM_POS_ACT_CLOSE;
    order->Synthetic = true;
    order->Aggressive = OM_AGG_FLG_PASSIVE;
    order->SetVisibleSize(1);
    order->SetDurationType(OM_DURATION_GTC);
    // The bits must be set before the trailing and trigger values, or the setters below would drop
    // them.
    order->SetExecuteInstructions(1 << 3 | 1 << 4);
    order->SetPrimaryPrice(100.0);
    order->SetSecondaryPrice(100.5);
    order->SetTrailOffset(0.25);
    order->SetTrailStopPrice(100.75);
    order->SetTrailLimitPrice(101.25);
    order->SetTriggerQty(12);
    order->SetExecuteInstructions(0);  // hidden, but a clone copies them as stored

    // Cloned through the base class. The cast in the next line confirms that the stop-limit kind,
    // and with it the extra fields, is preserved.
    std::unique_ptr<OMPlaceOrder> clone(Borvik::CloneOf<OMPlaceOrder>(order.get()));
    ASSERT_NE(dynamic_cast<OMPlaceStopLimitOrder*>(clone.get()), nullptr);
    EXPECT_NE(clone->Account, order->Account);
    EXPECT_NE(clone->Source, order->Source);
    EXPECT_NE(clone->Symbol, order->Symbol);
    EXPECT_EQ(clone->UEGUID, order->UEGUID);
    EXPECT_EQ(clone->When, order->When);
    EXPECT_EQ(clone->OpenClose, OM_POS_ACT_CLOSE);
    EXPECT_TRUE(clone->Synthetic);
    EXPECT_EQ(clone->Aggressive, OM_AGG_FLG_PASSIVE);
    EXPECT_EQ(clone->GetVisibleSize(), 1);
    EXPECT_EQ(clone->GetDurationType(), OM_DURATION_GTC);
    EXPECT_EQ(clone->Size, 3);
    EXPECT_EQ(clone->GetSecondaryPrice(), 100.5);
    // Shows the hidden values again on the clone. Had the copy gone through the getters, it would
    // have picked up OM_NO_PRICE and 0 instead.
    clone->SetExecuteInstructions(1 << 3 | 1 << 4);
    EXPECT_EQ(clone->GetTrailOffset(), 0.25);
    EXPECT_EQ(clone->GetTrailStopPrice(), 100.75);
    EXPECT_EQ(clone->GetTrailLimitPrice(), 101.25);
    EXPECT_EQ(clone->GetTriggerQty(), 12);
    // The original goes first, so the account, source and symbol read below must belong to the
    // clone.
    order.reset();
    EXPECT_EQ(GetAccountId(*clone->Account), 42);
    EXPECT_EQ(clone->Source->UserID, L"trader");
    EXPECT_EQ(clone->Symbol->Symbol, L"F.US.EPU");
    CString message;
    EXPECT_TRUE(clone->Validate(message));

    OMPlaceLimitOrder bare;  // NULL stays NULL
    std::unique_ptr<Object> bareClone(bare.Copy());
    // Copy must pass over the missing account and leave it null.
    EXPECT_EQ(static_cast<OMPlaceOrder*>(bareClone.get())->Account, nullptr);
}

// Statuses.

OMOrderTransaction* Transaction(const wchar_t* id, double when, eOMTransactionStat stat = OM_T_STAT_FILL)
{
    // The result is owned by the caller until it is added to a status, which then frees it. The
    // time is a count of days, the form COleDateTime takes as a double.
    auto* t = new OMOrderTransaction;
    t->TransID = id;
    t->When = COleDateTime(when);
    t->TStat = stat;
    return t;
}

// Gives the ids in list order, so one comparison checks both content and sorting.
std::vector<std::wstring> Ids(const OMSortedOrderTransactionList& list)
{
    std::vector<std::wstring> out;
    for (Borvik::Index i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetAt(i)->TransID.str());
    return out;
}

TEST(OrderStatus, PredicatesByState)
{
    // inactive, cancelable, modifiable for every state 0..17 and two outside.
    struct Case {
        // Modifiable holds for state 4 alone, which is also cancelable. States 14 and 17 can be
        // cancelled but not modified, and 13 is both inactive and cancelable, so none of these
        // answers can be derived from another. Values outside the range answer false three times.
        int state;
        bool inactive, cancelable, modifiable;
    } cases[] = {
        {0, false, false, false}, {1, false, false, false}, {2, false, false, false},  {3, true, false, false},
        {4, false, true, true},   {5, false, false, false}, {6, true, false, false},   {7, true, false, false},
        {8, false, false, false}, {9, false, false, false}, {10, false, false, false}, {11, true, false, false},
        {12, true, false, false}, {13, true, true, false},  {14, false, true, false},  {15, false, false, false},
        {16, true, false, false}, {17, false, true, false}, {18, false, false, false}, {-1, false, false, false},
    };
    for (const auto& c : cases) {
        OMOrderStatus status;
        status.OStat = static_cast<eOMOrderStat>(c.state);
        EXPECT_EQ(IsOrderInactive(status), c.inactive) << c.state;
        EXPECT_EQ(IsOrderCancelable(status), c.cancelable) << c.state;
        EXPECT_EQ(IsOrderModifiable(status), c.modifiable) << c.state;
    }
}

TEST(OrderStatus, TransitOrParkTransactions)
{
    struct Case {
        // One matching transaction is enough, as the acknowledgement followed by in-transit shows.
        // The two rejections differ: the GW one counts, the FCM one does not.
        std::vector<eOMTransactionStat> stats;
        bool expected;
    } cases[] = {
        {{}, false},
        {{OM_T_STAT_FILL, OM_T_STAT_FILL}, false},
        {{OM_T_STAT_REJECT_GW}, true},
        {{OM_T_STAT_ACK_PLACE, OM_T_STAT_IN_TRANSIT}, true},
        {{OM_T_STAT_PARK}, true},
        {{OM_T_STAT_ACTIVE_AT}, true},
        {{OM_T_STAT_ACK_MODIFY, OM_T_STAT_REJECT_FCM}, false},
    };
    for (const auto& c : cases) {
        OMOrderStatus status;
        int id = 1;
        // Rising ids keep the sorted list in the order in which the case names its states.
        for (eOMTransactionStat stat : c.stats)
            status.Transactions.Add(Transaction(std::to_wstring(id++).c_str(), 45000.0, stat));
        EXPECT_EQ(HasTransitOrParkTransaction(status), c.expected) << c.stats.size();
    }
    // An element of another class is skipped.
    OMOrderStatus status;
    OMPlaceCompoundOrder foreign;
    // The list accepts objects of another class; the typed GetAt answers null for them, so loops
    // over transactions need a null check.
    status.Transactions.Add(&foreign);
    EXPECT_FALSE(HasTransitOrParkTransaction(status));
    EXPECT_EQ(status.Transactions.GetAt(0), nullptr);
    // The element lives on the stack and is destroyed before the status, so the list has to let go
    // of it first.
    status.Transactions.RemoveAll(0);
}

TEST(OrderStatus, ClonesOwnTheirOrdersAndTransactions)
{
    auto status = std::make_unique<OMOrderStatus>();
    // release() hands the order to the status, which frees it from then on.
    status->PlaceOrder = MakeOrder<OMPlaceLimitOrder>().release();
    status->PlaceCompoundOrder = new OMPlaceCompoundOrder;
    status->PlaceCompoundOrder->Type = OM_CO_TYPE_OCO;
    status->PlaceCompoundOrder->COrderID = L"C1";
    status->PlaceCompoundOrder->PCOGuid = L"group";
    status->PlaceCompoundOrder->ExecuteOnPartialFill = true;
    status->OrderID = L"O1";
    status->ExcConf = L"X1";
    status->OStat = OM_O_STAT_FILLED;
    status->TimeFirst = COleDateTime(45000.5);
    status->FillSize = 3;
    status->FillCount = 2;
    status->AverageFillPrice = 100.5;
    status->Error = true;
    status->NewOrderID = L"O2";
    // Added out of order on purpose; the list sorts on insertion, and the clone is expected to
    // read 1, 2, 3.
    for (const wchar_t* id : {L"3", L"1", L"2"})
        status->Transactions.Add(Transaction(id, 45000.0));

    std::unique_ptr<OMOrderStatus> clone(Borvik::CloneOf(status.get()));
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->Transactions.GetCount(), 3);
    for (Borvik::Index i = 0; i < 3; ++i)
        EXPECT_NE(clone->Transactions.GetAt(i), status->Transactions.GetAt(i));
    // Comparing addresses only makes sense while the original is alive, so these checks come
    // before the reset.
    EXPECT_NE(clone->PlaceOrder, status->PlaceOrder);
    EXPECT_NE(clone->PlaceCompoundOrder, status->PlaceCompoundOrder);
    // Destroys the original together with its order, compound order and transactions. What is read
    // from here on must be the clone's own.
    status.reset();
    EXPECT_EQ(Ids(clone->Transactions), (std::vector<std::wstring>{L"1", L"2", L"3"}));
    EXPECT_EQ(clone->PlaceOrder->Symbol->Symbol, L"F.US.EPU");
    EXPECT_EQ(clone->PlaceCompoundOrder->COrderID, L"C1");
    EXPECT_TRUE(clone->PlaceCompoundOrder->ExecuteOnPartialFill);
    EXPECT_TRUE(IsOCOOrder(*clone));
    EXPECT_EQ(GetCompoundOrderGuid(*clone), L"group");
    EXPECT_EQ(clone->OrderID, L"O1");
    EXPECT_EQ(clone->ExcConf, L"X1");
    EXPECT_EQ(clone->OStat, OM_O_STAT_FILLED);
    EXPECT_EQ(clone->TimeFirst, COleDateTime(45000.5));
    // Never set, so the copy must carry the invalid status over, and likewise the null status of
    // TimeActiveAt further down.
    EXPECT_EQ(clone->TimeLast.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(clone->FillCount, 2);
    EXPECT_EQ(clone->AverageFillPrice, 100.5);
    EXPECT_TRUE(clone->Error);
    EXPECT_EQ(clone->NewOrderID, L"O2");
    EXPECT_EQ(clone->TimeActiveAt.GetStatus(), COleDateTime::null);
    std::unique_ptr<Object> copy(clone->Copy());
    EXPECT_NE(dynamic_cast<OMOrderStatus*>(copy.get()), nullptr);
}

TEST(OrderStatus, CompoundOrderQuestions)
{
    OMOrderStatus none;
    // A status without a compound order is no error: it is not OCO, and its group id is empty.
    EXPECT_FALSE(IsOCOOrder(none));
    EXPECT_EQ(GetCompoundOrderGuid(none), L"");
    OMOrderStatus opo;
    opo.PlaceCompoundOrder = new OMPlaceCompoundOrder;
    opo.PlaceCompoundOrder->Type = OM_CO_TYPE_OPO;
    opo.PlaceCompoundOrder->PCOGuid = L"g";
    EXPECT_FALSE(IsOCOOrder(opo));
    // The group id is given for each compound type here, not just for OCO.
    EXPECT_EQ(GetCompoundOrderGuid(opo), L"g");
}

TEST(OrderLists, TransactionsSortByNumericIdThenTime)
{
    struct Case {
        const wchar_t* idA;
        double whenA;
        const wchar_t* idB;
        double whenB;
        // Sign of the comparison: ids as numbers first, then times with a tolerance. For "abc" and
        // "" both ids read as 0, so the times 1 and 2 give -1.
        int expected;
    } cases[] = {
        {L"10", 0, L"9", 0, 1},   // numeric, not textual
        {L"9", 5, L"10", 0, -1},  // the id decides before the time
        {L"abc", 1, L"", 2, -1},  // no digits read as 0: the time decides
        {L"", 2, L"0", 1, 1},
        {L"  7x", 0, L"+7", 0, 0},  // blanks, sign, digits up to another character
        {L"-3", 0, L"2", 0, -1},
        {L"5", 1.0, L"5", 1.0 + 1e-10, 0},  // within 1e-9 days: equal
        {L"5", 1.0 + 1e-8, L"5", 1.0, 1},
        {L"99999999999", 0, L"2147483647", 0, 0},  // saturates to 32 bits
        {L"-99999999999", 0, L"-2147483648", 0, 0},
    };
    OMSortedOrderTransactionList list;
    for (const auto& c : cases) {
        std::unique_ptr<OMOrderTransaction> a(Transaction(c.idA, c.whenA)), b(Transaction(c.idB, c.whenB));
        EXPECT_EQ(list.Compare(a.get(), b.get()), c.expected) << c.idA << " vs " << c.idB;
        // Swapping the arguments must flip the sign, or the sorted list could place the same pair
        // differently depending on insertion order.
        EXPECT_EQ(list.Compare(b.get(), a.get()), -c.expected) << c.idB << " vs " << c.idA;
    }
    OMOrderTransaction t;
    EXPECT_EQ(list.Compare(&t, &t), 0);
    // A null element compares as equal and is not dereferenced.
    EXPECT_EQ(list.Compare(&t, nullptr), 0);
    // The list itself cannot be cloned. A status clone nevertheless has its transactions, so it
    // does not get them by cloning the list.
    EXPECT_EQ(list.Clone(), nullptr);
    EXPECT_EQ(list.Copy(), nullptr);
    EXPECT_EQ(list.GetAt(0), nullptr);
    CString message = L"kept";
    // Succeeds on an empty list and leaves the message as it was.
    EXPECT_TRUE(list.Validate(message));
    EXPECT_EQ(message, L"kept");
}

TEST(OrderLists, MergeAddsOnlyTransactionsWithNewIds)
{
    OMOrderStatus target, source;
    for (const wchar_t* id : {L"1", L"3"})
        target.Transactions.Add(Transaction(id, 1.0));
    for (const wchar_t* id : {L"2", L"3", L"4", L"4"})
        source.Transactions.Add(Transaction(id, 2.0));

    // Merging a status into itself must change nothing; adding to the list being read could
    // otherwise go on without end.
    MergeOrderTransactions(target, target);
    EXPECT_EQ(Ids(target.Transactions), (std::vector<std::wstring>{L"1", L"3"}));

    MergeOrderTransactions(target, source);
    // Id 3 is already present and is skipped. Both transactions with id 4 are added, so an id
    // counts as new when the target lacked it before the merge, even if the source repeats it.
    EXPECT_EQ(Ids(target.Transactions), (std::vector<std::wstring>{L"1", L"2", L"3", L"4", L"4"}));
    EXPECT_EQ(source.Transactions.GetCount(), 4);
    // The target receives copies, and the source keeps its four transactions, so each status frees
    // its own.
    EXPECT_NE(target.Transactions.GetAt(1), source.Transactions.GetAt(0));

    // Ids compare as exact texts: "03" is new although it reads as 3, and sorts after the 3 it equals.
    OMOrderStatus other;
    other.Transactions.Add(Transaction(L"03", 1.0));
    MergeOrderTransactions(target, other);
    EXPECT_EQ(Ids(target.Transactions), (std::vector<std::wstring>{L"1", L"2", L"3", L"03", L"4", L"4"}));
}

TEST(OrderLists, AFullListKeepsTheNewestTransactions)
{
    OMOrderStatus status;
    // Fills the list exactly to capacity with ids from 2 up, leaving 1 free for an older
    // transaction later. The result is false as long as there is room.
    for (int id = 2; id < 2 + Borvik::Container::kMaxCapacity; ++id)
        EXPECT_FALSE(AddTransactionKeepingNewest(status, Transaction(std::to_wstring(id).c_str(), 1.0)));
    const auto first = [&] { return status.Transactions.GetAt(0)->TransID; };
    const auto last = [&] { return status.Transactions.GetAt(status.Transactions.GetCount() - 1)->TransID; };
    // A newer transaction pushes the oldest out; one older than all is itself left out.
    EXPECT_TRUE(AddTransactionKeepingNewest(status, Transaction(L"20000", 1.0)));
    EXPECT_EQ(first(), CString(L"3"));
    EXPECT_EQ(last(), CString(L"20000"));
    // True means that a transaction was lost, here the new one itself: id 1 sorts before the
    // oldest kept, so the list still begins with 3.
    EXPECT_TRUE(AddTransactionKeepingNewest(status, Transaction(L"1", 1.0)));
    EXPECT_EQ(first(), CString(L"3"));
    EXPECT_EQ(status.Transactions.GetCount(), Borvik::Container::kMaxCapacity);

    OMOrderStatus source;
    for (const wchar_t* id : {L"20001", L"20002"})
        source.Transactions.Add(Transaction(id, 1.0));
    // The result counts the transactions lost. Two new ones push out 3 and 4, so the list now
    // begins with 5.
    EXPECT_EQ(MergeOrderTransactions(status, source), 2);
    EXPECT_EQ(first(), CString(L"5"));
    EXPECT_EQ(last(), CString(L"20002"));
}

TEST(OrderLists, StatusListsAnswerTypedElementsOrNothing)
{
    OMOrderStatusList list;
    OMOrderStatus status;
    OMAccount account;
    list.Add(&status);
    // The untyped Add takes an account as well; the typed GetAt then answers null, the same as for
    // an index past the end.
    list.Add(&account);
    EXPECT_EQ(list.GetAt(0), &status);
    EXPECT_EQ(list.GetAt(1), nullptr);  // another class
    EXPECT_EQ(list.GetAt(2), nullptr);
    std::unique_ptr<Object> clone(list.Clone());
    // The clone is a plain container, not a status list, and it is shallow: it holds the same
    // element pointers.
    auto* plain = dynamic_cast<Borvik::OrderPreservingContainer*>(clone.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetAt(0), &status);
    // Both lists point to stack objects, so each must be emptied before it is destroyed.
    plain->RemoveAll(0);
    list.RemoveAll(0);

    OMAccountList accounts;
    accounts.Add(&account);
    EXPECT_EQ(accounts.GetAt(0), &account);
    accounts.RemoveAll(0);
}

// Pricing and utilities.

TEST(OrderPricing, PricesCompareWithinTheSinglePrecisionEpsilon)
{
    struct Case {
        double a, b;
        // The single-precision epsilon is about 1.19e-7: a difference of 1e-7 counts as equal, one
        // of 1.2e-7 does not. OM_NO_PRICE equals itself and sorts below 0.
        int expected;
    } cases[] = {
        {1.0, 1.0, 0},     {1.0, 1.0 + 1e-7, 0},          {1.0, 1.0 + 1.2e-7, -1}, {100.5 + 1e-8, 100.5, 0},
        {101.0, 100.5, 1}, {OM_NO_PRICE, OM_NO_PRICE, 0}, {OM_NO_PRICE, 0.0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComparePrices(c.a, c.b), c.expected) << c.a << " " << c.b;
    EXPECT_FALSE(IsPrice(OM_NO_PRICE));
    // Zero is a real price; only the marker value means that there is none, so a test against 0
    // would be wrong.
    EXPECT_TRUE(IsPrice(0.0));
}

TEST(OrderPricing, TrailingOrdersAreShownAtTheirTrailPrices)
{
    OMOrderStatus none;
    // A status without an order answers with the marker instead of failing.
    EXPECT_EQ(GetOrderPrimaryPrice(none), OM_NO_PRICE);
    EXPECT_EQ(GetOrderSecondaryPrice(none), OM_NO_PRICE);

    OMOrderStatus stop;
    auto* stopOrder = new OMPlaceStopLimitOrder;
    // The status takes ownership; stopOrder stays usable for changes as long as the status lives.
    stop.PlaceOrder = stopOrder;
    stopOrder->SetPrimaryPrice(100.0);
    stopOrder->SetSecondaryPrice(100.5);
    EXPECT_EQ(GetOrderPrimaryPrice(stop), 100.0);
    EXPECT_EQ(GetOrderSecondaryPrice(stop), 100.5);
    stopOrder->SetExecuteInstruction(OMExecuteInstructions::kTrailing, true);
    // Once the trailing bit is set, the fixed price of 100.0 is no longer used as a substitute.
    EXPECT_EQ(GetOrderPrimaryPrice(stop), OM_NO_PRICE);  // no trail stop price stored yet
    stopOrder->SetTrailStopPrice(99.0);
    stopOrder->SetTrailLimitPrice(99.5);
    EXPECT_EQ(GetOrderPrimaryPrice(stop), 99.0);
    EXPECT_EQ(GetOrderSecondaryPrice(stop), 99.5);

    OMOrderStatus limit;
    limit.PlaceOrder = new OMPlaceLimitOrder;
    limit.PlaceOrder->SetPrimaryPrice(98.0);
    EXPECT_EQ(GetOrderPrimaryPrice(limit), 98.0);
    // The bit can be set on a limit order too, and it then hides the stored 98.0.
    limit.PlaceOrder->SetExecuteInstruction(OMExecuteInstructions::kTrailing, true);
    EXPECT_EQ(GetOrderPrimaryPrice(limit), OM_NO_PRICE);  // limit orders carry no trailing prices
}

TEST(SupportUtilities, PowersOfTen)
{
    EXPECT_EQ(Pow10(0), 1.0);
    EXPECT_EQ(Pow10(30), 1e30);
    EXPECT_EQ(Pow10(-30), 1e-30);
    EXPECT_EQ(Pow10(3), 1000.0);
    EXPECT_EQ(Pow10(-2), 0.01);
    // EXPECT_EQ on doubles is exact, so beyond 30 the expected value repeats the multiplication
    // steps, rounding included. For 75 that is 1e15 times 1e30 twice, and for 200 it is 1e20 times
    // 1e30 six times. Another order of factors could differ in the last bit.
    EXPECT_EQ(Pow10(31), 10.0 * 1e30);
    EXPECT_EQ(Pow10(75), (1e15 * 1e30) * 1e30);
    EXPECT_EQ(Pow10(200), ((((((1e20 * 1e30) * 1e30) * 1e30) * 1e30) * 1e30) * 1e30));
    EXPECT_EQ(Pow10(-200), ((((((1e-20 * 1e-30) * 1e-30) * 1e-30) * 1e-30) * 1e-30) * 1e-30));
    // Exponents beyond 200 either way give the no-price marker, not infinity or zero, so callers
    // have to check for it.
    EXPECT_EQ(Pow10(201), OM_NO_PRICE);
    EXPECT_EQ(Pow10(-201), OM_NO_PRICE);
}

TEST(SupportUtilities, GuidOrder)
{
    const GUID a{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    GUID b = a;
    // Equal ids must not be less in either direction, as a strict ordering for sorted containers
    // requires.
    EXPECT_FALSE(GuidLess(a, b));
    EXPECT_FALSE(GuidLess(b, a));
    // Only the last byte differs, so the comparison has to run through all of Data4.
    b.Data4[7] = 12;
    EXPECT_TRUE(GuidLess(a, b));
    EXPECT_FALSE(GuidLess(b, a));
    GUID high = a, low = a;
    // As a signed number this value would be -1 and sort before 1, so the check below needs an
    // unsigned comparison.
    high.Data1 = 0xFFFFFFFF;
    low.Data1 = 1;
    EXPECT_TRUE(GuidLess(low, high));
    GUID d2 = a;
    // The top bit is set here as well, so a signed comparison of Data2 would also turn the order
    // around.
    d2.Data2 = 0x8000;
    GUID d4 = a;
    d4.Data4[0] = 0xFF;
    EXPECT_TRUE(GuidLess(d4, d2));  // Data2 decides before Data4
    EXPECT_TRUE(GuidLess(a, d4));   // bytes compare unsigned
}

}  // namespace
