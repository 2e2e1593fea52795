/*
 * Turns a line-based text description into a type library object and manages its registry entries.
 * LoadTypeLib takes the text from a loaded module or a file, ParseTypeLibraryDescription checks
 * it, and CreateTypeLib wraps a copy in a TypeLibrary. RegisterTypeLib gets that description back
 * through the private ITypeLibraryData interface and writes the TypeLib and Interface keys.
 * UnRegisterTypeLib works from the identifiers alone and removes keys from the innermost outwards.
 * The two must build key names alike, so both go through LibraryKey, VersionText, Hex and
 * SyskindName.
 */
#include "platform/com/type_library.h"

#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/com/module_data.h"
#include "platform/core/text.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_store.h"

namespace {

using platform::TypeLibraryDescription;

constexpr const wchar_t* kAutomationMarshaller = L"{00020424-0000-0000-C000-000000000046}";

// How the platform reaches the description behind a library it made.
struct ITypeLibraryData : IUnknown {
    // The reference points into the library object, so it is valid only while a reference to that
    // object is held.
    virtual const TypeLibraryDescription& Description() = 0;

protected:
    ~ITypeLibraryData() = default;
};

}  // namespace

DEFINE_INTERFACE_IID(ITypeLibraryData, "6F0C3B52-6A2E-4D7B-9E55-0B3B8C1D2A71");

namespace {

// CreateTypeLib sets the description before it hands the object out; the methods here only read
// it.
class TypeLibrary : public CComObjectRootEx<CComSingleThreadModel>, public ITypeLib, public ITypeLibraryData {
public:
    BEGIN_COM_MAP(TypeLibrary)
        COM_INTERFACE_ENTRY(ITypeLib)
        COM_INTERFACE_ENTRY(ITypeLibraryData)
    END_COM_MAP()

    TypeLibraryDescription description;

    const TypeLibraryDescription& Description() override { return description; }

    STDMETHOD_(UINT, GetTypeInfoCount)() override { return static_cast<UINT>(description.types.size()); }

    // The caller gets a fresh TLIBATTR and must give it back through ReleaseTLibAttr, which pairs
    // this new with its delete.
    STDMETHOD(GetLibAttr)(TLIBATTR** attributes) override
    {
        if (!attributes)
            return E_INVALIDARG;
        *attributes = new (std::nothrow)
            TLIBATTR{description.guid, description.lcid, description.syskind, description.major, description.minor, 0};
        return *attributes ? S_OK : E_OUTOFMEMORY;
    }

    STDMETHOD(GetDocumentation)(INT index, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) override
    {
        // Index -1 means the library itself. With two types, -1, 0 and 1 are valid and 2 is not
        // found.
        if (index < -1 || index >= static_cast<INT>(description.types.size()))
            return TYPE_E_ELEMENTNOTFOUND;
        const std::wstring& n = index < 0 ? description.name : description.types[index].name;
        const std::wstring& h = index < 0 ? description.help : description.types[index].help;
        if (name && !(*name = platform::BstrFromWide(n)))
            return E_OUTOFMEMORY;
        if (docString && !(*docString = platform::BstrFromWide(h))) {
            // A name already allocated is taken back, so a failed call leaves the caller nothing
            // to free.
            if (name) {
                SysFreeString(*name);
                *name = nullptr;
            }
            return E_OUTOFMEMORY;
        }
        if (helpContext)
            *helpContext = 0;
        if (helpFile)
            *helpFile = nullptr;
        return S_OK;
    }

    STDMETHOD_(void, ReleaseTLibAttr)(TLIBATTR* attributes) override { delete attributes; }
};

// Splits a line into words; a double-quoted text is one word (without its quotes, "" is a quote).
std::optional<std::vector<std::wstring>> Words(const std::wstring& line)
{
    // For example, library Demo "My ""big"" lib" gives three words: library, Demo and My "big"
    // lib.
    std::vector<std::wstring> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::iswspace(static_cast<wint_t>(line[i]))) {
            ++i;
        } else if (line[i] == L'#') {
            // A # starts a comment only where a word would begin; inside an unquoted word, as in
            // a#b, it is kept.
            break;
        } else if (line[i] == L'"') {
            std::wstring word;
            for (++i;; ++i) {
                if (i >= line.size())
                    return std::nullopt;
                if (line[i] == L'"') {
                    if (i + 1 < line.size() && line[i + 1] == L'"') {
                        word += L'"';
                        ++i;
                        continue;
                    }
                    // Text right after the closing quote starts a new word: "a"b gives a and b.
                    ++i;
                    break;
                }
                word += line[i];
            }
            words.push_back(std::move(word));
        } else {
            const std::size_t start = i;
            while (i < line.size() && !std::iswspace(static_cast<wint_t>(line[i])))
                ++i;
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// "major.minor" in decimal, each 0 to 65535.
bool ParseVersion(const std::wstring& text, WORD& major, WORD& minor)
{
    // Splits at the first dot; in 1.2.3 the remaining 2.3 is then refused because of its second
    // dot.
    const std::size_t dot = text.find(L'.');
    if (dot == std::wstring::npos || dot == 0 || dot + 1 == text.size())
        return false;
    auto number = [](const std::wstring& digits, WORD& out) {
        // At most five digits keep stoul within range. 65536 also has five, so the value is still
        // checked below, after out has been written.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of(L"0123456789") != std::wstring::npos)
            return false;
        const unsigned long v = std::stoul(digits);
        out = static_cast<WORD>(v);
        return v <= 0xFFFF;
    };
    return number(text.substr(0, dot), major) && number(text.substr(dot + 1), minor);
}

// Decimal, or hexadecimal after 0x: 1033 and 0x409 give the same locale.
bool ParseLcid(const std::wstring& text, LCID& lcid)
{
    const bool hex = text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X');
    const std::wstring digits = hex ? text.substr(2) : text;
    // Eight hex digits always fit 32 bits, but ten decimal digits may not: 4294967296 passes here
    // and is refused by the 64-bit comparison at the end.
    if (digits.empty() || digits.size() > (hex ? 8u : 10u) ||
        digits.find_first_not_of(hex ? L"0123456789abcdefABCDEF" : L"0123456789") != std::wstring::npos)
        return false;
    const unsigned long long v = std::stoull(digits, nullptr, hex ? 16 : 10);
    lcid = static_cast<LCID>(v);
    return v <= 0xFFFFFFFFull;
}

std::wstring Hex(unsigned value)
{
    std::wostringstream out;
    out << std::hex << value;
    return out.str();
}

std::wstring VersionText(WORD major, WORD minor) { return Hex(major) + L"." + Hex(minor); }

// An unlisted value also reads as win32, so registering and unregistering agree on the key name.
const wchar_t* SyskindName(SYSKIND kind)
{
    switch (kind) {
    case SYS_WIN16:
        return L"win16";
    case SYS_MAC:
        return L"mac";
    case SYS_WIN64:
        return L"win64";
    default:
        return L"win32";
    }
}

std::wstring LibraryKey(REFGUID libid) { return L"TypeLib\\" + platform::FormatGuid(libid); }

// False for a key that cannot be opened as well as for one whose subkeys are all in the ignored
// list.
bool HasSubkeys(HKEY root, const std::wstring& path, std::initializer_list<const wchar_t*> ignored)
{
    HKEY key = nullptr;
    if (RegOpenKeyW(root, path.c_str(), &key) != ERROR_SUCCESS)
        return false;
    bool found = false;
    for (DWORD i = 0; !found; ++i) {
        wchar_t name[256];
        DWORD length = 256;
        const LSTATUS status = RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        // Any status but the end of the list counts as a subkey, so a name too long for the buffer
        // or a failed read makes the caller keep the key instead of deleting it.
        found = true;
        for (const wchar_t* skip : ignored)
            if (status == ERROR_SUCCESS && platform::registry::SameName(name, skip))
                found = false;
    }
    RegCloseKey(key);
    return found;
}

// Removes the Interface keys whose TypeLib entry names this library and version.
void RemoveInterfaces(REFGUID libid, const std::wstring& version)
{
    HKEY interfaces = nullptr;
    if (RegOpenKeyW(HKEY_CLASSES_ROOT, L"Interface", &interfaces) != ERROR_SUCCESS)
        return;
    // Names are collected first, as deleting during the enumeration would shift the indices and
    // skip entries.
    std::vector<std::wstring> doomed;
    for (DWORD i = 0;; ++i) {
        wchar_t name[64];
        DWORD length = 64;
        const LSTATUS status = RegEnumKeyExW(interfaces, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS)
            continue;
        const std::wstring typeLib = std::wstring(name) + L"\\TypeLib";
        GUID owner;
        auto text = platform::RegistryGetString(interfaces, typeLib, L"");
        // An interface now registered to another library or version is left alone; a missing
        // Version value compares unequal and also keeps the key.
        if (text && platform::ParseGuid(*text, owner) && owner == libid &&
            platform::RegistryGetString(interfaces, typeLib, L"Version") == version)
            doomed.push_back(name);
    }
    for (const auto& name : doomed)
        RegDeleteTreeW(interfaces, name.c_str());
    RegCloseKey(interfaces);
}

}  // namespace

namespace platform {

// Reads one declaration per line: the library first, then imports, interfaces and coclasses in any
// order. The result is gathered in a local and moved to out only at the end, so a failure leaves
// out untouched. A null error is allowed; otherwise the message names the line, counted from 1.
bool ParseTypeLibraryDescription(const std::wstring& text, TypeLibraryDescription& out, std::wstring* error)
{
    TypeLibraryDescription result;
    bool haveLibrary = false;
    std::wistringstream in(text);
    std::wstring line;
    for (int number = 1; std::getline(in, line); ++number) {
        auto fail = [&](const wchar_t* why) {
            if (error)
                *error = L"line " + std::to_wstring(number) + L": " + why;
            return false;
        };
        // Words treats a carriage return left by getline as white space, so lines ending in CRLF
        // parse too.
        auto words = Words(line);
        if (!words)
            return fail(L"unterminated text");
        if (words->empty())
            continue;
        const auto& w = *words;
        GUID guid;
        if (w[0] == L"library") {
            if (haveLibrary)
                return fail(L"a second library");
            // Six words without the help text, seven with it; the keyword itself counts as one.
            if (w.size() < 6 || w.size() > 7)
                return fail(L"library: name, GUID, version, locale, system and help text expected");
            if (!ParseGuid(w[2], result.guid) || !ParseVersion(w[3], result.major, result.minor) ||
                !ParseLcid(w[4], result.lcid))
                return fail(L"library: bad GUID, version or locale");
            if (w[5] == L"win32")
                result.syskind = SYS_WIN32;
            else if (w[5] == L"win64")
                result.syskind = SYS_WIN64;
            else
                return fail(L"library: system must be win32 or win64");
            result.name = w[1];
            result.help = w.size() == 7 ? w[6] : std::wstring();
            haveLibrary = true;
        } else if (!haveLibrary) {
            return fail(L"the library line must come first");
        } else if (w[0] == L"import") {
            // Built before the word count is checked, hence the guard on w[1].
            TypeLibraryDescription::Import import{w.size() > 1 ? w[1] : L"", {}, 0, 0};
            if (w.size() != 4 || !ParseGuid(w[2], import.guid) || !ParseVersion(w[3], import.major, import.minor))
                return fail(L"import: name, GUID and version expected");
            result.imports.push_back(std::move(import));
        } else if (w[0] == L"interface" || w[0] == L"coclass") {
            if (w.size() < 3 || !ParseGuid(w[2], guid))
                return fail(L"name and GUID expected");
            TypeLibraryDescription::Type type{w[0] == L"interface" ? TypeLibraryDescription::Type::Kind::Interface
                                                                   : TypeLibraryDescription::Type::Kind::CoClass,
                                              w[1],
                                              guid,
                                              false,
                                              {}};
            // The flags may repeat and come in either order, and both set the same mark. The first
            // other word is the help text. For a coclass the loop does not run, so a word such as
            // dual would become its help text.
            std::size_t i = 3;
            for (; i < w.size() && type.kind == TypeLibraryDescription::Type::Kind::Interface &&
                   (w[i] == L"oleautomation" || w[i] == L"dual");
                 ++i)
                type.oleAutomation = true;
            // At most one word may remain. For interface, name, GUID, dual and a help text, i
            // stops at 4 of 5 words, and the fifth is the help.
            if (i + 1 < w.size())
                return fail(L"unexpected words after the help text");
            if (i < w.size())
                type.help = w[i];
            result.types.push_back(std::move(type));
        } else {
            return fail(L"unknown declaration");
        }
    }
    if (!haveLibrary) {
        if (error)
            *error = L"no library line";
        return false;
    }
    out = std::move(result);
    return true;
}

HRESULT CreateTypeLib(const TypeLibraryDescription& description, ITypeLib** library)
{
    if (!library)
        return E_POINTER;
    *library = nullptr;
    auto* object = new (std::nothrow) CComObjectNoLock<TypeLibrary>();
    if (!object)
        return E_OUTOFMEMORY;
    // The library keeps its own copy, so the caller's description may change or go away
    // afterwards.
    object->description = description;
    // A new object starts with no references; this first one belongs to the caller.
    object->AddRef();
    *library = object;
    return S_OK;
}

}  // namespace platform

HRESULT LoadTypeLib(LPCOLESTR file, ITypeLib** library)
{
    if (!library)
        return E_POINTER;
    *library = nullptr;
    if (!file)
        return E_INVALIDARG;
    // A loaded code module answers the description it carries.
    if (const auto carried = platform::LoadedModuleData(file, L"TYPELIB", 1)) {
        // Once a module carries a description, a bad one is an error: the file is not tried as
        // text instead.
        platform::TypeLibraryDescription description;
        if (!platform::ParseTypeLibraryDescription(*carried, description))
            return TYPE_E_CANTLOADLIBRARY;
        return platform::CreateTypeLib(description, library);
    }
    // Any other file is read as the description text itself, in UTF-8.
    std::ifstream in(platform::Utf8FromWide(file), std::ios::binary);
    if (!in)
        return TYPE_E_CANTLOADLIBRARY;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::TypeLibraryDescription description;
    if (!platform::ParseTypeLibraryDescription(platform::WideFromUtf8(bytes), description))
        return TYPE_E_CANTLOADLIBRARY;
    return platform::CreateTypeLib(description, library);
}

HRESULT RegisterTypeLib(ITypeLib* library, LPCOLESTR fullPath, LPCOLESTR helpDir)
{
    if (!library || !fullPath)
        return E_INVALIDARG;
    // The interface is private to this code, so an ITypeLib that is not a TypeLibrary does not
    // offer it and is refused.
    CComPtr<ITypeLibraryData> data;
    if (FAILED(library->QueryInterface(&data.p)) || !data)
        return E_INVALIDARG;
    const TypeLibraryDescription& d = data->Description();
    const std::wstring version = VersionText(d.major, d.minor);
    // For version 2.10 and locale 1033 on win32, the file path ends up under 2.a\409\win32 in the
    // library's key.
    const std::wstring key = LibraryKey(d.guid) + L"\\" + version;
    // Without a help directory, the folder of the library file is registered.
    const std::wstring help = helpDir ? std::wstring(helpDir) : std::filesystem::path(fullPath).parent_path().wstring();

    platform::ScopedRegistryBatch batch;
    LSTATUS status = platform::RegistrySetString(HKEY_CLASSES_ROOT, key, L"", d.help.empty() ? d.name : d.help);
    // After the first failure the remaining writes are skipped, and status keeps that first error.
    auto set = [&](const std::wstring& path, const wchar_t* name, const std::wstring& value) {
        if (status == ERROR_SUCCESS)
            status = platform::RegistrySetString(HKEY_CLASSES_ROOT, path, name, value);
    };
    set(key + L"\\FLAGS", L"", L"0");
    set(key + L"\\" + Hex(d.lcid) + L"\\" + SyskindName(d.syskind), L"", fullPath);
    set(key + L"\\HELPDIR", L"", help);
    for (const auto& type : d.types) {
        // Only marked interfaces are tied to the automation marshaller; the parser never sets the
        // mark on a coclass.
        if (!type.oleAutomation)
            continue;
        const std::wstring interfaceKey = L"Interface\\" + platform::FormatGuid(type.guid);
        set(interfaceKey, L"", type.name);
        set(interfaceKey + L"\\ProxyStubClsid32", L"", kAutomationMarshaller);
        set(interfaceKey + L"\\TypeLib", L"", platform::FormatGuid(d.guid));
        set(interfaceKey + L"\\TypeLib", L"Version", version);
    }
    if (status != ERROR_SUCCESS)
        platform::ReloadRegistry();
    // Commit stands first in the condition, so it runs even after a failed write; S_OK needs both
    // to succeed.
    return batch.Commit() && status == ERROR_SUCCESS ? S_OK : TYPE_E_REGISTRYACCESS;
}

HRESULT UnRegisterTypeLib(REFGUID libid, WORD majorVersion, WORD minorVersion, LCID lcid, SYSKIND syskind)
{
    const std::wstring version = VersionText(majorVersion, minorVersion);
    const std::wstring versionKey = LibraryKey(libid) + L"\\" + version;
    const std::wstring localeKey = versionKey + L"\\" + Hex(lcid);
    HKEY entry = nullptr;
    // The exact locale and system entry must exist before anything is deleted, so a library that
    // is not registered leaves the registry as it was.
    if (RegOpenKeyW(HKEY_CLASSES_ROOT, (localeKey + L"\\" + SyskindName(syskind)).c_str(), &entry) != ERROR_SUCCESS)
        return TYPE_E_REGISTRYACCESS;
    RegCloseKey(entry);

    platform::ScopedRegistryBatch batch;
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (localeKey + L"\\" + SyskindName(syskind)).c_str());
    // Each outer key goes only when nothing else needs it: another system keeps the locale key,
    // another locale keeps the version key, and another version keeps the library key.
    if (!HasSubkeys(HKEY_CLASSES_ROOT, localeKey, {}))
        RegDeleteTreeW(HKEY_CLASSES_ROOT, localeKey.c_str());
    // FLAGS and HELPDIR belong to the version itself; counting them as locales would keep the
    // version key forever.
    if (!HasSubkeys(HKEY_CLASSES_ROOT, versionKey, {L"FLAGS", L"HELPDIR"})) {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, versionKey.c_str());
        // The Interface entries serve every locale and system of the version, so they go only with
        // the last of them.
        RemoveInterfaces(libid, version);
    }
    if (!HasSubkeys(HKEY_CLASSES_ROOT, LibraryKey(libid), {}))
        RegDeleteTreeW(HKEY_CLASSES_ROOT, LibraryKey(libid).c_str());
    return batch.Commit() ? S_OK : TYPE_E_REGISTRYACCESS;
}
