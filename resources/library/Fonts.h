// The face names of the fonts the views use, and the process-wide default GUI font. Most faces come
// from the control's texts, so that a language module can choose faces that carry its script; four are
// fixed. Each text is loaded on first use and kept for the life of the process.
#pragma once

#include <string>

#include "platform/gdi/gdi_types.h"
#include "platform/mfc/gdi_objects.h"

std::wstring GetMenuFontFace();               // text 251
std::wstring GetTicketWindowFontFace();       // text 251
std::wstring GetGridFontFace();               // text 252
std::wstring GetShellFontFace();              // text 253
std::wstring GetOrderGridFontFace();          // text 256
std::wstring GetTabButtonFontFace();          // text 256
std::wstring GetTabRowFontFace();             // text 256
std::wstring GetColoredGridFontFace();        // text 256
std::wstring GetPopupEditFontFace();          // text 256
std::wstring GetOverlayBoxFontFace();         // text 256
std::wstring GetOverlayBoxCaptionFontFace();  // text 256
std::wstring GetDefaultGuiFontFace();         // text 257
std::wstring GetTahomaFontFace();             // "Tahoma"
std::wstring GetArialFontFace();              // "Arial"
std::wstring GetWingdingsFontFace();          // "Wingdings"
std::wstring GetWebdingsFontFace();           // "Webdings"

// Copies the face into the face-name field, at most 31 characters and the terminating zero; the
// other fields stay as they are.
void SetLogFontFaceName(LOGFONTW& font, const std::wstring& face);

// The default GUI font the wide-text balloons draw with: holds no font until the first
// RecreateDefaultGuiFont (or until a balloon makes one). It lives as long as the process, so that it
// never outlives the drawing layer's objects.
CFont& GetDefaultGuiFont();

// Replaces the default GUI font by a new one of face text 257, height -11 and weight 400 (the old font
// is deleted); answers whether the new font was attached.
bool RecreateDefaultGuiFont();
