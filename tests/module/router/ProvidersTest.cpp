// The control's providers manager and its own symbol provider: serving the hub's instrument until the
// host's manager arrives, then handing every request to the host.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "grid/CStudySubscription.h"
#include "module/router/CTransientTRIProvidersManager.h"
#include "module/router/SSymbolData.h"
#include "tests/module/hub/HubFixtures.h"
#include "tests/module/router/FakeHostManager.h"
#include "tests/module/router/StudyFakes.h"

using namespace routertest;

namespace {

// What a consumer was told: the type and each text (null told apart from empty).
struct SeenSymbol {
    int type;
    std::vector<std::wstring> texts;
    // Turns true as soon as one of the six texts arrives as a null BSTR and stays true for that
    // change, since the copied strings alone need not show the difference.
    bool anyNull;
};

class FakeSymbolConsumer : public FakeUnknown<ISymbolConsumer> {
public:
    STDMETHOD(SetSymbolProvider)(ISymbolProvider* provider) override
    {
        // Kept as a bare pointer without a reference: the tests compare it with null and never
        // call through it.
        providers.push_back(provider);
        return S_OK;
    }
    STDMETHOD(OnSymbolChanged)(const SSymbolData* symbol) override
    {
        SeenSymbol seen{symbol->ContractType, {}, false};
        for (BSTR text : {symbol->Symbol, symbol->FullSymbol, symbol->ShortSymbol, symbol->ShortSymbol2,
                          symbol->RootSymbol, symbol->ProposedSymbol}) {
            // The text is copied out during the call, so later checks do not depend on the
            // caller's BSTR still being alive.
            seen.texts.push_back(platform::WideFromBstr(text));
            seen.anyNull = seen.anyNull || !text;
        }
        changes.push_back(seen);
        return S_OK;
    }

    std::vector<ISymbolProvider*> providers;
    std::vector<SeenSymbol> changes;
};

// The host's own symbol provider, only handed around.
class FakeSymbolProviderForHost : public FakeUnknown<ISymbolProvider> {
public:
    STDMETHOD(Subscribe)(ISymbolConsumer*) override { return S_OK; }
    STDMETHOD(Unsubscribe)(ISymbolConsumer*) override { return S_OK; }
    STDMETHOD(GetSymbol)(SSymbolData*) override { return S_OK; }
    STDMETHOD(ChangeSymbol)(LPCWSTR) override { return S_OK; }
};

ZSymbolInfo Symbol(const std::wstring& symbol, int type = eCTFuture)
{
    ZSymbolInfo info;
    // The cast lets numbers outside the enumeration through, which one test needs to send type 9.
    info.contractType = static_cast<eZContractType>(type);
    info.Symbol = symbol;
    info.FullSymbol = symbol + L" full";
    return info;
}

// A hub with a router to see the instrument changes it passes on, and the control's manager over it.
class Providers : public ::testing::Test {
protected:
    Providers()
    {
        hub->Init(&router, &view, parent.Get(), nullptr);
        CComObject<CTransientTRIProvidersManager>* created = nullptr;
        EXPECT_EQ(CComObject<CTransientTRIProvidersManager>::CreateInstance(&created), S_OK);
        // CreateInstance returns an object that nobody holds a reference to yet; this assignment
        // takes the first one.
        manager = created;
        // The manager does not keep the hub alive: once the fixture resets its pointer, calls that
        // need the hub answer E_UNEXPECTED.
        manager->SetShellMgr(hub);
    }
    // The manager is released before the hub. The locals of the test body are gone by now, so a
    // lock count above zero means that a COM object was leaked.
    ~Providers() override
    {
        manager = nullptr;
        hub.reset();
        EXPECT_EQ(platform::ModuleLockCount(), 0);
    }

    CComPtr<ISymbolProvider> OwnProvider()
    {
        CComPtr<ISymbolProvider> provider;
        EXPECT_EQ(manager->GetSymbolProvider(&provider), S_OK);
        return provider;
    }

    hubtest::FakeRouter router;
    hubtest::FakeView view;
    hubtest::ParentWindow parent;
    std::shared_ptr<ZShellMgr> hub = std::make_shared<ZShellMgr>();
    CComPtr<CTransientTRIProvidersManager> manager;
};

TEST_F(Providers, ConsumersSubscribeOnce)
{
    CComPtr<ISymbolProvider> provider = OwnProvider();
    CComPtr<FakeSymbolConsumer> consumer = new FakeSymbolConsumer;
    EXPECT_EQ(provider->Subscribe(consumer), S_OK);
    // A second subscription is refused, not counted, so a single Unsubscribe is enough to end it
    // and the next one fails.
    EXPECT_EQ(provider->Subscribe(consumer), E_INVALIDARG);
    EXPECT_EQ(provider->Subscribe(nullptr), E_INVALIDARG);
    EXPECT_TRUE(consumer->changes.empty());  // not called back on subscribing
    EXPECT_EQ(provider->Unsubscribe(consumer), S_OK);
    EXPECT_EQ(provider->Unsubscribe(consumer), E_INVALIDARG);
}

// The host may call only from the thread that created the control's COM objects: a call from another
// thread is refused before it touches anything.
TEST_F(Providers, TheHostsCallsFromAnotherThreadAreRefused)
{
    CComPtr<ISymbolProvider> provider = OwnProvider();
    CComObject<CStudyListConsumer>* list = nullptr;
    ASSERT_EQ(CComObject<CStudyListConsumer>::CreateInstance(&list), S_OK);
    // Holds the new object for the whole test; the calls below go through the bare pointer.
    CComPtr<CStudyListConsumer> heldList(list);
    CComObject<CStudyConsumer>* study = nullptr;
    ASSERT_EQ(CComObject<CStudyConsumer>::CreateInstance(&study), S_OK);
    CComPtr<CStudyConsumer> heldStudy(study);
    CComPtr<FakeStudyList> hostList = new FakeStudyList;
    CComPtr<FakeSymbolConsumer> consumer = new FakeSymbolConsumer;
    CComPtr<ISymbolProvider> symbol;
    CComPtr<IStudyListProvider> studies;
    CComPtr<IStudySettingsProvider> settings;
    SSymbolData data{};

    std::vector<HRESULT> answers;
    // The lambda may capture the locals by reference because join ends the thread within this
    // statement, and answers is read only after that.
    std::thread([&] {
        answers = {list->SetStudyList(hostList),
                   list->OnStudyListChanged(),
                   list->SetStudySettings(nullptr),
                   list->OnStudySettingsChanged(GUID{}),
                   study->SetStudy(nullptr),
                   study->OnStudyChanged(),
                   study->OnStudyValuesChanged(),
                   manager->GetSymbolProvider(&symbol),
                   manager->GetStudyListProvider(&studies),
                   manager->GetStudySettingsProvider(&settings),
                   provider->Subscribe(consumer),
                   provider->Unsubscribe(consumer),
                   provider->GetSymbol(&data),
                   provider->ChangeSymbol(L"NQ")};
    }).join();
    // The index printed on a failure is the call's position in the list above, counted from 0: 7
    // is GetSymbolProvider and 13 is ChangeSymbol.
    for (std::size_t i = 0; i < answers.size(); ++i)
        EXPECT_EQ(answers[i], RPC_E_WRONG_THREAD) << i;
    // The return codes alone would not show a call that did its work and then reported an error;
    // these two records would.
    EXPECT_TRUE(hostList->calls.empty());
    EXPECT_TRUE(router.changedSymbols.empty());
    // The creating thread is served.
    EXPECT_EQ(provider->Subscribe(consumer), S_OK);
    // That Subscribe succeeded just above also shows that the refused one left nothing behind,
    // since a consumer already listed would get E_INVALIDARG.
    EXPECT_EQ(provider->Unsubscribe(consumer), S_OK);
}

TEST_F(Providers, TheHubsInstrumentReachesEveryConsumerOnce)
{
    // The instrument is set before the provider is first asked for, so the provider has to fetch
    // it from the hub instead of hearing of it as a change.
    hub->OnSymbolInfo(Symbol(L"ES"));
    CComPtr<ISymbolProvider> provider = OwnProvider();

    // Before any change the provider holds the instrument the hub had when it was made.
    SSymbolData copy;
    ASSERT_EQ(provider->GetSymbol(&copy), S_OK);
    EXPECT_EQ(copy.ContractType, eCTFuture);
    EXPECT_EQ(platform::WideFromBstr(copy.Symbol), L"ES");
    // The texts filled in by GetSymbol are the caller's to release.
    ClearSymbolData(copy);
    EXPECT_EQ(provider->GetSymbol(nullptr), S_FALSE);

    CComPtr<FakeSymbolConsumer> first = new FakeSymbolConsumer;
    CComPtr<FakeSymbolConsumer> second = new FakeSymbolConsumer;
    provider->Subscribe(first);
    provider->Subscribe(second);
    // Type 9 lies outside the known range and has to reach the consumers as 6.
    hub->OnSymbolInfo(Symbol(L"NQ", 9));
    for (FakeSymbolConsumer* consumer : {first.p, second.p}) {
        // Exactly one change: ES came before the subscription and is not delivered afterwards.
        ASSERT_EQ(consumer->changes.size(), 1u);
        const SeenSymbol& seen = consumer->changes[0];
        EXPECT_EQ(seen.type, 6);  // outside 0 to 5
        EXPECT_EQ(seen.texts[0], L"NQ");
        EXPECT_EQ(seen.texts[1], L"NQ full");
        EXPECT_EQ(seen.texts[2], L"");
        EXPECT_FALSE(seen.anyNull);  // empty texts are empty, not null
    }
    // A provider that goes away calls the consumers it still has. The locals first and second are
    // released before provider, so both are taken off the list here.
    provider->Unsubscribe(first);
    provider->Unsubscribe(second);
}

TEST_F(Providers, AConsumerChangesTheInstrumentThroughTheHub)
{
    CComPtr<ISymbolProvider> provider = OwnProvider();
    EXPECT_EQ(provider->ChangeSymbol(L"CL"), S_OK);
    // A null text is no error: it travels on to the router as an empty one, the second entry
    // expected below.
    EXPECT_EQ(provider->ChangeSymbol(nullptr), S_OK);
    EXPECT_EQ(router.changedSymbols, (std::vector<std::wstring>{L"CL", L""}));

    hub->OnSymbolInfo(Symbol(L"GC"));
    hub.reset();
    // Changing the instrument needs the hub, while GetSymbol answers from the provider's own copy
    // and so still gives GC.
    EXPECT_EQ(provider->ChangeSymbol(L"CL"), E_UNEXPECTED);
    SSymbolData copy;
    ASSERT_EQ(provider->GetSymbol(&copy), S_OK);  // still the last instrument
    EXPECT_EQ(platform::WideFromBstr(copy.Symbol), L"GC");
    ClearSymbolData(copy);
}

TEST_F(Providers, TheLastReleaseLetsGoOfTheHubAndTellsTheConsumers)
{
    CComPtr<FakeSymbolConsumer> first = new FakeSymbolConsumer;
    CComPtr<FakeSymbolConsumer> second = new FakeSymbolConsumer;
    {
        CComPtr<ISymbolProvider> provider = OwnProvider();
        provider->Subscribe(first);
        provider->Subscribe(second);
        // From here the local pointer holds the last reference, so the provider ends at the
        // closing brace, while both consumers are still subscribed.
        manager = nullptr;  // the manager's reference goes; the provider lives on with ours
    }
    // One entry, and it is null: the consumer is told once that its provider is gone.
    EXPECT_EQ(first->providers, std::vector<ISymbolProvider*>{nullptr});
    EXPECT_EQ(second->providers, std::vector<ISymbolProvider*>{nullptr});
    hub->OnSymbolInfo(Symbol(L"ES"));  // no longer subscribed
    EXPECT_TRUE(first->changes.empty());
}

TEST_F(Providers, TheManagerServesItsOwnProviderUntilTheHostsManagerArrives)
{
    CComPtr<ISymbolProvider> own = OwnProvider();
    // Asking twice gives the same object, so consumers that ask separately share one subscription
    // list.
    EXPECT_EQ(OwnProvider(), own);
    EXPECT_EQ(manager->GetSymbolProvider(nullptr), E_POINTER);

    CComPtr<IStudyListProvider> list;
    CComPtr<IStudySettingsProvider> settings;
    EXPECT_EQ(manager->GetStudyListProvider(&list), E_NOINTERFACE);
    // The failed call leaves the pointer null, so its address can be passed again further down
    // without losing a reference.
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(manager->GetStudySettingsProvider(&settings), E_NOINTERFACE);
    EXPECT_EQ(manager->GetStudyListProvider(nullptr), E_POINTER);

    // No study subscription is possible yet.
    EXPECT_FALSE(CStudySubscription(manager).Subscribe());

    CComPtr<FakeHostManager> host = new FakeHostManager;
    CComPtr<FakeStudyList> hostList = new FakeStudyList;
    hostList->List({1});
    host->list = hostList;
    host->settings = new FakeStudySettings;
    host->symbol = new FakeSymbolProviderForHost;
    manager->SetHostManager(host);
    EXPECT_EQ(host->References(), 2u);  // ours and the manager's
    EXPECT_EQ(OwnProvider(), host->symbol);
    ASSERT_EQ(manager->GetStudyListProvider(&list), S_OK);
    EXPECT_EQ(list, static_cast<IStudyListProvider*>(hostList));
    list = nullptr;
    {
        // The inner scope ends the subscription before the host's manager is taken away.
        CStudySubscription subscription(manager);
        EXPECT_TRUE(subscription.Subscribe());
        EXPECT_EQ(subscription.GetListConsumer()->GetStudyCount(), 1);
    }

    // Without the host's manager again, the own provider is served again.
    manager->SetHostManager(nullptr);
    // Back to the test's own reference: the manager has released the one it took.
    EXPECT_EQ(host->References(), 1u);
    // The provider was kept while the host served, so consumers that still hold it and new callers
    // meet at the same object.
    EXPECT_EQ(OwnProvider(), own);
}

TEST_F(Providers, WithoutAHubTheManagerHasNoProvider)
{
    hub.reset();
    // An address that is never followed. It starts as non-null so that the check below proves the
    // failing call wrote null into it.
    ISymbolProvider* provider = reinterpret_cast<ISymbolProvider*>(0x1);
    EXPECT_EQ(manager->GetSymbolProvider(&provider), E_UNEXPECTED);
    EXPECT_EQ(provider, nullptr);
}

}  // namespace
