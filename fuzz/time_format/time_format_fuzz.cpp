// Time-format pictures come from the user's settings and from translations. Input: a flag byte, the
// hour, minute and second bytes, then the picture as UTF-8 (none: the user's format). GetTimeFormatW
// must answer the same size to a size query as to the fill, write exactly that many characters with
// the terminator and never beyond the buffer, refuse a buffer one short without writing past it, and
// agree with itself: TIME_FORCE24HOURFORMAT writes what the picture with H for h writes.
#include <cstdint>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/core/text.h"
#include "platform/resources/time_format.h"

namespace {

using fuzzsupport::Check;

constexpr wchar_t kCanary = L'#';

// The formatted text, checking the size query against the fill and the buffer's ends.
std::optional<std::wstring> Format(DWORD flags, const SYSTEMTIME& time, const wchar_t* picture)
{
    const int needed = GetTimeFormatW(LOCALE_USER_DEFAULT, flags, &time, picture, nullptr, 0);
    Check(needed >= 0);
    if (needed == 0)
        return std::nullopt;
    std::vector<wchar_t> buffer(static_cast<std::size_t>(needed) + 4, kCanary);
    Check(GetTimeFormatW(LOCALE_USER_DEFAULT, flags, &time, picture, buffer.data(), needed) == needed);
    Check(buffer[static_cast<std::size_t>(needed) - 1] == L'\0');
    for (std::size_t i = static_cast<std::size_t>(needed); i < buffer.size(); ++i)
        Check(buffer[i] == kCanary);
    const std::wstring text(buffer.data(), static_cast<std::size_t>(needed) - 1);
    // One character short (a size of 0 would be a size query): refused, nothing written past the buffer.
    if (needed == 1)
        return text;
    std::vector<wchar_t> small(static_cast<std::size_t>(needed) + 3, kCanary);
    Check(GetTimeFormatW(LOCALE_USER_DEFAULT, flags, &time, picture, small.data(), needed - 1) == 0);
    for (std::size_t i = static_cast<std::size_t>(needed) - 1; i < small.size(); ++i)
        Check(small[i] == kCanary);
    return text;
}

// The picture with every h outside quoted text written as H.
std::wstring TwentyFourHour(const std::wstring& picture)
{
    std::wstring out = picture;
    bool quoted = false;
    for (wchar_t& c : out) {
        if (c == L'\'')
            quoted = !quoted;
        else if (!quoted && c == L'h')
            c = L'H';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const DWORD flags = data[0] & 0x0F;
    SYSTEMTIME time{};
    time.wYear = 2024;
    time.wMonth = 3;
    time.wDay = 5;
    time.wHour = data[1] % 26;  // 24 and 25 are invalid hours
    time.wMinute = data[2] % 62;
    time.wSecond = data[3] % 62;
    const bool userFormat = size == 4;
    std::wstring picture = platform::WideFromUtf8(std::string(reinterpret_cast<const char*>(data) + 4, size - 4));
    picture = picture.substr(0, picture.find(L'\0'));
    const wchar_t* format = userFormat ? nullptr : picture.c_str();

    const auto text = Format(flags, time, format);
    const bool valid = time.wHour < 24 && time.wMinute < 60 && time.wSecond < 60;
    if (!valid) {
        Check(!text);
        return 0;
    }
    Check(text.has_value());
    Check(Format(flags, time, format) == text);  // the same call writes the same
    // (Only where no h stands beside an H: written as H it would join that element.)
    const bool separate = picture.find(L"hH") == std::wstring::npos && picture.find(L"Hh") == std::wstring::npos;
    if (!userFormat && !(flags & TIME_FORCE24HOURFORMAT) && separate)
        Check(Format(flags | TIME_FORCE24HOURFORMAT, time, format) ==
              Format(flags, time, TwentyFourHour(picture).c_str()));
    return 0;
}
