// The dialog sources of the resource module (files ending in ".dlg"): dialog templates and the init
// data of their hosted controls, one statement a line, '#' starts a comment:
//
//     DIALOG 26006
//         STYLE WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | DS_SETFONT
//         EXSTYLE WS_EX_CONTROLPARENT
//         POSITION 0 0 195 417
//         FONT 8 "MS Sans Serif"            (optional: weight, then ITALIC)
//         CAPTION "text"                    CLASS "name"
//         CONTROL 26026 BUTTON ">>" 168 11 17 12 WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON
//         CONTROL 26021 "{C0A63B86-4B21-11D3-BD95-D426EF2C7949}" "" 0 0 213 307 WS_CHILD | WS_VISIBLE
//         INIT 26021 FILE "grid.bin"        (a file beside the source)   or   INIT 26021 HEX "0a0b..."
//     END
//
// A control's class is BUTTON, EDIT, STATIC, LISTBOX, SCROLLBAR or COMBOBOX (the predefined classes) or
// a quoted class name; styles are numbers (decimal or 0x...) and style names joined by '|', optionally
// followed by EXSTYLE and more. Texts take the escapes of the string sources. Errors read
// "file:line: message"; a dialog id defined twice names both places.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/resources/dialog_template.h"
#include "platform/resources/resource_file.h"
#include "resources/builder/source_text.h"

namespace vexa::resources {

struct DialogEntry {
    platform::DialogTemplate dialog;
    std::vector<platform::DialogInitEntry> init;
    SourceLocation where;
};

class DialogSources {
public:
    // folder is where INIT ... FILE paths are looked for.
    void AddSource(const std::string& text, const std::string& fileName, const std::filesystem::path& folder);
    void AddFile(const std::filesystem::path& path);

    const std::vector<std::string>& Errors() const { return errors_; }
    const std::map<std::uint32_t, DialogEntry>& Entries() const { return entries_; }

    // Adds a Dialog section for every dialog and a DialogInit section for those with init data.
    void AddTo(platform::ResourceFileWriter& writer) const;

private:
    struct Parse;
    void Error(const SourceLocation& where, const std::string& message);

    std::map<std::uint32_t, DialogEntry> entries_;
    std::vector<std::string> errors_;
};

}  // namespace vexa::resources
