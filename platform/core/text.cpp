/*
 * Converts wide text to and from UTF-8 and UTF-16, and formats, compares and reads wide strings. A
 * wide character holds a whole code point, so surrogate pairs are made only on the way to UTF-16
 * and joined on the way back. The conversions report no errors: what cannot be encoded or decoded
 * becomes U+FFFD. FormatWide hands its arguments to FormatWideV, which has TranslateFormat rewrite
 * the format before glibc prints it.
 */
#include "platform/core/text.h"

#include <cwchar>
#include <cwctype>
#include <limits>
#include <vector>

namespace platform {

std::string Utf8FromWide(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        auto c = static_cast<std::uint32_t>(wc);
        // Surrogates and values above U+10FFFF are not characters that UTF-8 can carry.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // The lead byte takes the top 4 bits and each following byte 6 more: U+20AC becomes E2
            // 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string Utf16FromWide(const std::wstring& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        auto c = static_cast<std::uint32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // The 20 bits left after the subtraction are split in two halves: U+1F600 leaves
            // 0xF600, which gives D83D DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 | (c >> 10));
            out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
        }
    }
    return out;
}

std::wstring WideFromUtf16(const char16_t* text, std::size_t length)
{
    std::wstring out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint32_t c = text[i];
        // A high surrogate counts only with a low one right after it, inside length. A lone half
        // of either kind falls to the next branch.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            out += L'\uFFFD';
        } else {
            out += static_cast<wchar_t>(c);
        }
    }
    return out;
}

std::wstring WideFromUtf8(const std::string& text)
{
    std::wstring out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        std::uint32_t c;
        std::size_t extra;
        // The lead byte tells how many bytes follow and supplies the top bits of the character.
        if (b < 0x80) {
            c = b;
            extra = 0;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        } else {
            out += L'\uFFFD';
            ++i;
            continue;
        }
        bool ok = true;
        for (std::size_t k = 1; k <= extra; ++k) {
            // The bounds test comes first, so a sequence cut off by the end of the text is refused
            // without reading past it.
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        // A character written with more bytes than it needs is refused, such as C0 80 for U+0000.
        const bool overlong = (extra == 1 && c < 0x80) || (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
        if (!ok || overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += L'\uFFFD';
            // Only the lead byte is skipped, so the bytes after it are looked at afresh: E2 41
            // gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += extra + 1;
    }
    return out;
}

namespace {

// Rewrites one conversion specification from the wide conventions the callers use into glibc's.
std::wstring TranslateFormat(const wchar_t* format)
{
    // For the callers %s and %c are wide and %S and %C narrow, while glibc needs an l for wide. So
    // "%s" becomes "%ls", "%S" becomes "%s", "%hs" becomes "%s" and "%I64d" becomes "%lld".
    std::wstring out;
    for (const wchar_t* p = format; *p; ++p) {
        out += *p;
        if (*p != L'%')
            continue;
        ++p;
        if (*p == L'%') {
            out += L'%';
            continue;
        }
        // flags, width, precision
        while (*p && std::wcschr(L"-+ #0123456789.*", *p))
            out += *p++;
        // length modifiers
        bool narrow = false, wide = false;
        // I64 and I32 must be tested before the bare I, which would otherwise match and leave
        // their digits behind.
        if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
            out += L"ll";
            p += 3;
        } else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') {
            p += 3;
        } else if (p[0] == L'I') {
            out += L"z";
            ++p;
        } else {
            // wcschr also finds the terminating NUL, hence the separate test of *p.
            while (*p && std::wcschr(L"hlLqjzt", *p)) {
                // An h is held back until the conversion is known: it selects narrow text for s
                // and c, and is put back for integers below.
                if (*p == L'h')
                    narrow = true;
                else if (*p == L'l' && (p[1] == L's' || p[1] == L'c' || p[1] == L'S' || p[1] == L'C'))
                    wide = true;
                else
                    out += *p;
                ++p;
            }
        }
        // The format ended inside a specification; going on would step the loop past the NUL.
        if (!*p)
            break;
        switch (*p) {
        case L's':
            out += narrow ? L"s" : L"ls";
            break;
        case L'c':
            out += narrow ? L"c" : L"lc";
            break;
        case L'S':
            out += wide ? L"ls" : L"s";
            break;
        case L'C':
            out += wide ? L"lc" : L"c";
            break;
        default:
            if (narrow && std::wcschr(L"diouxX", *p))
                out += L'h';
            out += *p;
            break;
        }
    }
    return out;
}

}  // namespace

std::wstring FormatWideV(const wchar_t* format, va_list args)
{
    if (!format)
        return std::wstring();
    const std::wstring fmt = TranslateFormat(format);
    std::vector<wchar_t> buf(256);
    // vswprintf does not tell the length it needs, only that it failed, so the buffer grows
    // fourfold from 256. The seventh try, with 1048576 characters, is the last; after that the
    // answer is an empty string, as it is for a conversion error.
    for (int attempt = 0; attempt < 16; ++attempt) {
        va_list copy;
        // Printing uses up the argument list, so each try works on a copy.
        va_copy(copy, args);
        const int n = std::vswprintf(buf.data(), buf.size(), fmt.c_str(), copy);
        va_end(copy);
        if (n >= 0 && static_cast<std::size_t>(n) < buf.size())
            return std::wstring(buf.data(), static_cast<std::size_t>(n));
        if (buf.size() >= (1u << 20))
            break;
        buf.resize(buf.size() * 4);
    }
    return std::wstring();
}

std::wstring FormatWide(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring s = FormatWideV(format, args);
    va_end(args);
    return s;
}

bool EqualsNoCase(const wchar_t* a, const wchar_t* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::towlower(static_cast<wint_t>(*a)) != std::towlower(static_cast<wint_t>(*b)))
            return false;
    // Equal only when both strings ended together; a mere prefix leaves one character that is not
    // NUL.
    return *a == *b;
}

// Skips leading white space, takes an optional sign and, in base 16, an optional 0x, then clamps
// to the 32-bit range instead of failing. The count in used starts at the beginning of text, white
// space included, and is 0 when there are no digits; used may be null.
std::int32_t ReadSaturatedInt32(std::wstring_view text, int base, std::size_t* used)
{
    const auto digitAt = [&](std::size_t at) {
        const int digit = at < text.size() ? HexDigitValue(text[at]) : -1;
        return digit < base ? digit : -1;
    };
    std::size_t p = 0;
    while (p < text.size() && (text[p] == L' ' || (text[p] >= L'\t' && text[p] <= L'\r')))
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == L'+' || text[p] == L'-'))
        negative = text[p++] == L'-';
    // The prefix is skipped only when a digit follows it: "0xZ" reads as the number 0 with one
    // character used.
    if (base == 16 && p + 1 < text.size() && text[p] == L'0' && (text[p + 1] == L'x' || text[p + 1] == L'X') &&
        digitAt(p + 2) >= 0)
        p += 2;
    const std::size_t firstDigit = p;
    // Accumulate until the magnitude is beyond any 32-bit result; further digits only saturate.
    constexpr std::uint64_t kCap = std::uint64_t{1} << 32;
    std::uint64_t magnitude = 0;
    for (int digit; (digit = digitAt(p)) >= 0; ++p) {
        // The test keeps the 64-bit sum from overflowing, while the loop still passes over the
        // remaining digits so that used covers them.
        if (magnitude < kCap)
            magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    if (used)
        *used = p == firstDigit ? 0 : p;
    if (p == firstDigit)
        return 0;
    constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int32_t>::max();
    // A magnitude of 2147483648 is one above kMaxPositive and lands exactly on the minimum, the
    // same answer larger ones are clamped to.
    if (negative)
        return magnitude > kMaxPositive ? std::numeric_limits<std::int32_t>::min()
                                        : static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
    return magnitude > kMaxPositive ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(magnitude);
}

}  // namespace platform
