/*
 * Carries the control's requests to the host's COM site and brings the answers back. Init must
 * have found a site before anything reaches the host. The public methods then wrap one COM call
 * each in a lambda and hand it to a private helper chosen by the kind of answer: Tell for none or
 * a plain out-value, Ask for a boolean, AskText for a BSTR, AskAccount for an account record. The
 * helpers check for the site, open the HostCallScope and clean up what the host returned.
 */
#include "module/site/DornSiteService.h"

#include "module/site/DornTransactionBalloon.h"
#include "module/site/HostCallScope.h"
#include "module/site/HostText.h"
#include "module/typelib/ReadAccountStruct.h"
#include "module/typelib/RecordTexts.h"
#include "ordermodel/OrderTexts.h"
#include "platform/com/com_error.h"

namespace {

// Used for LONG parameters, where true is 1; a VARIANT_BOOL parameter needs VARIANT_TRUE, which is
// -1.
LONG Flag(bool value) { return value ? 1 : 0; }

DATE DateValue(const COleDateTime& date) { return static_cast<DATE>(date); }

std::wstring MetricsText(int metricA, int metricB) { return FormatPlaceOrderMetrics(metricA, metricB).str(); }

// A one-dimensional array with lower bound 0 that the control owns and destroys after the host call.
class HostArray {
public:
    HostArray(VARTYPE vt, std::size_t count) : array_(SafeArrayCreateVector(vt, 0, static_cast<ULONG>(count)))
    {
        // A throw from the constructor means the destructor does not run, which is right as there
        // is no array to destroy.
        if (!array_)
            _com_issue_error(E_OUTOFMEMORY);
    }
    // Destroying a VT_BSTR array also frees the strings in it. This runs on unwinding too, so an
    // exception while a chain is being built leaks no array.
    ~HostArray() { SafeArrayDestroy(array_); }
    // A copy would hold the same SAFEARRAY and destroy it a second time.
    HostArray(const HostArray&) = delete;
    HostArray& operator=(const HostArray&) = delete;

    // SafeArrayPutElement reads as many bytes as the array's element type has, so T must match the
    // VARTYPE given to the constructor: LONG for VT_I4, double for VT_R8, DATE for VT_DATE.
    // Callers name T explicitly so that an enum or int is converted first.
    template <typename T>
    void Put(std::size_t index, T value)
    {
        const LONG i = static_cast<LONG>(index);
        Check(SafeArrayPutElement(array_, &i, &value));
    }
    // The array copies the text.
    void PutText(std::size_t index, const std::wstring& text)
    {
        const LONG i = static_cast<LONG>(index);
        // For VT_BSTR the function expects the BSTR itself, not a pointer to it as in Put. The
        // temporary lives until the statement ends, after the array has made its copy.
        Check(SafeArrayPutElement(array_, &i, static_cast<BSTR>(HostText(text))));
    }

    SAFEARRAY** Address() { return &array_; }

private:
    static void Check(HRESULT hr)
    {
        // Raising here stops the caller before a partly filled array can be sent.
        if (FAILED(hr))
            _com_issue_error(hr);
    }

    SAFEARRAY* array_;
};

}  // namespace

bool DornSiteService::Init(IUnknown* site)
{
    // Both members must be empty before the queries below, which write straight into the raw
    // pointers and would otherwise lose a reference still held. After a failed Init the service
    // therefore has no site, not the previous one.
    site_.Release();
    colorProvider_.Release();
    if (!site || site->QueryInterface(&site_.p) != S_OK) {
        // Whatever the query left in the pointer, a refused site ends as null, which is what the
        // helpers test.
        site_.Release();
        return false;
    }
    // The colour provider is optional: its absence changes neither the result nor the use of the
    // site.
    if (site->QueryInterface(&colorProvider_.p) != S_OK)
        colorProvider_.Release();
    return true;
}

// The lambda drops the HRESULT, so a caller that needs an answer presets a variable, captures it
// by reference and reads it afterwards. Arguments converted inside the lambda are not built at all
// when there is no site.
template <typename Call>
void DornSiteService::Tell(Call call)
{
    if (!site_)
        return;
    const HostCallScope hostCall;
    call(*site_);
}

// Any non-zero answer counts as true, so a host that writes 1 instead of VARIANT_TRUE (-1) is
// understood.
template <typename Call>
bool DornSiteService::Ask(Call call)
{
    if (!site_)
        return false;
    VARIANT_BOOL answer = VARIANT_FALSE;
    const HostCallScope hostCall;
    // A failed call is a refusal, whatever the host wrote into the answer.
    return SUCCEEDED(call(*site_, &answer)) && answer != VARIANT_FALSE;
}

template <typename Call>
std::wstring DornSiteService::AskText(Call call)
{
    BSTR text = nullptr;
    if (site_) {
        const HostCallScope hostCall;
        // The result is not examined, so a text written by a failing call is still returned. A
        // call that writes nothing leaves the preset null.
        call(*site_, &text);
    }
    return TakeHostText(text);
}

template <typename Call>
std::unique_ptr<OMAccount> DornSiteService::AskAccount(Call call)
{
    if (!site_)
        return nullptr;
    // Zeroed so that text members the host does not write are null when FreeRecordTexts goes over
    // the record.
    AccountStruct record{};
    VARIANT_BOOL answer = VARIANT_FALSE;
    HRESULT hr = S_OK;
    {
        const HostCallScope hostCall;
        hr = call(*site_, &record, &answer);
    }
    std::unique_ptr<OMAccount> account;
    if (SUCCEEDED(hr) && answer != VARIANT_FALSE) {
        account = std::make_unique<OMAccount>();
        // Must come before FreeRecordTexts, while the record's texts still exist.
        ReadAccountStruct(record, *account);
    }
    // The texts are freed whatever the answer: a host that refuses may still have written them.
    FreeRecordTexts(record);
    return account;
}

void DornSiteService::ShowPreferencesDialog()
{
    Tell([](IDornSiteService& s) { s.ShowPreferencesDialog(); });
}

std::unique_ptr<IZTransactionBalloon> DornSiteService::CreateTransactionBalloon(HWND parent)
{
    IDornTransactionBalloon* balloon = nullptr;
    Tell([&](IDornSiteService& s) { s.CreateTransactionBalloon(HandleValue(parent), &balloon); });
    // The pointer alone decides, as Tell has dropped the HRESULT: a host that leaves it null gives
    // no balloon.
    if (!balloon)
        return nullptr;
    return std::make_unique<DornTransactionBalloon>(balloon);
}

bool DornSiteService::PlaceOrder(eOMOrderType type, eOMOrderSide side, const ZOrderRequest& request,
                                 double secondaryPrice, int metricA, int metricB)
{
    return Ask([&](IDornSiteService& s, VARIANT_BOOL* answer) {
        // The host hands over this BSTR, so it is freed here after the call, also when the call
        // fails; freeing null does nothing. The HRESULT is kept aside and returned so that Ask can
        // judge it.
        BSTR guid = nullptr;
        const HRESULT hr = s.PlaceOrder(type, side, request.duration.Duration, DateValue(request.duration.GTD),
                                        request.exec.GetMask(), Flag(request.parked), Flag(request.manualFill),
                                        request.price, secondaryPrice, request.quantity,
                                        HostText(MetricsText(metricA, metricB)), request.aggressive, request.triggerQty,
                                        request.visibleSize, &guid, answer);
        SysFreeString(guid);
        return hr;
    });
}

// Only the price, quantity and aggressive value of the request are sent. Changes to its duration,
// execution instructions, parked flag, trigger or visible size do not reach the host this way.
bool DornSiteService::ModifyOrder(const std::wstring& orderGuid, const ZOrderRequest& request)
{
    return Ask([&](IDornSiteService& s, VARIANT_BOOL* answer) {
        return s.ModifyOrder(HostText(orderGuid), request.price, request.quantity, request.aggressive, answer);
    });
}

bool DornSiteService::CancelOrder(const std::wstring& orderGuid)
{
    return Ask([&](IDornSiteService& s, VARIANT_BOOL* answer) { return s.CancelOrder(HostText(orderGuid), answer); });
}

// The two scope booleans travel as LONG 1 or 0, while side and parked are passed on unchanged.
bool DornSiteService::CancelOrders(eOMOrderSide side, bool forAllAccounts, bool forAllContracts, eOMParkedFlag parked)
{
    return Ask([&](IDornSiteService& s, VARIANT_BOOL* answer) {
        return s.CancelOrders(side, Flag(forAllAccounts), Flag(forAllContracts), parked, answer);
    });
}

void DornSiteService::ActivateOrders(eOMOrderSide side, bool forAllAccounts, bool forAllContracts)
{
    Tell([&](IDornSiteService& s) { s.ActivateOrders(side, Flag(forAllAccounts), Flag(forAllContracts)); });
}

bool DornSiteService::CancelAllLiquidateAll()
{
    return Ask([](IDornSiteService& s, VARIANT_BOOL* answer) { return s.CancelAllLiquidateAll(answer); });
}

void DornSiteService::ChangeSymbol(const std::wstring& symbol)
{
    Tell([&](IDornSiteService& s) { s.ChangeSymbol(HostText(symbol)); });
}

void DornSiteService::ChangeActiveTab(int index)
{
    Tell([&](IDornSiteService& s) { s.ChangeActiveTab(index); });
}

void DornSiteService::LiquidateMenuPopup()
{
    Tell([](IDornSiteService& s) { s.LiquidateMenuPopup(); });
}

void DornSiteService::ChangeDefaultQuantity(int quantity)
{
    Tell([&](IDornSiteService& s) { s.ChangeDefaultQuantity(quantity); });
}

void DornSiteService::ChangeDefaultStopAction(eZStopAction action)
{
    Tell([&](IDornSiteService& s) { s.ChangeDefaultStopAction(action); });
}

void DornSiteService::ChangeOrderSpecPropPanelShowMode(bool minimize)
{
    Tell([&](IDornSiteService& s) { s.ChangeOrderSpecPropPanelShowMode(minimize ? VARIANT_TRUE : VARIANT_FALSE); });
}

bool DornSiteService::IsSetFocusAllowed()
{
    return Ask([](IDornSiteService& s, VARIANT_BOOL* answer) { return s.IsSetFocusAllowed(answer); });
}

void DornSiteService::StartOCOMode()
{
    Tell([](IDornSiteService& s) { s.StartOCOMode(); });
}

// The chain is sent as parallel arrays in which index i describes the same order throughout. Two
// orders give thirteen arrays of two elements and a count of 2. The chain gets a single boolean
// answer, so a false does not tell which order was refused.
bool DornSiteService::PlaceOCOOrderChain(const std::vector<ZOCOChainItem>& orders, const OMOrderStatus* anchor)
{
    if (orders.empty())
        return false;
    return Ask([&](IDornSiteService& s, VARIANT_BOOL* answer) {
        const std::size_t n = orders.size();
        // The element types fixed here must agree with the Put calls in the loop; a new column
        // needs an array, a Put and an argument in the matching position of the call.
        HostArray types(VT_I4, n), sides(VT_I4, n), primaries(VT_R8, n), secondaries(VT_R8, n), durations(VT_I4, n),
            dates(VT_DATE, n), instructions(VT_I4, n), quantities(VT_I4, n), parked(VT_I4, n), metrics(VT_BSTR, n),
            symbols(VT_BSTR, n), triggers(VT_I4, n), visible(VT_I4, n);
        for (std::size_t i = 0; i < n; ++i) {
            const ZOCOChainItem& order = orders[i];
            types.Put<LONG>(i, order.orderType);
            sides.Put<LONG>(i, order.side);
            primaries.Put<double>(i, order.request.price);
            secondaries.Put<double>(i, order.secondaryPrice);
            durations.Put<LONG>(i, order.request.duration.Duration);
            dates.Put<DATE>(i, DateValue(order.request.duration.GTD));
            instructions.Put<LONG>(i, order.request.exec.GetMask());
            quantities.Put<LONG>(i, order.request.quantity);
            parked.Put<LONG>(i, Flag(order.request.parked));
            // Each order has its own metrics text, made from its own pair of numbers as in
            // PlaceOrder.
            metrics.PutText(i, MetricsText(order.metricA, order.metricB));
            symbols.PutText(i, order.symbol);
            triggers.Put<LONG>(i, order.request.triggerQty);
            visible.Put<LONG>(i, order.request.visibleSize);
        }
        // Both pointers are tested before the GUID is read, since an anchor may come without its
        // place order.
        const CComBSTR initial = anchor && anchor->PlaceOrder ? HostText(anchor->PlaceOrder->UEGUID.str()) : CComBSTR();
        // The host gets addresses of arrays that stay owned by this lambda and are destroyed when
        // it returns.
        return s.PlaceOCOOrderChain(types.Address(), sides.Address(), primaries.Address(), secondaries.Address(),
                                    durations.Address(), dates.Address(), instructions.Address(), quantities.Address(),
                                    parked.Address(), metrics.Address(), symbols.Address(), triggers.Address(),
                                    visible.Address(), static_cast<LONG>(n), initial, answer);
    });
}

EDialogResult DornSiteService::ShowMessageBox(const std::wstring& title, const std::wstring& message,
                                              EMessageBoxButtons buttons, EMessageBoxIcon icon)
{
    EDialogResult result = dlgNone;
    // The HostText temporaries last until the whole call expression ends, so the host can read
    // both strings while the box is shown.
    Tell([&](IDornSiteService& s) { s.ShowMessageBox(HostText(title), HostText(message), buttons, icon, &result); });
    return result;
}

void DornSiteService::SetDocModified(int modified)
{
    Tell([&](IDornSiteService& s) { s.SetDocModified(modified); });
}

void DornSiteService::ResetQuantityToDefault()
{
    Tell([](IDornSiteService& s) { s.ResetQuantityToDefault(); });
}

int DornSiteService::GetDefaultQty()
{
    // The preset also stands when the host's call fails without writing, so a caller then sees 1
    // and not 0.
    LONG quantity = 1;
    Tell([&](IDornSiteService& s) { s.GetDefaultQty(&quantity); });
    return quantity;
}

std::unique_ptr<OMAccount> DornSiteService::GetAccountByFCMAcctID(const std::wstring& fcmAccountId)
{
    // The identifier is converted inside the lambda; AskAccount supplies the record and answer and
    // reads them after the call.
    return AskAccount([&](IDornSiteService& s, AccountStruct* record, VARIANT_BOOL* answer) {
        return s.GetAccountByFCMAcctID(HostText(fcmAccountId), record, answer);
    });
}

std::unique_ptr<OMAccount> DornSiteService::GetCurrentAccount()
{
    return AskAccount([](IDornSiteService& s, AccountStruct* record, VARIANT_BOOL* answer) {
        return s.GetCurrentAccount(record, answer);
    });
}

std::wstring DornSiteService::GetCurrentAccountMode()
{
    return AskText([](IDornSiteService& s, BSTR* text) { s.GetCurrentAccountMode(text); });
}

void DornSiteService::SetCurrentAccount(int accountId)
{
    Tell([&](IDornSiteService& s) { s.SetCurrentAccount(accountId); });
}

bool DornSiteService::IsTIEnabledForAccount(eOEMTradingInterface tradingInterface, int accountId)
{
    return Ask([&](IDornSiteService& s, VARIANT_BOOL* answer) {
        return s.IsTIEnabledForAccount(tradingInterface, accountId, answer);
    });
}

// The result is empty, not the symbol passed in, when there is no site or the host writes no text,
// so a caller wanting to keep the original must test for that.
std::wstring DornSiteService::ConvertKetraSymbolToGWSymbol(const std::wstring& symbol)
{
    return AskText([&](IDornSiteService& s, BSTR* text) { s.ConvertKetraSymbolToGWSymbol(HostText(symbol), text); });
}

void DornSiteService::EnableIcebergs(bool enable)
{
    Tell([&](IDornSiteService& s) { s.EnableIcebergs(Flag(enable)); });
}

void DornSiteService::OnMinMaxSizeChange()
{
    Tell([](IDornSiteService& s) { s.OnMinMaxSizeChange(); });
}

std::unique_ptr<IZTransactionBalloon> MakeTransactionBalloon(IZShellObject* shell, HWND parent)
{
    // A dynamic_cast of a null pointer gives null, so a null shell takes the same path as an
    // object that is no holder.
    auto* holder = dynamic_cast<IZSiteServiceHolder*>(shell);
    DornSiteService* site = holder ? holder->GetSiteService() : nullptr;
    return site ? site->CreateTransactionBalloon(parent) : nullptr;
}
