// IUnknown for the tests' fakes of host objects: a heap object with a plain reference count that
// answers its one interface and deletes itself at the last release. A test holds it in a CComPtr.
#pragma once

#include "platform/com/unknown.h"

namespace routertest {

template <typename I>
class FakeUnknown : public I {
public:
    STDMETHOD(QueryInterface)(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = riid == IID_IUnknown || riid == platform::IidOf<I>() ? static_cast<I*>(this) : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++references; }
    STDMETHOD_(ULONG, Release)() override
    {
        const ULONG left = --references;
        if (left == 0)
            delete this;
        return left;
    }

    ULONG references = 0;

protected:
    virtual ~FakeUnknown() = default;
};

}  // namespace routertest
