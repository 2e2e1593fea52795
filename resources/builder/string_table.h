// The string source of the resource module: one text file per area of the program, merged into one
// string table. A line holds a string id and its text in double quotes:
//
//     # comment
//     171 "Working"
//     176 "The order for %1% was refused.%2%"
//
// Ids are decimal, 0 to 65535. In the text \" \\ \n \t \r and \uXXXX are escapes, anything else
// (UTF-8) stands as it is. After the closing quote only blanks or a comment may follow. docs/
// ARCHITECTURE.md ("Platform resources") describes the format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/resources/resource_file.h"
#include "resources/builder/source_location.h"

namespace vexa::resources {

struct StringEntry {
    std::wstring text;
    SourceLocation where;
};

class StringTable {
public:
    // Reads one source text. Malformed lines, and ids that an earlier source or line already holds,
    // become errors; the other lines are taken.
    void AddSource(const std::string& text, const std::string& fileName);
    // Reads a source file; an unreadable file is an error.
    void AddFile(const std::filesystem::path& path);

    // "file:line: message", in the order found.
    const std::vector<std::string>& Errors() const { return errors_; }
    const std::map<std::uint32_t, StringEntry>& Entries() const { return entries_; }

    // The string table as a resource module.
    platform::ResourceFileWriter ToModule() const;

private:
    void AddLine(const std::string& line, const SourceLocation& where);
    void Error(const SourceLocation& where, const std::string& message);

    std::map<std::uint32_t, StringEntry> entries_;
    std::vector<std::string> errors_;
};

}  // namespace vexa::resources
