// The pictures of the locale's date and time formats: runs of field letters and literal text, with
// text in single quotes taken as it stands ('' is a quote). Shared by GetTimeFormatW and GetDateFormatW.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct PictureToken {
    // The field letter of the run, or 0 for literal text.
    wchar_t letter = 0;
    // How many times the letter repeats.
    std::size_t run = 0;
    std::wstring text;
};

// Splits the picture into runs of the given field letters and literal text between them; adjacent
// literal pieces join into one token.
std::vector<PictureToken> TokenizePicture(const std::wstring& picture, std::wstring_view letters);

// The formatted text into the caller's buffer with its NUL: the characters written with the NUL; with a
// size of 0 the size needed; 0 when the buffer is too small.
int WriteFormatted(const std::wstring& text, wchar_t* buffer, int size);

}  // namespace platform
