// What the resource sources share: blanks, and quoted texts with their escapes (\" \\ \n \t \r \uXXXX;
// any other UTF-8 stands as it is).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "resources/builder/source_location.h"

namespace vexa::resources {

// "file:line: message", the form every error of the build step takes.
std::string Located(const SourceLocation& where, const std::string& message);
// The whole content of a source file; nothing when it cannot be read.
std::optional<std::string> ReadSourceFile(const std::filesystem::path& path);

bool IsBlank(char c);
// The value of a hexadecimal digit; -1 for any other character.
int HexDigit(char c);
// Reads a quoted text starting at line[i] (the opening quote); on success i is after the closing quote
// and utf8 holds the text. On failure the answer is false and error says why.
bool ReadQuotedText(const std::string& line, std::size_t& i, std::string& utf8, std::string& error);
bool IsValidUtf8(const std::string& text);

}  // namespace vexa::resources
