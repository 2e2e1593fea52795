// The init data of a flex grid dialog item.
#include <charconv>
#include <string>
#include <string_view>

#include "platform/core/text.h"
#include "platform/flexgrid/flex_layout.h"
#include "platform/flexgrid/flexgrid.h"

namespace platform {
namespace {

// Counted in wide characters after the conversion from UTF-8, not in bytes: a face of 31 passes,
// one of 32 is refused.
constexpr std::size_t kMaxFaceLength = 31;

// Takes a decimal number only when it fills the whole text, so "12" passes while "", " 12", "+12"
// and "12x" fail. out is written on success alone, so a refused line leaves the earlier value.
bool ReadCount(std::string_view text, LONG limit, LONG& out)
{
    LONG value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > limit)
        return false;
    out = value;
    return true;
}

}  // namespace

std::optional<FlexGridInit> ParseFlexGridInit(std::span<const std::uint8_t> data)
{
    FlexGridInit init;
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // For a last line without a newline this is one past the size, which ends the loop.
        start = end + 1;
        // Lines ended by CR LF read the same as those ended by LF.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        // Only the first blank splits, so "FontName Segoe UI" keeps the face "Segoe UI" whole. A
        // repeated name overwrites the earlier value.
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = line.substr(0, blank), value = line.substr(blank + 1);
        if (name == "Rows") {
            if (!ReadCount(value, FlexLayout::kMaxRows, init.rows))
                return std::nullopt;
        } else if (name == "Cols") {
            if (!ReadCount(value, FlexLayout::kMaxCols, init.cols))
                return std::nullopt;
        } else if (name == "FontName") {
            std::wstring face = WideFromUtf8(std::string(value));
            if (face.size() > kMaxFaceLength || face.find(L'\0') != std::wstring::npos)
                return std::nullopt;
            init.fontName = std::move(face);
        } else {
            return std::nullopt;
        }
    }
    return init;
}

// Writes the form that ParseFlexGridInit reads. Values go out unchecked; the limits apply only on
// parsing.
std::vector<std::uint8_t> EncodeFlexGridInit(const FlexGridInit& init)
{
    const std::string text = "Rows " + std::to_string(init.rows) + "\nCols " + std::to_string(init.cols) +
                             "\nFontName " + Utf8FromWide(init.fontName) + "\n";
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace platform
