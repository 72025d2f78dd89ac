#include "platform/gfx/JpegDecoder.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE declared before it.
#include <jpeglib.h>

namespace platform::gfx {

static_assert(std::endian::native == std::endian::little, "BGRA bytes are read as 0xAARRGGBB words");

namespace {

// libjpeg reports a fatal error through error_exit, which must not return:
// it jumps back to the setjmp of the call that started the work. The jumps
// only cross libjpeg's own C frames; the functions that call setjmp hold
// plain pointers only, and everything with a destructor lives in their
// callers.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// Warnings (a file whose data ends early gets grey rows, as libjpeg fills
// them) and trace messages are not printed: the picture loads regardless.
void ignoreMessage(j_common_ptr, int) {}

struct Decompress {
    jpeg_decompress_struct info{};
    ErrorJump errors{};

    Decompress(const Decompress&) = delete;
    Decompress& operator=(const Decompress&) = delete;
    Decompress()
    {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = jumpOnError;
        errors.manager.emit_message = ignoreMessage;
    }
    ~Decompress() { jpeg_destroy_decompress(&info); }
};

bool hasInks(const jpeg_decompress_struct& info)
{
    return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

// Reads the headers and starts the decode: four bytes a pixel either way,
// B, G, R and 0xFF, or the four inks (libjpeg turns YCCK into CMYK).
bool start(Decompress* d, std::span<const uint8_t> file, int32_t maxSide)
{
    jpeg_decompress_struct* info = &d->info;
    if (setjmp(d->errors.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(info);
    jpeg_mem_src(info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(info, TRUE);
    if (info->image_width == 0 || info->image_height == 0 || info->image_width > static_cast<JDIMENSION>(maxSide) ||
        info->image_height > static_cast<JDIMENSION>(maxSide)) {
        return false;
    }
    if (hasInks(*info)) {
        info->out_color_space = JCS_CMYK;
    } else if (info->num_components == 1 || info->num_components == 3) {
        info->out_color_space = JCS_EXT_BGRA;
    } else {
        return false;
    }
    jpeg_start_decompress(info);
    return info->output_components == 4 && info->output_width == info->image_width &&
           info->output_height == info->image_height;
}

bool readRows(Decompress* d, Image* image)
{
    jpeg_decompress_struct* info = &d->info;
    if (setjmp(d->errors.jump) != 0) {
        return false;
    }
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&image->at(0, static_cast<int32_t>(info->output_scanline)));
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

// Stored inverted, a sample is what of the light its ink lets through:
// red = (1 − cyan) × (1 − black) is cyan's sample times black's.
uint32_t light(uint32_t sample, uint32_t black) { return (sample * black + 127) / 255; }

void inksToRgb(Image& image)
{
    for (uint32_t& pixel : image.pixels) {
        const uint32_t cyan = pixel & 0xFF;
        const uint32_t magenta = (pixel >> 8) & 0xFF;
        const uint32_t yellow = (pixel >> 16) & 0xFF;
        const uint32_t black = pixel >> 24;
        pixel = 0xFF000000u | (light(cyan, black) << 16) | (light(magenta, black) << 8) | light(yellow, black);
    }
}

}  // namespace

std::optional<Image> decodeJpeg(std::span<const uint8_t> file, int32_t maxSide)
{
    Decompress decompress;
    if (!start(&decompress, file, maxSide)) {
        return std::nullopt;
    }
    Image image(static_cast<int32_t>(decompress.info.output_width), static_cast<int32_t>(decompress.info.output_height));
    if (!readRows(&decompress, &image)) {
        return std::nullopt;
    }
    if (hasInks(decompress.info)) {
        inksToRgb(image);
    }
    return image;
}

}  // namespace platform::gfx
