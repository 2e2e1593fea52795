// Quantities and traded volumes for narrow cells: large numbers abbreviated with a magnitude letter
// (12K, 1.2M, 2.1B), decimals written with the locale of the resource library.
#pragma once

#include <cstdint>
#include <string>

// Writes value into out, abbreviated when it has more than maxDigits digits (then true), else in full,
// truncated to an integer (then false). maxDigits is at least 3: 4 for quantities, 5 for volumes.
// Values below 1 (0 and negative values included) are written in full, taken as the ends of the 32-bit
// range beyond it. Large values take the letters K, M, B and T, and none from 10^15 on.
bool FormatQuantityAbbreviated(double value, int maxDigits, std::wstring& out);
// A quantity as the buttons, grids and menus show it: FormatQuantityAbbreviated with 4 digits, so 9999
// in full and 10000 as 10K.
std::wstring FormatQuantityShort(double value);
// The text of a traded volume: its absolute value abbreviated to 5 digits, or the overflow text above
// 2147483647.
void FormatVolume(double value, std::wstring& out);
// "2B+".
const std::wstring& GetOverflowVolumeText();
// The magnitude of a letter, case-insensitive in the resource library's locale: K 1, M 2, B 3, T 4,
// anything else 0.
int GetMagnitudeIndex(wchar_t c);
// 1000, one million and one thousand million for K, M and B; 1 for T and every other character.
std::int64_t GetMagnitudeMultiplier(wchar_t c);
