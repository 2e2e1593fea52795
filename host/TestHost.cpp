/*
 * Plays the trading host for a control under test, behind the site, formatting, logging and color
 * interfaces. A service call is first recorded in the log, which also runs the hook set for it,
 * and then answered with the reply set under the method's name or with a default. With a market
 * attached, placing, modifying and cancelling act on its orders, and depending on the host's flags
 * the resulting events reach the control before its own call has returned.
 */
#include "host/TestHost.h"

#include <algorithm>
#include <cwchar>

#include "host/SimulatedMarket.h"
#include "module/typelib/RecordTexts.h"
#include "platform/com/com_object.h"
#include "platform/com/safearray.h"

namespace vexa::host {
namespace {

// The type of the out-parameter picks the conversion. VARIANT_TRUE is -1 and passes through the
// integer unchanged; a reply that is not an integer writes 0 here.
void Write(const HostValue& v, VARIANT_BOOL& out) { out = static_cast<VARIANT_BOOL>(v.Integer()); }
void Write(const HostValue& v, LONG& out) { out = static_cast<LONG>(v.Integer()); }
void Write(const HostValue& v, ULONG& out) { out = static_cast<ULONG>(v.Integer()); }
void Write(const HostValue& v, double& out)
{
    // A reply given as an integer works for a double too: 5 writes 5.0.
    out = v.kind() == HostValue::Kind::Real ? v.Real() : double(v.Integer());
}
// A Text gives a new string that belongs to the caller of the host method; other kinds write a
// null BSTR.
void Write(const HostValue& v, BSTR& out) { out = v.NewBstr(); }
template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
void Write(const HostValue& v, E& out)
{
    out = static_cast<E>(v.Integer());
}

// The number with at most 20 decimals in at most 64 columns (the empty text when it does not fit).
std::wstring Number(double value, int decimals, int width = 0)
{
    wchar_t text[512];
    // The format takes the width before the decimals, the reverse of the parameters. With the
    // clamps even the largest double, 309 digits plus a sign, a point and 20 decimals, stays
    // within the 512 characters.
    const int n = std::swprintf(text, 512, L"%*.*f", std::clamp(width, 0, 64), std::clamp(decimals, 0, 20), value);
    return n < 0 ? std::wstring() : std::wstring(text, n);
}

// An array as the host sees it: its elements in index order.
HostValue ArrayValue(SAFEARRAY** array)
{
    // A missing array becomes Null, which a test can tell from an array without elements.
    if (!array || !*array)
        return HostValue();
    VARTYPE vt = VT_EMPTY;
    // These bounds describe an empty range, so the loop does not run if the real ones cannot be
    // read.
    LONG lower = 0, upper = -1;
    SafeArrayGetVartype(*array, &vt);
    SafeArrayGetLBound(*array, 1, &lower);
    SafeArrayGetUBound(*array, 1, &upper);
    std::vector<HostValue> items;
    for (LONG i = lower; i <= upper; ++i) {
        if (vt == VT_BSTR) {
            BSTR text = nullptr;
            // SafeArrayGetElement hands out a copy of the string, so it is freed once the value
            // has taken its text.
            SafeArrayGetElement(*array, &i, &text);
            items.push_back(HostValue::FromBstr(text));
            SysFreeString(text);
        } else if (vt == VT_R8 || vt == VT_DATE) {
            // A DATE is a double, so both types share this read.
            double value = 0;
            SafeArrayGetElement(*array, &i, &value);
            items.emplace_back(value);
        } else {
            // Elements of the remaining types must fit into the four bytes of a LONG, because the
            // call copies the whole element to this address.
            LONG value = 0;
            SafeArrayGetElement(*array, &i, &value);
            items.emplace_back(value);
        }
    }
    // An array whose first index is not 0 shows as such.
    if (lower != 0)
        items.insert(items.begin(), HostValue(L"lower bound " + std::to_wstring(lower)));
    return HostValue::Array(std::move(items));
}

// A balloon of the host: records its calls in the host's log.
class RecordingBalloon final : public platform::PlainComObject<IDornTransactionBalloon> {
public:
    // The window may be null; the balloon then only records its calls and reports itself hidden.
    RecordingBalloon(TestHost& host, std::unique_ptr<BalloonWindow> window)
        : PlainComObject(1), host_(host), window_(std::move(window))
    {
    }
    // Tells the host that the balloon is gone, so the host must outlive its balloons.
    ~RecordingBalloon() override { host_.BalloonGone(); }

    STDMETHOD(get_Visible)(VARIANT_BOOL* visible) override
    {
        host_.Record("Balloon.get_Visible", {});
        // The window's real state is only the default answer; a reply set for the method overrides
        // it.
        const bool shown = window_ && window_->IsVisible();
        HostReply reply = host_.ReplyFor("Balloon.get_Visible", shown ? VARIANT_TRUE : VARIANT_FALSE);
        if (visible && reply.value)
            Write(*reply.value, *visible);
        return reply.result;
    }
    STDMETHOD(Popup)(LONG x, LONG y, BSTR orderGuid) override
    {
        // Converted once for both uses: a null GUID is logged as Null, while the window gets an
        // empty text.
        const HostValue guid = HostValue::FromBstr(orderGuid);
        host_.Record("Balloon.Popup", {x, y, guid});
        if (window_)
            window_->Popup(x, y, guid.Text());
        return S_OK;
    }
    STDMETHOD(Hide)() override
    {
        host_.Record("Balloon.Hide", {});
        if (window_)
            window_->Hide();
        return S_OK;
    }

private:
    TestHost& host_;
    std::unique_ptr<BalloonWindow> window_;
};

}  // namespace

// Allocates four new strings and overwrites the record's pointers without freeing them, so the
// record must not own texts yet. Whoever holds the record afterwards has to release them.
void HostAccount::Fill(AccountStruct& record) const
{
    record.AccountID = id;
    record.FCMID = platform::BstrFromWide(fcmId);
    record.FCMAccountID = platform::BstrFromWide(fcmAccountId);
    record.FCMName = platform::BstrFromWide(fcmName);
    record.Name = platform::BstrFromWide(name);
    record.ViewOnly = viewOnly ? 1 : 0;
    record.FCMType = fcmType;
}

void TestHost::SendAccount()
{
    // An account set on the host goes before the market's; with neither, no event is sent.
    const HostAccount* account = currentAccount ? &*currentAccount : market ? &market->Account() : nullptr;
    if (!control || !account)
        return;
    AccountStruct record{};
    account->Fill(record);
    control->OnAccountEvent(&record);
    // The record was filled only for this event, so its texts are released as soon as the control
    // returns.
    FreeRecordTexts(record);
}

// Sends events while the control is still inside its own order call, which shows how it copes with
// being called back. The account goes first, then all that the market has pending, not just the
// order of this call.
void TestHost::AnswerInsideOrderCall()
{
    if (resendAccountInsideOrderCalls)
        SendAccount();
    if (confirmInsideOrderCalls && control && market)
        market->Deliver(*control);
}

// Answers copies in call order, so later calls do not change a result already taken.
std::vector<HostCall> TestHost::CallsTo(const std::string& method) const
{
    std::vector<HostCall> out;
    for (const auto& call : calls_)
        if (call.method == method)
            out.push_back(call);
    return out;
}

void TestHost::Record(const char* method, std::vector<HostValue> arguments)
{
    calls_.push_back(HostCall{method, std::move(arguments)});
    // The call is already in the log when its hook runs, but it has not yet taken effect or been
    // answered. A hook can therefore still change what the method will see. An empty function is
    // skipped, because calling it would throw.
    if (const auto hook = insideCalls.find(method); hook != insideCalls.end() && hook->second)
        hook->second();
}

// Replies are kept by method name alone, so one reply serves each call of that method whatever its
// arguments. It replaces the default as a whole, value and result code.
HostReply TestHost::ReplyFor(const std::string& method, HostValue defaultValue) const
{
    auto it = replies_.find(method);
    return it != replies_.end() ? it->second : HostReply::Answer(std::move(defaultValue));
}

// Writes the reply's value, if it has one, and returns its result code. A reply without a value
// leaves the out-parameter untouched, which differs from a Null value: that one writes a null
// BSTR. A null out-parameter is skipped and the result code still returned.
template <typename T>
HRESULT TestHost::Answer(const std::string& method, T* out, HostValue defaultValue)
{
    const HostReply reply = ReplyFor(method, std::move(defaultValue));
    if (out && reply.value)
        Write(*reply.value, *out);
    return reply.result;
}

// A null account means none was found: the record stays untouched and the default answer is false.
// The texts written into the record pass to the caller.
HRESULT TestHost::AnswerAccount(const char* method, const HostAccount* account, AccountStruct* record,
                                VARIANT_BOOL* result)
{
    // The host writes the record even when it then answers false.
    if (account && record)
        account->Fill(*record);
    return Answer(method, result, account ? VARIANT_TRUE : VARIANT_FALSE);
}

STDMETHODIMP TestHost::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // IUnknown is answered even when the site is not offered, and always with the same pointer,
    // since COM compares objects by it. The other interfaces can be switched off one by one to
    // show a control how a poorer host looks.
    if (riid == IID_IUnknown || (riid == IID_IDornSiteService && offersSite))
        *object = static_cast<IDornSiteService*>(this);
    else if (riid == IID_IZFormatting && offersFormatting)
        *object = static_cast<IZFormatting*>(this);
    else if (riid == IID_IZLogging && offersLogging)
        *object = static_cast<IZLogging*>(this);
    else if (riid == IID_IZColorProvider && offersColors)
        *object = static_cast<IZColorProvider*>(this);
    if (!*object)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

// Like the other calls that hand nothing back, this one answers S_OK without looking for a set
// reply; only its log entry and its hook can be used by a test.
STDMETHODIMP TestHost::InitDornConvertUtility(double invalidZPrice)
{
    Record("InitDornConvertUtility", {invalidZPrice});
    return S_OK;
}

STDMETHODIMP TestHost::FormatPrice(double zPrice, LONG priceScale, BSTR* formattedPrice)
{
    Record("FormatPrice", {zPrice, priceScale});
    // Only the low byte of the scale gives the decimals: a scale of 0x102 formats 4325.25 with two
    // decimals.
    return Answer("FormatPrice", formattedPrice, Number(zPrice, priceScale & 0xFF));
}

STDMETHODIMP TestHost::FormatFloatingValueToString(double value, BYTE scale, LONG width, LONG precision, BSTR* text)
{
    Record("FormatFloatingValueToString", {value, scale, width, precision});
    // The host call has the width before the precision, Number the decimals before the width. The
    // scale is logged but plays no part in the text.
    return Answer("FormatFloatingValueToString", text, Number(value, precision, width));
}

STDMETHODIMP TestHost::FormatOTE(double zValue, BSTR* formattedNumber)
{
    Record("FormatOTE", {zValue});
    return Answer("FormatOTE", formattedNumber, Number(zValue, 2));
}

// The text is not parsed. A test that needs a price back has to set a reply.
STDMETHODIMP TestHost::UnformatPrice(BSTR text, LONG priceScale, double* price)
{
    Record("UnformatPrice", {HostValue::FromBstr(text), priceScale});
    return Answer("UnformatPrice", price, OM_NO_PRICE);
}

STDMETHODIMP TestHost::ShowPreferencesDialog()
{
    Record("ShowPreferencesDialog", {});
    return S_OK;
}

STDMETHODIMP TestHost::CreateTransactionBalloon(UINT parentHwnd, IDornTransactionBalloon** balloon)
{
    Record("CreateTransactionBalloon", {parentHwnd});
    // Checked after recording, so a call without an out-parameter still shows in the log.
    if (!balloon)
        return E_POINTER;
    // The default text only has to be something other than Null. A Null reply gives a null
    // balloon, and a reply without a value leaves the pointer as it was.
    const HostReply reply = ReplyFor("CreateTransactionBalloon", L"balloon");
    if (reply.value && reply.value->kind() != HostValue::Kind::Null) {
        std::unique_ptr<BalloonWindow> window;
        // Without a factory the balloon has no window and still logs its calls.
        if (makeBalloonWindow)
            window = makeBalloonWindow(HandleFromValue<HWND>(parentHwnd));
        *balloon = new RecordingBalloon(*this, std::move(window));
        ++liveBalloons_;
    } else if (reply.value) {
        *balloon = nullptr;
    }
    return reply.result;
}

STDMETHODIMP TestHost::PlaceOrder(eOMOrderType type, eOMOrderSide side, eOMDuration duration, DATE durationDate,
                                  eOMExecInstructionsBitSet instructions, LONG parked, LONG manualFill,
                                  double primaryPrice, double secondaryPrice, LONG quantity, BSTR metrics,
                                  eOMAggressiveFlag aggressive, LONG triggerQty, LONG visibleSize, BSTR* orderGuid,
                                  VARIANT_BOOL* result)
{
    Record("PlaceOrder", {type, side, duration, durationDate, instructions, parked, manualFill, primaryPrice,
                          secondaryPrice, quantity, HostValue::FromBstr(metrics), aggressive, triggerQty, visibleSize});
    // The reply is settled before anything is placed, so a test can refuse an order by setting a
    // false answer, and the market never sees it.
    const HRESULT hr = Answer("PlaceOrder", result, VARIANT_TRUE);
    // Needs both out-parameters. The order is entered only when the answer now standing in the
    // result is true.
    if (result && *result && orderGuid) {
        const std::wstring guid = market ? market->Place(type, side, primaryPrice, secondaryPrice, quantity)
                                         : L"{00000000-0000-0000-0000-" +
                                               std::to_wstring(1000000000000 + calls_.size()) + L"}";
        *orderGuid = platform::BstrFromWide(guid);
        // The GUID is already in the caller's variable when events start. The order is first
        // reported as in client, and only then does the market's delivery bring the
        // acknowledgement or the fill.
        if (reportEnteredInsidePlaceOrder && control && market)
            market->DeliverEntered(*control, guid);
        AnswerInsideOrderCall();
    }
    return hr;
}

// Unlike PlaceOrder, the market acts and the events go out before the reply is looked up. A reply
// set to false changes the answer but does not stop the modification.
STDMETHODIMP TestHost::ModifyOrder(BSTR orderGuid, double price, LONG quantity, eOMAggressiveFlag aggressive,
                                   VARIANT_BOOL* result)
{
    Record("ModifyOrder", {HostValue::FromBstr(orderGuid), price, quantity, aggressive});
    // Without a market the call counts as done. With one, an unknown, filled or cancelled order
    // makes the default answer false.
    const bool done = !market || market->Modify(platform::WideFromBstr(orderGuid), price, quantity);
    AnswerInsideOrderCall();
    return Answer("ModifyOrder", result, done ? VARIANT_TRUE : VARIANT_FALSE);
}

STDMETHODIMP TestHost::CancelOrder(BSTR orderGuid, VARIANT_BOOL* result)
{
    Record("CancelOrder", {HostValue::FromBstr(orderGuid)});
    const bool done = !market || market->Cancel(platform::WideFromBstr(orderGuid));
    // Runs even when nothing was cancelled, so other pending events can still go out here.
    AnswerInsideOrderCall();
    return Answer("CancelOrder", result, done ? VARIANT_TRUE : VARIANT_FALSE);
}

// Recorded and answered only; the orders in an attached market keep working.
STDMETHODIMP TestHost::CancelOrders(eOMOrderSide side, LONG allAccounts, LONG allContracts, eOMParkedFlag parked,
                                    VARIANT_BOOL* result)
{
    Record("CancelOrders", {side, allAccounts, allContracts, parked});
    return Answer("CancelOrders", result, VARIANT_TRUE);
}

STDMETHODIMP TestHost::ActivateOrders(eOMOrderSide side, LONG allAccounts, LONG allContracts)
{
    Record("ActivateOrders", {side, allAccounts, allContracts});
    return S_OK;
}

// Does not reach the market either: its orders stay as they are and no closing order is placed.
STDMETHODIMP TestHost::CancelAllLiquidateAll(VARIANT_BOOL* result)
{
    Record("CancelAllLiquidateAll", {});
    return Answer("CancelAllLiquidateAll", result, VARIANT_TRUE);
}

STDMETHODIMP TestHost::ChangeSymbol(BSTR symbol)
{
    Record("ChangeSymbol", {HostValue::FromBstr(symbol)});
    return S_OK;
}

STDMETHODIMP TestHost::ChangeActiveTab(LONG index)
{
    Record("ChangeActiveTab", {index});
    return S_OK;
}

STDMETHODIMP TestHost::LiquidateMenuPopup()
{
    Record("LiquidateMenuPopup", {});
    return S_OK;
}

STDMETHODIMP TestHost::GetConnectionString(BSTR* connection)
{
    Record("GetConnectionString", {});
    return Answer("GetConnectionString", connection, L"");
}

STDMETHODIMP TestHost::ChangeDefaultQuantity(LONG quantity)
{
    Record("ChangeDefaultQuantity", {quantity});
    return S_OK;
}

STDMETHODIMP TestHost::ChangeDefaultStopAction(eZStopAction action)
{
    Record("ChangeDefaultStopAction", {action});
    return S_OK;
}

STDMETHODIMP TestHost::ChangeStopLimitOffset(LONG offset)
{
    Record("ChangeStopLimitOffset", {offset});
    return S_OK;
}

STDMETHODIMP TestHost::IsSetFocusAllowed(VARIANT_BOOL* allowed)
{
    Record("IsSetFocusAllowed", {});
    return Answer("IsSetFocusAllowed", allowed, VARIANT_TRUE);
}

STDMETHODIMP TestHost::ChangeOrderSpecPropPanelShowMode(VARIANT_BOOL minimize)
{
    // A VARIANT_BOOL is logged as its integer, so true appears as -1 and not as 1.
    Record("ChangeOrderSpecPropPanelShowMode", {minimize});
    return S_OK;
}

STDMETHODIMP TestHost::StartOCOMode()
{
    Record("StartOCOMode", {});
    return S_OK;
}

STDMETHODIMP TestHost::PlaceOCOOrderChain(SAFEARRAY** types, SAFEARRAY** sides, SAFEARRAY** primaryPrices,
                                          SAFEARRAY** secondaryPrices, SAFEARRAY** durations, SAFEARRAY** durationDates,
                                          SAFEARRAY** instructions, SAFEARRAY** quantities, SAFEARRAY** parked,
                                          SAFEARRAY** metrics, SAFEARRAY** symbols, SAFEARRAY** triggerQtys,
                                          SAFEARRAY** visibleSizes, LONG count, BSTR initialOrderGuid,
                                          VARIANT_BOOL* result)
{
    // The arrays are copied into values here, so the log stays valid after the control destroys
    // them. The count is logged as passed and not compared with their lengths. No order is entered
    // in the market.
    Record("PlaceOCOOrderChain",
           {ArrayValue(types), ArrayValue(sides), ArrayValue(primaryPrices), ArrayValue(secondaryPrices),
            ArrayValue(durations), ArrayValue(durationDates), ArrayValue(instructions), ArrayValue(quantities),
            ArrayValue(parked), ArrayValue(metrics), ArrayValue(symbols), ArrayValue(triggerQtys),
            ArrayValue(visibleSizes), count, HostValue::FromBstr(initialOrderGuid)});
    return Answer("PlaceOCOOrderChain", result, VARIANT_TRUE);
}

STDMETHODIMP TestHost::ShowMessageBox(BSTR title, BSTR message, EMessageBoxButtons buttons, EMessageBoxIcon icon,
                                      EDialogResult* result)
{
    Record("ShowMessageBox", {HostValue::FromBstr(title), HostValue::FromBstr(message), buttons, icon});
    // No dialog is shown; the control gets OK at once unless a reply names another button.
    return Answer("ShowMessageBox", result, dlgOK);
}

STDMETHODIMP TestHost::SetDocModified(LONG modified)
{
    Record("SetDocModified", {modified});
    return S_OK;
}

STDMETHODIMP TestHost::ResetQuantityToDefault()
{
    Record("ResetQuantityToDefault", {});
    return S_OK;
}

STDMETHODIMP TestHost::GetDefaultQty(LONG* quantity)
{
    Record("GetDefaultQty", {});
    return Answer("GetDefaultQty", quantity, 1);
}

STDMETHODIMP TestHost::get_GreekType(EGreekType* type)
{
    Record("get_GreekType", {});
    return Answer("get_GreekType", type, eGreekTypeDelta);
}

STDMETHODIMP TestHost::FormatGreek(double greek, BSTR* text)
{
    Record("FormatGreek", {greek});
    // Four decimals, so 0.5 becomes 0.5000.
    return Answer("FormatGreek", text, Number(greek, 4));
}

STDMETHODIMP TestHost::RequestGreeks(double start, double finish, double step, IGreeksConsumer* consumer)
{
    // The log notes only whether a consumer was passed, because an address would change from run
    // to run. The consumer is neither kept nor called, so a test that wants greeks delivered has
    // to do it itself.
    Record("RequestGreeks", {start, finish, step, consumer ? L"consumer" : nullptr});
    return S_OK;
}

STDMETHODIMP TestHost::Unsubscribe(IGreeksConsumer* consumer)
{
    Record("Unsubscribe", {consumer ? L"consumer" : nullptr});
    return S_OK;
}

STDMETHODIMP TestHost::GetUnderlyingPriceAsString(INT* status, BSTR* price)
{
    Record("GetUnderlyingPriceAsString", {});
    // Written apart from the reply, which can set only the price and the result code.
    if (status)
        *status = 0;
    return Answer("GetUnderlyingPriceAsString", price, L"");
}

STDMETHODIMP TestHost::get_CurrentOptionModelAbbr(BSTR* text)
{
    Record("get_CurrentOptionModelAbbr", {});
    return Answer("get_CurrentOptionModelAbbr", text, L"");
}

STDMETHODIMP TestHost::GetTheoV(INT filter, EPriceType* priceType, ComValue* value)
{
    Record("GetTheoV", {filter});
    // The price type is undefined whatever the reply says; a set reply changes only the value and
    // the result code.
    if (priceType)
        *priceType = ePriceTypeUndefined;
    return Answer("GetTheoV", value, OM_NO_PRICE);
}

STDMETHODIMP TestHost::OnSelectOptionModel(UINT parent)
{
    Record("OnSelectOptionModel", {parent});
    return S_OK;
}

STDMETHODIMP TestHost::OnChangeGreekType(EGreekType type)
{
    Record("OnChangeGreekType", {type});
    return S_OK;
}

STDMETHODIMP TestHost::GetAccountByFCMAcctID(BSTR fcmAccountId, AccountStruct* account, VARIANT_BOOL* result)
{
    Record("GetAccountByFCMAcctID", {HostValue::FromBstr(fcmAccountId)});
    // Looks among the accounts registered with the host; the current account and the market's are
    // not considered.
    auto it = accounts.find(platform::WideFromBstr(fcmAccountId));
    return AnswerAccount("GetAccountByFCMAcctID", it != accounts.end() ? &it->second : nullptr, account, result);
}

STDMETHODIMP TestHost::GetCurrentAccount(AccountStruct* account, VARIANT_BOOL* result)
{
    Record("GetCurrentAccount", {});
    // Unlike SendAccount, this does not fall back to the market's account: without a current
    // account the answer is false.
    return AnswerAccount("GetCurrentAccount", currentAccount ? &*currentAccount : nullptr, account, result);
}

STDMETHODIMP TestHost::GetCurrentAccountMode(BSTR* mode)
{
    Record("GetCurrentAccountMode", {});
    return Answer("GetCurrentAccountMode", mode, L"");
}

// The switch is only logged. GetCurrentAccount goes on answering the account the test has set.
STDMETHODIMP TestHost::SetCurrentAccount(INT accountId)
{
    Record("SetCurrentAccount", {accountId});
    return S_OK;
}

STDMETHODIMP TestHost::IsTIEnabledForAccount(eOEMTradingInterface ti, INT accountId, VARIANT_BOOL* result)
{
    Record("IsTIEnabledForAccount", {ti, accountId});
    return Answer("IsTIEnabledForAccount", result, VARIANT_TRUE);
}

STDMETHODIMP TestHost::ConvertKetraSymbolToGWSymbol(BSTR symbol, BSTR* gatewaySymbol)
{
    Record("ConvertKetraSymbolToGWSymbol", {HostValue::FromBstr(symbol)});
    // The symbol comes back unchanged unless a reply is set.
    return Answer("ConvertKetraSymbolToGWSymbol", gatewaySymbol, platform::WideFromBstr(symbol));
}

STDMETHODIMP TestHost::EnableIcebergs(LONG enable)
{
    Record("EnableIcebergs", {enable});
    return S_OK;
}

STDMETHODIMP TestHost::OnMinMaxSizeChange()
{
    Record("OnMinMaxSizeChange", {});
    return S_OK;
}

// Log messages share the list with the other calls, so a test can see where a message fell among
// them.
STDMETHODIMP TestHost::WriteLog(LogEntryPriority priority, BSTR component, BSTR namespaceName, BSTR className,
                                BSTR methodName, BSTR message)
{
    Record("WriteLog", {priority, HostValue::FromBstr(component), HostValue::FromBstr(namespaceName),
                        HostValue::FromBstr(className), HostValue::FromBstr(methodName), HostValue::FromBstr(message)});
    return S_OK;
}

STDMETHODIMP TestHost::GetColor(INT scheme, INT index, ULONG* color)
{
    Record("GetColor", {scheme, index});
    // A set reply gives its one color for every scheme and index, so a test that needs different
    // colors has to change the reply between calls, for example from the hook of this method.
    return Answer("GetColor", color, DefaultColor(scheme, index));
}

}  // namespace vexa::host
