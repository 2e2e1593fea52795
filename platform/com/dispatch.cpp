#include "platform/com/dispatch.h"

#include <algorithm>
#include <vector>

namespace platform {

HRESULT InvokeMethod(IDispatch* target, DISPID id, std::span<VARIANT> arguments)
{
    if (!target)
        return E_POINTER;
    // DISPPARAMS holds the arguments last first; the usual few are reversed on the stack, not the heap.
    constexpr std::size_t kOnStack = 16;
    VARIANT local[kOnStack];
    std::vector<VARIANT> heap;
    VARIANT* reversed = local;
    if (arguments.size() > kOnStack) {
        heap.resize(arguments.size());
        reversed = heap.data();
    }
    std::reverse_copy(arguments.begin(), arguments.end(), reversed);
    DISPPARAMS params{reversed, nullptr, static_cast<UINT>(arguments.size()), 0};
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
