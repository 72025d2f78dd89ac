/*
 * Builds small PNG, BMP, TGA and JPEG files in memory, from an image or from a layout that sets
 * the header fields directly. PNG, BMP and TGA are put together byte by byte with the big-endian
 * and little-endian helpers, while JPEG goes through libjpeg. Image pixels are 32-bit values with
 * alpha in the top byte, then red, green and blue, and each maker reorders them as its format
 * wants. A finished PNG can be altered afterwards: pngChunkOffset finds a chunk, and withPngChunk
 * and withBadPngCrc work from that position.
 */
#include "tests/support/ImageFiles.h"

#include <zlib.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
// jpeglib.h needs FILE declared before it.
#include <jpeglib.h>
#include <stdexcept>
#include <string>

namespace morva::test {

namespace {

using Bytes = std::vector<uint8_t>;

// Highest byte first, as PNG stores its numbers: 0x01020304 becomes 01 02 03 04.
void be32(Bytes& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}
// Writes the low 16 bits, low byte first; higher bits are dropped.
void le16(Bytes& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void le32(Bytes& out, uint32_t v)
{
    le16(out, v & 0xFFFF);
    le16(out, v >> 16);
}

// Appends one PNG chunk: length, type, data, CRC. The length counts the data alone, but the CRC
// covers type and data, which is why those two are joined first. The type must have four
// characters.
void chunk(Bytes& out, const char* type, const Bytes& data)
{
    be32(out, static_cast<uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    be32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// Shifts of 24, 16, 8 and 0 pick alpha, red, green and blue; the cast cuts off what lies above:
// channel(0x80FF4020, 8) is 0x40.
uint8_t channel(uint32_t argb, int shift) { return static_cast<uint8_t>(argb >> shift); }

}  // namespace

// Writes the layout's fields as given, without checking that they fit together. Palette and
// transparency have to come before the image data, and the palette before the transparency.
std::vector<uint8_t> makePng(const PngLayout& layout)
{
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    be32(header, static_cast<uint32_t>(layout.width));
    be32(header, static_cast<uint32_t>(layout.height));
    // The three zeros are the compression method, the filter method and no interlacing.
    header.insert(header.end(), {layout.bitDepth, layout.colorType, 0, 0, 0});
    chunk(out, "IHDR", header);
    if (!layout.palette.empty()) {
        chunk(out, "PLTE", layout.palette);
    }
    if (!layout.transparency.empty()) {
        chunk(out, "tRNS", layout.transparency);
    }
    Bytes raw;
    for (const Bytes& row : layout.rows) {
        // Each row starts with its filter type; 0 means the samples follow unchanged.
        raw.push_back(0);
        raw.insert(raw.end(), row.begin(), row.end());
    }
    // The buffer starts at zlib's worst case. compress then sets size to the length really used,
    // and the buffer is trimmed to it.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    if (compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size())) != Z_OK) {
        throw std::runtime_error("makePng: compress failed");
    }
    packed.resize(size);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> makePng(const platform::gfx::Image& image)
{
    // Colour type 6 with 8 bits a channel is RGBA, so the rows below put alpha last.
    PngLayout layout{image.width, image.height, 6, 8, {}, {}, {}};
    for (int32_t y = 0; y < image.height; ++y) {
        Bytes row;
        for (int32_t x = 0; x < image.width; ++x) {
            uint32_t p = image.at(x, y);
            row.insert(row.end(), {channel(p, 16), channel(p, 8), channel(p, 0), channel(p, 24)});
        }
        layout.rows.push_back(row);
    }
    return makePng(layout);
}

namespace {

uint32_t readBe32(const Bytes& b, size_t at)
{
    // The bytes are widened to unsigned first, as shifting a byte of 0x80 or more by 24 would not
    // fit an int. Four bytes must be there from the given position.
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

}  // namespace

// Returns where the chunk begins, at its length field and not at its type, or the file's size if
// there is none. The walk starts after the 8-byte signature and steps over 12 bytes of length,
// type and CRC plus the data: IHDR at 8 has 13 data bytes, so the next chunk is at 33.
size_t pngChunkOffset(const std::vector<uint8_t>& png, const char* type)
{
    size_t position = 8;
    while (position + 12 <= png.size()) {
        if (std::memcmp(&png[position + 4], type, 4) == 0) {
            return position;
        }
        position += 12 + readBe32(png, position);
    }
    return png.size();
}

std::vector<uint8_t> withPngChunk(std::vector<uint8_t> png, const char* before, const char* type,
                                  const std::vector<uint8_t>& data)
{
    Bytes added;
    chunk(added, type, data);
    // If the chunk to insert before is not found, the new one lands at the very end of the file.
    png.insert(png.begin() + static_cast<ptrdiff_t>(pngChunkOffset(png, before)), added.begin(), added.end());
    return png;
}

std::vector<uint8_t> withBadPngCrc(std::vector<uint8_t> png, const char* type)
{
    const size_t position = pngChunkOffset(png, type);
    if (position == png.size()) {
        throw std::runtime_error(std::string("withBadPngCrc: no chunk ") + type);
    }
    // Points at the last CRC byte: for IHDR that is 8 + 8 + 13 + 3 = 32. Flipping all its bits
    // makes sure the stored value changes, while the chunk's data stays intact.
    png[position + 8 + readBe32(png, position) + 3] ^= 0xFF;
    return png;
}

namespace {

// Writes the 14-byte file header and the 40-byte info header. The pixel offset also counts 4 bytes
// for each palette entry, which the caller must append next: 54 without a palette, 1078 with 256
// entries.
Bytes bmpHeaders(int32_t width, int32_t height, int bits, uint32_t paletteEntries, uint32_t imageSize)
{
    const uint32_t offset = 14 + 40 + paletteEntries * 4;
    Bytes out = {'B', 'M'};
    le32(out, offset + imageSize);
    le32(out, 0);
    le32(out, offset);
    le32(out, 40);
    le32(out, static_cast<uint32_t>(width));
    // A positive height means the rows are stored from the bottom up, so the makers below write
    // the last row first.
    le32(out, static_cast<uint32_t>(height));
    le16(out, 1);
    le16(out, static_cast<uint32_t>(bits));
    le32(out, 0);  // uncompressed
    le32(out, imageSize);
    le32(out, 2835);
    le32(out, 2835);
    le32(out, paletteEntries);
    le32(out, 0);
    return out;
}

// Rows are rounded up to whole groups of 4 bytes: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32
// = 3 groups, so 12 bytes for 9 bytes of colour.
size_t bmpStride(int32_t width, int bits) { return ((static_cast<size_t>(width) * bits + 31) / 32) * 4; }

}  // namespace

// Meant for 24 or 32 bits. The image's alpha is not stored; at 32 bits the fourth byte of each
// pixel is the given padding value.
std::vector<uint8_t> makeBmp(const platform::gfx::Image& image, int bits, uint8_t padding)
{
    const size_t stride = bmpStride(image.width, bits);
    Bytes out = bmpHeaders(image.width, image.height, bits, 0, static_cast<uint32_t>(stride * image.height));
    for (int32_t y = image.height - 1; y >= 0; --y) {
        Bytes row;
        for (int32_t x = 0; x < image.width; ++x) {
            uint32_t p = image.at(x, y);
            row.insert(row.end(), {channel(p, 0), channel(p, 8), channel(p, 16)});
            if (bits == 32) {
                row.push_back(padding);
            }
        }
        row.resize(stride, 0);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// The indices are read from the top row down and must number at least width * height. Palette
// entries are stored as blue, green, red and a zero byte.
std::vector<uint8_t> makeBmp8(int32_t width, int32_t height, const std::vector<uint32_t>& palette,
                              const std::vector<uint8_t>& indices)
{
    const size_t stride = bmpStride(width, 8);
    Bytes out = bmpHeaders(width, height, 8, static_cast<uint32_t>(palette.size()),
                           static_cast<uint32_t>(stride * height));
    for (uint32_t entry : palette) {
        out.insert(out.end(), {channel(entry, 0), channel(entry, 8), channel(entry, 16), 0});
    }
    for (int32_t y = height - 1; y >= 0; --y) {
        Bytes row(indices.begin() + y * width, indices.begin() + (y + 1) * width);
        row.resize(stride, 0);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<uint8_t> makeBmpBitfields(const platform::gfx::Image& image, uint32_t headerSize, const BmpMasks& masks)
{
    // A 40-byte header has no room for masks, so the red, green and blue masks follow it as 12
    // extra bytes and the pixels start at 14 + 40 + 12 = 66. Larger headers hold the masks
    // themselves; with 56 bytes the pixels start at 70.
    const uint32_t maskBytes = headerSize == 40 ? 12 : 0;
    const uint32_t offset = 14 + headerSize + maskBytes;
    const auto imageSize = static_cast<uint32_t>(image.pixels.size() * 4);
    Bytes out = {'B', 'M'};
    le32(out, offset + imageSize);
    le32(out, 0);
    le32(out, offset);
    le32(out, headerSize);
    le32(out, static_cast<uint32_t>(image.width));
    le32(out, static_cast<uint32_t>(image.height));
    le16(out, 1);
    le16(out, 32);
    le32(out, 3);  // BI_BITFIELDS
    le32(out, imageSize);
    le32(out, 2835);
    le32(out, 2835);
    le32(out, 0);
    le32(out, 0);
    le32(out, masks.red);
    le32(out, masks.green);
    le32(out, masks.blue);
    // Each step fills the header up to the next size: 40 bytes and four masks make 56, then 4 + 36
    // + 12 make 108, then 4 + 12 make 124.
    if (headerSize >= 56) {
        le32(out, masks.alpha);
    }
    if (headerSize >= 108) {
        le32(out, 0x73524742);  // LCS_sRGB
        out.resize(out.size() + 36 + 12, 0);  // end points, gamma
    }
    if (headerSize >= 124) {
        le32(out, 4);  // LCS_GM_IMAGES
        out.resize(out.size() + 12, 0);  // no profile, reserved
    }
    // Moves an 8-bit value up to the mask's lowest bit: 0x40 with mask 0x00FF0000 gives
    // 0x00400000. The value is not scaled, so a mask in use needs eight adjoining bits. A zero
    // mask is handled apart, as its count of 32 would be an undefined shift.
    auto place = [](uint32_t value, uint32_t mask) { return mask == 0 ? 0 : value << std::countr_zero(mask); };
    for (int32_t y = image.height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < image.width; ++x) {
            const uint32_t p = image.at(x, y);
            le32(out, place(channel(p, 16), masks.red) | place(channel(p, 8), masks.green) |
                          place(channel(p, 0), masks.blue) | place(channel(p, 24), masks.alpha));
        }
    }
    return out;
}

std::vector<uint8_t> makeTga(const platform::gfx::Image& image, int bits, bool topDown, bool rightToLeft)
{
    TgaLayout layout;
    layout.width = image.width;
    layout.height = image.height;
    layout.depth = static_cast<uint8_t>(bits);
    // The low four bits give the alpha depth, 0x20 says the top row comes first and 0x10 that rows
    // run from right to left: 32 bits from the top down give 0x28.
    layout.descriptor = static_cast<uint8_t>((bits == 32 ? 8 : 0) | (topDown ? 0x20 : 0) | (rightToLeft ? 0x10 : 0));
    for (int32_t i = 0; i < image.height; ++i) {
        // The pixels are written in the order the descriptor announces, so each variant decodes to
        // the same picture. From the bottom up, an image of height 3 starts with y = 2.
        const int32_t y = topDown ? i : image.height - 1 - i;
        for (int32_t j = 0; j < image.width; ++j) {
            const int32_t x = rightToLeft ? image.width - 1 - j : j;
            const uint32_t p = image.at(x, y);
            layout.data.insert(layout.data.end(), {channel(p, 0), channel(p, 8), channel(p, 16)});
            if (bits == 32) {
                layout.data.push_back(channel(p, 24));
            }
        }
    }
    return makeTga(layout);
}

std::vector<uint8_t> makeTga(const TgaLayout& layout)
{
    // No image ID, and the colour map flag follows from whether map bytes are given. Map length
    // and depth are written from the layout and not worked out from those bytes.
    Bytes out = {0, static_cast<uint8_t>(layout.map.empty() ? 0 : 1), layout.imageType};
    le16(out, layout.mapFirst);
    le16(out, layout.mapLength);
    out.push_back(layout.mapDepth);
    le16(out, 0);
    le16(out, 0);
    le16(out, static_cast<uint32_t>(layout.width));
    le16(out, static_cast<uint32_t>(layout.height));
    out.push_back(layout.depth);
    out.push_back(layout.descriptor);
    out.insert(out.end(), layout.map.begin(), layout.map.end());
    out.insert(out.end(), layout.data.begin(), layout.data.end());
    return out;
}

// Packs whole pixels into run-length packets without regard to rows, so a packet may run over a
// row's end. A head byte with the high bit set repeats one pixel, one without it precedes literal
// pixels; the low seven bits hold the count less one, hence the limit of 128. For A A A B C the
// result is 0x82 A, 0x01 B C.
std::vector<uint8_t> tgaRunLength(const std::vector<uint8_t>& pixels, size_t pixelBytes)
{
    const size_t count = pixels.size() / pixelBytes;
    auto same = [&](size_t a, size_t b) {
        return std::memcmp(&pixels[a * pixelBytes], &pixels[b * pixelBytes], pixelBytes) == 0;
    };
    Bytes out;
    size_t i = 0;
    while (i < count) {
        size_t run = 1;
        while (i + run < count && run < 128 && same(i, i + run)) {
            ++run;
        }
        if (run >= 2) {
            out.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
            out.insert(out.end(), pixels.begin() + static_cast<ptrdiff_t>(i * pixelBytes),
                       pixels.begin() + static_cast<ptrdiff_t>((i + 1) * pixelBytes));
            i += run;
            continue;
        }
        size_t raw = 1;
        // A literal packet stops before a pixel that equals its successor, leaving that pair to a
        // run: A B B gives 0x00 A, 0x81 B.
        while (i + raw < count && raw < 128 && !(i + raw + 1 < count && same(i + raw, i + raw + 1))) {
            ++raw;
        }
        out.push_back(static_cast<uint8_t>(raw - 1));
        out.insert(out.end(), pixels.begin() + static_cast<ptrdiff_t>(i * pixelBytes),
                   pixels.begin() + static_cast<ptrdiff_t>((i + raw) * pixelBytes));
        i += raw;
    }
    return out;
}

namespace {

// Compresses rows of `components` samples with libjpeg in memory.
Bytes compressJpeg(int32_t width, int32_t height, int components, J_COLOR_SPACE input, J_COLOR_SPACE stored,
                   int quality, const Bytes& samples)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard handler ends the process on a fatal libjpeg error, so there is no failure to
    // return.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = input;
    // The defaults depend on the input colour space and choose a stored one themselves, so the
    // input must be set before this call and the stored space after it.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, stored);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(components);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes rows as non-const pointers but only reads them when compressing.
        auto* row = const_cast<JSAMPROW>(&samples[info.next_scanline * stride]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer is complete only after jpeg_finish_compress. libjpeg allocated it with malloc and
    // leaves it to the caller, so it is copied and then freed here.
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

}  // namespace

// Alpha is dropped. JPEG is lossy, so decoded pixels are close to the image's and not always
// equal, even at high quality.
std::vector<uint8_t> makeJpeg(const platform::gfx::Image& image, int quality)
{
    Bytes samples;
    for (uint32_t p : image.pixels) {
        samples.insert(samples.end(), {channel(p, 16), channel(p, 8), channel(p, 0)});
    }
    return compressJpeg(image.width, image.height, 3, JCS_RGB, JCS_YCbCr, quality, samples);
}

std::vector<uint8_t> makeInkJpeg(int32_t width, int32_t height, const std::vector<Inks>& pixels, bool ycck)
{
    Bytes samples;
    for (const Inks& p : pixels) {
        // Inks are stored inverted, full ink as 0 and none as 255: a cyan of 200 becomes 55.
        samples.insert(samples.end(), {static_cast<uint8_t>(255 - p.cyan), static_cast<uint8_t>(255 - p.magenta),
                                       static_cast<uint8_t>(255 - p.yellow), static_cast<uint8_t>(255 - p.black)});
    }
    return compressJpeg(width, height, 4, JCS_CMYK, ycck ? JCS_YCCK : JCS_CMYK, 100, samples);
}

}  // namespace morva::test
