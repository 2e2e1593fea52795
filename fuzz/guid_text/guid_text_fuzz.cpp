// GUID texts come from the host, the registry and scripts. The input is read as UTF-8; every reader
// must agree with a reference reading of the one accepted form ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx",
// braces optional for ParseGuid, required for CLSIDFromString's GUID road), what reads must format back
// to the same GUID in every letter case and brace form, and StringFromGUID2 must never write beyond
// the buffer it is given.
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/com/co_create.h"
#include "platform/core/guid.h"
#include "platform/core/text.h"

namespace {

using fuzzsupport::Check;

bool IsHex(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }

// The reference: the 36 characters of the canonical form, or the same in braces.
bool ReferenceAccepts(const std::wstring& text)
{
    std::wstring core = text;
    if (core.size() == 38 && core.front() == L'{' && core.back() == L'}')
        core = core.substr(1, 36);
    if (core.size() != 36)
        return false;
    for (std::size_t i = 0; i < core.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? core[i] != L'-' : !IsHex(core[i]))
            return false;
    }
    return true;
}

std::wstring Upper(std::wstring s)
{
    for (wchar_t& c : s)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return s;
}

void CheckFormats(const GUID& g)
{
    using platform::GuidBraces;
    using platform::GuidCase;
    for (GuidCase letters : {GuidCase::Upper, GuidCase::Lower})
        for (GuidBraces braces : {GuidBraces::With, GuidBraces::Without}) {
            const std::wstring text = platform::FormatGuid(g, letters, braces);
            Check(text.size() == (braces == GuidBraces::With ? 38u : 36u));
            GUID again{};
            Check(platform::ParseGuid(text, again) && again == g);
        }
    // StringFromGUID2: the braced upper-case form, and nothing written past the buffer.
    for (int size = 0; size <= 40; ++size) {
        wchar_t buffer[48];
        std::wmemset(buffer, L'#', 48);
        const int answer = StringFromGUID2(g, buffer, size);
        Check(answer == (size >= 39 ? 39 : 0));
        for (int i = size; i < 48; ++i)
            Check(buffer[i] == L'#');
        if (answer)
            Check(std::wstring(buffer) == platform::FormatGuid(g));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::wstring text = platform::WideFromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    GUID parsed{};
    std::memset(&parsed, 0xA5, sizeof parsed);
    const GUID before = parsed;
    const bool accepted = platform::ParseGuid(text, parsed);
    Check(accepted == ReferenceAccepts(text));
    if (!accepted) {
        Check(parsed == before);  // a refused text leaves the GUID alone
    } else {
        // The canonical form is the text in upper case, in braces.
        std::wstring braced = Upper(text);
        if (braced.front() != L'{')
            braced = L"{" + braced + L"}";
        Check(platform::FormatGuid(parsed) == braced);
        CheckFormats(parsed);
    }
    // CLSIDFromString takes the braced form as a GUID (other texts are ProgIDs, looked up elsewhere).
    if (!text.empty() && text.front() == L'{' && text.find(L'\0') == std::wstring::npos) {
        CLSID clsid{};
        const HRESULT hr = CLSIDFromString(text.c_str(), &clsid);
        const bool braced = text.size() == 38 && accepted;
        Check(braced ? hr == S_OK && clsid == parsed : hr == CO_E_CLASSSTRING);
    }
    // Any 16 bytes are a GUID that formats and reads back.
    if (size >= sizeof(GUID)) {
        GUID raw;
        std::memcpy(&raw, data, sizeof raw);
        CheckFormats(raw);
    }
    return 0;
}
