// The control's four interfaces: each method's checks in its own order before and after Initialize,
// the forwarding to the view's graph, the half-initialised control, GetOrder and the thread check.
#include <gtest/gtest.h>

#include <cwctype>
#include <functional>
#include <future>
#include <ios>
#include <string>
#include <utility>
#include <vector>

// The panel's rows first: their balloons are of the toolkit's default visibility, which the ladder's
// hidden headers would take away.
#include "controls/ZSplitterRow.h"
#include "panel/ZOrderSpecialPropertiesControlRow.h"

#include "module/hub/ZShellMgr.h"
#include "module/typelib/RecordTexts.h"
#include "platform/com/bstr.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/window/focus.h"
#include "platform/window/message_queue.h"
#include "shell/ZShell.h"
#include "tests/module/control/ControlFixture.h"

namespace controltest {
namespace {

// One row of a table that several tests run. A row holds a call and the answer it must give in
// each of two states, so a new method needs one row and no test of its own. The half-initialised
// test runs the same rows and leaves both expected answers aside.
struct Call {
    const char* name;
    std::function<HRESULT(VexaControl&)> call;
    HRESULT beforeInitialize;
    HRESULT afterInitialize;
};

// Every method with null pointers and bad counts where it takes them, and with good arguments, in each
// method's check order: the answers of a control before Initialize and after it.
std::vector<Call> Calls()
{
    // The records are static because the lambdas name them without a capture and run after this
    // function has returned. They are also shared by every run in the process, so what one call
    // writes into them is still there for the next.
    static TabSettingsStruct tabs[4]{};
    static TrelvoPrefStruct preferences{};
    static OrderStatusStruct status{};
    static OrderTransactionStruct transaction{};
    static DOMDataStruct level{};
    static LastTradeInfoStruct last{};
    static ThermometerDataStruct thermometer{};
    static VolumeStatisticsStruct statistics{};
    static SymbolInfoStruct symbol{};
    static sNetOpenPosition position{};
    static AccountStruct account{};
    static CancelReportStruct report{};
    static MinMaxInfo minMax{};
    static RECT rect{0, 0, 300, 400};
    static InternalOrderStatusStruct order{};
    // One output cell serves several unrelated methods. The table judges return codes only, so
    // what ends up in here is not looked at; tests that care about a value use a local of their
    // own.
    static LONG value = 0;
    static ZDuration duration{};
    static DATE date = 0;
    static ZFillPolicy fill{};
    // Allocated once and kept for the life of the process: later calls of this function return
    // lambdas that use the same string, so a row must not free it.
    static const BSTR text = SysAllocString(L"ESZ6");
    static constexpr auto enablement = ESmartOrderEnablements{};
    // The two answers of a bad-argument row show which check comes first. SetPreferences with null
    // gives E_POINTER in both states, so its argument is checked before the state.
    // IsQuantityModified with null gives E_UNEXPECTED and then E_POINTER, so its state is checked
    // first. The rows run from top to bottom on one control, and each finds the control as the
    // rows above left it.
    return {
        {"SetTabsSettings null", [](VexaControl& c) { return c.SetTabsSettings(nullptr, 4, 0); }, E_INVALIDARG,
         E_INVALIDARG},
        {"SetTabsSettings 3", [](VexaControl& c) { return c.SetTabsSettings(tabs, 3, 0); }, E_INVALIDARG, E_INVALIDARG},
        {"SetTabsSettings 5", [](VexaControl& c) { return c.SetTabsSettings(tabs, 5, 0); }, E_INVALIDARG, E_INVALIDARG},
        {"SetTabsSettings", [](VexaControl& c) { return c.SetTabsSettings(tabs, 4, 0); }, E_UNEXPECTED, S_OK},
        {"GetTabsSettings null", [](VexaControl& c) { return c.GetTabsSettings(nullptr, 4, &value); }, E_INVALIDARG,
         E_INVALIDARG},
        {"GetTabsSettings null index", [](VexaControl& c) { return c.GetTabsSettings(tabs, 4, nullptr); }, E_INVALIDARG,
         E_INVALIDARG},
        {"GetTabsSettings 5", [](VexaControl& c) { return c.GetTabsSettings(tabs, 5, &value); }, E_INVALIDARG,
         E_INVALIDARG},
        {"GetTabsSettings",
         [](VexaControl& c) {
             // The answer is kept in a local because the strings in the records have to be freed
             // before the lambda returns.
             const HRESULT hr = c.GetTabsSettings(tabs, 4, &value);
             // The symbols handed back are the caller's to free. Exchanging each for null matters
             // because the array is static: a stale pointer would go into the next call that uses
             // these records, or be freed twice. SysFreeString accepts null, so the loop also
             // serves a call that filled nothing.
             for (TabSettingsStruct& tab : tabs)
                 SysFreeString(std::exchange(tab.ProposedSymbol, nullptr));
             return hr;
         },
         E_UNEXPECTED, S_OK},
        {"SetPreferences null", [](VexaControl& c) { return c.SetPreferences(nullptr); }, E_POINTER, E_POINTER},
        {"SetPreferences", [](VexaControl& c) { return c.SetPreferences(&preferences); }, E_UNEXPECTED, S_OK},
        {"SetQuantity", [](VexaControl& c) { return c.SetQuantity(3); }, E_UNEXPECTED, S_OK},
        {"IsQuantityModified null", [](VexaControl& c) { return c.IsQuantityModified(nullptr); }, E_UNEXPECTED,
         E_POINTER},
        {"IsQuantityModified", [](VexaControl& c) { return c.IsQuantityModified(&value); }, E_UNEXPECTED, S_OK},
        {"SetScaleCompressionRatio null", [](VexaControl& c) { return c.SetScaleCompressionRatio(nullptr, 2); },
         E_UNEXPECTED, E_POINTER},
        {"SetScaleCompressionRatio", [](VexaControl& c) { return c.SetScaleCompressionRatio(text, 2); }, E_UNEXPECTED,
         S_OK},
        {"SetScaleCompressionModeState null", [](VexaControl& c) { return c.SetScaleCompressionModeState(nullptr, 1); },
         E_UNEXPECTED, E_POINTER},
        {"SetScaleCompressionModeState", [](VexaControl& c) { return c.SetScaleCompressionModeState(text, 1); },
         E_UNEXPECTED, S_OK},
        {"GetScaleCompressionModeState null symbol",
         [](VexaControl& c) { return c.GetScaleCompressionModeState(nullptr, &value); }, E_UNEXPECTED, E_POINTER},
        {"GetScaleCompressionModeState null",
         [](VexaControl& c) { return c.GetScaleCompressionModeState(text, nullptr); }, E_UNEXPECTED, E_POINTER},
        {"GetScaleCompressionModeState", [](VexaControl& c) { return c.GetScaleCompressionModeState(text, &value); },
         E_UNEXPECTED, S_OK},
        {"OnOrderEvent null", [](VexaControl& c) { return c.OnOrderEvent(nullptr, &transaction, 1); }, E_POINTER,
         E_POINTER},
        {"OnOrderEvent no transactions", [](VexaControl& c) { return c.OnOrderEvent(&status, nullptr, 0); }, E_POINTER,
         E_POINTER},
        {"OnOrderEvent", [](VexaControl& c) { return c.OnOrderEvent(&status, &transaction, 1); }, E_UNEXPECTED, S_OK},
        {"OnQuoteDOMEvent null levels", [](VexaControl& c) { return c.OnQuoteDOMEvent(nullptr, 0, &last); }, E_POINTER,
         E_POINTER},
        {"OnQuoteDOMEvent null", [](VexaControl& c) { return c.OnQuoteDOMEvent(&level, 1, nullptr); }, E_POINTER,
         E_POINTER},
        {"OnQuoteDOMEvent", [](VexaControl& c) { return c.OnQuoteDOMEvent(&level, 1, &last); }, E_UNEXPECTED, S_OK},
        {"OnQuoteExEvent null", [](VexaControl& c) { return c.OnQuoteExEvent(nullptr, &thermometer); }, E_POINTER,
         E_POINTER},
        {"OnQuoteExEvent null data", [](VexaControl& c) { return c.OnQuoteExEvent(text, nullptr); }, E_POINTER,
         E_POINTER},
        {"OnQuoteExEvent", [](VexaControl& c) { return c.OnQuoteExEvent(text, &thermometer); }, E_UNEXPECTED, S_OK},
        {"OnVolumeUpdateEvent null", [](VexaControl& c) { return c.OnVolumeUpdateEvent(nullptr, 2, &statistics); },
         E_UNEXPECTED, E_POINTER},
        {"OnVolumeUpdateEvent null statistics",
         [](VexaControl& c) { return c.OnVolumeUpdateEvent(nullptr, 0, nullptr); }, E_UNEXPECTED, E_POINTER},
        {"OnVolumeUpdateEvent none", [](VexaControl& c) { return c.OnVolumeUpdateEvent(nullptr, 0, &statistics); },
         E_UNEXPECTED, S_OK},
        {"OnSymbolEvent null", [](VexaControl& c) { return c.OnSymbolEvent(nullptr); }, E_POINTER, E_POINTER},
        // A record without a symbol is refused once the checks have passed.
        {"OnSymbolEvent", [](VexaControl& c) { return c.OnSymbolEvent(&symbol); }, E_UNEXPECTED, E_INVALIDARG},
        {"OnReferenceSymbolEvent null", [](VexaControl& c) { return c.OnReferenceSymbolEvent(nullptr); }, E_POINTER,
         E_POINTER},
        {"OnReferenceSymbolEvent", [](VexaControl& c) { return c.OnReferenceSymbolEvent(&symbol); }, E_UNEXPECTED,
         S_OK},
        {"OnPositionEvent", [](VexaControl& c) { return c.OnPositionEvent(1, 1, 1, 1, 0, 0, 0); }, E_UNEXPECTED, S_OK},
        {"OnNetPositionEvent null", [](VexaControl& c) { return c.OnNetPositionEvent(nullptr, 0, nullptr); }, E_POINTER,
         E_POINTER},
        {"OnNetPositionEvent no details", [](VexaControl& c) { return c.OnNetPositionEvent(&position, 2, nullptr); },
         E_POINTER, E_POINTER},
        {"OnNetPositionEvent", [](VexaControl& c) { return c.OnNetPositionEvent(&position, 0, nullptr); }, E_UNEXPECTED,
         S_OK},
        {"OnOrderEnablementEvent null",
         [](VexaControl& c) { return c.OnOrderEnablementEvent(text, nullptr, text, enablement); }, E_POINTER,
         E_POINTER},
        {"OnOrderEnablementEvent",
         [](VexaControl& c) { return c.OnOrderEnablementEvent(text, text, text, enablement); }, E_UNEXPECTED, S_OK},
        {"OnResolutionFailedEvent null", [](VexaControl& c) { return c.OnResolutionFailedEvent(nullptr); },
         E_UNEXPECTED, S_OK},
        {"OnAccountEvent null", [](VexaControl& c) { return c.OnAccountEvent(nullptr); }, E_POINTER, E_POINTER},
        {"OnAccountEvent", [](VexaControl& c) { return c.OnAccountEvent(&account); }, E_UNEXPECTED, S_OK},
        {"OnCancelReportEvent null", [](VexaControl& c) { return c.OnCancelReportEvent(nullptr); }, E_POINTER,
         E_POINTER},
        {"OnCancelReportEvent", [](VexaControl& c) { return c.OnCancelReportEvent(&report); }, E_FAIL, S_OK},
        {"OnWorkUpEvent null", [](VexaControl& c) { return c.OnWorkUpEvent(nullptr); }, E_UNEXPECTED, S_OK},
        {"EnableIcebergs", [](VexaControl& c) { return c.EnableIcebergs(1); }, E_UNEXPECTED, S_OK},
        {"GetOrderDurationFillPolicy null",
         [](VexaControl& c) { return c.GetOrderDurationFillPolicy(&duration, nullptr, &fill); }, E_INVALIDARG,
         E_INVALIDARG},
        {"GetOrderDurationFillPolicy",
         [](VexaControl& c) { return c.GetOrderDurationFillPolicy(&duration, &date, &fill); }, E_FAIL, S_OK},
        {"SetOrderDurationFillPolicy",
         [](VexaControl& c) { return c.SetOrderDurationFillPolicy(ZDuration{}, 0, ZFillPolicy{}); }, E_FAIL, S_OK},
        {"get_MinMaxInfo null", [](VexaControl& c) { return c.get_MinMaxInfo(nullptr); }, E_POINTER, E_POINTER},
        {"get_MinMaxInfo", [](VexaControl& c) { return c.get_MinMaxInfo(&minMax); }, E_UNEXPECTED, S_OK},
        {"Move null", [](VexaControl& c) { return c.Move(nullptr); }, E_POINTER, E_POINTER},
        {"Move", [](VexaControl& c) { return c.Move(&rect); }, E_UNEXPECTED, S_OK},
        {"SetFocus", [](VexaControl& c) { return c.SetFocus(); }, E_UNEXPECTED, S_OK},
        {"Initialize null site", [](VexaControl& c) { return c.Initialize(0, nullptr); }, E_POINTER, E_POINTER},
        {"GetOrder null", [](VexaControl& c) { return c.GetOrder(text, nullptr); }, E_POINTER, E_POINTER},
        // No order of the hub answers, nor one for no GUID.
        {"GetOrder", [](VexaControl& c) { return c.GetOrder(text, &order); }, E_UNEXPECTED, E_FAIL},
        {"GetOrder null GUID", [](VexaControl& c) { return c.GetOrder(nullptr, &order); }, E_UNEXPECTED, E_FAIL},
        // The providers manager is made with the control.
        {"SetProvidersManager null", [](VexaControl& c) { return c.SetProvidersManager(nullptr); }, S_OK, S_OK},
    };
}

TEST_F(ControlTest, BeforeInitializeEachMethodAnswersItsCheckInItsOrder)
{
    // No Initialize has run here, so a row that expects E_UNEXPECTED has got past its argument
    // checks and stopped at the state check.
    for (const Call& c : Calls())
        EXPECT_EQ(c.call(*control), c.beforeInitialize) << c.name;
    // A refused call has to stay inside the control. One call recorded by the host would mean that
    // a method did some of its work before it checked.
    EXPECT_TRUE(host.Calls().empty());
}

TEST_F(ControlTest, AfterInitializeEachMethodAnswersItsCheckInItsOrder)
{
    ASSERT_EQ(Initialize(), S_OK);
    // All rows share one initialised control, so a method also has to cope with the zeroed records
    // and settings that earlier rows gave it.
    for (const Call& c : Calls())
        EXPECT_EQ(c.call(*control), c.afterInitialize) << c.name;
    // The queue is pumped while the control is still alive, so that work which the calls only
    // posted is run within the test as well.
    Pump();
    // The parent and the site are both good here, so the refusal comes from the state alone. The
    // table's row with a null site still gets E_POINTER on an initialised control, which puts the
    // pointer check ahead of this one.
    EXPECT_EQ(control->Initialize(Parent(), &host), E_UNEXPECTED);
}

TEST_F(ControlTest, AHalfInitialisedControlAnswersEveryMethodWithoutACrash)
{
    // A site that is no IDornSiteService fails the set-up after the graph is stored.
    host.offersSite = false;
    EXPECT_EQ(Initialize(), E_FAIL);
    // The answers are dropped on purpose. In this state they may match neither column of the
    // table, and the test asks only that each call returns.
    for (const Call& c : Calls())
        (void)c.call(*control);
    Pump();
    // A failed Initialize cannot be tried again: the graph is already stored, and a second attempt
    // is refused just as it is after a success.
    EXPECT_EQ(Initialize(), E_UNEXPECTED);
    // The router without its view fills no tab records and says so, instead of an S_OK over records the
    // host would take as filled.
    TabSettingsStruct tabs[4]{};
    // Starts at -1 so that the check below can tell an untouched output from one set to 0.
    LONG active = -1;
    EXPECT_EQ(control->GetTabsSettings(tabs, 4, &active), E_UNEXPECTED);
    EXPECT_EQ(active, -1);
    for (const TabSettingsStruct& tab : tabs)
        EXPECT_EQ(tab.ProposedSymbol, nullptr);
}

TEST_F(ControlTest, InitializeBuildsTheViewInTheParentAndASecondCallChangesNothing)
{
    // With both of these offers switched off Initialize still has to return S_OK, unlike the
    // missing site of the test above, which fails it.
    host.offersFormatting = false;
    host.offersLogging = false;
    ASSERT_EQ(Initialize(), S_OK);
    ZShell* shell = control->GetShell();
    ASSERT_TRUE(shell && shell->IsWindow());
    // The host passes its window as a plain value, so it is turned back into a handle before it is
    // compared with the view's real parent.
    EXPECT_EQ(GetParent(shell->m_hWnd), HandleFromValue<HWND>(Parent()));
    EXPECT_FALSE(IsWindowVisible(shell->GetModifierButton().m_hWnd));
    EXPECT_EQ(control->Initialize(Parent(), &host), E_UNEXPECTED);
    // The same pointer as before shows that the refused call did not replace the view with a
    // second one.
    EXPECT_EQ(control->GetShell(), shell);
}

TEST_F(ControlTest, AfterInitializeTheMethodsForwardAndKeepTheirArgumentChecks)
{
    ASSERT_EQ(Initialize(), S_OK);
    const BSTR symbol = SysAllocString(L"ESZ6");
    // Neither 0 nor 1, so a getter that returns S_OK without writing its output is caught.
    LONG state = -1;
    EXPECT_EQ(control->SetScaleCompressionModeState(symbol, 1), S_OK);
    EXPECT_EQ(control->GetScaleCompressionModeState(symbol, &state), S_OK);
    EXPECT_EQ(state, 1);
    // Only 1 turns the mode on.
    EXPECT_EQ(control->SetScaleCompressionModeState(symbol, 2), S_OK);
    // The mode was 1 before this. Reading 0 after a set of 2 shows that 2 switches the mode off,
    // and is neither ignored, which would leave 1, nor stored as it came.
    EXPECT_EQ(control->GetScaleCompressionModeState(symbol, &state), S_OK);
    EXPECT_EQ(state, 0);
    SysFreeString(symbol);

    TabSettingsStruct tabs[4]{};
    EXPECT_EQ(control->SetTabsSettings(tabs, 3, 0), E_INVALIDARG);
    EXPECT_EQ(control->SetTabsSettings(tabs, 4, 1), S_OK);
    // The -1 is a marker for "not written", so the check after the call needs no knowledge of
    // which tab is active.
    LONG active = -1;
    EXPECT_EQ(control->GetTabsSettings(tabs, 4, &active), S_OK);
    EXPECT_NE(active, -1);  // the tab row's answer
    // The array goes out of scope with the test, so the strings are freed without being set to
    // null, unlike those of the static records in the table.
    for (TabSettingsStruct& tab : tabs)
        SysFreeString(tab.ProposedSymbol);

    LONG modified = -1;
    EXPECT_EQ(control->IsQuantityModified(nullptr), E_POINTER);
    EXPECT_EQ(control->IsQuantityModified(&modified), S_OK);
    // Nothing in this test has touched the quantity, so the flag has to read as unmodified and no
    // longer hold the -1.
    EXPECT_EQ(modified, 0);

    // A round trip through the view: the duration and the fill policy set here have to come back
    // from the getter. The date is passed along but its returned value is not compared, so the
    // test fixes no rule for it.
    EXPECT_EQ(control->SetOrderDurationFillPolicy(eDurationGTC, 0, eFillPolicyNormal), S_OK);
    ZDuration duration{};
    DATE date = -1;
    ZFillPolicy fill{};
    EXPECT_EQ(control->GetOrderDurationFillPolicy(&duration, &date, &fill), S_OK);
    EXPECT_EQ(duration, eDurationGTC);
    EXPECT_EQ(fill, eFillPolicyNormal);

    CancelReportStruct report{};
    EXPECT_EQ(control->OnCancelReportEvent(&report), S_OK);
    EXPECT_EQ(control->OnResolutionFailedEvent(nullptr), S_OK);
    MinMaxInfo minMax{};
    EXPECT_EQ(control->get_MinMaxInfo(&minMax), S_OK);
    RECT rect{0, 0, 380, 600};
    EXPECT_EQ(control->Move(&rect), S_OK);
    EXPECT_EQ(control->SetFocus(), S_OK);
    // The active window is a top-level one, so it has to be the host's parent even though SetFocus
    // was called on the control inside it.
    EXPECT_EQ(GetActiveWindow(), HandleFromValue<HWND>(Parent()));
}

TEST_F(ControlTest, GetOrderFindsAHostOrderWhateverTheCaseOfItsGuid)
{
    ASSERT_EQ(Initialize(), S_OK);
    market.DeliverSymbol(*control);
    host.SendAccount();
    // Place puts the order in the test's market and returns its GUID; the control hears of it
    // through the Deliver below. The size of 2 is what the lookup is later checked against.
    const std::wstring guid = market.Place(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, market.BestBid() - 1, OM_NO_PRICE,
                                           2);
    market.Deliver(*control);
    // Upper-casing changes just the letters of the GUID; its digits, dashes and braces stay as
    // they are. Both spellings name the same order, and a lookup that compared the raw text would
    // miss one of them.
    std::wstring upper = guid;
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(c));
    for (const std::wstring& text : {guid, upper}) {
        const BSTR key = SysAllocString(text.c_str());
        InternalOrderStatusStruct order{};
        EXPECT_EQ(control->GetOrder(key, &order), S_OK);
        // The order came from the host, so it must not be reported as one that is still waiting to
        // be submitted.
        EXPECT_EQ(order.IsNotYetSubmitted, 0);
        EXPECT_EQ(order.OrderStatus.PlaceOrder.Size, 2);
        // GetOrder fills the record with texts that the caller has to free, so this runs in each
        // pass, before the record goes out of scope.
        FreeRecordTexts(order.OrderStatus);
        SysFreeString(key);
    }
    // A well-formed GUID that belongs to no order. It gets the same E_FAIL as a null GUID, while a
    // null output record is an E_POINTER.
    const BSTR unknown = SysAllocString(L"{00000000-0000-0000-0000-0000000000ff}");
    InternalOrderStatusStruct order{};
    EXPECT_EQ(control->GetOrder(unknown, &order), E_FAIL);
    EXPECT_EQ(control->GetOrder(nullptr, &order), E_FAIL);
    SysFreeString(unknown);
}

// Writes the host received from the log whose message holds the text.
int LogLinesWith(const vexa::host::TestHost& host, const std::wstring& text)
{
    int lines = 0;
    // The message is the last of six arguments. The count is tested first because index 5 exists
    // only then; a write with another count is passed over. The text may stand anywhere in the
    // message, so callers can search for a fixed part of it.
    for (const vexa::host::HostCall& call : host.CallsTo("WriteLog"))
        if (call.arguments.size() == 6 && call.arguments[5].Text().find(text) != std::wstring::npos)
            ++lines;
    return lines;
}

TEST_F(ControlTest, AnInstrumentEventWithoutAUsableSymbolIsRefusedAndTheViewKeepsItsInstrumentAndOrders)
{
    ASSERT_EQ(Open(), S_OK);
    const std::wstring guid = market.Place(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Ticks(-3), OM_NO_PRICE, 2);
    market.Deliver(*control);
    Pump();
    // Three symbols that cannot be used. The last is five characters long, E, S, NUL, Z and 6, and
    // needs SysAllocStringLen to keep them all: read as a C string it would end after "ES" and
    // look like a different, usable symbol.
    struct Case {
        const char* name;
        BSTR symbol;
    } cases[] = {
        {"null", nullptr},
        {"empty", SysAllocString(L"")},
        {"embedded NUL", SysAllocStringLen(L"ES\0Z6", 5)},
    };
    for (const Case& c : cases) {
        SymbolInfoStruct info{};
        // Both fields share one string, which is why it is freed once at the end of the pass.
        info.Symbol = c.symbol;
        info.FullSymbol = c.symbol;
        info.TickSize = 1.0;
        // Cleared in each pass so that the single log line expected below belongs to this case and
        // not to the one before.
        host.ClearCalls();
        EXPECT_EQ(control->OnSymbolEvent(&info), E_INVALIDARG) << c.name;
        Pump();
        EXPECT_EQ(LogLinesWith(host, L"was refused; the view keeps its instrument"), 1) << c.name;
        EXPECT_EQ(control->GetHub()->GetSymbolInfo().Symbol, market.Symbol()) << c.name;
        // The hub is asked with the normalised key and not the raw GUID text. Finding the order
        // shows that the refusal came before anything of the old instrument was dropped.
        EXPECT_TRUE(control->GetHub()->FindOrder(OrderGuidKey(CString(guid.c_str())).str())) << c.name;
        SysFreeString(c.symbol);
    }
    // The ladder still trades at its prices.
    host.ClearCalls();
    Click(*Cell(Ticks(-5), eBuy));
    const auto placed = host.CallsTo("PlaceOrder");
    // Asserted and not just expected, because the next line reads the first element.
    ASSERT_EQ(placed.size(), 1u);
    // Argument 7 is the price. It has to equal the price of the clicked cell, which it would not
    // if the refused record had changed the ladder's prices.
    EXPECT_EQ(placed[0].arguments[7].Real(), Ticks(-5));
}

// An exception that a call raises deep in the view ends at the method (answered and logged) or at the
// window procedure, and the control works on. The flex grid's switch makes the layout's column widths fail, as a grid call that
// raises its COM error does.
TEST_F(ControlTest, NoExceptionCrossesAMethodOrAWindowProcedure)
{
    ASSERT_EQ(Open(), S_OK);
    // Each failure is paired with the answer the host gets. The first three codes come through
    // unchanged, while DISP_E_BADINDEX is turned into E_FAIL.
    struct Case {
        HRESULT failure;
        HRESULT answer;
    } cases[] = {
        {E_FAIL, E_FAIL}, {E_INVALIDARG, E_INVALIDARG}, {E_OUTOFMEMORY, E_OUTOFMEMORY}, {DISP_E_BADINDEX, E_FAIL}};
    LONG width = 300;
    for (const Case& c : cases) {
        platform::FlexGridSwitches().colWidthFailure = c.failure;
        host.ClearCalls();
        // The width grows with each case, 310, 320, 330 and then 340, so no Move repeats the size
        // before it and each one gives the layout something to do.
        RECT rect{0, 0, width += 10, 600};
        EXPECT_EQ(control->Move(&rect), c.answer) << std::hex << c.failure;
        EXPECT_EQ(LogLinesWith(host, L"ended the call"), 1) << std::hex << c.failure;
    }
    // The switch keeps its value from call to call, so it has to be put back before the control
    // can be shown to work again.
    platform::FlexGridSwitches().colWidthFailure = S_OK;
    RECT rect{0, 0, 380, 640};
    EXPECT_EQ(control->Move(&rect), S_OK);
    Pump();
    host.ClearCalls();
    Click(*Cell(Ticks(-2), eBuy));
    EXPECT_EQ(host.CallsTo("PlaceOrder").size(), 1u);

    // Inside a window procedure of the view (a click on the special-properties row's fold button, which
    // lays the view out) the failure ends there.
    platform::FlexGridSwitches().colWidthFailure = E_FAIL;
    // The count runs on through the process, so it is read before the click and compared for
    // growth instead of with a fixed number.
    const int failedBefore = platform::FailedProcedureCount();
    // The test relies on the row's place in the panel. The cast gives null if another kind of row
    // stands at index 3, and the assertion then stops the test before the click.
    auto* row = dynamic_cast<ZOrderSpecialPropertiesControlRow*>(control->GetShell()->GetPanelA()->GetRow(3));
    ASSERT_TRUE(row);
    RECT fold{};
    // The button's rectangle is in screen coordinates, and the click goes to its middle: edges at
    // 100 and 120 would give 110.
    GetWindowRect(row->SplitterRow().GetArrowButton().m_hWnd, &fold);
    Click(POINT{(fold.left + fold.right) / 2, (fold.top + fold.bottom) / 2});
    EXPECT_GT(platform::FailedProcedureCount(), failedBefore);
    // Reset before the last Move, which has to succeed with the same rectangle as the earlier good
    // one.
    platform::FlexGridSwitches().colWidthFailure = S_OK;
    EXPECT_EQ(control->Move(&rect), S_OK);
}

TEST_F(ControlTest, CallsFromAnotherThreadAreRefused)
{
    ASSERT_EQ(Initialize(), S_OK);
    // The async policy matters: a deferred task would run inside get() on the test's own thread
    // and be accepted. Waiting in get() also keeps the two threads from using the control at once.
    const auto answers = std::async(std::launch::async, [this] {
                             MinMaxInfo minMax{};
                             // On the right thread the last two calls would answer E_POINTER and
                             // S_OK. All four have to give RPC_E_WRONG_THREAD, so the thread check
                             // comes before the argument checks and also covers a method that
                             // needs no Initialize.
                             return std::vector<HRESULT>{control->SetQuantity(2), control->get_MinMaxInfo(&minMax),
                                                         control->GetOrder(nullptr, nullptr),
                                                         control->SetProvidersManager(nullptr)};
                         }).get();
    EXPECT_EQ(answers, std::vector<HRESULT>(4, RPC_E_WRONG_THREAD));
}

}  // namespace
}  // namespace controltest
