// Type-library descriptions are read from the control's folder at registration. Input: a description
// as UTF-8. A refused description names the line at fault. An accepted one writes back as text that
// reads as the same description; its library answers what it describes; and registering it then
// unregistering it leaves no key of its version behind.
#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_files.h"
#include "platform/com/com_ptr.h"
#include "platform/com/type_library.h"
#include "platform/core/guid.h"
#include "platform/core/text.h"
#include "platform/registry/registry.h"

namespace {

using fuzzsupport::Check;
using platform::TypeLibraryDescription;

// Doubles each inner quote and wraps the result in quotes, so a"b becomes "a""b" and an empty text
// becomes "", which still holds its place on the line.
std::wstring Quoted(const std::wstring& text)
{
    std::wstring out = L"\"";
    for (wchar_t c : text)
        out += c == L'"' ? std::wstring(L"\"\"") : std::wstring(1, c);
    return out + L"\"";
}

// Writes the description in the syntax the parser reads: the library line, then imports, then
// types. The entry point parses this text again, so a field added to the description has to be
// written here and compared in Same, or its loss goes unnoticed.
std::wstring Text(const TypeLibraryDescription& d)
{
    using Kind = TypeLibraryDescription::Type::Kind;
    std::wstring out = L"library " + Quoted(d.name) + L" " + platform::FormatGuid(d.guid) + L" " +
                       std::to_wstring(d.major) + L"." + std::to_wstring(d.minor) + L" " + std::to_wstring(d.lcid) +
                       (d.syskind == SYS_WIN64 ? L" win64 " : L" win32 ") + Quoted(d.help) + L"\n";
    for (const auto& i : d.imports)
        out += L"import " + Quoted(i.name) + L" " + platform::FormatGuid(i.guid) + L" " + std::to_wstring(i.major) +
               L"." + std::to_wstring(i.minor) + L"\n";
    for (const auto& t : d.types)
        out += (t.kind == Kind::Interface ? L"interface " : L"coclass ") + Quoted(t.name) + L" " +
               platform::FormatGuid(t.guid) + (t.oleAutomation ? L" oleautomation " : L" ") + Quoted(t.help) + L"\n";
    return out;
}

bool Same(const TypeLibraryDescription& a, const TypeLibraryDescription& b)
{
    // The list sizes are compared first, because the loops below index b by the length of a.
    if (a.name != b.name || a.guid != b.guid || a.major != b.major || a.minor != b.minor || a.lcid != b.lcid ||
        a.syskind != b.syskind || a.help != b.help || a.imports.size() != b.imports.size() ||
        a.types.size() != b.types.size())
        return false;
    for (std::size_t i = 0; i < a.imports.size(); ++i)
        if (a.imports[i].name != b.imports[i].name || a.imports[i].guid != b.imports[i].guid ||
            a.imports[i].major != b.imports[i].major || a.imports[i].minor != b.imports[i].minor)
            return false;
    for (std::size_t i = 0; i < a.types.size(); ++i)
        if (a.types[i].kind != b.types[i].kind || a.types[i].name != b.types[i].name ||
            a.types[i].guid != b.types[i].guid || a.types[i].oleAutomation != b.types[i].oleAutomation ||
            a.types[i].help != b.types[i].help)
            return false;
    return true;
}

// A help text that reads as a flag of the interface line cannot be written back unambiguously.
bool WritesBack(const TypeLibraryDescription& d)
{
    for (const auto& t : d.types)
        if (t.help == L"oleautomation" || t.help == L"dual")
            return false;
    return true;
}

std::wstring Hex(unsigned v)
{
    // Lower-case digits without prefix or leading zeros, the way type-library registry keys spell
    // numbers: 10 gives a and 1033 gives 409. A 32-bit value needs at most eight digits, so 16
    // characters leave room for the terminator.
    wchar_t buffer[16];
    std::swprintf(buffer, 16, L"%x", v);
    return buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so the scratch registry is set up on the first input only and later inputs reuse its
    // path.
    static const std::filesystem::path registry = fuzzsupport::UseScratchRegistry();
    const std::wstring text = platform::WideFromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    TypeLibraryDescription description;
    std::wstring error;
    if (!platform::ParseTypeLibraryDescription(text, description, &error)) {
        Check(!error.empty());
        return 0;
    }
    if (WritesBack(description)) {
        TypeLibraryDescription again;
        Check(platform::ParseTypeLibraryDescription(Text(description), again) && Same(again, description));
    }

    CComPtr<ITypeLib> library;
    Check(platform::CreateTypeLib(description, &library) == S_OK);
    Check(library->GetTypeInfoCount() == description.types.size());
    TLIBATTR* attributes = nullptr;
    Check(library->GetLibAttr(&attributes) == S_OK);
    Check(attributes->guid == description.guid && attributes->lcid == description.lcid &&
          attributes->wMajorVerNum == description.major && attributes->wMinorVerNum == description.minor);
    // The library hands out the attribute block and takes it back here, so every read of
    // attributes has to come before this call.
    library->ReleaseTLibAttr(attributes);

    // Keys left by an earlier input must not reach this one. The file goes first and the reload
    // second, so the registry starts from the missing file; the error is ignored because there may
    // be no file yet.
    std::error_code ignored;
    std::filesystem::remove(registry, ignored);
    platform::ReloadRegistry();
    Check(RegisterTypeLib(library, L"/opt/vexa/VexaAx.tld", nullptr) == S_OK);
    const std::wstring version = L"TypeLib\\" + platform::FormatGuid(description.guid) + L"\\" +
                                 Hex(description.major) + L"." + Hex(description.minor);
    // Version 10.2 with locale 1033 and SYS_WIN64 gives TypeLib\{guid}\a.2\409\win64, whose
    // default value has to be the registered path.
    const std::wstring platformKey = version + L"\\" + Hex(description.lcid) +
                                     (description.syskind == SYS_WIN64 ? L"\\win64" : L"\\win32");
    Check(platform::RegistryGetString(HKEY_CLASSES_ROOT, platformKey, L"") == std::wstring(L"/opt/vexa/VexaAx.tld"));
    Check(UnRegisterTypeLib(description.guid, description.major, description.minor, description.lcid,
                            description.syskind) == S_OK);
    HKEY key = nullptr;
    // The whole version key has to be gone, not just its locale branch: the registry held no other
    // registration that could share it. The failed open leaves no handle to close.
    Check(RegOpenKeyW(HKEY_CLASSES_ROOT, version.c_str(), &key) != ERROR_SUCCESS);
    return 0;
}
