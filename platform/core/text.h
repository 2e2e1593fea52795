// Conversions between the control's wide text and UTF-8 or UTF-16, used at the edges (logs, file
// names, glyphs, the XML parser).
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

std::string Utf8FromWide(const std::wstring& text);
// Invalid UTF-8 sequences become U+FFFD.
std::wstring WideFromUtf8(const std::string& text);

// UTF-16 at the edges that speak it (the XML parser). Characters that are not Unicode scalar values
// become U+FFFD, and so do unpaired surrogates of the UTF-16 text.
std::u16string Utf16FromWide(const std::wstring& text);
std::wstring WideFromUtf16(const char16_t* text, std::size_t length);

// printf-style formatting with the wide conventions of the platform the control was written for:
// in a wide format %s and %c take wide arguments and %S and %C narrow ones (glibc reads them the other
// way round); %I64d/%I64u/%I64x take 64-bit integers. Answers the empty text when the format or an
// argument cannot be formatted.
std::wstring FormatWideV(const wchar_t* format, va_list args);
std::wstring FormatWide(const wchar_t* format, ...);

// The value of a hexadecimal digit (0-9, a-f, A-F), or -1 for any other character.
constexpr int HexDigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// Whether two NUL-terminated texts are the same without regard to case (towlower of each character).
// Reading stops at the first difference, so a fixed-size field needs a terminator only where it matches.
bool EqualsNoCase(const wchar_t* a, const wchar_t* b);

// A signed whole number in base 10 or 16 read as the C library's wcstol reads it: ASCII white space,
// an optional sign, in base 16 an optional "0x" or "0X" (it counts only when a digit follows), then the
// digits up to the first other character. The value saturates to the signed 32-bit range whatever the
// width of long, so an over-long number cannot wrap into a small one. Where no digit can be read the
// answer is 0 and *used is 0; otherwise *used is the count of characters read.
std::int32_t ReadSaturatedInt32(std::wstring_view text, int base, std::size_t* used = nullptr);

}  // namespace platform
