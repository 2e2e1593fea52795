/*
 * Turns a LOGFONTW into a shared font object that holds its metrics and hands out glyph coverage
 * on demand. RealizeFont looks the description up in a bounded cache and, on a miss, builds either
 * the synthetic face or a FreeType face from the file ResolveFace names. The constructors fill the
 * metrics at once, while GlyphFor rasterises a character on first use and keeps it per drawing
 * mode. FreeType fonts from one file share a single FT_Face, so a font must activate its own size
 * before it loads a glyph. The shared tables take no lock and expect one caller at a time.
 */
#include "platform/text/realized_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <stdexcept>

#include "platform/core/text.h"
#include "platform/text/font_catalog.h"

namespace platform::text {
namespace {

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3, so ascents and signed
// descents round alike.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// Fills the fields that follow from the request or are fixed, leaving heights and widths to the
// caller. Weight and italic are those asked for, even where the file lacks them and the style is
// synthesised. Both constructors call this before they copy the text metrics into the outline
// record, since that copy is by value.
void FillCommonTextMetrics(const LOGFONTW& lf, TEXTMETRICW& tm)
{
    tm.tmWeight = lf.lfWeight > 0 ? lf.lfWeight : FW_NORMAL;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    // DEFAULT_CHARSET is only a wish in a request, so a concrete set is reported in its place.
    tm.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
}

// ---- the synthetic face ----

class SyntheticFont : public RealizedFont {
public:
    // Every number derives from the em alone, so tests get the same extents on any machine. Height
    // 0 means 16, and the sign is ignored: 20 and -20 give the same font. An em of 16 gives ascent
    // 13 (12.8 rounded), descent 3, advance 10 and ink height 11.
    explicit SyntheticFont(const LOGFONTW& lf) : RealizedFont(lf)
    {
        em_ = lf.lfHeight == 0 ? 16 : std::abs(static_cast<int>(lf.lfHeight));
        // The descent is the remainder, not a rounding of its own, so ascent plus descent is
        // exactly the em.
        const int ascent = Round(0.8 * em_), descent = em_ - ascent;
        advance_ = std::max(1, Round(0.6 * em_));
        ink_ = std::max(1, Round(0.7 * em_));
        TEXTMETRICW& tm = metrics_.text;
        tm.tmHeight = em_;
        tm.tmAscent = ascent;
        tm.tmDescent = descent;
        tm.tmInternalLeading = 0;
        tm.tmExternalLeading = 0;
        tm.tmAveCharWidth = advance_;
        tm.tmMaxCharWidth = advance_;
        // TMPF_FIXED_PITCH is left out because, despite its name, that bit marks a variable-pitch
        // font.
        tm.tmPitchAndFamily = TMPF_VECTOR | TMPF_TRUETYPE | FF_MODERN;
        FillCommonTextMetrics(lf, tm);
        OUTLINETEXTMETRICW& o = metrics_.outline;
        o.otmTextMetrics = tm;
        o.otmEMSquare = 1000;
        o.otmAscent = ascent;
        // Outline metrics measure upwards from the baseline, so the descent is negative here
        // though positive in the text metrics.
        o.otmDescent = -descent;
        o.otmLineGap = 0;
        o.otmMacAscent = ascent;
        o.otmMacDescent = -descent;
        o.otmsCapEmHeight = static_cast<UINT>(ink_);
        o.otmsXHeight = static_cast<UINT>(Round(0.5 * em_));
        o.otmrcFontBox = RECT{0, ascent, advance_, -descent};
        o.otmsCharSlopeRise = 1;
        o.otmsUnderscoreSize = 1;
        o.otmsUnderscorePosition = -1;
        o.otmsStrikeoutSize = 1;
        o.otmsStrikeoutPosition = Round(0.35 * em_);
        metrics_.underlinePosition = descent > 1 ? 1 : 0;
        metrics_.strikeoutPosition = Round(0.35 * em_);
        metrics_.familyName = metrics_.fullName = kSyntheticFaceName;
        metrics_.styleName = L"Regular";
    }

protected:
    // Each visible character is a solid box, the same in both drawing modes. With an em of 16 it
    // is 8 wide and 11 high, one pixel in from either side of the advance of 10. Blanks keep the
    // advance but have no coverage.
    Glyph Rasterise(char32_t c, bool) override
    {
        Glyph g;
        g.advance = advance_;
        if (c == U' ' || c == U'\t' || c == 0xA0 || c == U'\n' || c == U'\r')
            return g;
        g.left = 1;
        g.top = ink_;
        g.width = std::max(1, advance_ - 2);
        g.height = ink_;
        g.coverage.assign(static_cast<std::size_t>(g.width * g.height), 255);
        return g;
    }

private:
    int em_ = 16;
    int advance_ = 0;
    int ink_ = 0;
};

// ---- FreeType faces ----

FT_Library Library()
{
    // Created on first use. If the start fails, the throw leaves the static unset and the next
    // call tries again. The library is not shut down at exit, so faces released by static
    // destructors can still use it.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0)
            throw std::runtime_error("FreeType could not start");
        return l;
    }();
    return library;
}

// Counts files opened successfully, not fonts: ten sizes of one face add one.
std::size_t openedFaces = 0;

// A font file's face, opened once for the process: every size realized from it is a size object of this
// face, so a new size neither reads the file nor parses its tables again. The bytes outlive the face.
struct OpenedFace {
    std::vector<FT_Byte> bytes;
    FT_Face face = nullptr;
    OpenedFace() = default;
    // A copy would own the same FT_Face and release it a second time.
    OpenedFace(const OpenedFace&) = delete;
    OpenedFace& operator=(const OpenedFace&) = delete;
    // The body runs before the members are destroyed, so the face is closed while its bytes still
    // exist; FreeType reads from them in place and makes no copy.
    ~OpenedFace()
    {
        if (face)
            FT_Done_Face(face);
    }
};

// Keyed by path and face index, since one file can hold several faces. The map keeps its own
// reference, so a face stays open after the last font using it is gone.
std::shared_ptr<OpenedFace> OpenFace(const FaceLocation& location)
{
    static std::map<std::pair<std::string, int>, std::shared_ptr<OpenedFace>> faces;
    auto& slot = faces[{location.file, location.index}];
    // The slot is filled only after the face has opened. A throw on the way leaves it null, and
    // the next request for the file tries again.
    if (!slot) {
        auto opened = std::make_shared<OpenedFace>();
        std::ifstream in(location.file, std::ios::binary);
        opened->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A file that cannot be opened yields no bytes either, so this one test covers missing and
        // empty files.
        if (opened->bytes.empty())
            throw std::runtime_error("cannot read the font file " + location.file);
        if (FT_New_Memory_Face(Library(), opened->bytes.data(), static_cast<FT_Long>(opened->bytes.size()),
                               location.index, &opened->face) != 0)
            throw std::runtime_error("FreeType cannot open " + location.file);
        ++openedFaces;
        slot = std::move(opened);
    }
    return slot;
}

// One size of a shared face. The text metrics describe the request as realized, so they can differ
// from the file's own values where a strike, a stretch or a synthetic style is used.
class FreeTypeFont : public RealizedFont {
public:
    FreeTypeFont(const LOGFONTW& lf, const FaceLocation& location)
        : RealizedFont(lf), opened_(OpenFace(location)), face_(opened_->face)
    {
        // A new size is not active by itself. The sizing calls below act on the face's active
        // size, so without the activation they would resize another font that shares the face.
        if (FT_New_Size(face_, &size_) != 0 || FT_Activate_Size(size_) != 0)
            throw std::runtime_error("FreeType cannot size " + location.file);
        const int weight = lf.lfWeight > 0 ? lf.lfWeight : FW_NORMAL;
        // Emboldening starts at FW_SEMIBOLD and only when the file is not bold already: a request
        // for 700 on a regular file is thickened, one for 500 is not.
        emboldenSynthetically_ = weight >= FW_SEMIBOLD && !location.bold;
        obliqueSynthetically_ = lf.lfItalic && !location.italic;
        monochrome_ = lf.lfQuality == NONANTIALIASED_QUALITY;

        // A face may lack any of these tables, and the pointer is then null, so each use below has
        // a fallback.
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
        const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
        const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face_, FT_SFNT_POST));
        const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HEAD));
        const double upem = face_->units_per_EM ? face_->units_per_EM : 2048;
        const double winAscent = os2 && os2->usWinAscent ? os2->usWinAscent : face_->ascender;
        // FreeType's descender is negative below the baseline while usWinDescent is positive,
        // hence the minus sign.
        const double winDescent = os2 && os2->usWinDescent ? os2->usWinDescent : -face_->descender;
        SelectSymbolCharmap(location);

        // Negative height: the em in pixels. Positive (or 0, a cell of 16): the cell, ascent + descent.
        int cell = lf.lfHeight > 0 ? lf.lfHeight : lf.lfHeight == 0 ? 16 : 0;
        // A cell of 0 marks a request by em. With 2000 units per em, ascent 1800 and descent 600,
        // a height of 24 gives 24 * 2000 / 2400 = 20 pixels per em, while -24 gives 24.
        double ppem = cell ? cell * upem / (winAscent + winDescent) : -static_cast<double>(lf.lfHeight);
        double ppemX = ppem;
        const double naturalAverage = os2 ? os2->xAvgCharWidth * ppem / upem : ppem / 2;
        if (!FT_IS_SCALABLE(face_) && face_->num_fixed_sizes > 0) {
            // A bitmap face draws only its strikes, as a raster face does on Windows: the one nearest to
            // the request (MS Sans Serif 8 points, an em of 11, takes the 13-pixel strike).
            const int strike = NearestStrike(lf.lfHeight, winAscent / (winAscent + winDescent));
            FT_Select_Size(face_, strike);
            // From here the strike's height replaces the request, even one made by em, so the
            // metrics describe the pixels really drawn. Both scales follow from it, and lfWidth
            // has no effect on a strike.
            cell = face_->available_sizes[strike].height;
            ppem = ppemX = cell * upem / (winAscent + winDescent);
            bitmapStrike_ = true;
        } else {
            // A requested average width stretches only the horizontal scale: at 20 pixels per em
            // with a natural average of 10, a width of 15 gives a ppemX of 30.
            if (lf.lfWidth > 0 && naturalAverage > 0)
                ppemX = ppem * lf.lfWidth / naturalAverage;
            // Sizes are in 64ths of a point, and at 72 dpi a point is a pixel; 17.5 pixels is
            // passed as 1120.
            FT_Set_Char_Size(face_, std::lround(ppemX * 64), std::lround(ppem * 64), 72, 72);
        }
        const double scale = ppem / upem;
        const double scaleX = ppemX / upem;

        TEXTMETRICW& tm = metrics_.text;
        tm.tmAscent = Round(winAscent * scale);
        // For a cell request the descent takes what the ascent leaves, so rounding cannot change
        // the height asked for: cell 24 with ascent 18 gives 6. An em request rounds each part by
        // itself.
        tm.tmDescent = cell ? std::max(0, cell - static_cast<int>(tm.tmAscent)) : Round(winDescent * scale);
        tm.tmHeight = tm.tmAscent + tm.tmDescent;
        tm.tmInternalLeading = std::max(0, static_cast<int>(tm.tmHeight) - Round(ppem));
        if (hhea) {
            // Only the part of the line gap that the Windows cell does not already cover counts. A
            // gap of 200 with a cell of 2400 units against 2300 in hhea leaves 100; a negative
            // rest becomes 0.
            const double gap = hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
            tm.tmExternalLeading = std::max(0, Round(gap * scale));
        }
        tm.tmAveCharWidth = std::max(1, Round(os2 ? os2->xAvgCharWidth * scaleX : ppemX / 2));
        tm.tmMaxCharWidth = std::max(1, Round((hhea ? hhea->advance_Width_Max : face_->max_advance_width) * scaleX));
        if (bitmapStrike_) {
            // A raster face's average width is that of its "x"; its widest character is measured.
            tm.tmAveCharWidth = std::max(1, Advance(U'x'));
            int widest = 1;
            for (char32_t c = 0x20; c < 0x100; ++c)
                widest = std::max(widest, Advance(c));
            tm.tmMaxCharWidth = widest;
        }
        const BYTE family = (lf.lfPitchAndFamily & 0xF0) ? (lf.lfPitchAndFamily & 0xF0)
                                                         : (FT_IS_FIXED_WIDTH(face_) ? FF_MODERN : FF_SWISS);
        // The bit named TMPF_FIXED_PITCH means variable pitch, so it is set when the face is not
        // fixed width.
        tm.tmPitchAndFamily = static_cast<BYTE>(TMPF_VECTOR | TMPF_TRUETYPE |
                                                (FT_IS_FIXED_WIDTH(face_) ? 0 : TMPF_FIXED_PITCH) | family);
        FillCommonTextMetrics(lf, tm);

        OUTLINETEXTMETRICW& o = metrics_.outline;
        o.otmTextMetrics = tm;
        if (os2)
            std::memcpy(&o.otmPanoseNumber, os2->panose, sizeof(PANOSE));
        o.otmfsSelection = (lf.lfItalic ? 0x01u : 0u) | (lf.lfUnderline ? 0x02u : 0u) | (lf.lfStrikeOut ? 0x10u : 0u) |
                           (weight >= FW_SEMIBOLD ? 0x20u : 0u);
        o.otmfsType = os2 ? os2->fsType : 0;
        o.otmsCharSlopeRise = hhea && hhea->caret_Slope_Rise ? hhea->caret_Slope_Rise : 1;
        o.otmsCharSlopeRun = hhea ? hhea->caret_Slope_Run : 0;
        // The table holds degrees in 16.16 fixed point and the outline record wants tenths: -12
        // degrees is stored as -786432 and becomes -120.
        o.otmItalicAngle = post ? static_cast<int>(std::lround(post->italicAngle / 65536.0 * 10)) : 0;
        o.otmEMSquare = static_cast<UINT>(upem);
        o.otmAscent = Round((os2 ? os2->sTypoAscender : face_->ascender) * scale);
        o.otmDescent = Round((os2 ? os2->sTypoDescender : face_->descender) * scale);
        o.otmLineGap = static_cast<UINT>(std::max(0, Round((os2 ? os2->sTypoLineGap : 0) * scale)));
        o.otmsCapEmHeight = static_cast<UINT>(std::max(0, Round((os2 ? os2->sCapHeight : 0) * scale)));
        o.otmsXHeight = static_cast<UINT>(std::max(0, Round((os2 ? os2->sxHeight : 0) * scale)));
        // The y axis points up here, so the top of the box is yMax and the bottom yMin.
        o.otmrcFontBox = RECT{Round(face_->bbox.xMin * scaleX), Round(face_->bbox.yMax * scale),
                              Round(face_->bbox.xMax * scaleX), Round(face_->bbox.yMin * scale)};
        o.otmMacAscent = Round((hhea ? hhea->Ascender : face_->ascender) * scale);
        o.otmMacDescent = Round((hhea ? hhea->Descender : face_->descender) * scale);
        o.otmMacLineGap = static_cast<UINT>(std::max(0, Round((hhea ? hhea->Line_Gap : 0) * scale)));
        o.otmusMinimumPPEM = head ? head->Lowest_Rec_PPEM : 0;
        if (os2) {
            o.otmptSubscriptSize = POINT{Round(os2->ySubscriptXSize * scaleX), Round(os2->ySubscriptYSize * scale)};
            o.otmptSubscriptOffset = POINT{Round(os2->ySubscriptXOffset * scaleX),
                                           Round(os2->ySubscriptYOffset * scale)};
            o.otmptSuperscriptSize = POINT{Round(os2->ySuperscriptXSize * scaleX),
                                           Round(os2->ySuperscriptYSize * scale)};
            o.otmptSuperscriptOffset = POINT{Round(os2->ySuperscriptXOffset * scaleX),
                                             Round(os2->ySuperscriptYOffset * scale)};
            o.otmsStrikeoutSize = static_cast<UINT>(std::max(1, Round(os2->yStrikeoutSize * scale)));
            o.otmsStrikeoutPosition = Round(os2->yStrikeoutPosition * scale);
        }
        o.otmsUnderscoreSize = std::max(1, Round((post ? post->underlineThickness : upem / 14) * scale));
        o.otmsUnderscorePosition = Round((post ? post->underlinePosition : -upem / 10) * scale);

        metrics_.underlineThickness = o.otmsUnderscoreSize;
        // Turns the upward position into pixels below the baseline for the top of the stroke:
        // position -3 with thickness 2 gives 2. The upper limit keeps the whole stroke inside the
        // descent, so a descent of 3 lowers that to 1.
        metrics_.underlinePosition = std::clamp(-o.otmsUnderscorePosition - o.otmsUnderscoreSize / 2, 0,
                                                std::max(0, static_cast<int>(tm.tmDescent) - o.otmsUnderscoreSize));
        metrics_.strikeoutThickness = static_cast<int>(std::max<UINT>(1, o.otmsStrikeoutSize));
        // Without a strikeout position from the OS/2 table the line goes at 0.3 of the em, 6
        // pixels up at 20 pixels per em.
        metrics_.strikeoutPosition = o.otmsStrikeoutPosition ? o.otmsStrikeoutPosition : Round(ppem * 0.3);
        // This is the installed family, so a request for Arial that resolves to Liberation Sans
        // reports the latter.
        metrics_.familyName = location.family;
        metrics_.styleName = face_->style_name
                                 ? std::wstring(face_->style_name, face_->style_name + std::strlen(face_->style_name))
                                 : L"Regular";
        metrics_.fullName = metrics_.familyName + L" " + metrics_.styleName;
    }

    // The size is released here, before the member opened_ lets go of the face it belongs to.
    ~FreeTypeFont() override
    {
        if (size_)
            FT_Done_Size(size_);
    }

protected:
    // A glyph that fails to load comes back empty; one that loads but fails to render keeps its
    // advance, so the text after it stays in place.
    Glyph Rasterise(char32_t c, bool antialiased) override
    {
        Glyph g;
        const bool aa = antialiased && !monochrome_;
        const FT_UInt index = GlyphIndex(c);
        if (index == 0 && symbolFace_ != SymbolFace::None) {
            // A code the installed symbol face lacks: the character that stands for it, in the fallback face.
            const char32_t stand = MapSymbolCharacter(symbolFace_, c);
            // An unmapped code comes back unchanged and goes on to load glyph 0, the face's own
            // shape for a missing character.
            if (stand != c)
                return FallbackFont().GlyphFor(stand, antialiased);
        }
        // The face is shared by its sizes: this font's size is made the face's own before the glyph loads.
        if (FT_Activate_Size(size_) != 0 ||
            FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | (aa ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO)) != 0)
            return g;
        FT_GlyphSlot slot = face_->glyph;
        // The synthetic styles change the loaded outline, so they come before rendering.
        // Emboldening can also widen the advance, which is why the advance is read after it.
        if (emboldenSynthetically_)
            FT_GlyphSlot_Embolden(slot);
        if (obliqueSynthetically_)
            FT_GlyphSlot_Oblique(slot);
        // The advance is in 64ths of a pixel, and adding 32 rounds to the nearest: 680 (10.6
        // pixels) gives 712 >> 6 = 11.
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        if (FT_Render_Glyph(slot, aa ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
            return g;
        const FT_Bitmap& b = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(b.width);
        g.height = static_cast<int>(b.rows);
        g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
        for (int y = 0; y < g.height; ++y) {
            // Rows are stepped by the pitch, since FreeType may pad them beyond the width.
            const unsigned char* row = b.buffer + y * b.pitch;
            for (int x = 0; x < g.width; ++x) {
                // The bitmap's own mode decides, not aa, because an embedded strike can be one bit
                // per pixel even in an antialiased load. Eight pixels share a byte, leftmost in
                // the high bit: x = 10 is bit 5 of byte 1.
                const std::uint8_t v = b.pixel_mode == FT_PIXEL_MODE_MONO
                                           ? (((row[x / 8] >> (7 - x % 8)) & 1) ? 255 : 0)
                                           : row[x];
                g.coverage[static_cast<std::size_t>(y * g.width + x)] = v;
            }
        }
        return g;
    }

private:
    // A face with only a symbol character map takes the codes 0x20..0xFF at U+F020..U+F0FF, as Windows
    // reads a symbol font's codes.
    void SelectSymbolCharmap(const FaceLocation& location)
    {
        bool unicode = false, symbol = false;
        for (int i = 0; i < face_->num_charmaps; ++i) {
            unicode = unicode || face_->charmaps[i]->encoding == FT_ENCODING_UNICODE;
            symbol = symbol || face_->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL;
        }
        // A Unicode map wins where both exist, so codes are shifted only for faces that have
        // nothing but the symbol map.
        symbolCharmap_ = symbol && !unicode && FT_Select_Charmap(face_, FT_ENCODING_MS_SYMBOL) == 0;
        // Taken from the installed family, so a substitute found for a missing symbol face is not
        // treated as one.
        symbolFace_ = SymbolFaceOf(location.family.c_str());
    }

    // With the symbol map 0x6C is looked up as 0xF06C; a code already in the private range passes
    // unchanged. The answer is 0 when the face has no such glyph.
    FT_UInt GlyphIndex(char32_t c) const
    {
        if (symbolCharmap_ && c >= 0x20 && c <= 0xFF)
            c += 0xF000;
        return FT_Get_Char_Index(face_, c);
    }

    // The strike nearest to the request: by the em (the strike's ascent stands for it) for a negative
    // height, by the cell for a positive one; a tie takes the larger strike.
    int NearestStrike(LONG height, double ascentShare) const
    {
        // For a height of -11 with strikes of 13 and 16 and an ascent share of 0.8, the sizes
        // compared are 10 and 13, so the 13 strike wins by distance 1 to 2. The caller makes sure
        // there is at least one strike.
        const int wanted = height == 0 ? 16 : std::abs(static_cast<int>(height));
        int best = 0, bestDistance = 0;
        for (int i = 0; i < face_->num_fixed_sizes; ++i) {
            const int cell = face_->available_sizes[i].height;
            const int size = height < 0 ? Round(cell * ascentShare) : cell;
            const int distance = std::abs(size - wanted);
            if (i == 0 || distance < bestDistance ||
                (distance == bestDistance && cell > face_->available_sizes[best].height)) {
                best = i;
                bestDistance = distance;
            }
        }
        return best;
    }

    RealizedFont& FallbackFont()
    {
        if (!fallback_) {
            LOGFONTW lf = logfont_;
            // Clearing the whole name first guarantees the ending NUL, as the copy stops one short
            // of the array's size.
            std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), L'\0');
            std::wcsncpy(lf.lfFaceName, kFallbackFaceName, LF_FACESIZE - 1);
            lf.lfCharSet = DEFAULT_CHARSET;
            fallback_ = RealizeFont(lf);
        }
        return *fallback_;
    }

    // Must stay declared before face_, which is initialised from it; members are initialised in
    // declaration order.
    std::shared_ptr<OpenedFace> opened_;
    FT_Face face_ = nullptr;
    FT_Size size_ = nullptr;
    std::shared_ptr<RealizedFont> fallback_;
    SymbolFace symbolFace_ = SymbolFace::None;
    bool symbolCharmap_ = false;
    bool bitmapStrike_ = false;
    bool emboldenSynthetically_ = false;
    bool obliqueSynthetically_ = false;
    bool monochrome_ = false;
};

// The key is the raw bytes of the description. The name is lowercased and everything after its NUL
// is zeroed, so "ARIAL" and "Arial" share a font and leftover characters do not split entries.
// Other fields count exactly: weights 0 and 400 are separate entries.
std::string FontKey(const LOGFONTW& lf)
{
    LOGFONTW k = lf;
    const std::size_t n = wcsnlen(k.lfFaceName, LF_FACESIZE);
    for (std::size_t i = 0; i < LF_FACESIZE; ++i)
        k.lfFaceName[i] = i < n ? static_cast<WCHAR>(std::towlower(static_cast<wint_t>(k.lfFaceName[i]))) : L'\0';
    return std::string(reinterpret_cast<const char*>(&k), sizeof k);
}

}  // namespace

RealizedFont::RealizedFont(const LOGFONTW& logfont) : logfont_(logfont) {}

// The reference stays good as long as the font lives, because each glyph has its own heap
// allocation and is not replaced once made. Low codes use a table sized once, on the first use of
// its mode; the rest are looked up by code.
const Glyph& RealizedFont::GlyphFor(char32_t c, bool antialiased)
{
    const int mode = antialiased ? 1 : 0;
    std::unique_ptr<Glyph>* slot = nullptr;
    if (c < kDirect) {
        if (direct_[mode].empty())
            direct_[mode].resize(kDirect);
        slot = &direct_[mode][c];
    } else {
        slot = &others_[mode][c];
    }
    // The nested call for the antialiased advance fills the other mode's table, so slot still
    // points to the right place afterwards. The slot is set last, and a throw from Rasterise
    // leaves it empty for a later try.
    if (!*slot) {
        Glyph g = Rasterise(c, antialiased);
        // Both modes advance alike, so measuring never depends on how the text is drawn.
        if (!antialiased)
            g.advance = GlyphFor(c, true).advance;
        *slot = std::make_unique<Glyph>(std::move(g));
        ++rasterised_;
    }
    return **slot;
}

std::size_t OpenedFaceCount() { return openedFaces; }

namespace {

// The fonts realized last, the most recent at the front. A view uses a few dozen descriptions, which stay
// realized; descriptions beyond the bound (a host or an input naming ever new sizes, weights or faces) push
// out the least recent, so the process does not keep every description it ever saw. A font pushed out
// lives on with whoever still holds it and is realized again when asked for anew.
struct RealizedFonts {
    struct Cached {
        // Kept with the font so that dropping the last list entry can also find its index entry.
        std::string key;
        std::shared_ptr<RealizedFont> font;
    };
    std::list<Cached> recent;
    // List iterators survive insertions and splices, so these stay valid while entries change
    // places; an entry must leave both containers together.
    std::unordered_map<std::string, std::list<Cached>::iterator> index;
};

RealizedFonts& TheRealizedFonts()
{
    static RealizedFonts fonts;
    return fonts;
}

}  // namespace

// A hit moves to the front and a miss is built and put there, which keeps the least recently asked
// for at the back.
std::shared_ptr<RealizedFont> RealizeFont(const LOGFONTW& logfont)
{
    RealizedFonts& fonts = TheRealizedFonts();
    std::string key = FontKey(logfont);
    if (const auto found = fonts.index.find(key); found != fonts.index.end()) {
        fonts.recent.splice(fonts.recent.begin(), fonts.recent, found->second);
        return found->second->font;
    }
    // The font is built before the cache is touched, so a face that cannot be resolved or opened
    // throws with the cache unchanged. The synthetic face skips ResolveFace and needs no installed
    // file.
    std::shared_ptr<RealizedFont> font;
    if (EqualsNoCase(logfont.lfFaceName, kSyntheticFaceName))
        font = std::make_shared<SyntheticFont>(logfont);
    else
        font = std::make_shared<FreeTypeFont>(logfont, ResolveFace(logfont));
    fonts.recent.push_front(RealizedFonts::Cached{key, font});
    fonts.index.emplace(std::move(key), fonts.recent.begin());
    if (fonts.recent.size() > kRealizedFontsKept) {
        // One entry came in, so one going out restores the bound. The index goes first because the
        // key it needs lives in the list entry.
        fonts.index.erase(fonts.recent.back().key);
        fonts.recent.pop_back();
    }
    return font;
}

// Counts cached fonts only; one pushed out but still held elsewhere is not included.
std::size_t RealizedFontCount() { return TheRealizedFonts().recent.size(); }

}  // namespace platform::text
