/*
 * Turns GUIDs into text and back, makes random ones and orders them. ParseGuid strips the braces
 * and leaves the digits to ReadGuidDigits; FormatGuid writes a form that ParseGuid reads back, and
 * StringFromGUID2 copies that form into a caller's buffer.
 */
#include "platform/core/guid.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <cwchar>

namespace platform {

bool ParseGuid(const std::wstring& text, GUID& out)
{
    std::wstring_view s = text;
    // 38 characters are the 36 of the bare form plus two braces.
    if (s.size() == 38) {
        if (s.front() != L'{' || s.back() != L'}')
            return false;
        s = s.substr(1, 36);
    }
    // The length must be checked first, because ReadGuidDigits reads 36 characters without knowing
    // where the text ends.
    return s.size() == 36 && ReadGuidDigits(s.data(), out);
}

std::wstring FormatGuid(const GUID& g, GuidCase letters, GuidBraces braces)
{
    wchar_t buf[64];
    const wchar_t* fmt = letters == GuidCase::Upper ? L"%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X"
                                                    : L"%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x";
    std::swprintf(buf, 64, fmt, g.Data1, g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
                  g.Data4[5], g.Data4[6], g.Data4[7]);
    return braces == GuidBraces::With ? L"{" + std::wstring(buf) + L"}" : std::wstring(buf);
}

GUID NewGuid()
{
    static boost::uuids::random_generator generator;
    const boost::uuids::uuid u = generator();
    GUID g{};
    // Bytes are joined with the first one highest, so 12 34 56 78 becomes 0x12345678 and prints in
    // the same order.
    g.Data1 = (std::uint32_t(u.data[0]) << 24) | (std::uint32_t(u.data[1]) << 16) | (std::uint32_t(u.data[2]) << 8) |
              u.data[3];
    g.Data2 = static_cast<std::uint16_t>((u.data[4] << 8) | u.data[5]);
    g.Data3 = static_cast<std::uint16_t>((u.data[6] << 8) | u.data[7]);
    for (int i = 0; i < 8; ++i)
        g.Data4[i] = u.data[8 + i];
    return g;
}

bool GuidOrder(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1)
        return a.Data1 < b.Data1;
    if (a.Data2 != b.Data2)
        return a.Data2 < b.Data2;
    if (a.Data3 != b.Data3)
        return a.Data3 < b.Data3;
    return std::memcmp(a.Data4, b.Data4, 8) < 0;
}

}  // namespace platform

HRESULT CoCreateGuid(GUID* guid)
{
    if (!guid)
        return E_INVALIDARG;
    *guid = platform::NewGuid();
    return S_OK;
}

int StringFromGUID2(REFGUID guid, wchar_t* buffer, int size)
{
    const std::wstring s = platform::FormatGuid(guid);
    // The braced form needs 39 places with its NUL; a size of 38 answers 0 and leaves the buffer
    // untouched.
    if (!buffer || size < static_cast<int>(s.size()) + 1)
        return 0;
    std::wmemcpy(buffer, s.c_str(), s.size() + 1);
    return static_cast<int>(s.size()) + 1;
}
