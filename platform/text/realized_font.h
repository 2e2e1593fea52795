// RealizedFont: a LOGFONTW made real: a face at a pixel size, its metrics with Windows' rules and signs,
// and a cache of rasterised glyphs (each glyph is rasterised once per font and mode). Fonts are realized
// once per distinct LOGFONTW and kept while they are among the last few hundred asked for (RealizeFont),
// so drawing never re-opens a face; the sizes of a face share one opened font file, kept for the process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace platform::text {

// A glyph as coverage bytes (0 = none, 255 = full), placed relative to the pen position on the baseline:
// its top-left pixel is at (pen.x + left, baseline - top).
struct Glyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// The font-wide numbers, in pixels, in Windows' sense.
struct FontMetrics {
    TEXTMETRICW text{};
    OUTLINETEXTMETRICW outline{};
    int underlinePosition = 0;  // baseline to the underline's top, positive downward
    int underlineThickness = 1;
    int strikeoutPosition = 0;  // baseline to the strike-out's top, positive upward
    int strikeoutThickness = 1;
    std::wstring familyName;
    std::wstring styleName;
    std::wstring fullName;
};

class RealizedFont {
public:
    explicit RealizedFont(const LOGFONTW& logfont);
    virtual ~RealizedFont() = default;
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    const LOGFONTW& Logfont() const { return logfont_; }
    const FontMetrics& Metrics() const { return metrics_; }
    // The glyph of a character; antialiased or one bit deep.
    const Glyph& GlyphFor(char32_t c, bool antialiased);
    int Advance(char32_t c) { return GlyphFor(c, true).advance; }
    // How many glyphs were rasterised so far (the cache's misses).
    std::size_t RasterisedCount() const { return rasterised_; }

protected:
    virtual Glyph Rasterise(char32_t c, bool antialiased) = 0;
    FontMetrics metrics_;
    LOGFONTW logfont_;

private:
    static constexpr std::size_t kDirect = 256;
    std::vector<std::unique_ptr<Glyph>> direct_[2];
    std::unordered_map<char32_t, std::unique_ptr<Glyph>> others_[2];
    std::size_t rasterised_ = 0;
};

// The realized font of a LOGFONTW (made on first use, then shared). The last kRealizedFontsKept
// descriptions asked for stay realized; an older one is realized again when it is asked for anew.
inline constexpr std::size_t kRealizedFontsKept = 256;
std::shared_ptr<RealizedFont> RealizeFont(const LOGFONTW& logfont);
// How many fonts the process keeps realized now (at most kRealizedFontsKept).
std::size_t RealizedFontCount();
// How many font files were read and opened as faces: once per file and face for the process, however
// many sizes and styles are realized from them.
std::size_t OpenedFaceCount();

// The face name of the synthetic test face: fixed numbers, no font file. Its em is |lfHeight| pixels for a
// negative height (a positive height is the cell height, as usual); ascent = round(0.8 em), descent =
// round(0.2 em), no leading; every character advances round(0.6 em), a space draws nothing, and any
// other character draws a solid box from one pixel right of the pen to one pixel before the next pen
// position, from round(0.7 em) above the baseline down to the baseline.
inline constexpr const wchar_t* kSyntheticFaceName = L"Vexa Synthetic";

}  // namespace platform::text
