#include "tests/support/ImageFiles.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace morva::test {

namespace {

using Bytes = std::vector<uint8_t>;

void be32(Bytes& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}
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

void chunk(Bytes& out, const char* type, const Bytes& data)
{
    be32(out, static_cast<uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    be32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

uint8_t channel(uint32_t argb, int shift) { return static_cast<uint8_t>(argb >> shift); }

}  // namespace

std::vector<uint8_t> makePng(const PngLayout& layout)
{
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    be32(header, static_cast<uint32_t>(layout.width));
    be32(header, static_cast<uint32_t>(layout.height));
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
        raw.push_back(0);
        raw.insert(raw.end(), row.begin(), row.end());
    }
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

Bytes bmpHeaders(int32_t width, int32_t height, int bits, uint32_t paletteEntries, uint32_t imageSize)
{
    const uint32_t offset = 14 + 40 + paletteEntries * 4;
    Bytes out = {'B', 'M'};
    le32(out, offset + imageSize);
    le32(out, 0);
    le32(out, offset);
    le32(out, 40);
    le32(out, static_cast<uint32_t>(width));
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

size_t bmpStride(int32_t width, int bits) { return ((static_cast<size_t>(width) * bits + 31) / 32) * 4; }

}  // namespace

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

std::vector<uint8_t> makeTga(const platform::gfx::Image& image, int bits, bool topDown)
{
    Bytes out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    le16(out, static_cast<uint32_t>(image.width));
    le16(out, static_cast<uint32_t>(image.height));
    out.push_back(static_cast<uint8_t>(bits));
    out.push_back(static_cast<uint8_t>((bits == 32 ? 8 : 0) | (topDown ? 0x20 : 0)));
    for (int32_t i = 0; i < image.height; ++i) {
        int32_t y = topDown ? i : image.height - 1 - i;
        for (int32_t x = 0; x < image.width; ++x) {
            uint32_t p = image.at(x, y);
            out.insert(out.end(), {channel(p, 0), channel(p, 8), channel(p, 16)});
            if (bits == 32) {
                out.push_back(channel(p, 24));
            }
        }
    }
    return out;
}

}  // namespace morva::test
