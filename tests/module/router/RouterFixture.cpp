/*
 * Wires a DornManager between a test host's site, the real hub and a recording view, then empties
 * the recordings so that a test sees only the calls it causes itself. The order of the wiring
 * counts: the site is initialised before the router gets it, the hub before anything subscribes,
 * and the clearing comes last. Tests then push host records in, as SendSymbol does, and read the
 * results from the host's log, the view and the listeners.
 */
#include "tests/module/router/RouterFixture.h"

#include "tests/module/router/HostRecords.h"
#include "tests/resources/library/support/english_resources.h"
#include "tools/CGradientControl.h"

namespace routertest {

void BatchingView::SetGradient(bool gradient)
{
    // The second digit is the global gradient mode at the moment of the call, which shows whether
    // the look was switched before the view was told.
    calls.push_back(std::string("SetGradient ") + (gradient ? "1" : "0") + " look " +
                    (CGradientControl::IsGradientMode() ? "1" : "0"));
}

RouterTest::RouterTest(bool withTexts)
{
    if (withTexts)
        vexa::test::RegisterEnglishResources();
    host.currentAccount = vexa::host::HostAccount{};  // a tradeable account
    site.Init(host.Unknown());
    router.SetSite(&site);
    router.SetGradientLookSwitch(&CGradientControl::SetGradientMode);
    const RECT rect{0, 0, 300, 400};
    hub.Init(&router, &view, parent.Get(), &rect);
    logger = new hubtest::RecordingLogger;
    hub.SetLogger(logger);
    listener.hub = &hub;
    hub.Subscribe(&listener);
    hub.Subscribe(&payloads);
    router.SetShellLayoutBatch(&view);
    router.Attach(&hub, &view);
    ClearRecordings();
}

// payloads is declared after hub and so destroyed before it; unsubscribing here keeps the hub from
// holding a pointer to a dead listener.
RouterTest::~RouterTest() { hub.Unsubscribe(&payloads); }

std::vector<std::string> RouterTest::HostMethods() const
{
    std::vector<std::string> methods;
    for (const auto& call : host.Calls())
        methods.push_back(call.method);
    return methods;
}

void RouterTest::ClearRecordings()
{
    host.ClearCalls();
    view.calls.clear();
    view.fonts.clear();
    view.schemes.clear();
    listener.calls.clear();
    listener.orderLists.clear();
    listener.depths.clear();
    listener.volumes.clear();
    listener.symbols.clear();
    listener.accounts.clear();
    listener.statusTexts.clear();
    listener.statusFlags.clear();
}

void RouterTest::SendSymbol(const std::wstring& symbol, double tickSize)
{
    Texts text;
    SymbolInfoStruct record = Zeroed<SymbolInfoStruct>();
    record.Symbol = text(symbol);
    record.TickSize = tickSize;
    router.OnSymbolEvent(&record);
}

}  // namespace routertest
