#include "classlib/dxt/material/ImageContainer.h"

#include "classlib/excp/EOFException.h"
#include "classlib/excp/IOException.h"
#include "platform/gfx/ImageDecoder.h"

#include <zlib.h>

#include <algorithm>

namespace kolt::dxt::material {

namespace {

const char16_t* const TEXTURE_BAD_HEADER = u"Texture::read()###画像ヘッダが不正です。：";
const char16_t* const SURFACE_BAD_HEADER = u"Surface::read()###画像ヘッダが不正です。：";
const char16_t* const TEXTURE_LOAD_FAILED = u"画像の読込みに失敗しました。：";
const char16_t* const SURFACE_LOAD_FAILED = u"Surface::read()###画像の読込みに失敗しました。：";
const char16_t* const Z_BUF_MESSAGE = u"Z_BUF_ERRORが発生しました。";
const char16_t* const Z_MEM_MESSAGE = u"Z_MEM_ERRORが発生しました。";
const char16_t* const Z_DATA_MESSAGE = u"Z_DATA_ERRORが発生しました。";

KString withPath(const char16_t* text, const KString& path)
{
    KString message(text);
    message.append(path);
    return message;
}

KString badHeader(ImageContainer::Reader reader, const KString& path)
{
    return withPath(reader == ImageContainer::Reader::Texture ? TEXTURE_BAD_HEADER : SURFACE_BAD_HEADER, path);
}

KString loadFailed(ImageContainer::Reader reader, const KString& path)
{
    return withPath(reader == ImageContainer::Reader::Texture ? TEXTURE_LOAD_FAILED : SURFACE_LOAD_FAILED, path);
}

// Reads records front to back as the byte reader does.
class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> data) : data_(data) {}

    int32_t readInt()
    {
        const uint8_t* p = take(4);
        return static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
                                    (uint32_t{p[3]} << 24));
    }
    uint8_t readByte() { return *take(1); }
    std::span<const uint8_t> rest()
    {
        if (position_ == data_.size()) {
            throw excp::EOFException();
        }
        std::span<const uint8_t> all = data_.subspan(position_);
        position_ = data_.size();
        return all;
    }

private:
    const uint8_t* take(size_t count)
    {
        if (position_ == data_.size()) {
            throw excp::EOFException();
        }
        if (data_.size() - position_ < count) {
            throw excp::IOException();
        }
        const uint8_t* p = data_.data() + position_;
        position_ += count;
        return p;
    }

    std::span<const uint8_t> data_;
    size_t position_ = 0;
};

bool headerAcceptable(const ImageContainer::Header& header, ImageContainer::Reader reader)
{
    if (header.decompressedSize <= 0 || header.decompressedSize > ImageContainer::MAX_DECOMPRESSED_SIZE) {
        return false;
    }
    if (reader == ImageContainer::Reader::Surface) {
        auto inRange = [](int32_t side) { return side > 0 && side <= ImageContainer::MAX_SURFACE_SIDE; };
        return inRange(header.width) && inRange(header.height);
    }
    return true;
}

// One-shot inflation into a buffer of the announced size, with the library's
// messages for zlib's failures; any other failure yields nothing.
bool inflate(std::span<const uint8_t> source, int32_t expectedSize, std::vector<uint8_t>& target)
{
    std::vector<uint8_t> work(static_cast<size_t>(expectedSize));
    uLongf produced = static_cast<uLongf>(work.size());
    int result = uncompress(work.data(), &produced, source.data(), static_cast<uLong>(source.size()));
    switch (result) {
    case Z_OK:
        work.resize(produced);
        target = std::move(work);
        return true;
    case Z_BUF_ERROR:
        throw excp::IOException(KString(Z_BUF_MESSAGE));
    case Z_MEM_ERROR:
        throw excp::IOException(KString(Z_MEM_MESSAGE));
    case Z_DATA_ERROR:
        throw excp::IOException(KString(Z_DATA_MESSAGE));
    default:
        return false;
    }
}

ImageContainer::Header readHeaderFrom(Cursor& cursor)
{
    ImageContainer::Header header;
    header.reserved = cursor.readInt();
    header.flag = cursor.readByte();
    header.width = cursor.readInt();
    header.height = cursor.readInt();
    header.decompressedSize = cursor.readInt();
    return header;
}

void putInt(std::vector<uint8_t>& out, int32_t value)
{
    auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

}  // namespace

ImageContainer::Header ImageContainer::readHeader(std::span<const uint8_t> file)
{
    Cursor cursor(file);
    return readHeaderFrom(cursor);
}

void ImageContainer::scramble(std::span<uint8_t> body, int32_t key)
{
    const auto mask = static_cast<uint8_t>(key & 0xFF);
    if (mask == 0) {
        return;
    }
    for (uint8_t& byte : body) {
        byte ^= mask;
    }
}

std::vector<uint8_t> ImageContainer::readImageFile(std::span<const uint8_t> file, int32_t key, Reader reader,
                                                   const KString& path, Header* headerOut)
{
    Cursor cursor(file);
    const Header header = readHeaderFrom(cursor);
    if (!headerAcceptable(header, reader)) {
        throw excp::IOException(badHeader(reader, path));
    }
    std::span<const uint8_t> stored = cursor.rest();
    std::vector<uint8_t> body(stored.begin(), stored.end());
    scramble(body, key);
    std::vector<uint8_t> imageFile;
    if (!inflate(body, header.decompressedSize, imageFile)) {
        throw excp::IOException(loadFailed(reader, path));
    }
    if (headerOut != nullptr) {
        *headerOut = header;
    }
    return imageFile;
}

platform::gfx::Image ImageContainer::readTexturePicture(std::span<const uint8_t> file, int32_t key,
                                                        const KString& path)
{
    std::vector<uint8_t> imageFile = readImageFile(file, key, Reader::Texture, path);
    std::optional<platform::gfx::Image> image = platform::gfx::decodeImage(imageFile);
    if (!image) {
        throw excp::IOException(loadFailed(Reader::Texture, path));
    }
    return std::move(*image);
}

platform::gfx::Image ImageContainer::readSurfacePicture(std::span<const uint8_t> file, int32_t key,
                                                        const KString& path)
{
    Header header;
    std::vector<uint8_t> imageFile = readImageFile(file, key, Reader::Surface, path, &header);
    std::optional<platform::gfx::Image> picture = platform::gfx::decodeImage(imageFile);
    if (!picture) {
        throw excp::IOException(loadFailed(Reader::Surface, path));
    }
    platform::gfx::Image surface(header.width, header.height, 0xFF000000u);
    const int32_t width = std::min(header.width, picture->width);
    const int32_t height = std::min(header.height, picture->height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            surface.at(x, y) = picture->at(x, y) | 0xFF000000u;
        }
    }
    return surface;
}

std::vector<uint8_t> ImageContainer::encode(std::span<const uint8_t> imageFile, int32_t width, int32_t height,
                                            int32_t key)
{
    uLongf bound = compressBound(static_cast<uLong>(imageFile.size()));
    std::vector<uint8_t> body(bound);
    if (compress2(body.data(), &bound, imageFile.data(), static_cast<uLong>(imageFile.size()), Z_BEST_COMPRESSION) !=
        Z_OK) {
        throw excp::IOException();
    }
    body.resize(bound);
    scramble(body, key);
    std::vector<uint8_t> out;
    out.reserve(HEADER_SIZE + body.size());
    putInt(out, 0);
    out.push_back(0);
    putInt(out, width);
    putInt(out, height);
    putInt(out, static_cast<int32_t>(imageFile.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> ImageContainer::encodePicture(std::span<const uint8_t> imageFile, int32_t key,
                                                   const KString& path)
{
    std::optional<platform::gfx::Image> picture = platform::gfx::decodeImage(imageFile);
    if (!picture) {
        throw excp::IOException(loadFailed(Reader::Texture, path));
    }
    return encode(imageFile, picture->width, picture->height, key);
}

}  // namespace kolt::dxt::material
