// CComPtr and CComQIPtr: counted references to interfaces. A CComPtr holds one reference to what it
// points at and releases it when it lets go; CComQIPtr asks the object it is given for its interface.
#pragma once

#include <memory>
#include <utility>

#include "platform/com/co_create.h"
#include "platform/com/unknown.h"

template <typename T>
class CComPtr {
public:
    CComPtr() = default;
    CComPtr(std::nullptr_t) {}
    CComPtr(T* other) : p(other)
    {
        if (p)
            p->AddRef();
    }
    CComPtr(const CComPtr& other) : CComPtr(other.p) {}
    CComPtr(CComPtr&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
    ~CComPtr() { Release(); }

    CComPtr& operator=(T* other)
    {
        if (other != p) {
            if (other)
                other->AddRef();
            Release();
            p = other;
        }
        return *this;
    }
    CComPtr& operator=(const CComPtr& other) { return *this = other.p; }
    CComPtr& operator=(CComPtr&& other) noexcept
    {
        if (this != std::addressof(other)) {
            Release();
            p = std::exchange(other.p, nullptr);
        }
        return *this;
    }
    CComPtr& operator=(std::nullptr_t)
    {
        Release();
        return *this;
    }

    operator T*() const { return p; }
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
    // The address for an out-parameter; a pointer held so far is released first.
    T** operator&()
    {
        Release();
        return &p;
    }
    bool operator!() const { return p == nullptr; }

    void Release()
    {
        if (T* old = std::exchange(p, nullptr))
            old->Release();
    }
    // Takes over a reference without adding one; hands one back without releasing it.
    void Attach(T* other)
    {
        Release();
        p = other;
    }
    T* Detach() { return std::exchange(p, nullptr); }
    HRESULT CopyTo(T** out) const
    {
        if (!out)
            return E_POINTER;
        *out = p;
        if (p)
            p->AddRef();
        return S_OK;
    }

    template <typename Q>
    HRESULT QueryInterface(Q** out) const
    {
        if (!out)
            return E_POINTER;
        if (!p) {
            *out = nullptr;
            return E_POINTER;
        }
        return p->QueryInterface(platform::IidOf<Q>(), reinterpret_cast<void**>(out));
    }

    HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer = nullptr, DWORD context = CLSCTX_ALL)
    {
        Release();
        return ::CoCreateInstance(clsid, outer, context, platform::IidOf<T>(), reinterpret_cast<void**>(&p));
    }
    // By ProgID.
    HRESULT CoCreateInstance(LPCOLESTR progId, IUnknown* outer = nullptr, DWORD context = CLSCTX_ALL)
    {
        CLSID clsid;
        HRESULT hr = CLSIDFromProgID(progId, &clsid);
        return SUCCEEDED(hr) ? CoCreateInstance(clsid, outer, context) : hr;
    }

    T* p = nullptr;
};

template <typename T, const IID* piid = &platform::InterfaceIid<T>::value>
class CComQIPtr : public CComPtr<T> {
public:
    CComQIPtr() = default;
    CComQIPtr(std::nullptr_t) {}
    CComQIPtr(T* other) : CComPtr<T>(other) {}
    CComQIPtr(const CComQIPtr& other) : CComPtr<T>(other.p) {}
    // Asks the object for the interface; empty when it has none.
    CComQIPtr(IUnknown* other)
    {
        if (other)
            other->QueryInterface(*piid, reinterpret_cast<void**>(&this->p));
    }

    CComQIPtr& operator=(T* other)
    {
        CComPtr<T>::operator=(other);
        return *this;
    }
    CComQIPtr& operator=(const CComQIPtr& other)
    {
        CComPtr<T>::operator=(other.p);
        return *this;
    }
    CComQIPtr& operator=(IUnknown* other)
    {
        T* found = nullptr;
        if (other)
            other->QueryInterface(*piid, reinterpret_cast<void**>(&found));
        this->Attach(found);
        return *this;
    }
};

// For IUnknown itself the query form is the plain reference.
template <>
class CComQIPtr<IUnknown, &platform::InterfaceIid<IUnknown>::value> : public CComPtr<IUnknown> {
public:
    CComQIPtr() = default;
    CComQIPtr(IUnknown* other) : CComPtr<IUnknown>(other) {}
};
