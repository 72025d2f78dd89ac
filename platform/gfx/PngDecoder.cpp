#include "platform/gfx/PngDecoder.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace platform::gfx {

static_assert(std::endian::native == std::endian::little, "BGRA bytes are read as 0xAARRGGBB words");

namespace {

// libpng reports every error by a long jump back to the setjmp of the call
// that started the work. The jumps only ever cross libpng's own C frames and
// the callbacks below, none of which owns anything: the functions that call
// setjmp hold plain pointers only, and everything with a destructor lives in
// their callers.

// The bytes still to be read. A request for more than is left is an error:
// libpng then stops at once, where a reader that returned short would leave
// it parsing stale bytes (a cut file could keep it looping for ever).
struct MemorySource {
    const uint8_t* data;
    size_t size;
    size_t position;
};

void readFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (length > source->size - source->position) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, source->data + source->position, length);
    source->position += length;
}

[[noreturn]] void stopOnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Warnings (a damaged ancillary chunk dropped, say) change nothing the game
// can act on, and the game prints nothing for a picture it loads.
void ignoreWarning(png_structp, png_const_charp) {}

struct PngReadStruct {
    png_structp png = nullptr;
    png_infop info = nullptr;

    PngReadStruct(const PngReadStruct&) = delete;
    PngReadStruct& operator=(const PngReadStruct&) = delete;
    PngReadStruct()
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopOnError, ignoreWarning);
        if (png != nullptr) {
            info = png_create_info_struct(png);
        }
    }
    ~PngReadStruct() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

// Every colour type to 8-bit B, G, R, A bytes, which are ARGB8888 words.
void requestArgb(png_structp png, png_infop info)
{
    png_set_expand(png);  // palette and low-depth grey to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    const png_byte colourType = png_get_color_type(png, info);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(png, info, PNG_INFO_tRNS) == 0) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_bgr(png);  // with the alpha or filler after: B, G, R, A
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Reads the chunks up to the image data and sets up the conversion; false
// for anything libpng refuses, or a size out of range.
bool readHeader(png_structp png, png_infop info, int32_t maxSide, png_uint_32* width, png_uint_32* height)
{
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
    // Every chunk but the header, palette, transparency, image data and end
    // is skipped unread, as unknown chunks are: the picture needs none of
    // them (gamma and colour profiles are not applied), and libpng would
    // otherwise allocate a buffer of the length a text or profile chunk
    // claims, only warning when that is over its limit.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    // A bad checksum ends the decode in a critical chunk; an ancillary chunk
    // with one is dropped with a warning.
    png_set_crc_action(png, PNG_CRC_DEFAULT, PNG_CRC_DEFAULT);
    png_read_info(png, info);
    requestArgb(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    return png_get_rowbytes(png, info) == static_cast<size_t>(*width) * 4;
}

// Decodes every row into place, then reads on to IEND, so that a file cut
// anywhere before its end is refused.
bool readRows(png_structp png, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

std::optional<Image> decodePng(std::span<const uint8_t> file, int32_t maxSide)
{
    PngReadStruct reader;
    if (reader.info == nullptr) {
        return std::nullopt;
    }
    MemorySource source{file.data(), file.size(), 0};
    png_set_read_fn(reader.png, &source, readFromMemory);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!readHeader(reader.png, reader.info, maxSide, &width, &height) || width == 0 || height == 0) {
        return std::nullopt;
    }
    Image image(static_cast<int32_t>(width), static_cast<int32_t>(height));
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = reinterpret_cast<png_bytep>(&image.at(0, static_cast<int32_t>(y)));
    }
    if (!readRows(reader.png, rows.data())) {
        return std::nullopt;
    }
    return image;
}

}  // namespace platform::gfx
