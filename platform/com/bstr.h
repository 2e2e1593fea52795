// BSTR: a length-prefixed wide text. The 32-bit byte length stands just before the first character and a
// NUL follows the last, so a BSTR can also be read as a C string (it may hold NULs of its own). A null
// BSTR counts as the empty text; an empty text allocated with SysAllocString is an empty, non-null BSTR.
// Every BSTR is freed once with SysFreeString by whoever owns it.
#pragma once

#include <string>

#include "platform/core/types.h"

using BSTR = OLECHAR*;
using LPBSTR = BSTR*;

// A copy of the text (null text: null result); null when memory runs out.
BSTR SysAllocString(const OLECHAR* text);
// length characters copied from text, or left zero when text is null; null when memory runs out.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// byteLength bytes; the length in characters is byteLength / sizeof(OLECHAR), rounded down.
BSTR SysAllocStringByteLen(const char* bytes, UINT byteLength);
// Replace *target by a copy of text (the old one is freed); FALSE when memory runs out.
INT SysReAllocString(BSTR* target, const OLECHAR* text);
INT SysReAllocStringLen(BSTR* target, const OLECHAR* text, UINT length);
// Frees the text; a null BSTR is ignored.
void SysFreeString(BSTR text);
// The length in characters (0 for null), and in bytes.
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);

namespace platform {

// The BSTR's characters as a wide string (a null BSTR gives the empty text).
std::wstring WideFromBstr(BSTR text);
// A new BSTR holding the text (an empty text gives an empty, non-null BSTR); null when memory runs out.
BSTR BstrFromWide(const std::wstring& text);

}  // namespace platform
