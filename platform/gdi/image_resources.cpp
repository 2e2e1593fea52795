/*
 * Converts between icon or cursor resource data and images. The data is a 16-bit count, then for
 * each image a hotspot, a byte size and a PNG. ReadIconEntries checks this layout and reads the
 * sizes without decoding pixels, ChooseIconImage picks an entry by width, and DecodeIconImage
 * turns it into a colour and a mask plane. Entries point into the caller's data, which must
 * outlive them.
 */
#include "platform/gdi/image_resources.h"

#include "platform/gdi/png.h"

namespace platform::gdi {
namespace {

constexpr std::size_t kImageHeader = 8;  // hotspot x, hotspot y (u16 each), size (u32)

std::uint32_t ReadU16(std::span<const std::uint8_t> d, std::size_t at) { return d[at] | (d[at + 1] << 8); }
std::uint32_t ReadU32(std::span<const std::uint8_t> d, std::size_t at)
{
    // The low byte comes first. The top byte is widened to unsigned before the shift, as it could
    // otherwise reach the sign bit of an int.
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (std::uint32_t(d[at + 3]) << 24);
}
void WriteU16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void WriteU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    WriteU16(out, v & 0xFFFF);
    WriteU16(out, v >> 16);
}

}  // namespace

std::optional<std::vector<IconEntry>> ReadIconEntries(std::span<const std::uint8_t> data)
{
    if (data.size() < 2)
        return std::nullopt;
    const std::uint32_t count = ReadU16(data, 0);
    // An icon or cursor of no image is no picture at all: malformed, as LoadImageW finds nothing in it.
    if (count == 0)
        return std::nullopt;
    std::size_t at = 2;
    std::uint64_t pixels = 0;
    std::vector<IconEntry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        // The position never passes the end of the data, so this subtraction cannot wrap; the size
        // check below relies on the same rule.
        if (data.size() - at < kImageHeader)
            return std::nullopt;
        IconEntry entry;
        entry.hotspotX = static_cast<int>(ReadU16(data, at));
        entry.hotspotY = static_cast<int>(ReadU16(data, at + 2));
        const std::uint32_t size = ReadU32(data, at + 4);
        at += kImageHeader;
        if (data.size() - at < size)
            return std::nullopt;
        entry.png = data.subspan(at, size);
        at += size;
        const std::optional<PngSize> png = ReadPngSize(entry.png);
        if (!png || png->width == 0 || png->height == 0)
            return std::nullopt;
        // The limit applies to the sum over all images and is tested before any is decoded. The
        // product is taken in 64 bits so that large sizes cannot overflow it.
        pixels += static_cast<std::uint64_t>(png->width) * png->height;
        if (pixels > kMaxIconResourcePixels)
            return std::nullopt;
        entry.width = static_cast<int>(png->width);
        entry.height = static_cast<int>(png->height);
        entries.push_back(entry);
    }
    return entries;
}

std::optional<IconImage> DecodeIconImage(const IconEntry& entry)
{
    auto png = DecodePng(entry.png);
    // The decoded size must match the one the entry was chosen and counted by.
    if (!png || png->surface->Width() != entry.width || png->surface->Height() != entry.height)
        return std::nullopt;
    const Surface& s = *png->surface;
    IconImage image;
    image.hotspotX = entry.hotspotX;
    image.hotspotY = entry.hotspotY;
    image.color = std::make_shared<Surface>(s.Width(), s.Height(), 32);
    image.mask = std::make_shared<Surface>(s.Width(), s.Height(), 1);
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const std::uint32_t p = s.Pixel(x, y);
            // Alpha becomes a yes or no: 127 is transparent, 128 opaque. Transparent pixels turn
            // black with the mask set, so that the AND and XOR drawing leaves the destination as
            // it was.
            const bool transparent = png->hasAlpha && (p >> 24) < 128;
            image.color->SetPixel(x, y, transparent ? 0u : (p & kRgbMask));
            image.mask->SetPixel(x, y, transparent ? kRgbMask : 0u);
        }
    return image;
}

// With widths 16, 32 and 48, asking for 24 gives 32 and asking for 64 gives 48. Among equal widths
// the first entry stays. The list must not be empty, and the answer refers into it.
const IconEntry& ChooseIconImage(const std::vector<IconEntry>& entries, int width)
{
    // 0 the wanted width, 1 a wider one (the narrowest first), 2 a narrower one (the widest first).
    const auto rank = [width](int w) { return w == width ? 0 : w > width ? 1 : 2; };
    const IconEntry* best = &entries.front();
    for (const IconEntry& entry : entries) {
        const int r = rank(entry.width), b = rank(best->width);
        if (r < b || (r == b && (r == 1 ? entry.width < best->width : entry.width > best->width)))
            best = &entry;
    }
    return *best;
}

// One image that cannot be decoded rejects the whole resource.
std::optional<std::vector<IconImage>> DecodeIconResource(std::span<const std::uint8_t> data)
{
    const auto entries = ReadIconEntries(data);
    if (!entries)
        return std::nullopt;
    std::vector<IconImage> images;
    for (const IconEntry& entry : *entries) {
        auto image = DecodeIconImage(entry);
        if (!image)
            return std::nullopt;
        images.push_back(std::move(*image));
    }
    return images;
}

// Writes the layout ReadIconEntries reads. Hotspots keep their low 16 bits, and an empty list
// gives a count of 0, which the reader refuses.
std::vector<std::uint8_t> EncodeIconResource(const std::vector<IconPicture>& pictures)
{
    std::vector<std::uint8_t> out;
    WriteU16(out, static_cast<std::uint32_t>(pictures.size()));
    for (const IconPicture& p : pictures) {
        const std::vector<std::uint8_t> png = EncodePng(*p.picture, true);
        WriteU16(out, static_cast<std::uint32_t>(p.hotspotX));
        WriteU16(out, static_cast<std::uint32_t>(p.hotspotY));
        WriteU32(out, static_cast<std::uint32_t>(png.size()));
        out.insert(out.end(), png.begin(), png.end());
    }
    return out;
}

}  // namespace platform::gdi
