// Dialog templates: what a dialog window and its items look like (styles, positions and sizes in dialog
// units, ids, classes, texts, the dialog font, creation data), and the dialog-init data of its hosted
// controls. In a resource module a template is a section of type Dialog (5) whose id is the dialog id,
// and the init data a section of type DialogInit (240) with the same id. Both are encoded as below (all
// numbers little-endian; a text is its UTF-8 length as u32 and the bytes).
//
//   template: format version (u16, 1), style, extended style, help id (u32 each), x, y, cx, cy (i16
//             each), point size, weight (u16 each), italic, char set (u8 each), item count (u16), then
//             the menu, class, title and font face texts, then the items;
//   item:     style, extended style, help id, id (u32 each), x, y, cx, cy (i16 each), class ordinal and
//             title ordinal (u16 each; 0 when the item names a class or has a text), the class and title
//             texts, the creation data as a u32 size and the bytes;
//   init:     format version (u16, 1), entry count (u16), then per entry the control id (u32) and its
//             data as a u32 size and the bytes.
//
// Readers check every size against the section, so a damaged section reads as nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The predefined item classes by ordinal, as dialog templates name them.
enum class DialogClassOrdinal : std::uint16_t {
    Button = 0x0080,
    Edit = 0x0081,
    Static = 0x0082,
    ListBox = 0x0083,
    ScrollBar = 0x0084,
    ComboBox = 0x0085,
};

struct DialogItemTemplate {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t helpId = 0;
    std::uint32_t id = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t cx = 0;
    std::int16_t cy = 0;
    std::uint16_t classOrdinal = 0;  // a DialogClassOrdinal, or 0 when className names the class
    std::uint16_t titleOrdinal = 0;  // a resource id as the title (an icon or bitmap), or 0 for the text
    std::wstring className;          // a registered class, or a CLSID text for a hosted control
    std::wstring title;
    std::vector<std::uint8_t> creationData;

    // The class the item's window is made of ("Button" ... for the ordinals).
    std::wstring ClassName() const;
};

struct DialogTemplate {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t helpId = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t cx = 0;
    std::int16_t cy = 0;
    std::wstring menu;
    std::wstring className;  // empty: the dialog class
    std::wstring title;
    // The font (used with DS_SETFONT): point size, weight, italic, character set and face.
    std::uint16_t pointSize = 0;
    std::uint16_t weight = 400;
    bool italic = false;
    std::uint8_t charSet = 1;  // DEFAULT_CHARSET
    std::wstring faceName;
    std::vector<DialogItemTemplate> items;
};

struct DialogInitEntry {
    std::uint32_t controlId = 0;
    std::vector<std::uint8_t> data;
};

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeDialogTemplate(const DialogTemplate& dialog);
std::optional<std::vector<DialogInitEntry>> ParseDialogInit(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeDialogInit(const std::vector<DialogInitEntry>& entries);

}  // namespace platform
