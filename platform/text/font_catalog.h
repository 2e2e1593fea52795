// Where a LOGFONTW's face comes from. The text layer has a font configuration of its own (never the
// user's): the Windows faces the control names resolve to files with the same metrics (Tahoma, MS Sans
// Serif, Webdings, Wingdings, Marlett and Symbol from the Windows-compatible font package; Arial, Times
// New Roman and Courier New from the metric-compatible Liberation faces), so text extents and dialog units
// come out as on Windows; any other face falls back to DejaVu (DejaVu Sans Mono for fixed-pitch requests).
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace platform::text {

struct FaceLocation {
    std::string file;
    int index = 0;
    bool bold = false;    // the file's face is bold
    bool italic = false;  // the file's face is italic or oblique
    std::wstring family;  // the installed family's name
};

FaceLocation ResolveFace(const LOGFONTW& logfont);

// The font files of the configuration that are present on this machine.
const std::vector<std::string>& ConfiguredFontFiles();

// The symbol faces and the characters that stand for the codes the program draws where the installed
// symbol face has no glyph of its own (the code itself for unmapped codes and for SymbolFace::None).
// Codes may come as themselves or in the symbol range U+F020..U+F0FF.
enum class SymbolFace { None, Wingdings, Webdings };
SymbolFace SymbolFaceOf(const wchar_t* face);
char32_t MapSymbolCharacter(SymbolFace face, char32_t code);

// The face name the text layer falls back to.
inline constexpr const wchar_t* kFallbackFaceName = L"DejaVu Sans";

}  // namespace platform::text
