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

// The character a symbol face draws for a code (the code itself for other faces and unmapped codes).
char32_t MapSymbolCharacter(const wchar_t* face, char32_t code);

}  // namespace platform::text
