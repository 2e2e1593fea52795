// Texts handed to the host: each a new BSTR, freed when the call returns.
#pragma once

#include <string>

#include "platform/com/com_bstr.h"

// A BSTR copy of the text (an empty text gives an empty, non-null BSTR). Raises the COM error
// E_OUTOFMEMORY when it cannot be allocated, before any host call is made.
CComBSTR HostText(const std::wstring& text);
// As above; a null text gives a null BSTR.
CComBSTR HostText(const wchar_t* text);
// Takes over a BSTR the host returned: its text (null gives the empty text), and the BSTR is freed.
std::wstring TakeHostText(BSTR& text);
