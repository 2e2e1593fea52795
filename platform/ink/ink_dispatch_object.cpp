#include "platform/ink/ink_dispatch_object.h"

#include <new>

namespace platform::ink {

namespace {

class InkDispatchObject final : public IDispatch {
public:
    explicit InkDispatchObject(std::vector<std::pair<std::wstring, LONG>> properties)
        : properties_(std::move(properties))
    {
    }

    STDMETHOD(QueryInterface)(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (riid != IID_IUnknown && riid != IID_IDispatch)
            return E_NOINTERFACE;
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++references_; }
    STDMETHOD_(ULONG, Release)() override
    {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }
    STDMETHOD(GetTypeInfoCount)(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        if (!names || !ids || count == 0)
            return E_INVALIDARG;
        HRESULT hr = S_OK;
        for (UINT n = 0; n < count; ++n) {
            ids[n] = DISPID_UNKNOWN;
            for (std::size_t i = 0; names[n] && i < properties_.size(); ++i)
                if (properties_[i].first == names[n])
                    ids[n] = static_cast<DISPID>(i + 1);
            if (ids[n] == DISPID_UNKNOWN)
                hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                      UINT*) override
    {
        if (id < 1 || static_cast<std::size_t>(id) > properties_.size() || !(flags & DISPATCH_PROPERTYGET))
            return DISP_E_MEMBERNOTFOUND;
        if (params && params->cArgs != 0)
            return DISP_E_BADPARAMCOUNT;
        if (!result)
            return E_POINTER;
        VariantInit(result);
        result->vt = VT_I4;
        result->lVal = properties_[static_cast<std::size_t>(id - 1)].second;
        return S_OK;
    }

private:
    ~InkDispatchObject() = default;

    std::vector<std::pair<std::wstring, LONG>> properties_;
    ULONG references_ = 1;
};

}  // namespace

IDispatch* MakeInkDispatchObject(std::vector<std::pair<std::wstring, LONG>> properties)
{
    return new (std::nothrow) InkDispatchObject(std::move(properties));
}

}  // namespace platform::ink
