#include "platform/com/dispatch.h"

#include <vector>

namespace platform {

HRESULT InvokeMethod(IDispatch* target, DISPID id, std::span<VARIANT> arguments)
{
    if (!target)
        return E_POINTER;
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    return target->Invoke(id, GUID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
}

VARIANT VariantByRef(VARTYPE type, void* referent)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = static_cast<VARTYPE>(type | VT_BYREF);
    v.byref = referent;
    return v;
}

}  // namespace platform
