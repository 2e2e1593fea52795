// The host's providers manager for the tests: it answers the providers a test gives it and records the
// requests.
#pragma once

#include <string>
#include <vector>

#include "module/router/TRIProviders.h"
#include "platform/com/com_ptr.h"
#include "tests/module/router/FakeUnknown.h"

namespace routertest {

// Every getter first notes its name in calls and then goes through Answer, so requests that fail
// are recorded too and calls shows their order. A test fills the three provider fields beforehand;
// one left empty makes its getter return E_NOINTERFACE.
class FakeHostManager : public FakeUnknown<ITRIProvidersManager> {
public:
    STDMETHOD(GetSymbolProvider)(ISymbolProvider** provider) override
    {
        calls.push_back(L"GetSymbolProvider");
        return Answer(symbol, provider);
    }
    STDMETHOD(GetStudyListProvider)(IStudyListProvider** provider) override
    {
        calls.push_back(L"GetStudyListProvider");
        return Answer(list, provider);
    }
    STDMETHOD(GetStudySettingsProvider)(IStudySettingsProvider** provider) override
    {
        calls.push_back(L"GetStudySettingsProvider");
        return Answer(settings, provider);
    }

    CComPtr<ISymbolProvider> symbol;
    CComPtr<IStudyListProvider> list;
    CComPtr<IStudySettingsProvider> settings;
    std::vector<std::wstring> calls;

private:
    template <typename I>
    static HRESULT Answer(const CComPtr<I>& held, I** out)
    {
        *out = nullptr;
        // CopyTo adds a reference that the caller must release; the null written first is what a
        // failing request leaves behind.
        return held ? held.CopyTo(out) : E_NOINTERFACE;
    }
};

}  // namespace routertest
