/*
 * Keeps an array as a small header block plus a separate, zero-filled element buffer. Callers see
 * only the descriptor inside the block; BlockOf steps back from it to the stored element type,
 * which decides how CopyElement and ReleaseElement treat an element. Access by index goes through
 * Locate for the bounds check, while the copy and destroy loops walk the buffer directly. The lock
 * count in the descriptor is a plain counter that blocks SafeArrayDestroy while it is above zero.
 */
#include "platform/com/safearray.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

// The element type lives just before the descriptor, as the descriptor has no field for it.
struct Block {
    VARTYPE vt;
    SAFEARRAY array;
};

// Valid only for descriptors made by SafeArrayCreate; for any other SAFEARRAY the step back would
// land on memory that is not a Block.
Block* BlockOf(SAFEARRAY* array)
{
    return reinterpret_cast<Block*>(reinterpret_cast<char*>(array) - offsetof(Block, array));
}

// Bytes per element; 0 marks a type that SafeArrayCreate refuses.
ULONG ElementSize(VARTYPE vt)
{
    switch (vt) {
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
        return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_DATE:
        return 8;
    case VT_BSTR:
        return sizeof(BSTR);
    case VT_UNKNOWN:
    case VT_DISPATCH:
        return sizeof(IUnknown*);
    case VT_VARIANT:
        return sizeof(VARIANT);
    default:
        return 0;
    }
}

USHORT Features(VARTYPE vt)
{
    switch (vt) {
    case VT_BSTR:
        return FADF_HAVEVARTYPE | FADF_BSTR;
    case VT_UNKNOWN:
        return FADF_HAVEVARTYPE | FADF_UNKNOWN;
    case VT_DISPATCH:
        return FADF_HAVEVARTYPE | FADF_DISPATCH;
    case VT_VARIANT:
        return FADF_HAVEVARTYPE | FADF_VARIANT;
    default:
        return FADF_HAVEVARTYPE;
    }
}

// An element that is an interface pointer (IDispatch derives from IUnknown, so both count the same way).
bool IsInterface(VARTYPE vt) { return vt == VT_UNKNOWN || vt == VT_DISPATCH; }

// Frees what one element owns and zeroes it.
void ReleaseElement(VARTYPE vt, void* element)
{
    if (vt == VT_BSTR) {
        SysFreeString(*static_cast<BSTR*>(element));
        *static_cast<BSTR*>(element) = nullptr;
    } else if (IsInterface(vt)) {
        auto*& unknown = *static_cast<IUnknown**>(element);
        if (unknown)
            unknown->Release();
        unknown = nullptr;
    } else if (vt == VT_VARIANT) {
        VariantClear(static_cast<VARIANT*>(element));
    }
}

// Copies one element into zeroed storage, taking its own share of what it owns.
HRESULT CopyElement(VARTYPE vt, const void* from, void* to, ULONG size)
{
    if (vt == VT_BSTR) {
        BSTR text = *static_cast<const BSTR*>(from);
        // Copied by stored length, so embedded null characters survive, and a null BSTR stays
        // null.
        BSTR copy = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
        if (text && !copy)
            return E_OUTOFMEMORY;
        *static_cast<BSTR*>(to) = copy;
        return S_OK;
    }
    if (IsInterface(vt)) {
        IUnknown* unknown = *static_cast<IUnknown* const*>(from);
        if (unknown)
            unknown->AddRef();
        *static_cast<IUnknown**>(to) = unknown;
        return S_OK;
    }
    if (vt == VT_VARIANT) {
        // VariantCopy frees what its target holds, so the target is made empty first; from
        // SafeArrayGetElement it is caller memory that may hold anything.
        VariantInit(static_cast<VARIANT*>(to));
        return VariantCopy(static_cast<VARIANT*>(to), static_cast<const VARIANT*>(from));
    }
    std::memcpy(to, from, size);
    return S_OK;
}

HRESULT Locate(SAFEARRAY* array, const LONG* indices, char*& element)
{
    if (!array || !indices)
        return E_INVALIDARG;
    const SAFEARRAYBOUND& bound = array->rgsabound[0];
    // Widened to 64 bits so the subtraction cannot overflow. With lower bound 5 and 3 elements,
    // index 7 gives offset 2 and passes, while 4 gives -1 and 8 gives 3, both refused.
    const long long offset = static_cast<long long>(indices[0]) - bound.lLbound;
    if (offset < 0 || offset >= static_cast<long long>(bound.cElements))
        return DISP_E_BADINDEX;
    element = static_cast<char*>(array->pvData) + offset * array->cbElements;
    return S_OK;
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds)
{
    if (dims != 1 || !bounds)
        return nullptr;
    const ULONG size = ElementSize(vt);
    // Dividing instead of multiplying keeps the test itself from overflowing.
    if (size == 0 || bounds->cElements > std::numeric_limits<std::size_t>::max() / 2 / size)
        return nullptr;
    auto* block = new (std::nothrow) Block{};
    if (!block)
        return nullptr;
    // All-zero bytes read as a null pointer or VT_EMPTY, so ReleaseElement can run on an element
    // never written. An array of no elements has a null pvData.
    void* data = bounds->cElements ? std::calloc(bounds->cElements, size) : nullptr;
    if (bounds->cElements && !data) {
        delete block;
        return nullptr;
    }
    block->vt = vt;
    // The bound is copied, so the caller's may be a temporary, as in SafeArrayCreateVector.
    block->array = SAFEARRAY{1, Features(vt), size, 0, data, {*bounds}};
    return &block->array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements)
{
    const SAFEARRAYBOUND bound{elements, lowerBound};
    return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array)
{
    if (!array)
        return S_OK;
    // Checked before any element is released, so a refused call leaves the array whole.
    if (array->cLocks > 0)
        return DISP_E_ARRAYISLOCKED;
    Block* block = BlockOf(array);
    auto* data = static_cast<char*>(array->pvData);
    for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i)
        ReleaseElement(block->vt, data + i * array->cbElements);
    std::free(data);
    delete block;
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* array) { return array ? array->cDims : 0; }

UINT SafeArrayGetElemsize(SAFEARRAY* array) { return array ? array->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt)
{
    if (!array || !vt)
        return E_INVALIDARG;
    *vt = BlockOf(array)->vt;
    return S_OK;
}

namespace {

HRESULT Bound(SAFEARRAY* array, UINT dim, LONG* bound, bool upper)
{
    if (!array || !bound)
        return E_INVALIDARG;
    if (dim != 1)
        return DISP_E_BADINDEX;
    // The upper bound is inclusive: lower bound 5 with 3 elements gives 5 + 3 - 1 = 7. An empty
    // array with lower bound 0 reports -1.
    const SAFEARRAYBOUND& b = array->rgsabound[0];
    *bound = upper ? static_cast<LONG>(b.lLbound + static_cast<long long>(b.cElements) - 1) : b.lLbound;
    return S_OK;
}

}  // namespace

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound) { return Bound(array, dim, bound, false); }

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound) { return Bound(array, dim, bound, true); }

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value)
{
    char* element = nullptr;
    if (HRESULT hr = Locate(array, indices, element); FAILED(hr))
        return hr;
    const VARTYPE vt = BlockOf(array)->vt;
    // A BSTR or an interface is passed as the pointer itself.
    const void* source = (vt == VT_BSTR || IsInterface(vt)) ? static_cast<const void*>(&value) : value;
    // A null BSTR or interface is a legal value and is stored; only types passed by address need a
    // non-null pointer.
    if (!source || (vt != VT_BSTR && !IsInterface(vt) && !value))
        return E_INVALIDARG;
    // The new value is copied into a scratch slot before the old one is released, so a failed copy
    // leaves the element unchanged, and storing an element's own value back does not free it
    // before it is copied. VARIANT is the largest element type, so the slot fits them all.
    alignas(VARIANT) char copy[sizeof(VARIANT)] = {};
    if (HRESULT hr = CopyElement(vt, source, copy, array->cbElements); FAILED(hr))
        return hr;
    ReleaseElement(vt, element);
    // Moves ownership as raw bytes; releasing copy afterwards would free what the array now holds.
    std::memcpy(element, copy, array->cbElements);
    return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value)
{
    char* element = nullptr;
    if (HRESULT hr = Locate(array, indices, element); FAILED(hr))
        return hr;
    if (!value)
        return E_INVALIDARG;
    // Whatever value held before is overwritten without being released, so the caller must free it
    // first.
    return CopyElement(BlockOf(array)->vt, element, value, array->cbElements);
}

HRESULT SafeArrayPtrOfIndex(SAFEARRAY* array, const LONG* indices, void** element)
{
    if (!element)
        return E_INVALIDARG;
    char* at = nullptr;
    HRESULT hr = Locate(array, indices, at);
    *element = SUCCEEDED(hr) ? at : nullptr;
    return hr;
}

HRESULT SafeArrayLock(SAFEARRAY* array)
{
    if (!array)
        return E_INVALIDARG;
    ++array->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array)
{
    if (!array)
        return E_INVALIDARG;
    // Locks nest, one unlock for each; a surplus unlock is refused, as the unsigned count would
    // wrap to its maximum.
    if (array->cLocks == 0)
        return E_UNEXPECTED;
    --array->cLocks;
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data)
{
    if (!array || !data)
        return E_INVALIDARG;
    // Counts as a lock, so SafeArrayUnaccessData must follow before the array can be destroyed.
    ++array->cLocks;
    *data = array->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) { return SafeArrayUnlock(array); }

HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy)
{
    if (!array || !copy)
        return E_INVALIDARG;
    *copy = nullptr;
    const VARTYPE vt = BlockOf(array)->vt;
    // The new descriptor starts with no locks even when the source is locked, so the failure path
    // below can destroy it.
    SAFEARRAY* out = SafeArrayCreate(vt, 1, array->rgsabound);
    if (!out)
        return E_OUTOFMEMORY;
    for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i) {
        const std::size_t at = std::size_t(i) * array->cbElements;
        if (HRESULT hr = CopyElement(vt, static_cast<char*>(array->pvData) + at, static_cast<char*>(out->pvData) + at,
                                     array->cbElements);
            FAILED(hr)) {
            // Elements not yet copied are still zero, so this releases only what the loop has
            // copied.
            SafeArrayDestroy(out);
            return hr;
        }
    }
    *copy = out;
    return S_OK;
}
