#include "platform/text/font_catalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/core/text.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXA_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VEXA_LEAK_CHECKED 1
#endif
#if defined(VEXA_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform::text {
namespace {

// The folders the font packages install into, and the files taken from each (every .ttf file when none
// are named). Only these files are ever matched.
struct FontFolder {
    const char* path;
    std::vector<const char*> files;
};

const std::vector<FontFolder>& FontFolders()
{
    static const std::vector<FontFolder> folders = {
        {"/usr/share/wine/fonts",
         {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf", "webdings.ttf", "wingding.ttf", "marlett.ttf",
          "symbol.ttf"}},
        {"/usr/share/fonts/truetype/liberation2", {}},
        {"/usr/share/fonts/truetype/dejavu", {}},
    };
    return folders;
}

// Windows faces whose metric-compatible files carry another family name.
struct FaceAlias {
    const wchar_t* face;
    const char* family;
};
constexpr FaceAlias kAliases[] = {
    {L"Arial", "Liberation Sans"},
    {L"Times New Roman", "Liberation Serif"},
    {L"Courier New", "Liberation Mono"},
};

// Keeps what is allocated while it lives out of the leak checker's reports (nothing without one).
struct LeakCheckPause {
#if defined(VEXA_LEAK_CHECKED)
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
#else
    LeakCheckPause() {}
    ~LeakCheckPause() {}
#endif
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

FcConfig* Config()
{
    static FcConfig* config = [] {
        // A configuration of our own, empty of rules: the user's and the system's fontconfig files are not
        // read, so nothing on the machine changes which file a face resolves to.
        FcConfig* c = FcConfigCreate();
        if (!c)
            throw std::runtime_error("fontconfig could not create a configuration");
        {
            // fontconfig links a pattern to its elements by an offset, not a pointer, so a leak check
            // made while the configuration lives (a fuzzer checks after every input) takes the scanned
            // faces for leaks. They are freed with the configuration at exit.
            LeakCheckPause pause;
            for (const std::string& file : ConfiguredFontFiles())
                FcConfigAppFontAddFile(c, reinterpret_cast<const FcChar8*>(file.c_str()));
        }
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

// The codes of the symbol faces that the program draws, and the Unicode characters that stand for them
// where the installed face lacks the code.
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

const std::vector<std::string>& ConfiguredFontFiles()
{
    static const std::vector<std::string> files = [] {
        namespace fs = std::filesystem;
        std::vector<std::string> found;
        for (const FontFolder& folder : FontFolders()) {
            std::vector<std::string> names;
            std::error_code error;
            if (folder.files.empty()) {
                for (const auto& entry : fs::directory_iterator(folder.path, error))
                    if (entry.path().extension() == ".ttf")
                        names.push_back(entry.path().filename().string());
                std::sort(names.begin(), names.end());
            } else {
                names.assign(folder.files.begin(), folder.files.end());
            }
            for (const std::string& name : names) {
                const fs::path path = fs::path(folder.path) / name;
                if (fs::is_regular_file(path, error))
                    found.push_back(path.string());
            }
        }
        return found;
    }();
    return files;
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
    std::string family = Utf8FromWide(face);
    for (const FaceAlias& alias : kAliases)
        if (EqualsNoCase(face.c_str(), alias.face))
            family = alias.family;
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // The fallback comes second, so it matches only when the named family is not there.
    const std::string fallback = Utf8FromWide(kFallbackFaceName) + (fixed ? " Mono" : "");
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(fallback.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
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
        throw std::runtime_error("no font is installed for \"" + Utf8FromWide(face) +
                                 "\" (scripts/install-deps installs the font packages)");
    cache.emplace(key, location);
    return location;
}

}  // namespace platform::text
