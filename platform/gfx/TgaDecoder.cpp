#include "platform/gfx/TgaDecoder.h"

#include "platform/gfx/ColorKey.h"
#include "platform/gfx/PictureCopy.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace platform::gfx {

namespace {

constexpr size_t HEADER_SIZE = 18;
// The longest run one packet of a run-length encoded picture holds.
constexpr size_t MAX_PACKET_PIXELS = 128;

enum ImageType : uint8_t {
    MAPPED = 1,
    TRUE_COLOUR = 2,
    GREY = 3,
    RLE_MAPPED = 9,
    RLE_TRUE_COLOUR = 10,
    RLE_GREY = 11,
};

// Image descriptor bits: how many alpha bits a pixel has, and the corner the
// first pixel of the data belongs to (bit 4 right, bit 5 top). Bits 6 and 7
// name an interleaving of rows that nothing writes any more.
constexpr uint8_t ALPHA_BITS = 0x0F;
constexpr uint8_t RIGHT_TO_LEFT = 0x10;
constexpr uint8_t TOP_DOWN = 0x20;
constexpr uint8_t INTERLEAVING = 0xC0;

uint32_t le16(const uint8_t* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8); }

struct Header {
    uint8_t idLength;
    uint8_t mapType;
    uint8_t imageType;
    uint32_t mapFirst;
    uint32_t mapLength;
    uint8_t mapDepth;
    int32_t width;
    int32_t height;
    uint8_t depth;
    uint8_t descriptor;
};

Header readHeader(const uint8_t* f)
{
    return Header{f[0],
                  f[1],
                  f[2],
                  le16(&f[3]),
                  le16(&f[5]),
                  f[7],
                  static_cast<int32_t>(le16(&f[12])),
                  static_cast<int32_t>(le16(&f[14])),
                  f[16],
                  f[17]};
}

size_t bytesOf(uint8_t depth) { return (depth + 7u) / 8u; }

bool isMapped(uint8_t type) { return type == MAPPED || type == RLE_MAPPED; }
bool isTrueColour(uint8_t type) { return type == TRUE_COLOUR || type == RLE_TRUE_COLOUR; }
bool isGrey(uint8_t type) { return type == GREY || type == RLE_GREY; }
bool isRunLength(uint8_t type) { return type >= RLE_MAPPED; }

bool isColourDepth(uint8_t depth) { return depth == 15 || depth == 16 || depth == 24 || depth == 32; }

bool headerAcceptable(const Header& h, int32_t maxSide)
{
    if (h.mapType > 1 || (h.descriptor & INTERLEAVING) != 0) {
        return false;
    }
    if (h.width <= 0 || h.height <= 0 || h.width > maxSide || h.height > maxSide) {
        return false;
    }
    if (isMapped(h.imageType)) {
        return h.mapType == 1 && h.depth == 8 && h.mapLength > 0 && isColourDepth(h.mapDepth);
    }
    if (isTrueColour(h.imageType)) {
        return isColourDepth(h.depth);
    }
    if (isGrey(h.imageType)) {
        return h.depth == 8 || h.depth == 16;
    }
    return false;
}

// Five bits to eight, the top bits repeated below: 0 → 0, 31 → 255.
uint32_t from5(uint32_t v) { return (v << 3) | (v >> 2); }

uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// One colour value, as a true-colour pixel or a map entry stores it.
uint32_t colourAt(const uint8_t* p, uint8_t depth, bool alphaBit)
{
    switch (depth) {
    case 15:
    case 16: {
        const uint32_t v = le16(p);
        const uint32_t a = !alphaBit || (v & 0x8000) != 0 ? 0xFF : 0x00;
        return argb(a, from5((v >> 10) & 31), from5((v >> 5) & 31), from5(v & 31));
    }
    case 24:
        return argb(0xFF, p[2], p[1], p[0]);
    default:
        return argb(p[3], p[2], p[1], p[0]);
    }
}

// What one stored pixel means: a colour, a grey (with alpha), or an index
// into the colour map.
class PixelReader {
public:
    PixelReader(const Header& header, std::vector<uint32_t> map)
        : header_(header), map_(std::move(map)), alphaBit_(header.depth == 16 && (header.descriptor & ALPHA_BITS) != 0)
    {
    }

    size_t bytes() const { return bytesOf(header_.depth); }

    // False for an index outside the map.
    bool read(const uint8_t* p, uint32_t& out) const
    {
        if (isMapped(header_.imageType)) {
            if (p[0] < header_.mapFirst || p[0] - header_.mapFirst >= map_.size()) {
                return false;
            }
            out = map_[p[0] - header_.mapFirst];
        } else if (isGrey(header_.imageType)) {
            out = argb(header_.depth == 16 ? p[1] : 0xFF, p[0], p[0], p[0]);
        } else {
            out = colourAt(p, header_.depth, alphaBit_);
        }
        return true;
    }

private:
    Header header_;
    std::vector<uint32_t> map_;
    bool alphaBit_;
};

std::vector<uint32_t> readMap(const Header& h, const uint8_t* entries)
{
    std::vector<uint32_t> map;
    if (!isMapped(h.imageType)) {
        return map;
    }
    const size_t step = bytesOf(h.mapDepth);
    const bool alphaBit = h.mapDepth == 16 && (h.descriptor & ALPHA_BITS) != 0;
    map.reserve(h.mapLength);
    for (size_t i = 0; i < h.mapLength; ++i) {
        map.push_back(colourAt(entries + i * step, h.mapDepth, alphaBit));
    }
    return map;
}

// The least data that can hold every pixel, known from the header alone: a
// picture is allocated only once the file is at least that long.
size_t leastDataBytes(const Header& h, size_t pixelBytes)
{
    const size_t pixels = static_cast<size_t>(h.width) * static_cast<size_t>(h.height);
    if (!isRunLength(h.imageType)) {
        return pixels * pixelBytes;
    }
    return (pixels + MAX_PACKET_PIXELS - 1) / MAX_PACKET_PIXELS * (1 + pixelBytes);
}

// Puts the pixels in the order the file stores them where they belong in a
// picture whose rows run top to bottom, left to right (run-length pictures
// stored from another corner than the top left).
class PixelPlacer {
public:
    PixelPlacer(Image& image, uint8_t descriptor)
        : image_(image), topDown_((descriptor & TOP_DOWN) != 0), rightToLeft_((descriptor & RIGHT_TO_LEFT) != 0)
    {
    }

    void put(size_t index, uint32_t pixel)
    {
        const auto width = static_cast<size_t>(image_.width);
        const auto row = static_cast<int32_t>(index / width);
        const auto column = static_cast<int32_t>(index % width);
        const int32_t y = topDown_ ? row : image_.height - 1 - row;
        const int32_t x = rightToLeft_ ? image_.width - 1 - column : column;
        image_.at(x, y) = pixel;
    }

private:
    Image& image_;
    bool topDown_;
    bool rightToLeft_;
};

// Pixels added to the end of a picture's (reserved) pixels in picture
// order, through a small block: each pixel is written once, where a picture
// made at its size first would be cleared as a whole, a pass more over the
// largest buffers a load makes.
class PixelAppender {
public:
    explicit PixelAppender(ImagePixels& pixels)
        : pixels_(pixels), streamed_(pixels.capacity() >= STREAMED_PICTURE_PIXELS)
    {
    }
    ~PixelAppender()
    {
        flush();
        if (streamed_) {
            endStreamedCopies();
        }
    }
    PixelAppender(const PixelAppender&) = delete;
    PixelAppender& operator=(const PixelAppender&) = delete;

    void put(uint32_t pixel)
    {
        block_[count_++] = pixel;
        if (count_ == kBlock) {
            flush();
        }
    }
    void repeat(uint32_t pixel, size_t count)
    {
        flush();
        pixels_.insert(pixels_.end(), count, pixel);
    }
    // Pixels stored as 0xAARRGGBB in little-endian order (32-bit true
    // colour): copied as they are, every one of `colorKey` made transparent
    // black on the way as applyColorKey does (0 keys nothing). The pixels
    // grow unset and are written once, a large picture's with streaming
    // stores (see copyPicture).
    void copy(const uint8_t* stored, size_t count, uint32_t colorKey)
    {
        flush();
        const size_t at = pixels_.size();
        pixels_.resize(at + count);
        if (streamed_) {
            copyPixelsStreamed(stored, pixels_.data() + at, count, colorKey);
        } else {
            copyPixels(stored, pixels_.data() + at, count, colorKey);
        }
    }
    void flush()
    {
        pixels_.insert(pixels_.end(), block_.data(), block_.data() + count_);
        count_ = 0;
    }

private:
    static constexpr size_t kBlock = 256;

    ImagePixels& pixels_;
    bool streamed_;
    std::array<uint32_t, kBlock> block_;
    size_t count_ = 0;
};

bool isPlainArgb(const Header& h) { return isTrueColour(h.imageType) && h.depth == 32; }

// Rows the decoder copies as they are stored (and so can key on the way).
bool rowsCopied(const Header& h)
{
    return !isRunLength(h.imageType) && isPlainArgb(h) && (h.descriptor & RIGHT_TO_LEFT) == 0;
}

// The top-left pixel of a picture whose rows are copied: the first of the
// top row, wherever the file stores that row.
uint32_t copiedTopLeft(std::span<const uint8_t> data, const Header& header)
{
    const bool topDown = (header.descriptor & TOP_DOWN) != 0;
    const auto stored = static_cast<size_t>(topDown ? 0 : header.height - 1);
    uint32_t pixel = 0;
    std::memcpy(&pixel, &data[stored * static_cast<size_t>(header.width) * sizeof(uint32_t)], sizeof pixel);
    return pixel;
}

// The rows from the top one down, each from its left end, wherever the file
// stores them; copied rows keyed with `colorKey` on the way.
bool readPlain(std::span<const uint8_t> data, const Header& header, const PixelReader& reader, Image& image,
               uint32_t colorKey)
{
    const size_t step = reader.bytes();
    const auto width = static_cast<size_t>(image.width);
    const bool topDown = (header.descriptor & TOP_DOWN) != 0;
    const bool rightToLeft = (header.descriptor & RIGHT_TO_LEFT) != 0;
    PixelAppender out(image.pixels);
    for (int32_t y = 0; y < image.height; ++y) {
        const auto stored = static_cast<size_t>(topDown ? y : image.height - 1 - y);
        const uint8_t* row = &data[stored * width * step];
        if (!rightToLeft && isPlainArgb(header)) {
            out.copy(row, width, colorKey);
            continue;
        }
        for (size_t x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            if (!reader.read(row + (rightToLeft ? width - 1 - x : x) * step, pixel)) {
                return false;
            }
            out.put(pixel);
        }
    }
    return true;
}

// Packets of a header byte and pixels: the top bit set, one pixel repeated
// (low seven bits + 1) times; clear, that many pixels stored one by one. A
// packet may run on into the next row; what runs past the last pixel is
// dropped. `Out` takes the pixels in the file's order.
template <typename Out>
bool readPackets(std::span<const uint8_t> data, const PixelReader& reader, size_t pixels, Out&& out)
{
    const size_t step = reader.bytes();
    size_t position = 0;
    size_t index = 0;
    while (index < pixels) {
        if (position >= data.size()) {
            return false;
        }
        const uint8_t packet = data[position++];
        const size_t count = std::min((packet & 0x7Fu) + size_t{1}, pixels - index);
        const bool repeated = (packet & 0x80u) != 0;
        for (size_t k = 0; k < (repeated ? size_t{1} : count); ++k) {
            uint32_t pixel = 0;
            if (step > data.size() - position || !reader.read(&data[position], pixel)) {
                return false;
            }
            position += step;
            out(index, pixel, repeated ? count : 1);
            index += repeated ? count : 1;
        }
    }
    return true;
}

bool readRunLength(std::span<const uint8_t> data, const Header& header, const PixelReader& reader, Image& image)
{
    const size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    if ((header.descriptor & (TOP_DOWN | RIGHT_TO_LEFT)) == TOP_DOWN) {
        // The file's order is the picture's.
        PixelAppender out(image.pixels);
        return readPackets(data, reader, pixels, [&out](size_t, uint32_t pixel, size_t count) {
            if (count == 1) {
                out.put(pixel);
            } else {
                out.repeat(pixel, count);
            }
        });
    }
    image.pixels.assign(pixels, 0);
    PixelPlacer placer(image, header.descriptor);
    return readPackets(data, reader, pixels, [&placer](size_t index, uint32_t pixel, size_t count) {
        for (size_t k = 0; k < count; ++k) {
            placer.put(index + k, pixel);
        }
    });
}

}  // namespace

namespace {

// The decode; with `seeThrough`, keyed with the picture's top-left pixel,
// which is stored there.
std::optional<Image> decode(std::span<const uint8_t> file, int32_t maxSide, uint32_t* seeThrough)
{
    if (file.size() < HEADER_SIZE) {
        return std::nullopt;
    }
    const Header header = readHeader(file.data());
    if (!headerAcceptable(header, maxSide)) {
        return std::nullopt;
    }
    const size_t mapOffset = HEADER_SIZE + header.idLength;
    const size_t mapBytes = header.mapType == 1 ? header.mapLength * bytesOf(header.mapDepth) : 0;
    if (mapOffset + mapBytes > file.size()) {
        return std::nullopt;
    }
    const std::span<const uint8_t> data = file.subspan(mapOffset + mapBytes);
    const PixelReader reader(header, readMap(header, file.data() + mapOffset));
    if (data.size() < leastDataBytes(header, reader.bytes())) {
        return std::nullopt;
    }
    Image image;
    image.width = header.width;
    image.height = header.height;
    image.pixels.reserve(static_cast<size_t>(header.width) * static_cast<size_t>(header.height));
    // A copied picture is keyed as it is copied; any other after its decode.
    const bool keyedOnTheWay = seeThrough != nullptr && rowsCopied(header);
    const uint32_t colorKey = keyedOnTheWay ? copiedTopLeft(data, header) : 0u;
    const bool whole = isRunLength(header.imageType) ? readRunLength(data, header, reader, image)
                                                     : readPlain(data, header, reader, image, colorKey);
    if (!whole) {
        return std::nullopt;
    }
    if (seeThrough != nullptr) {
        *seeThrough = keyedOnTheWay ? colorKey : seeThroughColor(image).value_or(0u);
        if (!keyedOnTheWay) {
            applyColorKey(image, *seeThrough);
        }
    }
    return image;
}

}  // namespace

std::optional<Image> decodeTga(std::span<const uint8_t> file, int32_t maxSide)
{
    return decode(file, maxSide, nullptr);
}

std::optional<Image> decodeTgaKeyedByTopLeft(std::span<const uint8_t> file, int32_t maxSide, uint32_t& seeThrough)
{
    return decode(file, maxSide, &seeThrough);
}

}  // namespace platform::gfx
