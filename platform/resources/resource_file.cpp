/*
 * Reads and writes resource modules as a header, a sorted directory and the section data. Parse
 * checks the whole directory once and keeps the bytes with their offsets, which lets Find do a
 * plain binary search and hand out views without further checks. The writer collects sections in a
 * map whose key order is the order Parse demands, so Bytes can write them out as they come.
 */
#include "platform/resources/resource_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/core/text.h"
#include "platform/resources/byte_io.h"

namespace platform {
namespace {

// Puts the number together byte by byte, lowest first, so neither the host's byte order nor the
// alignment of at matters. The caller makes sure that four bytes are there.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t ReadU16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

std::optional<ResourceFile> ResourceFile::Parse(std::vector<std::uint8_t> bytes)
{
    using namespace resource_file;
    // The size test comes first because the magic and version reads rely on a full header. The
    // flags at byte 6 are not looked at.
    if (bytes.size() < kHeaderSize || bytes.size() > kMaxFileSize ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 || ReadU16(bytes, 4) != kVersion)
        return std::nullopt;
    const std::uint64_t count = ReadU32(bytes, 8);
    // Dividing the space instead of multiplying the count cannot overflow, and it bounds the
    // reserve below. A file of 60 bytes has room for (60 - 12) / 16 = 3 entries.
    if (count > (bytes.size() - kHeaderSize) / kEntrySize)
        return std::nullopt;

    ResourceFile file;
    file.sections_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + i * kEntrySize;
        const Section s{ReadU32(bytes, at), ReadU32(bytes, at + 4), ReadU32(bytes, at + 8), ReadU32(bytes, at + 12)};
        // Added in 64 bits: in 32 bits an offset of 0xFFFFFFFF with a size of 2 would wrap to 1
        // and pass.
        if (static_cast<std::uint64_t>(s.offset) + s.size > bytes.size())
            return std::nullopt;
        if (!file.sections_.empty()) {
            const Section& p = file.sections_.back();
            // Keys must rise strictly. Find's binary search depends on the order, and the equal
            // case turns away repeated resources.
            if (std::pair(p.type, p.id) >= std::pair(s.type, s.id))
                return std::nullopt;
        }
        file.sections_.push_back(s);
    }
    // Moved only now, since the loop above still reads from bytes.
    file.bytes_ = std::move(bytes);
    return file;
}

std::optional<ResourceFile> ResourceFile::Read(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (ec || size > resource_file::kMaxFileSize)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return Parse(std::move(bytes));
}

// The span points into bytes_, so it is valid only while this module's contents live. FindString
// copies the text and has no such limit.
std::optional<std::span<const std::uint8_t>> ResourceFile::Find(ResourceType type, std::uint32_t id) const
{
    const auto key = std::pair(static_cast<std::uint32_t>(type), id);
    auto it = std::lower_bound(sections_.begin(), sections_.end(), key,
                               [](const Section& s, const auto& k) { return std::pair(s.type, s.id) < k; });
    if (it == sections_.end() || std::pair(it->type, it->id) != key)
        return std::nullopt;
    return std::span<const std::uint8_t>(bytes_.data() + it->offset, it->size);
}

std::optional<std::wstring> ResourceFile::FindString(std::uint32_t id) const
{
    auto data = Find(ResourceType::String, id);
    if (!data)
        return std::nullopt;
    return WideFromUtf8(std::string(reinterpret_cast<const char*>(data->data()), data->size()));
}

bool ResourceFileWriter::Add(ResourceType type, std::uint32_t id, std::vector<std::uint8_t> data)
{
    // emplace leaves an existing entry as it is, so the first data added for a key stays.
    return sections_.emplace(std::pair(static_cast<std::uint32_t>(type), id), std::move(data)).second;
}

bool ResourceFileWriter::AddString(std::uint32_t id, const std::wstring& text)
{
    const std::string utf8 = Utf8FromWide(text);
    return Add(ResourceType::String, id, std::vector<std::uint8_t>(utf8.begin(), utf8.end()));
}

std::vector<std::uint8_t> ResourceFileWriter::Bytes() const
{
    using namespace resource_file;
    std::vector<std::uint8_t> out(kMagic, kMagic + sizeof kMagic);
    AppendU16(out, kVersion);
    AppendU16(out, 0);  // flags
    AppendU32(out, static_cast<std::uint32_t>(sections_.size()));

    // Section data follows the directory, each section starting on a 4-byte boundary.
    std::size_t offset = kHeaderSize + sections_.size() * kEntrySize;
    std::vector<std::uint8_t> data;
    for (const auto& [key, bytes] : sections_) {
        AppendU32(out, key.first);
        AppendU32(out, key.second);
        // The offset is taken before this section's data is appended. With two sections the data
        // begins at 12 + 2 * 16 = 44; a first section of 5 bytes is padded to 8, which puts the
        // second at 52. The size written is still 5.
        AppendU32(out, static_cast<std::uint32_t>(offset + data.size()));
        AppendU32(out, static_cast<std::uint32_t>(bytes.size()));
        data.insert(data.end(), bytes.begin(), bytes.end());
        data.resize((data.size() + 3) & ~std::size_t{3}, 0);
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

bool ResourceFileWriter::WriteTo(const std::filesystem::path& path) const
{
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    const std::vector<std::uint8_t> bytes = Bytes();
    // The temporary file lies in the same folder as the target, so the rename replaces the old
    // file in one step and a failed write leaves that file untouched.
    std::filesystem::path temporary = path;
    temporary += ".partial";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the stream is tested, because the last buffered bytes may fail to reach the
    // file only here.
    out.close();
    if (out)
        std::filesystem::rename(temporary, path, ec);
    if (!out || ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace platform
