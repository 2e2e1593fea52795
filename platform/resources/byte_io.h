// Little-endian numbers and texts in resource data: a reader that checks every read against the bytes it
// reads from (a failed read leaves it failed, so a parser checks once at the end), and the appending
// writers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t U8() { return static_cast<std::uint8_t>(Take(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Take(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Take(4)); }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    // count bytes (nothing and failed when fewer are left).
    std::span<const std::uint8_t> Bytes(std::size_t count);
    // A u32 byte count and that many bytes of UTF-8.
    std::wstring Text();
    // A u32 byte count and that many bytes.
    std::vector<std::uint8_t> Blob();

    bool Ok() const { return ok_; }
    bool AtEnd() const { return ok_ && at_ == bytes_.size(); }

private:
    std::uint32_t Take(std::size_t size);

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

void AppendU8(std::vector<std::uint8_t>& out, std::uint8_t value);
void AppendU16(std::vector<std::uint8_t>& out, std::uint16_t value);
void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value);
void AppendText(std::vector<std::uint8_t>& out, const std::wstring& text);
void AppendBlob(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes);

}  // namespace platform
