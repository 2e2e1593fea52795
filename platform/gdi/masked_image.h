// Drawing a picture made of a colour plane and a monochrome mask (icons, image lists): where the mask is
// white the destination shows through, where it is black the colour is drawn (GDI's AND-then-XOR); a
// colour plane with alpha bytes is blended by them instead.
#pragma once

#include <optional>

#include "platform/gdi/device_context.h"

namespace platform::gdi {

enum class MaskedDraw {
    Normal,     // mask, then colour
    ImageOnly,  // the colour plane copied whole
    MaskOnly,   // the mask plane copied whole
};

// Draws the planes scaled to width x height at logical (x, y). With a background pixel, the masked
// pixels take it instead of showing the destination.
void DrawMaskedImage(DeviceContext& dc, int x, int y, int width, int height, const Surface& color, const Surface* mask,
                     MaskedDraw how, std::optional<std::uint32_t> background = std::nullopt);

}  // namespace platform::gdi
