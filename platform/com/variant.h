// VARIANT_BOOL and VARIANT. VARIANT_BOOL is a 16-bit type of its own: 0 is false, -1 (VARIANT_TRUE) is
// true; it is not the 32-bit BOOL. A VARIANT owns what it holds: a BSTR is freed, an interface released
// and a SAFEARRAY destroyed by VariantClear.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"
#include "platform/core/datetime.h"
#include "platform/core/types.h"

using VARIANT_BOOL = std::int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

using VARTYPE = std::uint16_t;
using SCODE = LONG;

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF,
};

struct SAFEARRAY;
struct IDispatch;

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONGLONG llVal;
        ULONGLONG ullVal;
        LONG lVal;
        ULONG ulVal;
        INT intVal;
        UINT uintVal;
        SHORT iVal;
        USHORT uiVal;
        CHAR cVal;
        BYTE bVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        void* byref;
    };
};
using VARIANTARG = VARIANT;
using LPVARIANT = VARIANT*;

// Sets an empty variant (VT_EMPTY).
void VariantInit(VARIANT* v);
// Frees what the variant holds (by-reference contents stay the referent's) and leaves it empty;
// E_INVALIDARG for a null pointer, DISP_E_BADVARTYPE for a type this layer does not know.
HRESULT VariantClear(VARIANT* v);
// Clears the destination, then makes it a deep copy of the source (a copied BSTR, an added reference,
// a copied array). The source and the destination may be the same.
HRESULT VariantCopy(VARIANT* destination, const VARIANT* source);
