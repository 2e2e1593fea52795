// PNG files of surfaces (libpng): pictures of bitmaps, windows and the desktop, and the image data of
// resource modules.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/surface.h"

namespace platform::gdi {

// RGB, or RGBA with the top byte of each pixel as alpha (straight, not premultiplied).
std::vector<std::uint8_t> EncodePng(const Surface& surface, bool withAlpha = false);
bool WritePng(const Surface& surface, const std::filesystem::path& path, bool withAlpha = false);

struct DecodedPng {
    std::shared_ptr<Surface> surface;  // 32-bit; the top byte holds the alpha when hasAlpha
    bool hasAlpha = false;
};
// Nothing for data that is not a PNG, or for an image wider or taller than 16384 pixels or of more than
// 2^24 pixels.
std::optional<DecodedPng> DecodePng(std::span<const std::uint8_t> data);
// The size a PNG's header (its signature and IHDR chunk) gives, read without decoding the image;
// nothing for data that does not begin as a PNG.
struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};
std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> data);
std::optional<DecodedPng> ReadPng(const std::filesystem::path& path);

// A bitmap handle's pixels as a PNG file.
bool WriteBitmapPng(HBITMAP bitmap, const std::filesystem::path& path);

}  // namespace platform::gdi
