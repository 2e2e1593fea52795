// The data of image resources in a resource module (platform/resources/resource_file.h):
// - a bitmap (type 2) is a PNG file; without an alpha channel it loads as a 24-bit bitmap, with one as a
//   32-bit bitmap keeping the alpha in the top byte;
// - an icon (type 3) or a cursor (type 1) is a list of images of one picture at several sizes:
//   count (u16), then per image: hotspot x (u16), hotspot y (u16), size (u32), that many bytes of PNG;
//   numbers little-endian. A pixel whose alpha is below 128 is transparent (mask 1, colour black), any
//   other pixel is its colour (mask 0). Icons ignore the hotspot.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/surface.h"

namespace platform::gdi {

struct IconImage {
    std::shared_ptr<Surface> color;  // 32-bit, top byte 0
    std::shared_ptr<Surface> mask;   // monochrome: white = transparent
    int hotspotX = 0;
    int hotspotY = 0;
};

// The images of an icon or cursor resource; nothing when the data is malformed (no image, a size beyond
// the data, a picture that is no PNG).
std::optional<std::vector<IconImage>> DecodeIconResource(std::span<const std::uint8_t> data);

// The resource data of an icon or cursor made from pictures with alpha (the top byte of each pixel).
struct IconPicture {
    const Surface* picture;
    int hotspotX = 0;
    int hotspotY = 0;
};
std::vector<std::uint8_t> EncodeIconResource(const std::vector<IconPicture>& pictures);

}  // namespace platform::gdi
