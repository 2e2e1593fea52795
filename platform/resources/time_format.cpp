/*
 * Formats a time of day from a picture, either the caller's or the user's own. The picture becomes
 * a list of tokens, the flags then change or remove tokens, and only the remaining list is
 * rendered, so the flags work the same on both kinds of picture. The user's format and its markers
 * are one process-wide setting, which ScopedUserTimeFormat swaps for the length of a scope.
 */
#include "platform/resources/time_format.h"

#include <algorithm>
#include <vector>

#include "platform/resources/picture_format.h"

namespace platform {
namespace {

enum class Field { Literal, Hour12, Hour24, Minute, Second, Marker };

struct Token {
    Field field;
    int width;          // 1 or 2 for the fields
    std::wstring text;  // for literals
};

// Handles the same letters that Tokenize passes to TokenizePicture, and the two must stay in step:
// a letter known only there would become a literal with no text and vanish. The letter 0 of
// literal pieces lands in the default.
Field FieldOf(wchar_t c)
{
    switch (c) {
    case L'h':
        return Field::Hour12;
    case L'H':
        return Field::Hour24;
    case L'm':
        return Field::Minute;
    case L's':
        return Field::Second;
    case L't':
        return Field::Marker;
    default:
        return Field::Literal;
    }
}

std::vector<Token> Tokenize(const std::wstring& picture)
{
    std::vector<Token> tokens;
    // Runs longer than two count as two, so "hhhh" prints like "hh".
    for (const PictureToken& piece : TokenizePicture(picture, L"hHmst"))
        tokens.push_back({FieldOf(piece.letter), piece.run >= 2 ? 2 : 1, piece.text});
    return tokens;
}

// Removes every token of the field with the separator that leads up to it from the previous field; a
// field at the start takes the separator after it instead.
void Drop(std::vector<Token>& tokens, Field field)
{
    auto isLiteral = [&tokens](std::size_t i) { return i < tokens.size() && tokens[i].field == Field::Literal; };
    for (std::size_t i = 0; i < tokens.size();) {
        if (tokens[i].field != field) {
            ++i;
            continue;
        }
        // Dropping the seconds of "h:mm:ss tt" takes the colon before them and leaves "h:mm tt".
        // Dropping the marker of "tt h:mm" finds no field before it, so the space after it goes
        // and "h:mm" is left.
        const bool fieldBefore = std::any_of(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(i),
                                             [](const Token& t) { return t.field != Field::Literal; });
        std::size_t first = i, last = i + 1;
        if (fieldBefore && i > 0 && isLiteral(i - 1))
            first = i - 1;
        else if (!fieldBefore && isLiteral(last))
            ++last;
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(first),
                     tokens.begin() + static_cast<std::ptrdiff_t>(last));
        // The tokens behind the gap have moved down to first, so the scan goes on from there.
        i = first;
    }
}

std::wstring Number(int value, int width)
{
    std::wstring s = std::to_wstring(value);
    if (width == 2 && s.size() < 2)
        s.insert(s.begin(), L'0');
    return s;
}

std::wstring Render(const std::vector<Token>& tokens, const SYSTEMTIME& t, const UserTimeFormat& user)
{
    const std::wstring& marker = t.wHour < 12 ? user.am : user.pm;
    std::wstring out;
    for (const Token& token : tokens) {
        switch (token.field) {
        case Field::Literal:
            out += token.text;
            break;
        case Field::Hour12:
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            out += Number(t.wHour % 12 == 0 ? 12 : t.wHour % 12, token.width);
            break;
        case Field::Hour24:
            out += Number(t.wHour, token.width);
            break;
        case Field::Minute:
            out += Number(t.wMinute, token.width);
            break;
        case Field::Second:
            out += Number(t.wSecond, token.width);
            break;
        case Field::Marker:
            // substr gives an empty text for an empty marker, so a user format without markers is
            // fine here.
            out += token.width == 1 ? marker.substr(0, 1) : marker;
            break;
        }
    }
    return out;
}

UserTimeFormat& UserFormat()
{
    static UserTimeFormat format;
    return format;
}

}  // namespace

const UserTimeFormat& GetUserTimeFormat() { return UserFormat(); }
void SetUserTimeFormat(UserTimeFormat format) { UserFormat() = std::move(format); }

// The old format is saved in the initializer, before the body replaces it. Nested scopes must end
// in reverse order for the right format to come back.
ScopedUserTimeFormat::ScopedUserTimeFormat(UserTimeFormat format) : previous_(GetUserTimeFormat())
{
    SetUserTimeFormat(std::move(format));
}
ScopedUserTimeFormat::~ScopedUserTimeFormat() { SetUserTimeFormat(std::move(previous_)); }

}  // namespace platform

int GetTimeFormatW(LCID, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR buffer, int size)
{
    using namespace platform;
    if (size < 0 || (size > 0 && !buffer))
        return 0;
    SYSTEMTIME t;
    if (time)
        t = *time;
    else
        GetLocalTime(&t);
    // Each part is checked even if the picture does not show it, so a bad millisecond value fails
    // the call too.
    if (t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 || t.wMilliseconds > 999)
        return 0;

    const UserTimeFormat& user = GetUserTimeFormat();
    std::vector<Token> tokens = Tokenize(format ? std::wstring(format) : user.format);
    // Only the kind of field changes, not its width, and markers stay unless their own flag is
    // set: at 15:00, "h:mm tt" gives "15:00" followed by the pm marker.
    if (flags & TIME_FORCE24HOURFORMAT) {
        for (Token& token : tokens)
            if (token.field == Field::Hour12)
                token.field = Field::Hour24;
    }
    if (flags & (TIME_NOSECONDS | TIME_NOMINUTESORSECONDS))
        Drop(tokens, Field::Second);
    if (flags & TIME_NOMINUTESORSECONDS)
        Drop(tokens, Field::Minute);
    if (flags & TIME_NOTIMEMARKER)
        Drop(tokens, Field::Marker);

    // The markers come from the user's format even when the caller passed a picture.
    const std::wstring text = Render(tokens, t, user);
    return WriteFormatted(text, buffer, size);
}
