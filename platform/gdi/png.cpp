/*
 * Turns surfaces into PNG data and back through libpng, in memory, with thin wrappers that add
 * files and bitmap handles. Encoding collects libpng's output in a byte vector through Append, and
 * decoding feeds it from a span through Read. A libpng error jumps back to the setjmp of the
 * running function, which frees libpng's structures and returns an empty result. Decoding brings
 * the various PNG pixel formats to one 8-bit RGBA layout before it packs them into 32-bit pixels.
 * ReadPngSize parses the header bytes itself and does not use libpng.
 */
#include "platform/gdi/png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/gdi/gdi_objects.h"

namespace platform::gdi {
namespace {

constexpr png_uint_32 kMaxSide = 16384;
constexpr std::uint64_t kMaxPixels = 1u << 24;

// libpng requires that an error handler does not return, so this jumps to the setjmp set by
// EncodePng or DecodePng. That setjmp has to be in place before the first libpng call that can
// fail this way.
void OnError(png_structp png, png_const_charp) { longjmp(png_jmpbuf(png), 1); }
void OnWarning(png_structp, png_const_charp) {}

void Append(png_structp png, png_bytep data, png_size_t size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// There is nothing to flush in a vector, but the function must exist: given a null pointer, libpng
// falls back to its default flush, which expects a FILE.
void Flush(png_structp) {}

struct Reader {
    std::span<const std::uint8_t> data;
    std::size_t at = 0;
};

void Read(png_structp png, png_bytep out, png_size_t size)
{
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // The test subtracts, so a huge size cannot overflow it; at never passes the end of data.
    // png_error does not return, so the copy below runs only when enough bytes are left.
    if (r->data.size() - r->at < size)
        png_error(png, "truncated");
    std::memcpy(out, r->data.data() + r->at, size);
    r->at += size;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Surface& surface, bool withAlpha)
{
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // PNG does not allow a side of zero. An empty surface is written as one pixel, whose value is
    // 0 because Contains fails below.
    const int width = std::max(surface.Width(), 1), height = std::max(surface.Height(), 1);
    const int channels = withAlpha ? 4 : 3;
    std::vector<png_byte> row(static_cast<std::size_t>(width * channels));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = surface.Contains(x, y) ? surface.Pixel(x, y) : 0;
            png_byte* o = row.data() + x * channels;
            // PNG wants the bytes in the order red, green, blue, alpha. The pixel 0x80FF0010 is
            // written as FF 00 10, followed by 80 when withAlpha is set.
            o[0] = static_cast<png_byte>((p >> 16) & 0xFF);
            o[1] = static_cast<png_byte>((p >> 8) & 0xFF);
            o[2] = static_cast<png_byte>(p & 0xFF);
            if (withAlpha)
                o[3] = static_cast<png_byte>(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool WritePng(const Surface& surface, const std::filesystem::path& path, bool withAlpha)
{
    const std::vector<std::uint8_t> bytes = EncodePng(surface, withAlpha);
    if (bytes.empty())
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // If the file did not open, the stream is already in a failed state, the write does nothing
    // and the result is false.
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::optional<DecodedPng> DecodePng(std::span<const std::uint8_t> data)
{
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0)
        return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    Reader reader{data, 0};
    DecodedPng result;
    // Everything that owns memory exists before setjmp, so an error's longjmp skips no destructor.
    std::vector<png_byte> image;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &reader, Read);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    // The side limit alone would admit 16384 by 16384, which is 2^28 pixels. The product is taken
    // in 64 bits, and the check comes before the buffers are sized from it.
    if (static_cast<std::uint64_t>(width) * height > kMaxPixels)
        png_error(png, "too large");
    // Everything becomes 8-bit RGBA.
    if (png_get_bit_depth(png, info) == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Grey images of 1, 2 or 4 bits are widened to a whole byte for each sample.
    if (png_get_bit_depth(png, info) < 8)
        png_set_expand(png);
    // Transparency can come from an alpha channel or from a tRNS chunk, which marks palette
    // entries or one colour as transparent. Both count as alpha.
    result.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    // Pixels without alpha get a fourth byte, so each pixel takes four bytes in the buffer sized
    // below. Rows that already have alpha are left as they are.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Has to come before png_read_update_info, which settles the row layout. png_read_image then
    // makes the several passes an interlaced image needs.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image.resize(static_cast<std::size_t>(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = image.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    // Reads on to the end of the file, so data cut off after the pixels is rejected as well.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // libpng's structures are gone by now, so no longjmp can skip the release of the surface.
    result.surface = std::make_shared<Surface>(static_cast<int>(width), static_cast<int>(height), 32);
    for (png_uint_32 y = 0; y < height; ++y) {
        std::uint32_t* out = result.surface->Row(static_cast<int>(y));
        for (png_uint_32 x = 0; x < width; ++x) {
            const png_byte* p = rows[y] + x * 4;
            // The filler byte 0xFF is dropped here. The colour 12 34 56 (hex) without alpha
            // becomes 0x00123456, and with alpha 80 it becomes 0x80123456.
            const std::uint32_t alpha = result.hasAlpha ? p[3] : 0;
            out[x] = (alpha << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    }
    return result;
}

std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> data)
{
    // The signature, then the first chunk: its length 13, "IHDR", the width and the height (big-endian).
    static constexpr std::uint8_t kStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                              0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // The 16 fixed bytes are followed by 4 of width and 4 of height, so 24 bytes are needed. The
    // values are returned as stored, with no limit applied.
    if (data.size() < sizeof kStart + 8 || std::memcmp(data.data(), kStart, sizeof kStart) != 0)
        return std::nullopt;
    const auto be32 = [&](std::size_t at) {
        return std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 | std::uint32_t(data[at + 2]) << 8 |
               data[at + 3];
    };
    return PngSize{be32(sizeof kStart), be32(sizeof kStart + 4)};
}

std::optional<DecodedPng> ReadPng(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return DecodePng(bytes);
}

bool WriteBitmapPng(HBITMAP bitmap, const std::filesystem::path& path)
{
    const BitmapObject* b = FindBitmap(bitmap);
    // An unknown handle gives false. The picture is written without alpha, the default of
    // WritePng.
    return b && WritePng(*b->surface, path);
}

}  // namespace platform::gdi
