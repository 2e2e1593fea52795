// Feeds arbitrary host records through the conversions of the host boundary: the account record into
// an account and back, an order (as the hub would hold it) into the host's order records, depth rows
// into a snapshot and its queries, a host's colour answers into a scheme, the brightness functions,
// the formatter's and the proxy's handling of the host's texts and answers, and a run of host events
// through the router into one hub.
//
// Input: a stream of fields, each taken from the next bytes (a missing byte reads as 0): integers and
// raw doubles (any bit pattern, NaN and infinities included), texts as a length byte and that many
// characters of up to 4 bytes (so invalid code points and NULs occur), a null text for length 255.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "host/TestHost.h"
#include "module/hub/ZDOMDataEx.h"
#include "module/hub/ZShellMgr.h"
#include "module/router/DornManager.h"
#include "module/site/ColorSchemeCache.h"
#include "module/site/DornFormatter.h"
#include "module/site/DornSiteService.h"
#include "module/typelib/FillOrderStatusStruct.h"
#include "module/typelib/ReadAccountStruct.h"
#include "module/typelib/RecordTexts.h"
#include "platform/com/com_error.h"

namespace {

using fuzzsupport::Check;

// A cursor over the bytes of one input, which it neither copies nor owns. The sections below share
// it by reference, so each one goes on where the previous one stopped and an early change in the
// input shifts the meaning of all that follows.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Past the end this answers 0 and leaves the position alone, so a section caught short still
    // finishes, with zeros for the rest of its fields.
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint32_t Word()
    {
        std::uint32_t v = 0;
        // The first byte becomes the highest: 01 02 03 04 reads as 0x01020304. One read per
        // statement keeps that order fixed.
        for (int i = 0; i < 4; ++i)
            v = v << 8 | Byte();
        return v;
    }
    std::int32_t Int() { return static_cast<std::int32_t>(Word()); }
    double Real()
    {
        const std::uint64_t bits = (std::uint64_t(Word()) << 32) | Word();
        double v;
        // Copying the bits keeps any pattern as it is, where a numeric conversion could never
        // produce a NaN.
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // A price that is mostly sensible: small steps of a quarter, sometimes any double.
    double Price() { return Byte() < 32 ? Real() : 4000.0 + static_cast<std::int8_t>(Byte()) * 0.25; }
    std::wstring Text()
    {
        const std::size_t n = Byte() % 40;
        std::wstring text;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t kind = Byte();
            // A kind below 200 is itself the character (0 gives an embedded NUL), 200 to 249 takes
            // the low 16 bits of a word, which may be a lone surrogate, and 250 and up takes the
            // whole word, which may be no code point at all.
            text += static_cast<wchar_t>(kind < 200 ? kind : kind < 250 ? Word() & 0xFFFF : Word());
        }
        return text;
    }
    // A host BSTR: null, or a text.
    BSTR Bstr()
    {
        // This byte only decides about null; the text then reads a length byte of its own. An
        // exhausted input reads 0 here, so it asks for a text and not for null. The caller has to
        // free what it gets.
        if (Byte() == 255)
            return nullptr;
        return platform::BstrFromWide(Text());
    }
    bool Done() const { return pos_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Takes a host record to an account and back, then compares the two records. The braces evaluate
// their reads from left to right, so the input's bytes meet the fields in declaration order.
void Accounts(Input& in)
{
    AccountStruct record{
        in.Int(), in.Bstr(), in.Bstr(), in.Bstr(), in.Bstr(), in.Int(), static_cast<eOMFCMType>(in.Int())};
    OMAccount account;
    ReadAccountStruct(record, account);
    AccountStruct back{};
    FillAccountStruct(account, back);
    Check(back.AccountID == record.AccountID);
    // Any nonzero value must come back as exactly 1, so a ViewOnly of 7 returns as 1.
    Check(back.ViewOnly == (record.ViewOnly != 0 ? 1 : 0));
    Check(back.FCMType == record.FCMType);
    // Compared as wide strings and not as pointers, because a null text in the host's record has
    // to come back as a text that is not null, as the last check demands.
    Check(platform::WideFromBstr(back.FCMAccountID) == platform::WideFromBstr(record.FCMAccountID));
    Check(platform::WideFromBstr(back.Name) == platform::WideFromBstr(record.Name));
    Check(back.FCMID && back.FCMAccountID && back.FCMName && back.Name);
    // Each record has texts of its own, so both are released.
    FreeRecordTexts(back);
    FreeRecordTexts(record);
}

OMPlaceOrder* NewOrder(Input& in)
{
    switch (in.Byte() % 4) {
    case 0:
        return new OMPlaceMarketOrder();
    case 1:
        return new OMPlaceLimitOrder();
    case 2:
        return new OMPlaceStopOrder();
    default:
        return new OMPlaceStopLimitOrder();
    }
}

// Builds an order status with parts left out at random, converts it to the host's records, and
// checks both outcomes: a complete record, or a refusal that leaves nothing allocated.
void Orders(Input& in)
{
    OMOrderStatus status;
    // One byte value in eight leaves the status without an order, 0 among them, so an exhausted
    // input also takes the refused road.
    if (in.Byte() % 8 != 0) {
        OMPlaceOrder* order = NewOrder(in);
        status.PlaceOrder = order;
        order->SetExecuteInstructions(in.Int());
        order->SetPrimaryPrice(in.Price());
        order->SetSecondaryPrice(in.Price());
        order->SetTrailOffset(in.Price());
        order->SetTrailStopPrice(in.Price());
        order->SetTrailLimitPrice(in.Price());
        order->SetTriggerQty(in.Int());
        order->SetVisibleSize(in.Int());
        order->SetDurationType(static_cast<eOMDuration>(in.Byte() % 8));
        order->SetGTDDate(COleDateTime(in.Real()));
        order->When = COleDateTime(in.Real());
        order->UEGUID = in.Text();
        order->Side = static_cast<eOMOrderSide>(in.Byte() % 4);
        order->Size = in.Int();
        // Account, source and symbol are left out independently of each other, since the
        // conversion must refuse the order when even one of the three is missing.
        if (in.Byte() % 4 != 0)
            order->Account = new OMAccount();
        if (in.Byte() % 4 != 0)
            order->Source = new OMSource();
        if (in.Byte() % 4 != 0)
            order->Symbol = new OMSymbol(in.Text());
    }
    if (in.Byte() % 2) {
        status.PlaceCompoundOrder = new OMPlaceCompoundOrder();
        status.PlaceCompoundOrder->Type = static_cast<eOMCompoundOrderType>(in.Byte() % 6);
        status.PlaceCompoundOrder->PCOGuid = in.Text();
    }
    for (int i = in.Byte() % 6; i > 0; --i) {
        auto* t = new OMOrderTransaction();
        t->TransID = in.Text();
        t->FillPrice = in.Real();
        t->When = COleDateTime(in.Real());
        status.Transactions.Add(t);
    }
    status.ExcConf = in.Text();
    status.AverageFillPrice = in.Real();

    OrderStatusStruct record{};
    // Starts at a value no conversion may leave behind: a refusal has to set it to 0, which the
    // last check below would otherwise report.
    int count = -1;
    OrderTransactionStruct* transactions = nullptr;
    const bool filled = FillOrderStatusStruct(status, record, count, transactions);
    const OMPlaceOrder* order = status.PlaceOrder;
    // The conversion succeeds exactly when the order and its three parts exist. The compound
    // order, the transactions and odd numbers have no say in it.
    Check(filled == (order && order->Account && order->Source && order->Symbol));
    if (filled) {
        const PlaceOrderStruct& p = record.PlaceOrder;
        Check(record.ExcConf && record.OrderID && record.NewOrderID && p.ClientInfo.UEGUID);
        // The order was given an arbitrary integer, so bits outside the valid mask must not reach
        // the host.
        Check(p.ExecuteInstructions == (order->GetExecuteInstructions().GetMask() & OMExecuteInstructions::kValidMask));
        Check(p.Expires == 0.0 && p.Parked == 0);
        const double gtd = p.Duration.GTD;
        // The date must lose its time of day: 45000.75 may not come out with its fraction. NaN is
        // let through because the input can supply it, and an infinity equals its own truncation.
        Check(std::isnan(gtd) || gtd == std::trunc(gtd));
        if (order->GetOrderType() == OM_ORDER_TYPE_LIMIT)
            Check(p.StopPrice == OM_NO_PRICE);
        if (order->GetOrderType() == OM_ORDER_TYPE_MARKET)
            Check(p.StopPrice == OM_NO_PRICE && p.LimitPrice == OM_NO_PRICE);
        Check(count == status.Transactions.GetCount());
        for (int i = 0; i < count; ++i)
            Check(transactions[i].TransID && transactions[i].RefTransID);
        // A compound order of undefined type counts as none, so its PCOGuid must stay null
        // although the status holds the object.
        const bool compound = status.PlaceCompoundOrder && status.PlaceCompoundOrder->Type != OM_CO_TYPE_UNDEFINED;
        Check(compound == (record.PlaceCompoundOrder.PCOGuid != nullptr));
    } else {
        Check(count == 0 && !transactions && !record.OrderID);
    }
    // Runs after a refusal as well: the record began zeroed, and the transactions are then null
    // with a count of 0.
    FreeRecordTexts(record);
    FreeOrderTransactionStructs(transactions, count);
}

void Depth(Input& in)
{
    // A deque, because the snapshot keeps pointers to these levels and emplace_back on a deque
    // does not move the elements already there, as a growing vector would. It is declared before
    // the snapshot so that it outlives it.
    std::deque<ZDOMLevel> store;
    ZDOMDataEx snapshot;
    snapshot.lastTradePrice = in.Price();
    for (int i = in.Byte() % 24; i > 0; --i) {
        const double price = in.Price();
        // Both quantities are read before the price is judged, so a skipped row uses up its
        // quantity bytes too. About two in three are 0, which leaves many levels with one side
        // only.
        const std::int32_t bid = in.Byte() % 3 ? 0 : in.Int(), ask = in.Byte() % 3 ? 0 : in.Int();
        if (!std::isfinite(price))
            continue;  // the router keys nothing by a price that is no number
        // An entry without a level, so the queries must cope with a null pointer.
        if (in.Byte() % 5 == 0) {
            snapshot.levels[price] = {nullptr, 1.0};
            continue;
        }
        ZDOMLevel& level = store.emplace_back();
        level.price = price;
        level.bidQuantity = bid;
        level.askQuantity = ask;
        // Sensible prices have only 256 values, 3968 to 4031.75, so repeats are likely. A repeat
        // replaces the entry, and the earlier level stays in the store unused.
        snapshot.levels[price] = {&level, 0.0};
    }
    const double bestBid = snapshot.GetBestBid(), bestAsk = snapshot.GetBestAsk();
    for (const auto& [price, entry] : snapshot.levels) {
        // Any quantity other than 0 makes a bid, negative ones included. With bids at 4000 and
        // 4000.25, the best bid may not be below 4000.25.
        if (entry.level && entry.level->bidQuantity != 0)
            Check(price <= bestBid);
        if (entry.level && entry.level->askQuantity != 0)
            Check(price >= bestAsk);
    }
    const double tick = in.Byte() % 2 ? 0.25 : in.Real();
    // Called with whatever tick came, 0 and NaN included; the result is only checked below, for
    // moderate ticks and prices.
    const double center = snapshot.GetCenterPrice(tick);
    if (bestBid != OM_NO_PRICE && bestAsk != OM_NO_PRICE && std::isfinite(tick) && tick > 1e-3 && tick < 1e3 &&
        std::fabs(bestBid) < 1e9 && std::fabs(bestAsk) < 1e9) {
        // The centre is the middle rounded up to a tick, with a millionth of a tick allowed for
        // rounding. For 4000 and 4000.25 with a tick of 0.25 the middle is 4000.125, and the only
        // multiple of the tick in range is 4000.25.
        const double mid = (bestBid + bestAsk) * 0.5;
        Check(center >= mid - tick * 1e-6 && center < mid + tick * (1 + 1e-6));
    }
}

// A host that answers each colour from the input and remembers what it said, so that Colors can
// work out the expected scheme. It lives on the stack, hence the constant reference counts:
// releasing it never deletes it.
class FuzzedColors final : public IZColorProvider {
public:
    explicit FuzzedColors(Input& in) : in_(in) {}
    STDMETHOD(QueryInterface)(REFIID, void**) override { return E_NOINTERFACE; }
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(GetColor)(INT, INT index, ULONG* color) override
    {
        // The index goes unchecked into both arrays, so callers must keep it from 0 to eLastColor
        // - 1. The arbitrary results may also be success codes other than S_OK.
        last[index] = in_.Byte() % 4 ? S_OK : static_cast<HRESULT>(in_.Word());
        if (in_.Byte() % 2)
            *color = written[index] = in_.Word();
        else
            written[index] = *color;
        return last[index];
    }
    HRESULT last[eLastColor] = {};
    COLORREF written[eLastColor] = {};

private:
    Input& in_;
};

void Colors(Input& in)
{
    FuzzedColors host(in);
    ColorSchemeCache cache(&host);
    const std::int32_t index = in.Int();
    const ZColorScheme& scheme = cache.GetColors(index);
    // Only exactly S_OK lets a colour through; any other result, even a success code such as
    // S_FALSE, must give white. For a negative index the call only has to return.
    if (index >= 0)
        for (int i = 0; i < eLastColor; ++i)
            Check(scheme.colors[i] == (host.last[i] == S_OK ? host.written[i] : 0xFFFFFF));
    const COLORREF color = in.Word() & 0xFFFFFF;
    float factor;
    const std::uint32_t bits = in.Word();
    std::memcpy(&factor, &bits, sizeof factor);
    // The factor may be NaN, infinite or negative, and still nothing may spill into the byte above
    // the three colour channels.
    Check(ScaleColorBrightness(color, factor) <= 0xFFFFFF);
    Check(DampenColorBrightness(color) <= 0xFFFFFF);
    float r, g, b;
    HsvToRgb(r, g, b, factor, 0.5f, 0.5f);
}

// Scripts a test host with replies from the input and compares what the formatter and the site
// service make of them. The inner block matters: both objects must be gone before the host's
// references are counted.
void HostAnswers(Input& in)
{
    vexa::host::TestHost host;
    const std::wstring text = in.Text();
    const HRESULT hr = in.Byte() % 2 ? S_OK : static_cast<HRESULT>(in.Word());
    const bool nullText = in.Byte() % 4 == 0;
    host.SetReply("FormatOTE", vexa::host::HostReply::Answer(nullText ? vexa::host::HostValue() : text, hr));
    host.SetReply("GetCurrentAccountMode",
                  vexa::host::HostReply::Answer(nullText ? vexa::host::HostValue() : text, hr));
    host.SetReply("GetDefaultQty", vexa::host::HostReply::Answer(in.Int(), hr));
    {
        DornFormatter formatter(&host);
        // A failed result must give an empty text here, while GetCurrentAccountMode below passes
        // the text on whatever the result was.
        Check(formatter.FormatOTE(in.Real()) == (SUCCEEDED(hr) && !nullText ? text : std::wstring()));
        DornSiteService site;
        Check(site.Init(host.Unknown()));
        Check(site.GetCurrentAccountMode() == (nullText ? std::wstring() : text));
        site.GetDefaultQty();
        // Filed under the same text that is looked up below, so the host does have an account to
        // hand out.
        host.accounts[text] = vexa::host::HostAccount{in.Int(),  in.Text(), text,
                                                      in.Text(), in.Text(), in.Byte() % 2 == 0};
        // The cast keeps the low 16 bits, so 0x00010000 becomes false, and any other nonzero
        // value, not just VARIANT_TRUE, counts as true.
        host.SetReply("GetAccountByFCMAcctID", vexa::host::HostReply::Answer(static_cast<VARIANT_BOOL>(in.Word()), hr));
        auto account = site.GetAccountByFCMAcctID(text);
        // An account comes back only if the host was asked exactly once, succeeded and answered
        // nonzero. If the service never asks, it must return none.
        Check(static_cast<bool>(account) == (SUCCEEDED(hr) && host.CallsTo("GetAccountByFCMAcctID").size() == 1 &&
                                             host.ReplyFor("GetAccountByFCMAcctID", 0).value->Integer() != 0));
    }
    Check(host.References() == 0);
}

// Host records whose texts live as long as the batch.
class HostTexts {
public:
    explicit HostTexts(Input& in) : in_(in) {}
    ~HostTexts()
    {
        // Null entries are fine, as SysFreeString ignores them.
        for (BSTR text : texts_)
            SysFreeString(text);
    }
    BSTR operator()()
    {
        // The list keeps ownership, so the caller only borrows the pointer and must not free it.
        texts_.push_back(in_.Bstr());
        return texts_.back();
    }
    // One of a few GUIDs (in either case), so that events meet orders the hub holds.
    BSTR Guid()
    {
        // Four spellings for three orders: the first two differ only in case.
        static const wchar_t* guids[] = {L"a-1", L"A-1", L"b-2", L"c-3"};
        texts_.push_back(platform::BstrFromWide(guids[in_.Byte() % 4]));
        return texts_.back();
    }

private:
    Input& in_;
    std::vector<BSTR> texts_;
};

// Sends one event of a kind chosen by the input. The BSTRs come from the batch's HostTexts, so
// nothing is freed here, unlike in Accounts.
void RouterEvent(Input& in, DornManager& router, HostTexts& text)
{
    switch (in.Byte() % 8) {
    case 0: {
        OrderStatusStruct record{};
        record.Type = static_cast<eOMOrderType>(in.Byte() % 6);
        record.OStat = static_cast<eOMOrderStat>(in.Byte() % 18);
        PlaceOrderStruct& order = record.PlaceOrder;
        // The middle text comes from the small set of GUIDs, so a later event can update an order
        // that an earlier one created.
        order.ClientInfo = {text(), text.Guid(), text()};
        order.Account = {in.Int(), text(), text(), text(), text(), in.Int(), static_cast<eOMFCMType>(in.Int())};
        order.Side = static_cast<eOMOrderSide>(in.Byte() % 4);
        order.Size = in.Int();
        order.ExecuteInstructions = in.Int();
        order.StopPrice = in.Price();
        order.LimitPrice = in.Price();
        order.TrailOffset = in.Price();
        order.TrailStpPrice = in.Price();
        order.TrailLmtPrice = in.Price();
        order.TriggerQty = in.Int();
        order.Duration = {in.Real(), static_cast<eOMDuration>(in.Byte() % 8)};
        record.PlaceCompoundOrder = {static_cast<eOMCompoundOrderType>(in.Byte() % 6), text(), text(), in.Int()};
        std::vector<OrderTransactionStruct> transactions(in.Byte() % 5);
        for (OrderTransactionStruct& t : transactions)
            t = {in.Real(), text(), static_cast<eOMTransactionStat>(in.Byte() % 16), text(), in.Int(), in.Price()};
        // With no transactions the vector's data may be null, and the count of 0 goes with it. The
        // same holds for the row arrays of the other events.
        router.OnOrderEvent(&record, transactions.data(), static_cast<int>(transactions.size()));
        break;
    }
    case 1: {
        std::vector<DOMDataStruct> rows(in.Byte() % 24);
        for (DOMDataStruct& row : rows)
            row = {in.Price(), in.Byte() % 3 ? 0 : in.Int(), in.Byte() % 3 ? 0 : in.Int()};
        const LastTradeInfoStruct lastTrade{in.Price(), in.Int(), in.Int()};
        router.OnQuoteDOMEvent(static_cast<int>(rows.size()), rows.data(), &lastTrade);
        break;
    }
    case 2: {
        std::vector<VolumeDataStruct> rows(in.Byte() % 16);
        for (VolumeDataStruct& row : rows)
            row = {in.Price(), in.Int(), in.Int()};
        const VolumeStatisticsStruct statistics{in.Int(),   in.Real(),  in.Real(), in.Price(),
                                                in.Price(), in.Price(), in.Int()};
        router.OnVolumeUpdateEvent(rows.data(), static_cast<int>(rows.size()), &statistics);
        break;
    }
    case 3: {
        SymbolInfoStruct record{static_cast<eZContractType>(in.Int()),
                                text(),
                                text(),
                                text(),
                                text(),
                                text(),
                                text(),
                                in.Word(),
                                in.Price(),
                                in.Byte() % 2 ? 0.25 : in.Real(),
                                in.Word(),
                                in.Real()};
        router.OnSymbolEvent(&record);
        break;
    }
    case 4: {
        std::vector<sNetOpenPositionDetail> details(in.Byte() % 4);
        for (sNetOpenPositionDetail& d : details)
            d = {text(), in.Real(), in.Real(), in.Price(), in.Real(), static_cast<VARIANT_BOOL>(in.Word())};
        const sNetOpenPosition position{in.Real(), in.Real(), in.Price(), in.Real(),
                                        static_cast<VARIANT_BOOL>(in.Word())};
        // The details are passed along with their total; the second call drives the other position
        // event from the same branch.
        router.OnNetPositionEvent(&position, static_cast<int>(details.size()), details.data());
        router.OnPositionEvent(in.Int(), in.Price(), in.Real(), in.Real(), in.Int(), in.Int(), in.Int());
        break;
    }
    case 5:
        router.OnOrderEnablementEvent(text(), text(), text(), static_cast<ESmartOrderEnablements>(in.Byte() % 4));
        break;
    case 6:
        router.OnQuoteExEvent({L"", in.Text(), in.Price(), in.Price(), in.Price(), in.Price(), in.Byte() % 2 == 0});
        break;
    // The remaining value, 7, sends two events: an account and then a work-up.
    default: {
        AccountStruct account{in.Int(), text(), text(), text(), text(), in.Int(), static_cast<eOMFCMType>(in.Int())};
        router.OnAccountEvent(&account);
        const WorkUpMessage workUp{in.Price(), static_cast<std::int8_t>(in.Byte())};
        router.OnWorkUpEvent(&workUp);
        break;
    }
    }
}

// A run of host events through one router into one hub: nothing the host sends may break the hub's
// order store or depth (every key of the depth is a number).
void RouterEvents(Input& in)
{
    // Declared before the router that is attached to it, so the hub is destroyed last.
    ZShellMgr hub;
    DornManager router(0);
    router.Attach(&hub, nullptr);
    HostTexts text(in);
    // At most 15 events, and none once the input is used up, since the zeros read from there on
    // would only repeat the same order event.
    for (int i = in.Byte() % 16; i > 0 && !in.Done(); --i)
        RouterEvent(in, router, text);
    const std::unique_ptr<ZDOMDataEx> depth = hub.GetDomData();
    // NaN is not equal even to itself, so a level filed under it could not be found again.
    for (const auto& [price, entry] : depth->levels)
        Check(!std::isnan(price));
    for (const ZOrderStatus& order : hub.GetOrdersInPriceRange(OM_NO_PRICE, OM_NO_PRICE))
        Check(order.status && !std::isnan(order.price));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Sections are run one after another until the bytes run out. Each turn reads at least its own
    // selector byte, so the loop ends.
    Input in(data, size);
    // Only _com_error is swallowed; any other exception leaves the function and counts as a
    // finding.
    try {
        while (!in.Done()) {
            switch (in.Byte() % 6) {
            case 0:
                Accounts(in);
                break;
            case 1:
                Orders(in);
                break;
            case 2:
                Depth(in);
                break;
            case 3:
                Colors(in);
                break;
            case 4:
                HostAnswers(in);
                break;
            default:
                RouterEvents(in);
                break;
            }
        }
    } catch (const _com_error&) {
        // Only an allocation failure raises, and the texts written so far are freed first.
    }
    return 0;
}
