/*
 * Converts between resource bytes and numbers, texts and blobs, lowest byte first. Reads go
 * through Take or Bytes, which share one position and one failure flag, and the length-prefixed
 * reads pass a U32 count on to Bytes. The writers mirror this: AppendText encodes to UTF-8 and
 * hands over to AppendBlob, which puts the count in front.
 */
#include "platform/resources/byte_io.h"

#include "platform/core/text.h"

namespace platform {

std::uint32_t ByteReader::Take(std::size_t size)
{
    if (!ok_ || bytes_.size() - at_ < size) {
        ok_ = false;
        return 0;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(bytes_[at_ + i]) << (8 * i);
    at_ += size;
    return value;
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t count)
{
    // at_ never passes the end, so this subtraction cannot wrap, however large a count the data
    // claims.
    if (!ok_ || bytes_.size() - at_ < count) {
        ok_ = false;
        return {};
    }
    const auto out = bytes_.subspan(at_, count);
    at_ += count;
    return out;
}

std::wstring ByteReader::Text()
{
    // When the count itself cannot be read, U32 gives 0 and marks the reader failed, so Bytes
    // returns an empty span.
    const auto bytes = Bytes(U32());
    return WideFromUtf8(std::string(bytes.begin(), bytes.end()));
}

std::vector<std::uint8_t> ByteReader::Blob()
{
    const auto bytes = Bytes(U32());
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void AppendU8(std::vector<std::uint8_t>& out, std::uint8_t value) { out.push_back(value); }

void AppendU16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    AppendU16(out, static_cast<std::uint16_t>(value));
    AppendU16(out, static_cast<std::uint16_t>(value >> 16));
}

void AppendBlob(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes)
{
    AppendU32(out, static_cast<std::uint32_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void AppendText(std::vector<std::uint8_t>& out, const std::wstring& text)
{
    const std::string utf8 = Utf8FromWide(text);
    AppendBlob(out, std::span(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()));
}

}  // namespace platform
