// The image sources of the resource module: one text file (".pix") per bitmap, icon or cursor, its
// pixels written as characters that a colour table names:
//
//     # The sizing cursor of the vertical bars
//     cursor 30980          (or: bitmap <id>, icon <id>; ids 0 to 65535)
//     size 32 32            (width and height, 1 to 1024)
//     hotspot 15 15         (cursors only; 0 0 when left out)
//     key 1                 (characters per pixel, 1 or 2; 1 when left out)
//     color . none          (transparent)
//     color # 000000        (red, green and blue in hexadecimal)
//     pixels
//     ................################............   (height rows of width x key characters)
//     .*16 #*16 .*12                                   (or as runs: key*count, separated by blanks)
//
// The kind line comes first; the others follow in any order before "pixels" ("key" before the colours).
// Comments ("#" at the start) and blank lines are allowed before "pixels"; after it every line is a row.
// A key is made of printable ASCII characters other than the blank and "*". A bitmap without
// transparent pixels is stored as a 24-bit PNG (a transparent one keeps an alpha channel); icons and
// cursors as image_resources.h describes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/resources/resource_file.h"
#include "resources/builder/source_location.h"

namespace vexa::resources {

struct ImageEntry {
    std::vector<std::uint8_t> data;  // the section's data
    SourceLocation where;            // the kind line
};

class ImageTable {
public:
    // Reads one image source. A malformed source becomes one error (the first fault found) and adds
    // nothing; so does a kind and id that an earlier source already holds.
    void AddSource(const std::string& text, const std::string& fileName);
    // Reads a source file; an unreadable file is an error.
    void AddFile(const std::filesystem::path& path);

    // "file:line: message", in the order found.
    const std::vector<std::string>& Errors() const { return errors_; }
    // By resource type and id.
    const std::map<std::pair<platform::ResourceType, std::uint32_t>, ImageEntry>& Entries() const { return entries_; }

    // Adds every image to a module (the string table's, for one VexaRes.dll).
    void AddTo(platform::ResourceFileWriter& module) const;

private:
    std::map<std::pair<platform::ResourceType, std::uint32_t>, ImageEntry> entries_;
    std::vector<std::string> errors_;
};

}  // namespace vexa::resources
