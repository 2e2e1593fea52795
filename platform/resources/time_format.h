// GetTimeFormatW over the user's time format. The user's format is a setting of the platform (as the
// regional settings are on the desktop): "h:mm:ss tt" with "AM" and "PM" unless changed; tests set
// their own. Every locale id answers with the user's format and markers.
#pragma once

#include <string>

#include "platform/core/datetime.h"
#include "platform/core/types.h"

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

constexpr DWORD TIME_NOMINUTESORSECONDS = 0x1;
constexpr DWORD TIME_NOSECONDS = 0x2;
constexpr DWORD TIME_NOTIMEMARKER = 0x4;
constexpr DWORD TIME_FORCE24HOURFORMAT = 0x8;

// Writes the time (the current local time when null) with the picture format, or the user's format
// when format is null. Pictures: h and hh (12-hour), H and HH (24-hour), m and mm, s and ss, t (first
// letter of the marker) and tt; text in single quotes ('' is a quote); other characters stand as they
// are. TIME_NOSECONDS and TIME_NOMINUTESORSECONDS leave out those fields together with the separator
// before them, TIME_NOTIMEMARKER the marker, TIME_FORCE24HOURFORMAT writes h as H.
// Answers the characters written with the NUL; with a size of 0 the size needed. 0 when the time is
// invalid, the buffer is too small or null.
int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR buffer, int size);

namespace platform {

struct UserTimeFormat {
    std::wstring format = L"h:mm:ss tt";
    std::wstring am = L"AM";
    std::wstring pm = L"PM";
};

const UserTimeFormat& GetUserTimeFormat();
void SetUserTimeFormat(UserTimeFormat format);

// Sets the user's time format for its lifetime and puts the previous one back afterwards.
class ScopedUserTimeFormat {
public:
    explicit ScopedUserTimeFormat(UserTimeFormat format);
    ~ScopedUserTimeFormat();
    ScopedUserTimeFormat(const ScopedUserTimeFormat&) = delete;
    ScopedUserTimeFormat& operator=(const ScopedUserTimeFormat&) = delete;

private:
    UserTimeFormat previous_;
};

}  // namespace platform
