/*
 * Turns the text of an image source into the encoded data of a bitmap, icon or cursor and collects
 * the results by type and id. ImageSource reads in two phases: Directive takes the lines up to
 * "pixels" and settles size, key length and colours, then Row paints one line at a time onto the
 * surface. ImageTable makes a fresh ImageSource for each text, so no state passes from one source
 * to the next. Pixels are encoded only after a read without a fault and when the id is still free;
 * AddTo later hands the entries to the module writer.
 */
#include "resources/builder/image_table.h"

#include <optional>
#include <sstream>

#include "platform/gdi/image_resources.h"
#include "platform/gdi/png.h"
#include "platform/gdi/surface.h"
#include "resources/builder/source_text.h"

namespace vexa::resources {
namespace {

using platform::ResourceType;

// Bounds width, height, hotspot numbers and run counts alike.
constexpr int kMaxSide = 1024;
// Full alpha. A colour entry carries either all of these bits or none, so a test against the mask
// tells a drawn pixel from a transparent one.
constexpr std::uint32_t kOpaque = 0xFF000000u;

// A fault of a source, at its line.
struct Fault {
    // Counted from 1; it is 0 only for an empty source, where Read reports the number of lines.
    int line;
    std::string message;
};

// Splits at whitespace, so a trailing '\r' vanishes and a blank line gives an empty list; a word
// is never empty.
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// A decimal number from 0 to limit; nothing for anything else.
std::optional<int> Number(const std::string& word, int limit)
{
    // Six digits at most keep value within 999999, so the int cannot overflow before it is
    // compared with the limit.
    if (word.empty() || word.size() > 6)
        return std::nullopt;
    int value = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > limit)
        return std::nullopt;
    return value;
}

// RRGGBB as a pixel word (0x00RRGGBB) with its alpha; "none" is transparent.
std::optional<std::uint32_t> ColorValue(const std::string& word)
{
    if (word == "none")
        return 0u;
    if (word.size() != 6)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : word) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    // The alpha keeps black apart from transparent: 000000 becomes 0xFF000000, while none stays 0.
    return value | kOpaque;
}

const char* KindName(ResourceType type)
{
    switch (type) {
    case ResourceType::Bitmap:
        return "bitmap";
    case ResourceType::Icon:
        return "icon";
    default:
        return "cursor";
    }
}

// One image source read into its pixels (alpha in the top byte) and the section's data.
class ImageSource {
public:
    // Directive fills these three from the kind line. kindLine stays 0 until then, which also
    // marks that no kind has been read.
    ResourceType type = ResourceType::Bitmap;
    std::uint32_t id = 0;
    int kindLine = 0;

    // Reads the lines; the first fault found, or nothing.
    std::optional<Fault> Read(const std::vector<std::string>& lines)
    {
        // i runs on through all three loops. It is still stepped after the pixels line before
        // pixelsFound_ ends the first loop, so it then stands on the first row.
        std::size_t i = 0;
        for (; i < lines.size() && !pixelsFound_; ++i)
            if (auto fault = Directive(lines[i], static_cast<int>(i) + 1))
                return fault;
        if (kindLine == 0)
            return Fault{static_cast<int>(lines.size()), "expected bitmap, icon or cursor and an id"};
        if (!pixelsFound_)
            return Fault{static_cast<int>(lines.size()), "expected the pixels line"};
        for (int y = 0; y < height_; ++y, ++i) {
            // With a height of 32 and only 30 lines left, y is 30 here and the message says 32
            // expected, 30 found.
            if (i == lines.size())
                return Fault{static_cast<int>(lines.size()),
                             "expected " + std::to_string(height_) + " pixel rows, found " + std::to_string(y)};
            if (auto fault = Row(lines[i], y, static_cast<int>(i) + 1))
                return fault;
        }
        // Blank lines may follow the last row; a line starting with '#' counts as text here and is
        // refused.
        for (; i < lines.size(); ++i)
            if (!Words(lines[i]).empty())
                return Fault{static_cast<int>(i) + 1, "unexpected text after the pixel rows"};
        return std::nullopt;
    }

    // Call it only after Read has found no fault, since surface_ has its size and pixels only
    // then. Icons and cursors share one encoder; an icon's hotspot stays 0 0 because Directive
    // refuses that line for it.
    std::vector<std::uint8_t> Data() const
    {
        if (type == ResourceType::Bitmap)
            return platform::gdi::EncodePng(surface_, transparent_);
        return platform::gdi::EncodeIconResource({platform::gdi::IconPicture{&surface_, hotspotX_, hotspotY_}});
    }

private:
    // Handles one line before the rows. The kind must be known first because the hotspot branch
    // depends on type. A repeated size or hotspot line replaces the earlier values, whereas a
    // repeated colour key is a fault.
    std::optional<Fault> Directive(const std::string& line, int number)
    {
        const std::vector<std::string> w = Words(line);
        if (w.empty() || w[0][0] == '#')
            return std::nullopt;
        auto fault = [&](std::string message) { return Fault{number, std::move(message)}; };
        if (kindLine == 0) {
            const bool kind = w.size() == 2 && (w[0] == "bitmap" || w[0] == "icon" || w[0] == "cursor");
            if (!kind)
                return fault("expected bitmap, icon or cursor and an id");
            const auto value = Number(w[1], 65535);
            if (!value)
                return fault("the id is not a number from 0 to 65535");
            type = w[0] == "bitmap" ? ResourceType::Bitmap : w[0] == "icon" ? ResourceType::Icon : ResourceType::Cursor;
            id = static_cast<std::uint32_t>(*value);
            kindLine = number;
            return std::nullopt;
        }
        if (w[0] == "size") {
            // A wrong word count becomes an empty value, so it ends in the same message as a bad
            // number.
            const auto cx = w.size() == 3 ? Number(w[1], kMaxSide) : std::nullopt;
            const auto cy = w.size() == 3 ? Number(w[2], kMaxSide) : std::nullopt;
            if (!cx || !cy || *cx == 0 || *cy == 0)
                return fault("size takes a width and a height from 1 to " + std::to_string(kMaxSide));
            width_ = *cx;
            height_ = *cy;
        } else if (w[0] == "hotspot") {
            if (type != ResourceType::Cursor)
                return fault("only cursors have a hotspot");
            const auto x = w.size() == 3 ? Number(w[1], kMaxSide) : std::nullopt;
            const auto y = w.size() == 3 ? Number(w[2], kMaxSide) : std::nullopt;
            if (!x || !y)
                return fault("hotspot takes two numbers");
            hotspotX_ = *x;
            hotspotY_ = *y;
            // The line is kept because size may still follow: the bounds are tested at the pixels
            // line, but the fault is reported here.
            hotspotLine_ = number;
        } else if (w[0] == "key") {
            // Colour keys are checked against keyLength_ as they are read, so a later change would
            // leave keys of another length in the table.
            if (!colors_.empty())
                return fault("key comes before the colours");
            if (w.size() != 2 || (w[1] != "1" && w[1] != "2"))
                return fault("key takes 1 or 2");
            keyLength_ = w[1][0] - '0';
        } else if (w[0] == "color") {
            const auto value = w.size() == 3 ? ColorValue(w[2]) : std::nullopt;
            if (!value)
                return fault("color takes a key and RRGGBB or none");
            // Row cuts a run at its first '*', so a key holding one could not be looked up.
            if (w[1].find('*') != std::string::npos)
                return fault("a key cannot hold a *");
            if (w[1].size() != static_cast<std::size_t>(keyLength_))
                return fault("the key " + w[1] + " does not have " + std::to_string(keyLength_) + " characters");
            if (!colors_.emplace(w[1], *value).second)
                return fault("the key " + w[1] + " is defined twice");
        } else if (w[0] == "pixels" && w.size() == 1) {
            // Width and height are set together and never to 0, so one test covers both.
            if (width_ == 0)
                return fault("the image has no size");
            // A hotspot equal to the width or height is already outside: in a 32 x 32 cursor the
            // largest is 31 31.
            if (hotspotLine_ && (hotspotX_ >= width_ || hotspotY_ >= height_))
                return Fault{hotspotLine_, "the hotspot lies outside the image"};
            surface_ = platform::gdi::Surface(width_, height_);
            pixelsFound_ = true;
        } else {
            return fault("unknown directive " + w[0]);
        }
        return std::nullopt;
    }

    // A row is either width x key characters, or (with a blank or a "*" in it) runs separated by
    // blanks: a key, or a key, "*" and a count.
    std::optional<Fault> Row(std::string line, int y, int number)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::pair<std::string, int>> runs;
        // Without a separator the keys are cut by position: key length 2 and width 3 need 6
        // characters, and "aabbaa" gives aa, bb, aa with one pixel each.
        if (line.find_first_of(" \t*") == std::string::npos) {
            const std::size_t expected = static_cast<std::size_t>(width_) * keyLength_;
            if (line.size() != expected)
                return Fault{number, "the row has " + std::to_string(line.size()) + " characters, expected " +
                                         std::to_string(expected)};
            for (int x = 0; x < width_; ++x)
                runs.emplace_back(line.substr(static_cast<std::size_t>(x) * keyLength_, keyLength_), 1);
        } else {
            // ".*3 # .*2" gives 3 + 1 + 2 = 6 pixels. The sum must equal the width before anything
            // is painted, which keeps x inside the row in the loop below.
            int pixels = 0;
            for (const std::string& word : Words(line)) {
                const std::size_t star = word.find('*');
                const auto count = star == std::string::npos ? std::optional<int>(1)
                                                             : Number(word.substr(star + 1), kMaxSide);
                if (!count || *count == 0)
                    return Fault{number, "a run is a key, or a key, * and a count"};
                runs.emplace_back(word.substr(0, star), *count);
                pixels += *count;
            }
            if (pixels != width_)
                return Fault{number,
                             "the row has " + std::to_string(pixels) + " pixels, expected " + std::to_string(width_)};
        }
        int x = 0;
        for (const auto& [key, count] : runs) {
            const auto found = colors_.find(key);
            if (found == colors_.end())
                return Fault{number, "unknown colour key " + key};
            // Only a colour that a row uses sets this; a none entry that stays unused does not
            // make the image transparent.
            if ((found->second & kOpaque) == 0)
                transparent_ = true;
            for (int i = 0; i < count; ++i)
                surface_.SetPixel(x++, y, found->second);
        }
        return std::nullopt;
    }

    int width_ = 0;
    int height_ = 0;
    int hotspotX_ = 0;
    int hotspotY_ = 0;
    int hotspotLine_ = 0;
    int keyLength_ = 1;
    bool pixelsFound_ = false;
    bool transparent_ = false;
    std::map<std::string, std::uint32_t> colors_;
    platform::gdi::Surface surface_;
};

}  // namespace

void ImageTable::AddSource(const std::string& text, const std::string& fileName)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ImageSource source;
    if (auto fault = source.Read(lines)) {
        errors_.push_back(Describe(SourceLocation{fileName, fault->line}) + ": " + fault->message);
        return;
    }
    const SourceLocation where{fileName, source.kindLine};
    // Type and id form the key together, so bitmap 5 and icon 5 can coexist. The entry goes in
    // with empty data; on a clash emplace leaves the earlier one as it was and the new image is
    // not encoded.
    auto [it, added] = entries_.emplace(std::pair{source.type, source.id}, ImageEntry{{}, where});
    if (!added) {
        errors_.push_back(Describe(where) + ": " + KindName(source.type) + " " + std::to_string(source.id) +
                          " is already defined at " + Describe(it->second.where));
        return;
    }
    it->second.data = source.Data();
}

void ImageTable::AddFile(const std::filesystem::path& path)
{
    const auto text = ReadSourceFile(path);
    if (!text) {
        errors_.push_back(Located(SourceLocation{path.string(), 0}, "cannot read the file"));
        return;
    }
    AddSource(*text, path.string());
}

void ImageTable::AddTo(platform::ResourceFileWriter& module) const
{
    // The map's order, by type and then id, makes the sequence independent of the order of the
    // sources. A faulty source has no entry here, so the caller has to look at Errors() itself.
    for (const auto& [key, entry] : entries_)
        module.Add(key.first, key.second, entry.data);
}

}  // namespace vexa::resources
