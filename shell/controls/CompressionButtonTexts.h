// The compression buttons' texts from the control's resource library, each loaded on first use and kept;
// while no library can give one it is empty and asked for again next time. Also the colour rule the two
// buttons share.
#pragma once

#include <string>

#include "platform/gdi/gdi_types.h"

namespace CompressionButtonTexts {

// The DOM compression hint: a format with one argument (291).
const std::wstring& DomCompressionHintFormat();
// The scale compression hint of the enabled (235) and of the disabled button (236).
const std::wstring& ScaleCompressionHint();
const std::wstring& ScaleCompressionDisabledHint();

}  // namespace CompressionButtonTexts

// Whether a button style role is one of the face, frame and text roles that a compression tint
// replaces (6 to 13, 17 and 18).
bool IsCompressionTintRole(int role);
// The base colour of a tint: the colour made a ninth brighter.
COLORREF CompressionTintBase(COLORREF colour);
