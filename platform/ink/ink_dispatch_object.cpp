/*
 * Answers automation calls from an ordered list of name and LONG pairs. A caller turns a name into
 * an id with GetIDsOfNames, then passes the id to Invoke to read the value. MakeInkDispatchObject
 * fills the list before handing the object out and nothing changes it afterwards, so an id stays
 * valid for the object's life.
 */
#include "platform/ink/ink_dispatch_object.h"

#include "platform/com/com_object.h"

namespace platform::ink {

namespace {

class InkDispatchObject : public CComObjectRootEx<CComSingleThreadModel>, public IDispatch {
public:
    BEGIN_COM_MAP(InkDispatchObject)
        COM_INTERFACE_ENTRY(IDispatch)
    END_COM_MAP()

    void SetProperties(std::vector<std::pair<std::wstring, LONG>> properties) { properties_ = std::move(properties); }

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
            // An unknown name keeps DISPID_UNKNOWN in its slot and makes the whole call fail, yet
            // the other names still receive their ids. Names must match in case.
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
        // Ids start at 1, so an object with one property accepts only id 1, stored at index 0.
        // Testing for ids below 1 first keeps a negative id from wrapping to a huge size_t.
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
    std::vector<std::pair<std::wstring, LONG>> properties_;
};

}  // namespace

IDispatch* MakeInkDispatchObject(std::vector<std::pair<std::wstring, LONG>> properties)
{
    CComObject<InkDispatchObject>* object = nullptr;
    if (FAILED(CComObject<InkDispatchObject>::CreateInstance(&object)))
        return nullptr;
    object->SetProperties(std::move(properties));
    // The new object has a count of zero; this is the one reference the caller owns.
    object->AddRef();
    return object;
}

}  // namespace platform::ink
