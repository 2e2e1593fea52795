/*
 * Parses string sources line by line into one map from id to text and turns that map into a
 * resource module. Each line passes through AddLine, which either adds one entry or records one
 * error, or skips a blank or comment line. Entries and errors pile up over all sources, so ids
 * must be unique across files.
 */
#include "resources/builder/string_table.h"

#include <sstream>

#include "platform/core/text.h"
#include "resources/builder/source_text.h"

namespace vexa::resources {
void StringTable::Error(const SourceLocation& where, const std::string& message)
{
    errors_.push_back(Located(where, message));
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
    const auto text = ReadSourceFile(path);
    if (!text) {
        Error(SourceLocation{path.string(), 0}, "cannot read the file");
        return;
    }
    AddSource(*text, path.string());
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
        // The limit is tested after every digit, so id is at most 65535 before the next step and
        // 65535 * 10 + 9 still fits; a long run of digits cannot wrap round. Leading zeros are
        // accepted, so 007 and 7 are the same id.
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
    // i == afterId means that no blank followed the id, so 171"Working" is refused.
    if (i == afterId || i == line.size() || line[i] != '"') {
        Error(where, "expected blanks and a quoted text after the id");
        return;
    }

    std::string utf8;
    std::string error;
    if (!ReadQuotedText(line, i, utf8, error)) {
        Error(where, error);
        return;
    }
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    if (i < line.size() && line[i] != '#') {
        Error(where, "unexpected characters after the text");
        return;
    }
    // Checked before the conversion below, so that damaged bytes become an error and not an
    // altered text.
    if (!IsValidUtf8(utf8)) {
        Error(where, "the text is not valid UTF-8");
        return;
    }

    // emplace keeps the first text of an id; the later line only yields an error that names both
    // places.
    auto [it, added] = entries_.emplace(id, StringEntry{platform::WideFromUtf8(utf8), where});
    if (!added)
        Error(where, "string id " + std::to_string(id) + " is already defined at " + it->second.where.file + ":" +
                         std::to_string(it->second.where.line));
}

platform::ResourceFileWriter StringTable::ToModule() const
{
    platform::ResourceFileWriter writer;
    // Strings are added by ascending id, whatever the order of the sources. Lines with errors are
    // simply absent, so check Errors() before using the module.
    for (const auto& [id, entry] : entries_)
        writer.AddString(id, entry.text);
    return writer;
}

}  // namespace vexa::resources
