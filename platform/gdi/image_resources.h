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

// One image of an icon or cursor resource as its header and its PNG's header give it, not decoded: an
// image is chosen by its size before any is decoded.
struct IconEntry {
    int width = 0;
    int height = 0;
    int hotspotX = 0;
    int hotspotY = 0;
    std::span<const std::uint8_t> png;
};

// The most pixels the images of one icon or cursor resource may have together (64 images of 256 by 256),
// so that a small module cannot make a load allocate without bound.
constexpr std::uint64_t kMaxIconResourcePixels = 1u << 22;

// The images of an icon or cursor resource, in order; nothing when the data is malformed (no image, a
// size beyond the data, a picture that does not begin as a PNG, more pixels than the limit).
std::optional<std::vector<IconEntry>> ReadIconEntries(std::span<const std::uint8_t> data);
// The image the entry names; nothing when its PNG does not decode to the size its header gives.
std::optional<IconImage> DecodeIconImage(const IconEntry& entry);
// The entry LoadImageW takes for a width: the image of that width, else the smallest wider one, else the
// widest. The entries must not be empty.
const IconEntry& ChooseIconImage(const std::vector<IconEntry>& entries, int width);
// Every image of an icon or cursor resource; nothing when the data is malformed or an image does not
// decode.
std::optional<std::vector<IconImage>> DecodeIconResource(std::span<const std::uint8_t> data);

// The resource data of an icon or cursor made from pictures with alpha (the top byte of each pixel).
struct IconPicture {
    const Surface* picture;
    int hotspotX = 0;
    int hotspotY = 0;
};
std::vector<std::uint8_t> EncodeIconResource(const std::vector<IconPicture>& pictures);

}  // namespace platform::gdi
