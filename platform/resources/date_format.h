// GetDateFormatW over the user's date formats, beside GetTimeFormatW. The user's short and long date
// pictures are settings of the platform: "M/d/yyyy" and "dddd, MMMM d, yyyy" unless changed; tests set
// their own. Every locale id answers with the user's pictures and English month and day names.
#pragma once

#include <string>

#include "platform/core/datetime.h"
#include "platform/resources/time_format.h"

// The user's default language, taken as a locale id (the same value as LOCALE_USER_DEFAULT).
constexpr LCID LANG_USER_DEFAULT = 0x0400;

constexpr DWORD DATE_SHORTDATE = 0x1;
constexpr DWORD DATE_LONGDATE = 0x2;

// Writes the date (today's local date when null) with the picture format, or the user's short date
// (the long date with DATE_LONGDATE) when format is null. Pictures: d and dd (day), ddd and dddd (day
// name, short and full), M and MM (month), MMM and MMMM (month name), y (year of the century), yy (two
// digits), yyyy (the year in four digits; yyy and longer runs too), g and gg ("A.D."); text in single quotes;
// other characters stand as they are. The day of the week comes from the date.
// Answers the characters written with the NUL; with a size of 0 the size needed. 0 when the date is
// invalid (no such day, or a year outside 100 to 9999), the buffer is too small or null, or both DATE_SHORTDATE
// and DATE_LONGDATE are given with a picture.
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR buffer, int size);

namespace platform {

struct UserDateFormat {
    std::wstring shortDate = L"M/d/yyyy";
    std::wstring longDate = L"dddd, MMMM d, yyyy";
};

const UserDateFormat& GetUserDateFormat();
void SetUserDateFormat(UserDateFormat format);

// Sets the user's date formats for its lifetime and puts the previous ones back afterwards.
class ScopedUserDateFormat {
public:
    explicit ScopedUserDateFormat(UserDateFormat format);
    ~ScopedUserDateFormat();
    ScopedUserDateFormat(const ScopedUserDateFormat&) = delete;
    ScopedUserDateFormat& operator=(const ScopedUserDateFormat&) = delete;

private:
    UserDateFormat previous_;
};

}  // namespace platform
