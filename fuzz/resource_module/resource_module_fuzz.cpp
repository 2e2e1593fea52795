// Resource module files come from folders the host names: parsing any bytes must answer a checked
// module or nothing, and every section of a parsed module must read back through its reader:
// - strings: FindString answers the section's UTF-8 text (what is valid UTF-8 encodes back to the same
//   bytes), and LoadStringW through the loaded module copies it cut to any buffer, always terminated,
//   never writing past the buffer;
// - dialog templates and dialog-init data read as checked records or nothing, and what reads writes
//   back the same.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_files.h"
#include "platform/core/text.h"
#include "platform/resources/dialog_template.h"
#include "platform/resources/library.h"
#include "platform/resources/resource_file.h"

namespace {

using fuzzsupport::Check;

struct Entry {
    std::uint32_t type;
    std::uint32_t id;
    std::uint32_t offset;
    std::uint32_t size;
};

std::uint32_t U32(const std::uint8_t* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The directory of a module that parsed (so its entries are inside the bytes).
std::vector<Entry> Directory(const std::uint8_t* data)
{
    std::vector<Entry> entries(U32(data + 8));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::uint8_t* e = data + platform::resource_file::kHeaderSize + i * platform::resource_file::kEntrySize;
        entries[i] = Entry{U32(e), U32(e + 4), U32(e + 8), U32(e + 12)};
    }
    return entries;
}

void CheckString(const platform::ResourceFile& file, HMODULE module, const Entry& e, const std::uint8_t* data)
{
    const auto text = file.FindString(e.id);
    Check(text.has_value());
    const std::string bytes(reinterpret_cast<const char*>(data + e.offset), e.size);
    if (text->find(L'\uFFFD') == std::wstring::npos)
        Check(platform::Utf8FromWide(*text) == bytes);
    if (!module)
        return;
    const int length = static_cast<int>(text->size());
    for (int size : {1, 2, length, length + 1, length + 4}) {
        if (size < 1)
            continue;
        std::vector<wchar_t> buffer(static_cast<std::size_t>(size) + 4, L'#');
        const int copied = LoadStringW(module, e.id, buffer.data(), size);
        Check(copied == std::min(length, size - 1));
        Check(buffer[static_cast<std::size_t>(copied)] == L'\0');
        Check(std::wmemcmp(buffer.data(), text->data(), static_cast<std::size_t>(copied)) == 0);
        for (std::size_t i = static_cast<std::size_t>(size); i < buffer.size(); ++i)
            Check(buffer[i] == L'#');
    }
}

void CheckDialog(const platform::ResourceFile& file, const Entry& e)
{
    const auto section = file.Find(platform::ResourceType::Dialog, e.id);
    Check(section.has_value());
    if (auto dialog = platform::ParseDialogTemplate(*section)) {
        const auto bytes = platform::EncodeDialogTemplate(*dialog);
        const auto again = platform::ParseDialogTemplate(bytes);
        Check(again && platform::EncodeDialogTemplate(*again) == bytes);
    }
}

void CheckDialogInit(const platform::ResourceFile& file, const Entry& e)
{
    const auto section = file.Find(platform::ResourceType::DialogInit, e.id);
    Check(section.has_value());
    if (auto entries = platform::ParseDialogInit(*section)) {
        const auto bytes = platform::EncodeDialogInit(*entries);
        const auto again = platform::ParseDialogInit(bytes);
        Check(again && again->size() == entries->size());
        for (std::size_t i = 0; i < entries->size(); ++i)
            Check((*again)[i].controlId == (*entries)[i].controlId && (*again)[i].data == (*entries)[i].data);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto file = platform::ResourceFile::Parse(std::vector<std::uint8_t>(data, data + size));
    if (!file)
        return 0;
    const std::vector<Entry> entries = Directory(data);
    Check(entries.size() == file->SectionCount());
    // The same bytes load as a module (the strings are read through it).
    bool hasStrings = false;
    for (const Entry& e : entries)
        hasStrings = hasStrings || e.type == static_cast<std::uint32_t>(platform::ResourceType::String);
    HMODULE module = nullptr;
    const auto path = fuzzsupport::ScratchFolder() / "module.dll";
    if (hasStrings) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        module = LoadLibraryW(path.wstring().c_str());
        Check(module != nullptr);
    }
    for (const Entry& e : entries) {
        Check(file->Find(static_cast<platform::ResourceType>(e.type), e.id).has_value());
        switch (static_cast<platform::ResourceType>(e.type)) {
        case platform::ResourceType::String:
            CheckString(*file, module, e, data);
            break;
        case platform::ResourceType::Dialog:
            CheckDialog(*file, e);
            break;
        case platform::ResourceType::DialogInit:
            CheckDialogInit(*file, e);
            break;
        default:
            break;
        }
    }
    if (module)
        FreeLibrary(module);
    return 0;
}
