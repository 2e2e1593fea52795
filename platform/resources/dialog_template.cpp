/*
 * Reads and writes dialog templates and dialog init data as versioned binary blocks. Each parser
 * checks the version, reads the fields in a fixed order through one ByteReader, and accepts the
 * result only if the block was used up exactly. The encoders write the same fields in the same
 * order, so a change to one side needs the same change on the other, and a new version number if
 * older blocks must be told apart.
 */
#include "platform/resources/dialog_template.h"

#include "platform/resources/byte_io.h"

namespace platform {
namespace {

constexpr std::uint16_t kTemplateVersion = 1;
constexpr std::uint16_t kInitVersion = 1;

// Checks nothing itself: after a failed read the remaining fields come out as zero or empty, and
// the caller finds out from the reader. An item takes at least 40 bytes, 28 of fixed fields and
// three 4-byte counts.
DialogItemTemplate ReadItem(ByteReader& in)
{
    DialogItemTemplate item;
    item.style = in.U32();
    item.exStyle = in.U32();
    item.helpId = in.U32();
    item.id = in.U32();
    item.x = in.I16();
    item.y = in.I16();
    item.cx = in.I16();
    item.cy = in.I16();
    item.classOrdinal = in.U16();
    item.titleOrdinal = in.U16();
    item.className = in.Text();
    item.title = in.Text();
    item.creationData = in.Blob();
    return item;
}

// The cast keeps the bit pattern, so -2 is written as FE FF and I16 reads it back as -2.
void AppendI16(std::vector<std::uint8_t>& out, std::int16_t value)
{
    AppendU16(out, static_cast<std::uint16_t>(value));
}

}  // namespace

// A known ordinal wins over className, which is used only when the ordinal is none of the six.
std::wstring DialogItemTemplate::ClassName() const
{
    switch (static_cast<DialogClassOrdinal>(classOrdinal)) {
    case DialogClassOrdinal::Button:
        return L"Button";
    case DialogClassOrdinal::Edit:
        return L"Edit";
    case DialogClassOrdinal::Static:
        return L"Static";
    case DialogClassOrdinal::ListBox:
        return L"ListBox";
    case DialogClassOrdinal::ScrollBar:
        return L"ScrollBar";
    case DialogClassOrdinal::ComboBox:
        return L"ComboBox";
    default:
        return className;
    }
}

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const std::uint8_t> bytes)
{
    ByteReader in(bytes);
    // An empty block reads as version 0 and is refused here too.
    if (in.U16() != kTemplateVersion)
        return std::nullopt;
    DialogTemplate d;
    d.style = in.U32();
    d.exStyle = in.U32();
    d.helpId = in.U32();
    d.x = in.I16();
    d.y = in.I16();
    d.cx = in.I16();
    d.cy = in.I16();
    d.pointSize = in.U16();
    d.weight = in.U16();
    d.italic = in.U8() != 0;
    d.charSet = in.U8();
    // The item count stands before the four texts although the items follow them;
    // EncodeDialogTemplate keeps to that order.
    const std::uint16_t count = in.U16();
    d.menu = in.Text();
    d.className = in.Text();
    d.title = in.Text();
    d.faceName = in.Text();
    // Testing Ok on each round stops a cut-off block at its first incomplete item, even if the
    // count says 65535. That item is still added, but the AtEnd check below then discards the
    // whole template.
    for (std::uint16_t i = 0; i < count && in.Ok(); ++i)
        d.items.push_back(ReadItem(in));
    if (!in.AtEnd())
        return std::nullopt;
    return d;
}

std::vector<std::uint8_t> EncodeDialogTemplate(const DialogTemplate& d)
{
    std::vector<std::uint8_t> out;
    AppendU16(out, kTemplateVersion);
    AppendU32(out, d.style);
    AppendU32(out, d.exStyle);
    AppendU32(out, d.helpId);
    for (std::int16_t v : {d.x, d.y, d.cx, d.cy})
        AppendI16(out, v);
    AppendU16(out, d.pointSize);
    AppendU16(out, d.weight);
    AppendU8(out, d.italic ? 1 : 0);
    AppendU8(out, d.charSet);
    // The count field has 16 bits, so a template can hold at most 65535 items.
    AppendU16(out, static_cast<std::uint16_t>(d.items.size()));
    for (const std::wstring* text : {&d.menu, &d.className, &d.title, &d.faceName})
        AppendText(out, *text);
    for (const DialogItemTemplate& item : d.items) {
        for (std::uint32_t v : {item.style, item.exStyle, item.helpId, item.id})
            AppendU32(out, v);
        for (std::int16_t v : {item.x, item.y, item.cx, item.cy})
            AppendI16(out, v);
        AppendU16(out, item.classOrdinal);
        AppendU16(out, item.titleOrdinal);
        AppendText(out, item.className);
        AppendText(out, item.title);
        AppendBlob(out, item.creationData);
    }
    return out;
}

std::optional<std::vector<DialogInitEntry>> ParseDialogInit(std::span<const std::uint8_t> bytes)
{
    ByteReader in(bytes);
    if (in.U16() != kInitVersion)
        return std::nullopt;
    const std::uint16_t count = in.U16();
    std::vector<DialogInitEntry> entries;
    for (std::uint16_t i = 0; i < count && in.Ok(); ++i) {
        DialogInitEntry entry;
        entry.controlId = in.U32();
        entry.data = in.Blob();
        entries.push_back(std::move(entry));
    }
    if (!in.AtEnd())
        return std::nullopt;
    // A count of 0 gives an empty list, which callers can tell from the nullopt of a refused
    // block.
    return entries;
}

// One entry with control id 5 and the single data byte AA becomes 13 bytes: 01 00, 01 00, 05 00 00
// 00, 01 00 00 00, AA.
std::vector<std::uint8_t> EncodeDialogInit(const std::vector<DialogInitEntry>& entries)
{
    std::vector<std::uint8_t> out;
    AppendU16(out, kInitVersion);
    AppendU16(out, static_cast<std::uint16_t>(entries.size()));
    for (const DialogInitEntry& entry : entries) {
        AppendU32(out, entry.controlId);
        AppendBlob(out, entry.data);
    }
    return out;
}

}  // namespace platform
