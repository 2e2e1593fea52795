// COLORREF: 0x00BBGGRR.
#pragma once

#include "platform/core/types.h"

using COLORREF = DWORD;
using LPCOLORREF = DWORD*;

constexpr COLORREF RGB(int r, int g, int b)
{
    // Each component keeps only its low 8 bits, so 256 becomes 0. RGB(255, 128, 0) gives
    // 0x000080FF.
    return static_cast<COLORREF>((r & 0xff) | ((g & 0xff) << 8) | ((b & 0xff) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xff); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xff); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xff); }

// These markers have a non-zero top byte, which RGB never produces, so they cannot clash with a
// colour it made.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;
