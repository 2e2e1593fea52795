// The test host: one object that implements every host interface the control calls (IDornSiteService
// with IZFormatting, IZLogging, IZColorProvider) and hands out recording transaction balloons
// (IDornTransactionBalloon). It records each call with its arguments, in order, and answers as the
// test configured it.
//
// Answers: a method with an out-value or a retval writes its default answer (below) unless the test
// set a reply for the method name: HostReply::Answer(value) writes that value, HostReply::Unset leaves
// the out-value as the caller preset it; either may come with a failing HRESULT. Defaults: every
// boolean retval true, ShowMessageBox dlgOK, GetDefaultQty 1, texts empty (ConvertKetraSymbolToGWSymbol
// answers the symbol it was given, PlaceOrder a GUID of its order), GetColor S_OK with the colour of
// DefaultColor, account calls true with the configured account (false when there is none),
// formatting calls the number with the scale's low byte as decimals. CreateTransactionBalloon answers
// a new recording balloon ("Balloon.get_Visible", "Balloon.Popup", "Balloon.Hide"; the balloon's
// visible answer is the reply for "Balloon.get_Visible", default false; with a balloon window, whether
// that window shows).
//
// The host is owned by the test and never deletes itself; References() tells how many references
// the control still holds. With a market attached, orders placed, modified and cancelled go to it.
//
// Real hosts answer inside their calls and send the account again: with a control attached,
// confirmInsideOrderCalls makes PlaceOrder, ModifyOrder and CancelOrder deliver the market's changes
// (the order events of the request) to the control before they return, and
// resendAccountInsideOrderCalls makes them send the current account again first. SendAccount sends it
// at any time.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/HostValue.h"
#include "module/typelib/VexaAx.h"
#include "platform/core/colorref.h"
#include "platform/core/handles.h"

namespace vexa::host {

class SimulatedMarket;

struct HostReply {
    HRESULT result = S_OK;
    std::optional<HostValue> value;  // nothing: the out-value is left unset

    static HostReply Answer(HostValue value, HRESULT result = S_OK) { return {result, std::move(value)}; }
    static HostReply Unset(HRESULT result = S_OK) { return {result, std::nullopt}; }
};

// A window that shows a host balloon on the screen, as a real host draws it; balloons without one only
// record.
class BalloonWindow {
public:
    virtual ~BalloonWindow() = default;
    // At the screen point, for the order of the GUID.
    virtual void Popup(long x, long y, const std::wstring& orderGuid) = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
};

// An account as the host reports it.
struct HostAccount {
    std::int32_t id = 1;
    std::wstring fcmId = L"SIM";
    std::wstring fcmAccountId = L"SIM-1";
    std::wstring fcmName = L"Simulation";
    std::wstring name = L"Simulated account";
    bool viewOnly = false;
    eOMFCMType fcmType = OM_FCM_SIM;

    // The record as the host fills it: every text a new BSTR that the receiver frees.
    void Fill(AccountStruct& record) const;
};

class TestHost final : public IDornSiteService, public IZLogging, public IZColorProvider {
public:
    TestHost() = default;
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;
    ~TestHost() = default;

    // The interfaces QueryInterface offers besides IUnknown.
    bool offersSite = true;
    bool offersFormatting = true;
    bool offersLogging = true;
    bool offersColors = true;

    // By FCM account id, for GetAccountByFCMAcctID; the current account for GetCurrentAccount.
    std::map<std::wstring, HostAccount> accounts;
    std::optional<HostAccount> currentAccount;
    SimulatedMarket* market = nullptr;
    // Where the host's own events go (not owned).
    IVexaControl* control = nullptr;
    bool confirmInsideOrderCalls = false;
    // What the host does inside a call of that method name, after recording it and before answering
    // (a real host that answers ResetQuantityToDefault sets the quantity through the control).
    std::map<std::string, std::function<void()>> insideCalls;
    bool resendAccountInsideOrderCalls = false;
    // PlaceOrder reports the new order as entered (in client) to the control before anything else.
    bool reportEnteredInsidePlaceOrder = false;
    // Makes the window of each balloon the host hands out, over the balloon's parent window; empty:
    // the balloons have none.
    std::function<std::unique_ptr<BalloonWindow>(HWND parent)> makeBalloonWindow;

    // An account event to the control with the current account, else the market's; nothing without a
    // control or an account.
    void SendAccount();

    // The host's IUnknown, as the control's Initialize receives it.
    IUnknown* Unknown() { return static_cast<IDornSiteService*>(this); }

    const std::vector<HostCall>& Calls() const { return calls_; }
    std::vector<HostCall> CallsTo(const std::string& method) const;
    void ClearCalls() { calls_.clear(); }
    void SetReply(const std::string& method, HostReply reply) { replies_[method] = std::move(reply); }
    ULONG References() const { return references_; }
    int LiveBalloons() const { return liveBalloons_; }

    // The colour GetColor answers by default.
    static COLORREF DefaultColor(int scheme, int index) { return RGB(scheme * 16, index, 0x80); }

    // The call log and the replies, for the host's balloons.
    void Record(const char* method, std::vector<HostValue> arguments);
    HostReply ReplyFor(const std::string& method, HostValue defaultValue) const;
    void BalloonGone() { --liveBalloons_; }

    // IUnknown
    STDMETHOD(QueryInterface)(REFIID riid, void** object) override;
    STDMETHOD_(ULONG, AddRef)() override { return ++references_; }
    STDMETHOD_(ULONG, Release)() override { return --references_; }

    // IZFormatting
    STDMETHOD(InitDornConvertUtility)(double invalidZPrice) override;
    STDMETHOD(FormatPrice)(double zPrice, LONG priceScale, BSTR* formattedPrice) override;
    STDMETHOD(FormatFloatingValueToString)(double value, BYTE scale, LONG width, LONG precision, BSTR* text) override;
    STDMETHOD(FormatOTE)(double zValue, BSTR* formattedNumber) override;
    STDMETHOD(UnformatPrice)(BSTR text, LONG priceScale, double* price) override;

    // IDornSiteService
    STDMETHOD(ShowPreferencesDialog)() override;
    STDMETHOD(CreateTransactionBalloon)(UINT parentHwnd, IDornTransactionBalloon** balloon) override;
    STDMETHOD(PlaceOrder)(eOMOrderType type, eOMOrderSide side, eOMDuration duration, DATE durationDate,
                          eOMExecInstructionsBitSet instructions, LONG parked, LONG manualFill, double primaryPrice,
                          double secondaryPrice, LONG quantity, BSTR metrics, eOMAggressiveFlag aggressive,
                          LONG triggerQty, LONG visibleSize, BSTR* orderGuid, VARIANT_BOOL* result) override;
    STDMETHOD(ModifyOrder)(BSTR orderGuid, double price, LONG quantity, eOMAggressiveFlag aggressive,
                           VARIANT_BOOL* result) override;
    STDMETHOD(CancelOrder)(BSTR orderGuid, VARIANT_BOOL* result) override;
    STDMETHOD(CancelOrders)(eOMOrderSide side, LONG allAccounts, LONG allContracts, eOMParkedFlag parked,
                            VARIANT_BOOL* result) override;
    STDMETHOD(ActivateOrders)(eOMOrderSide side, LONG allAccounts, LONG allContracts) override;
    STDMETHOD(CancelAllLiquidateAll)(VARIANT_BOOL* result) override;
    STDMETHOD(ChangeSymbol)(BSTR symbol) override;
    STDMETHOD(ChangeActiveTab)(LONG index) override;
    STDMETHOD(LiquidateMenuPopup)() override;
    STDMETHOD(GetConnectionString)(BSTR* connection) override;
    STDMETHOD(ChangeDefaultQuantity)(LONG quantity) override;
    STDMETHOD(ChangeDefaultStopAction)(eZStopAction action) override;
    STDMETHOD(ChangeStopLimitOffset)(LONG offset) override;
    STDMETHOD(IsSetFocusAllowed)(VARIANT_BOOL* allowed) override;
    STDMETHOD(ChangeOrderSpecPropPanelShowMode)(VARIANT_BOOL minimize) override;
    STDMETHOD(StartOCOMode)() override;
    STDMETHOD(PlaceOCOOrderChain)(SAFEARRAY** types, SAFEARRAY** sides, SAFEARRAY** primaryPrices,
                                  SAFEARRAY** secondaryPrices, SAFEARRAY** durations, SAFEARRAY** durationDates,
                                  SAFEARRAY** instructions, SAFEARRAY** quantities, SAFEARRAY** parked,
                                  SAFEARRAY** metrics, SAFEARRAY** symbols, SAFEARRAY** triggerQtys,
                                  SAFEARRAY** visibleSizes, LONG count, BSTR initialOrderGuid,
                                  VARIANT_BOOL* result) override;
    STDMETHOD(ShowMessageBox)(BSTR title, BSTR message, EMessageBoxButtons buttons, EMessageBoxIcon icon,
                              EDialogResult* result) override;
    STDMETHOD(SetDocModified)(LONG modified) override;
    STDMETHOD(ResetQuantityToDefault)() override;
    STDMETHOD(GetDefaultQty)(LONG* quantity) override;
    STDMETHOD(get_GreekType)(EGreekType* type) override;
    STDMETHOD(FormatGreek)(double greek, BSTR* text) override;
    STDMETHOD(RequestGreeks)(double start, double finish, double step, IGreeksConsumer* consumer) override;
    STDMETHOD(Unsubscribe)(IGreeksConsumer* consumer) override;
    STDMETHOD(GetUnderlyingPriceAsString)(INT* status, BSTR* price) override;
    STDMETHOD(get_CurrentOptionModelAbbr)(BSTR* text) override;
    STDMETHOD(GetTheoV)(INT filter, EPriceType* priceType, ComValue* value) override;
    STDMETHOD(OnSelectOptionModel)(UINT parent) override;
    STDMETHOD(OnChangeGreekType)(EGreekType type) override;
    STDMETHOD(GetAccountByFCMAcctID)(BSTR fcmAccountId, AccountStruct* account, VARIANT_BOOL* result) override;
    STDMETHOD(GetCurrentAccount)(AccountStruct* account, VARIANT_BOOL* result) override;
    STDMETHOD(GetCurrentAccountMode)(BSTR* mode) override;
    STDMETHOD(SetCurrentAccount)(INT accountId) override;
    STDMETHOD(IsTIEnabledForAccount)(eOEMTradingInterface ti, INT accountId, VARIANT_BOOL* result) override;
    STDMETHOD(ConvertKetraSymbolToGWSymbol)(BSTR symbol, BSTR* gatewaySymbol) override;
    STDMETHOD(EnableIcebergs)(LONG enable) override;
    STDMETHOD(OnMinMaxSizeChange)() override;

    // IZLogging
    STDMETHOD(WriteLog)(LogEntryPriority priority, BSTR component, BSTR namespaceName, BSTR className, BSTR methodName,
                        BSTR message) override;

    // IZColorProvider
    STDMETHOD(GetColor)(INT scheme, INT index, ULONG* color) override;

private:
    // Writes the reply for the method (or the default value) into the out-value.
    template <typename T>
    HRESULT Answer(const std::string& method, T* out, HostValue defaultValue);
    HRESULT AnswerAccount(const char* method, const HostAccount* account, AccountStruct* record, VARIANT_BOOL* result);
    // What the host sends from inside an order call, as the switches say.
    void AnswerInsideOrderCall();

    std::vector<HostCall> calls_;
    std::map<std::string, HostReply> replies_;
    ULONG references_ = 0;
    int liveBalloons_ = 0;
};

}  // namespace vexa::host
