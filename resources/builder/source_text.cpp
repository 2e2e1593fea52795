/*
 * Holds the text helpers that the source readers build on: loading a file, classifying characters
 * and decoding quoted texts. ReadQuotedText works on bytes and leaves the check of the result to
 * IsValidUtf8, which its caller runs afterwards.
 */
#include "resources/builder/source_text.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/core/text.h"

namespace vexa::resources {
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Located(const SourceLocation& where, const std::string& message)
{
    return Describe(where) + ": " + message;
}

std::optional<std::string> ReadSourceFile(const std::filesystem::path& path)
{
    // Binary mode leaves line ends as they are, so lines of a CRLF file keep their '\r'; IsBlank
    // counts it as a blank for that reason.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty text, not nothing: the failed insertion marks only the stream
    // text, and str() still answers.
    text << in.rdbuf();
    return text.str();
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The UTF-8 bytes of text decode and encode back unchanged only when they are valid UTF-8.
bool IsValidUtf8(const std::string& text) { return platform::Utf8FromWide(platform::WideFromUtf8(text)) == text; }

// On failure i and utf8 are left wherever the reading stopped, so neither is usable then.
bool ReadQuotedText(const std::string& line, std::size_t& i, std::string& utf8, std::string& error)
{
    if (i >= line.size() || line[i] != '"') {
        error = "expected a quoted text";
        return false;
    }
    ++i;
    utf8.clear();
    while (i < line.size()) {
        const char c = line[i++];
        if (c == '"')
            return true;
        if (c != '\\') {
            // Copying byte by byte is enough, since no byte of a multi-byte UTF-8 character equals
            // a quote or a backslash.
            utf8 += c;
            continue;
        }
        // A backslash as the last character has nothing to escape and ends in the missing quote
        // error.
        if (i == line.size())
            break;
        const char e = line[i++];
        switch (e) {
        case '"':
            utf8 += '"';
            break;
        case '\\':
            utf8 += '\\';
            break;
        case 'n':
            utf8 += '\n';
            break;
        case 't':
            utf8 += '\t';
            break;
        case 'r':
            utf8 += '\r';
            break;
        case 'u': {
            std::uint32_t code = 0;
            for (int k = 0; k < 4; ++k) {
                const int v = i < line.size() ? HexDigit(line[i]) : -1;
                if (v < 0) {
                    error = "\\u takes four hexadecimal digits";
                    return false;
                }
                code = code * 16 + static_cast<std::uint32_t>(v);
                ++i;
            }
            // A lone surrogate is no character, and pairs are refused too because each escape is
            // converted by itself. Characters above U+FFFF therefore have to stand directly as
            // UTF-8.
            if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) {
                error = "\\u names no character";
                return false;
            }
            utf8 += platform::Utf8FromWide(std::wstring(1, static_cast<wchar_t>(code)));
            break;
        }
        default:
            error = std::string("unknown escape \\") + e;
            return false;
        }
    }
    error = "the text has no closing quote";
    return false;
}

}  // namespace vexa::resources
