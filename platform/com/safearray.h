// One-dimensional SAFEARRAYs. The array owns its elements: BSTR elements are freed, interface elements
// released and VARIANT elements cleared when the array is destroyed or an element is overwritten.
// Element types: VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4, VT_UI4, VT_INT, VT_UINT, VT_I8, VT_UI8, VT_R4,
// VT_R8, VT_DATE, VT_BOOL, VT_ERROR, VT_BSTR, VT_UNKNOWN, VT_DISPATCH and VT_VARIANT. Arrays of more than one
// dimension are not made (SafeArrayCreate answers null for them).
#pragma once

#include "platform/com/variant.h"

struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};

struct SAFEARRAY {
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    void* pvData;
    SAFEARRAYBOUND rgsabound[1];
};
using LPSAFEARRAY = SAFEARRAY*;

constexpr USHORT FADF_BSTR = 0x0100;
constexpr USHORT FADF_UNKNOWN = 0x0200;
constexpr USHORT FADF_DISPATCH = 0x0400;
constexpr USHORT FADF_VARIANT = 0x0800;
constexpr USHORT FADF_HAVEVARTYPE = 0x0080;

// A new array with zeroed elements (null BSTRs and interfaces, empty variants); null for another
// dimension count, an element type not listed above, or when memory runs out.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements);
// Frees the elements and the array; DISP_E_ARRAYISLOCKED while it is locked, S_OK for null.
HRESULT SafeArrayDestroy(SAFEARRAY* array);

UINT SafeArrayGetDim(SAFEARRAY* array);
UINT SafeArrayGetElemsize(SAFEARRAY* array);
HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt);
// Bounds of dimension 1; DISP_E_BADINDEX for another dimension.
HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound);
HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound);

// Stores a copy of the element at the index: for VT_BSTR value is the BSTR (copied), for VT_UNKNOWN and
// VT_DISPATCH the interface pointer (a reference is added), for VT_VARIANT a VARIANT* (deep copy), otherwise a pointer
// to the value. DISP_E_BADINDEX outside the bounds.
HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value);
// Copies the element out into value (a new BSTR, an added reference, a deep VARIANT copy, or the
// bytes); the caller owns the copy.
HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value);
// The address of the element in the array's storage (not a copy).
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* array, const LONG* indices, void** element);

// Locking keeps the storage in place; a locked array cannot be destroyed.
HRESULT SafeArrayLock(SAFEARRAY* array);
HRESULT SafeArrayUnlock(SAFEARRAY* array);
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* array);

// A deep copy of the whole array into *copy.
HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy);
