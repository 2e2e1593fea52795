/*
 * Answers a version query with fixed values, once the caller's structure has proved to have the
 * expected size.
 */
#include "platform/core/version.h"

#include <cwchar>

BOOL GetVersionExW(LPOSVERSIONINFOW info)
{
    if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW))
        return FALSE;
    info->dwMajorVersion = 5;
    info->dwMinorVersion = 1;
    info->dwBuildNumber = 2600;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::wmemset(info->szCSDVersion, 0, 128);
    return TRUE;
}
