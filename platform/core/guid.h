// GUID: parsing, formatting, comparison and generation.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/hresult.h"
#include "platform/core/text.h"
#include "platform/core/types.h"

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using LPGUID = GUID*;
using LPCLSID = CLSID*;

inline bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
inline bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
#define IID_NULL GUID_NULL
#define CLSID_NULL GUID_NULL

namespace platform {

// Reads the 36 characters "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" at text, hex digits of either case,
// into out; false (and out unchanged) when they are no GUID. Works at compile time (GuidLiteral).
template <typename Char>
constexpr bool ReadGuidDigits(const Char* text, GUID& out)
{
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return false;
    bool ok = true;
    const auto hex = [&](int at, int digits) {
        std::uint32_t v = 0;
        for (int i = 0; i < digits; ++i) {
            const int d = HexDigitValue(static_cast<wchar_t>(text[at + i]));
            ok = ok && d >= 0;
            v = v * 16 + static_cast<std::uint32_t>(d < 0 ? 0 : d);
        }
        return v;
    };
    GUID g{hex(0, 8), static_cast<std::uint16_t>(hex(9, 4)), static_cast<std::uint16_t>(hex(14, 4)), {}};
    g.Data4[0] = static_cast<std::uint8_t>(hex(19, 2));
    g.Data4[1] = static_cast<std::uint8_t>(hex(21, 2));
    for (int i = 0; i < 6; ++i)
        g.Data4[2 + i] = static_cast<std::uint8_t>(hex(24 + 2 * i, 2));
    if (ok)
        out = g;
    return ok;
}

// Reads "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", with or without the braces, hex digits of either case.
// Anything else (missing digits, other separators, trailing text) is refused.
bool ParseGuid(const std::wstring& text, GUID& out);

enum class GuidCase { Upper, Lower };
enum class GuidBraces { With, Without };
std::wstring FormatGuid(const GUID& g, GuidCase letters = GuidCase::Upper, GuidBraces braces = GuidBraces::With);

// A new random (version 4) GUID.
GUID NewGuid();

// A total order over GUIDs (Data1, Data2, Data3, then Data4 byte by byte), for keyed containers.
bool GuidOrder(const GUID& a, const GUID& b);

}  // namespace platform

HRESULT CoCreateGuid(GUID* guid);

// The 38-character braced upper-case form into a buffer; answers the characters written with the NUL,
// or 0 when the buffer is too small.
int StringFromGUID2(REFGUID guid, wchar_t* buffer, int size);

template <>
struct std::hash<GUID> {
    std::size_t operator()(const GUID& g) const noexcept
    {
        std::uint64_t a, b;
        std::memcpy(&a, &g, 8);
        std::memcpy(&b, reinterpret_cast<const char*>(&g) + 8, 8);
        return std::hash<std::uint64_t>()(a * 0x9E3779B97F4A7C15ull ^ b);
    }
};
