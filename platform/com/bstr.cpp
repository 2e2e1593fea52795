/*
 * Builds each counted wide text as one heap block: a 32-bit byte length, the characters, then a
 * NUL. Callers hold a pointer to the characters, so reading the length or freeing the text first
 * steps back over the prefix. Every allocation goes through Allocate.
 */
#include "platform/com/bstr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kPrefix = sizeof(std::uint32_t);

// The block holds the byte length, the characters and a terminating NUL character.
BSTR Allocate(UINT byteLength)
{
    // Keeps the whole block size, with prefix, rounding and NUL, within 32 bits.
    if (byteLength > std::numeric_limits<std::uint32_t>::max() - kPrefix - 2 * sizeof(OLECHAR))
        return nullptr;
    // Rounds up so that a partial last character has room: where OLECHAR takes 4 bytes, 5 bytes
    // need 2 characters, and the block is 4 + 3 * 4 = 16 bytes.
    const std::size_t characters = (byteLength + sizeof(OLECHAR) - 1) / sizeof(OLECHAR);
    // The zeros from calloc supply the NUL and the blank text for a null source.
    auto* block = static_cast<char*>(std::calloc(1, kPrefix + (characters + 1) * sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    const auto length = static_cast<std::uint32_t>(byteLength);
    std::memcpy(block, &length, kPrefix);
    return reinterpret_cast<BSTR>(block + kPrefix);
}

std::uint32_t ByteLength(BSTR text)
{
    std::uint32_t length;
    std::memcpy(&length, reinterpret_cast<const char*>(text) - kPrefix, kPrefix);
    return length;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text)));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    // Checked before multiplying, because the product is cut to a UINT: with 4-byte characters,
    // 0x40000001 would become 4 bytes.
    if (length > std::numeric_limits<UINT>::max() / sizeof(OLECHAR))
        return nullptr;
    BSTR out = Allocate(static_cast<UINT>(length * sizeof(OLECHAR)));
    if (out && text && length)
        std::memcpy(out, text, length * sizeof(OLECHAR));
    return out;
}

BSTR SysAllocStringByteLen(const char* bytes, UINT byteLength)
{
    BSTR out = Allocate(byteLength);
    if (out && bytes && byteLength)
        std::memcpy(out, bytes, byteLength);
    return out;
}

INT SysReAllocString(BSTR* target, const OLECHAR* text)
{
    return SysReAllocStringLen(target, text, text ? static_cast<UINT>(std::wcslen(text)) : 0);
}

INT SysReAllocStringLen(BSTR* target, const OLECHAR* text, UINT length)
{
    if (!target)
        return FALSE;
    // Copied before the old text is freed, so text may point into *target, and a failure leaves
    // *target as it was.
    BSTR copy = SysAllocStringLen(text, length);
    if (!copy)
        return FALSE;
    SysFreeString(*target);
    *target = copy;
    return TRUE;
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(reinterpret_cast<char*>(text) - kPrefix);
}

UINT SysStringLen(BSTR text) { return text ? ByteLength(text) / sizeof(OLECHAR) : 0; }

UINT SysStringByteLen(BSTR text) { return text ? ByteLength(text) : 0; }

namespace platform {

std::wstring WideFromBstr(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }

BSTR BstrFromWide(const std::wstring& text) { return SysAllocStringLen(text.data(), static_cast<UINT>(text.size())); }

}  // namespace platform
