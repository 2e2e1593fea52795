// The resource module file: the data file that stands for a resource DLL. It is read as data and never
// run. A file is a directory of sections, one per resource, each named by a resource type and an id, so
// that new kinds of resources (dialogs, bitmaps, icons, cursors) are new sections that older readers
// skip; docs/ARCHITECTURE.md describes the layout byte by byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Resource types keep their Win32 numbers. A string is one section of type String whose id is the
// string id and whose data is the text in UTF-8.
enum class ResourceType : std::uint32_t {
    Cursor = 1,
    Bitmap = 2,
    Icon = 3,
    Menu = 4,
    Dialog = 5,
    String = 6,
    GroupCursor = 12,
    GroupIcon = 14,
    DialogInit = 240,  // the init data of a dialog's hosted controls (dialog_template.h)
};

namespace resource_file {
inline constexpr char kMagic[4] = {'V', 'X', 'R', 'S'};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 12;  // magic, version, flags, section count
inline constexpr std::size_t kEntrySize = 16;   // type, id, offset, size
inline constexpr std::size_t kMaxFileSize = 64u << 20;
}  // namespace resource_file

// A parsed, checked resource module. Every offset and size was checked against the file, so lookups
// never read outside it.
class ResourceFile {
public:
    // Answers nothing when the bytes are not a resource module of a version this reader knows: a wrong
    // magic or version, a truncated directory, a section outside the file, or sections out of order
    // or repeated.
    static std::optional<ResourceFile> Parse(std::vector<std::uint8_t> bytes);
    // Reads and parses a file; nothing when it is missing, not a regular file, too large or invalid.
    static std::optional<ResourceFile> Read(const std::filesystem::path& path);

    // The data of one resource; nothing when the module has no such resource.
    std::optional<std::span<const std::uint8_t>> Find(ResourceType type, std::uint32_t id) const;
    // A string resource as wide text (invalid UTF-8 reads as U+FFFD); nothing when absent.
    std::optional<std::wstring> FindString(std::uint32_t id) const;

    std::size_t SectionCount() const { return sections_.size(); }

private:
    struct Section {
        std::uint32_t type;
        std::uint32_t id;
        std::uint32_t offset;
        std::uint32_t size;
    };

    std::vector<std::uint8_t> bytes_;
    std::vector<Section> sections_;  // ordered by (type, id)
};

// Builds a resource module: the build step uses it for the string tables, tests for small modules of
// their own.
class ResourceFileWriter {
public:
    // False (and nothing added) when the module already has a resource of that type and id.
    bool Add(ResourceType type, std::uint32_t id, std::vector<std::uint8_t> data);
    bool AddString(std::uint32_t id, const std::wstring& text);

    std::vector<std::uint8_t> Bytes() const;
    // Writes the module through a temporary file renamed into place, creating missing folders;
    // false when the file cannot be written.
    bool WriteTo(const std::filesystem::path& path) const;

private:
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<std::uint8_t>> sections_;
};

}  // namespace platform
