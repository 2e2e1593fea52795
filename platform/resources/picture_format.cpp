/*
 * Splits date and time pictures into tokens in one pass and puts finished text into the caller's
 * buffer. The caller chooses the field letters, and other characters outside quotes become literal
 * text.
 */
#include "platform/resources/picture_format.h"

#include <algorithm>

namespace platform {

std::vector<PictureToken> TokenizePicture(const std::wstring& picture, std::wstring_view letters)
{
    std::vector<PictureToken> tokens;
    // Answers the text of the last token, first adding a literal token if there is none to extend.
    // The reference holds only until the next push_back.
    auto literal = [&tokens]() -> std::wstring& {
        if (tokens.empty() || tokens.back().letter != 0)
            tokens.push_back({});
        return tokens.back().text;
    };
    for (std::size_t i = 0; i < picture.size();) {
        const wchar_t c = picture[i];
        if (c == L'\'') {
            ++i;
            std::wstring& text = literal();
            while (i < picture.size()) {
                // A doubled quote in here adds one quote, a single one ends the text: "h
                // 'o''clock'" gives the field h and the literal " o'clock".
                if (picture[i] == L'\'') {
                    if (i + 1 < picture.size() && picture[i + 1] == L'\'') {
                        text += L'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += picture[i++];
            }
            continue;
        }
        if (letters.find(c) == std::wstring_view::npos) {
            literal() += c;
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        tokens.push_back({c, run, {}});
        i += run;
    }
    return tokens;
}

int WriteFormatted(const std::wstring& text, wchar_t* buffer, int size)
{
    const int needed = static_cast<int>(text.size()) + 1;
    if (size == 0)
        return needed;
    // Nothing is written when the text does not fit: 7 characters need a size of 8.
    if (needed > size)
        return 0;
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = L'\0';
    return needed;
}

}  // namespace platform
