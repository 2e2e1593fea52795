#include "resources/builder/string_table.h"

#include <fstream>
#include <sstream>

#include "platform/core/text.h"

namespace vexa::resources {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The UTF-8 bytes of text decode and encode back unchanged only when they are valid UTF-8.
bool IsValidUtf8(const std::string& text) { return platform::Utf8FromWide(platform::WideFromUtf8(text)) == text; }

}  // namespace

void StringTable::Error(const SourceLocation& where, const std::string& message)
{
    errors_.push_back(where.file + ":" + std::to_string(where.line) + ": " + message);
}

void StringTable::AddSource(const std::string& text, const std::string& fileName)
{
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
        AddLine(line, SourceLocation{fileName, number});
}

void StringTable::AddFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Error(SourceLocation{path.string(), 0}, "cannot read the file");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    AddSource(text.str(), path.string());
}

void StringTable::AddLine(const std::string& line, const SourceLocation& where)
{
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    if (i == line.size() || line[i] == '#')
        return;

    std::uint32_t id = 0;
    const std::size_t idStart = i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        id = id * 10 + static_cast<std::uint32_t>(line[i] - '0');
        if (id > 65535) {
            Error(where, "the string id is above 65535");
            return;
        }
        ++i;
    }
    if (i == idStart) {
        Error(where, "expected a string id");
        return;
    }
    const std::size_t afterId = i;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    if (i == afterId || i == line.size() || line[i] != '"') {
        Error(where, "expected blanks and a quoted text after the id");
        return;
    }
    ++i;

    std::string utf8;
    bool closed = false;
    while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
            closed = true;
            break;
        }
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        if (i == line.size())
            break;
        const char e = line[i++];
        switch (e) {
        case '"': utf8 += '"'; break;
        case '\\': utf8 += '\\'; break;
        case 'n': utf8 += '\n'; break;
        case 't': utf8 += '\t'; break;
        case 'r': utf8 += '\r'; break;
        case 'u': {
            std::uint32_t code = 0;
            for (int k = 0; k < 4; ++k) {
                const int v = i < line.size() ? HexValue(line[i]) : -1;
                if (v < 0) {
                    Error(where, "\\u takes four hexadecimal digits");
                    return;
                }
                code = code * 16 + static_cast<std::uint32_t>(v);
                ++i;
            }
            if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) {
                Error(where, "\\u names no character");
                return;
            }
            utf8 += platform::Utf8FromWide(std::wstring(1, static_cast<wchar_t>(code)));
            break;
        }
        default: Error(where, std::string("unknown escape \\") + e); return;
        }
    }
    if (!closed) {
        Error(where, "the text has no closing quote");
        return;
    }
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    if (i < line.size() && line[i] != '#') {
        Error(where, "unexpected characters after the text");
        return;
    }
    if (!IsValidUtf8(utf8)) {
        Error(where, "the text is not valid UTF-8");
        return;
    }

    auto [it, added] = entries_.emplace(id, StringEntry{platform::WideFromUtf8(utf8), where});
    if (!added)
        Error(where, "string id " + std::to_string(id) + " is already defined at " + it->second.where.file + ":" +
                         std::to_string(it->second.where.line));
}

platform::ResourceFileWriter StringTable::ToModule() const
{
    platform::ResourceFileWriter writer;
    for (const auto& [id, entry] : entries_)
        writer.AddString(id, entry.text);
    return writer;
}

}  // namespace vexa::resources
