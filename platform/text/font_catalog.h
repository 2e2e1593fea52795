// Where a LOGFONTW's face comes from: fontconfig matches the face name, weight, slant and pitch against the
// installed fonts, so a face the machine lacks ("Tahoma", "MS Sans Serif") resolves to an installed one
// (fixed-pitch requests prefer a monospace face). The symbol faces ("Wingdings", "Webdings") resolve to an
// ordinary face and map the character codes the program uses to Unicode glyphs of it.
#pragma once

#include <string>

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

// The symbol face a face name names, if any; and the character it draws for a code (the code itself
// for unmapped codes and for SymbolFace::None).
enum class SymbolFace { None, Wingdings, Webdings };
SymbolFace SymbolFaceOf(const wchar_t* face);
char32_t MapSymbolCharacter(SymbolFace face, char32_t code);

}  // namespace platform::text
