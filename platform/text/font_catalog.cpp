#include "platform/text/font_catalog.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cwctype>
#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/core/text.h"

namespace platform::text {
namespace {

FcConfig* Config()
{
    static FcConfig* config = [] {
        FcConfig* c = FcInitLoadConfigAndFonts();
        if (!c)
            throw std::runtime_error("fontconfig could not load its configuration");
        // Released at exit so that leak checkers see fontconfig's caches freed.
        std::atexit([] {
            FcConfigDestroy(Config());
            FcFini();
        });
        return c;
    }();
    return config;
}

struct SymbolEntry {
    char32_t code;
    char32_t glyph;
};

// The codes of the symbol faces that the program draws, and the Unicode characters that stand for them.
constexpr SymbolEntry kWingdings[] = {
    {0x6C, 0x25CF},  // l: black circle
    {0x6D, 0x274D},  // m: shadowed circle
    {0x6E, 0x25A0},  // n: black square
    {0x6F, 0x25A1},  // o: white square
    {0x71, 0x2751},  // q: shadowed square
    {0x75, 0x25C6},  // u: black diamond
    {0x9F, 0x2022},  // bullet
    {0xA1, 0x25CB},  // white circle
    {0xA7, 0x25AA},  // small black square
    {0xA8, 0x25FB},  // white medium square
    {0xAB, 0x2605},  // black star
    {0xD8, 0x27A2},  // right arrowhead
    {0xDF, 0x2190},  // arrows: left, right, up, down
    {0xE0, 0x2192}, {0xE1, 0x2191}, {0xE2, 0x2193}, {0xE7, 0x2190},
    {0xE8, 0x2192}, {0xE9, 0x2191}, {0xEA, 0x2193}, {0xFB, 0x2717},  // ballot x
    {0xFC, 0x2714},                                                  // check mark
    {0xFD, 0x2612},                                                  // ballot box with x
    {0xFE, 0x2611},                                                  // ballot box with check
};

constexpr SymbolEntry kWebdings[] = {
    {0x33, 0x25C0},  // 3: left triangle
    {0x34, 0x25B6},  // 4: right triangle
    {0x35, 0x25B2},  // 5: up triangle
    {0x36, 0x25BC},  // 6: down triangle
    {0x3D, 0x2212},  // =: minus
    {0x61, 0x2714},  // a: check mark
    {0x67, 0x25A0},  // g: black square
    {0x6E, 0x25CF},  // n: black circle
    {0x72, 0x2715},  // r: multiplication x (the close cross)
};

template <std::size_t N>
char32_t Lookup(const SymbolEntry (&table)[N], char32_t code)
{
    // Symbol fonts also answer their codes in the private range U+F020..U+F0FF.
    const char32_t c = code >= 0xF020 && code <= 0xF0FF ? code - 0xF000 : code;
    for (const SymbolEntry& e : table)
        if (e.code == c)
            return e.glyph;
    return code;
}

}  // namespace

SymbolFace SymbolFaceOf(const wchar_t* face)
{
    if (EqualsNoCase(face, L"Wingdings"))
        return SymbolFace::Wingdings;
    if (EqualsNoCase(face, L"Webdings"))
        return SymbolFace::Webdings;
    return SymbolFace::None;
}

char32_t MapSymbolCharacter(SymbolFace face, char32_t code)
{
    switch (face) {
    case SymbolFace::Wingdings:
        return Lookup(kWingdings, code);
    case SymbolFace::Webdings:
        return Lookup(kWebdings, code);
    default:
        return code;
    }
}

FaceLocation ResolveFace(const LOGFONTW& lf)
{
    const std::wstring face(lf.lfFaceName, wcsnlen(lf.lfFaceName, LF_FACESIZE));
    const int weight = lf.lfWeight > 0 ? static_cast<int>(std::min<LONG>(lf.lfWeight, 1000)) : FW_NORMAL;
    const bool fixed = (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN;
    const std::string key = Utf8FromWide(face) + "|" + std::to_string(weight) + "|" + (lf.lfItalic ? "i" : "r") +
                            (fixed ? "m" : "p");
    static std::map<std::string, FaceLocation> cache;
    if (auto it = cache.find(key); it != cache.end())
        return it->second;

    FcPattern* pattern = FcPatternCreate();
    // The symbol faces are drawn with an ordinary face through the character map.
    const std::string family = SymbolFaceOf(face.c_str()) != SymbolFace::None ? std::string() : Utf8FromWide(face);
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcValue generic;
    generic.type = FcTypeString;
    generic.u.s = reinterpret_cast<const FcChar8*>(fixed ? "monospace" : "sans-serif");
    FcPatternAddWeak(pattern, FC_FAMILY, generic, FcTrue);
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(Config(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(Config(), pattern, &result);
    FcPatternDestroy(pattern);

    FaceLocation location;
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            location.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &location.index);
        int matchedWeight = FC_WEIGHT_REGULAR, matchedSlant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
        FcPatternGetInteger(match, FC_SLANT, 0, &matchedSlant);
        location.bold = matchedWeight >= FC_WEIGHT_DEMIBOLD;
        location.italic = matchedSlant != FC_SLANT_ROMAN;
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
            location.family = WideFromUtf8(reinterpret_cast<const char*>(name));
        FcPatternDestroy(match);
    }
    if (location.file.empty())
        throw std::runtime_error("no font is installed for \"" + Utf8FromWide(face) + "\"");
    cache.emplace(key, location);
    return location;
}

}  // namespace platform::text
