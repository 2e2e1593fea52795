// Measuring and drawing one line of text with the font selected into a DC: shared by the TextOut family
// and DrawText.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/text/realized_font.h"

namespace platform::text {

// The realized font selected into a DC.
std::shared_ptr<RealizedFont> FontOf(gdi::DeviceContext& dc);

// The advance of every character, the DC's character extra included (into out, reusing its memory).
void Advances(gdi::DeviceContext& dc, RealizedFont& font, const wchar_t* text, int length, std::vector<int>& out);
std::vector<int> Advances(gdi::DeviceContext& dc, RealizedFont& font, const wchar_t* text, int length);

struct RunOptions {
    const INT* dx = nullptr;      // the advances to use instead of the font's
    std::optional<RECT> opaque;   // a rectangle to fill with the background colour first (logical)
    std::optional<RECT> clip;     // a rectangle the text is clipped to (logical)
    bool cellBackground = false;  // fill the text's cell with the background colour (OPAQUE mode)
    int underlineFrom = -1;       // a single underlined character (a mnemonic), by index
};

// Draws text with its left end at x (logical) and its baseline at baseline (logical), both in 64 bits: a
// text placed near the ends of the int range draws what falls inside the surface.
void DrawRun(gdi::DeviceContext& dc, RealizedFont& font, long long x, long long baseline, const wchar_t* text,
             int length, const RunOptions& options);

}  // namespace platform::text
