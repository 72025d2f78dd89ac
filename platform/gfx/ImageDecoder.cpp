/*
 * Picks a decoder from a file's first bytes, but before running it reads the sides the header
 * claims and refuses any outside 1 to MAX_IMAGE_SIDE. Both entry points pass through kindOf,
 * claimedSize and sizeAcceptable. The keyed one calls the TGA decoder directly and so makes these
 * checks itself; for the other kinds it relies on decodeImage and keys the finished picture.
 */
#include "platform/gfx/ImageDecoder.h"

#include "platform/gfx/BmpDecoder.h"
#include "platform/gfx/ColorKey.h"
#include "platform/gfx/JpegDecoder.h"
#include "platform/gfx/PngDecoder.h"
#include "platform/gfx/TgaDecoder.h"

#include <algorithm>

namespace platform::gfx {

namespace {

enum class Kind { Png, Jpeg, Bmp, Tga };

// 64 bits hold both PNG's unsigned 32-bit sides and the lowest BMP height once negated.
struct Size {
    int64_t width = 0;
    int64_t height = 0;
};

// These readers check no bounds; their callers test the length first.
uint32_t be16(const uint8_t* p) { return (uint32_t{p[0]} << 8) | p[1]; }
uint32_t le16(const uint8_t* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8); }
uint32_t be32(const uint8_t* p) { return (be16(p) << 16) | be16(p + 2); }
int32_t le32(const uint8_t* p) { return static_cast<int32_t>(le16(p) | (le16(p + 2) << 16)); }

bool startsWith(std::span<const uint8_t> file, std::initializer_list<uint8_t> signature)
{
    // A file shorter than the signature does not match: the two bytes FF D8 alone end up as Tga
    // and are refused there for lacking an 18-byte header.
    return file.size() >= signature.size() && std::equal(signature.begin(), signature.end(), file.begin());
}

// The signature decides the decoder; TGA has none, so whatever is not
// recognised is tried as TGA last.
Kind kindOf(std::span<const uint8_t> file)
{
    if (startsWith(file, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) {
        return Kind::Png;
    }
    if (startsWith(file, {0xFF, 0xD8, 0xFF})) {
        return Kind::Jpeg;
    }
    if (startsWith(file, {'B', 'M'})) {
        return Kind::Bmp;
    }
    return Kind::Tga;
}

// Hops from segment to segment, starting past the two-byte start marker, until a frame header
// gives the sides.
std::optional<Size> jpegSize(std::span<const uint8_t> f)
{
    size_t pos = 2;
    while (pos + 4 <= f.size()) {
        if (f[pos] != 0xFF) {
            return std::nullopt;
        }
        uint8_t marker = f[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {  // no length field
            pos += 2;
            continue;
        }
        // C4, C8 and CC lie within the frame range but start no frame, so they are skipped by
        // their length.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (pos + 9 > f.size()) {
                return std::nullopt;
            }
            return Size{be16(&f[pos + 7]), be16(&f[pos + 5])};
        }
        // The length counts its own two bytes but not the marker's: 16 moves pos by 18. Even a
        // length of 0 moves it by 2, so the loop ends.
        pos += 2 + be16(&f[pos + 2]);
    }
    return std::nullopt;
}

// What the file's header claims, read before any decoder allocates for it.
std::optional<Size> claimedSize(Kind kind, std::span<const uint8_t> f)
{
    switch (kind) {
    case Kind::Png:
        if (f.size() < 24) {
            return std::nullopt;
        }
        return Size{be32(&f[16]), be32(&f[20])};
    case Kind::Jpeg:
        return jpegSize(f);
    case Kind::Bmp: {
        if (f.size() < 26) {
            return std::nullopt;
        }
        if (le32(&f[14]) == 12) {  // the old core header has 16-bit sides
            return Size{le16(&f[18]), le16(&f[20])};
        }
        int64_t height = le32(&f[22]);
        return Size{le32(&f[18]), height < 0 ? -height : height};  // negative: rows top down
    }
    case Kind::Tga:
        if (f.size() < 18) {
            return std::nullopt;
        }
        return Size{le16(&f[12]), le16(&f[14])};
    }
    return std::nullopt;
}

// Only the BMP height was made positive, so a negative BMP width is refused here.
bool sizeAcceptable(const Size& s)
{
    return s.width > 0 && s.height > 0 && s.width <= MAX_IMAGE_SIDE && s.height <= MAX_IMAGE_SIDE;
}

}  // namespace

std::optional<Image> decodeImage(std::span<const uint8_t> file)
{
    if (file.empty()) {
        return std::nullopt;
    }
    const Kind kind = kindOf(file);
    const std::optional<Size> size = claimedSize(kind, file);
    if (!size || !sizeAcceptable(*size)) {
        return std::nullopt;
    }
    switch (kind) {
    case Kind::Png:
        return decodePng(file, MAX_IMAGE_SIDE);
    case Kind::Jpeg:
        return decodeJpeg(file, MAX_IMAGE_SIDE);
    case Kind::Bmp:
        return decodeBmp(file, MAX_IMAGE_SIDE);
    case Kind::Tga:
        return decodeTga(file, MAX_IMAGE_SIDE);
    }
    return std::nullopt;
}

std::optional<Image> decodeImageKeyedByTopLeft(std::span<const uint8_t> file, uint32_t& seeThrough)
{
    // kindOf calls an empty file Tga too, so that case is left to decodeImage, which returns
    // nullopt.
    if (!file.empty() && kindOf(file) == Kind::Tga) {
        const std::optional<Size> size = claimedSize(Kind::Tga, file);
        if (!size || !sizeAcceptable(*size)) {
            return std::nullopt;
        }
        return decodeTgaKeyedByTopLeft(file, MAX_IMAGE_SIDE, seeThrough);
    }
    std::optional<Image> picture = decodeImage(file);
    if (picture) {
        // When seeThroughColor gives no colour the key is 0, applied and reported all the same.
        seeThrough = seeThroughColor(*picture).value_or(0u);
        applyColorKey(*picture, seeThrough);
    }
    return picture;
}

}  // namespace platform::gfx
