// The text layer's synthetic face as a LOGFONTW, for tests that want exact text numbers. Header-only.
#pragma once

#include <cwchar>

#include "platform/text/realized_font.h"

namespace vexa::test {

// The synthetic face at a character height of that many pixels.
inline LOGFONTW SyntheticLogFont(int pixels)
{
    LOGFONTW f{};
    f.lfHeight = -pixels;
    std::wcsncpy(f.lfFaceName, platform::text::kSyntheticFaceName, LF_FACESIZE - 1);
    return f;
}

}  // namespace vexa::test
