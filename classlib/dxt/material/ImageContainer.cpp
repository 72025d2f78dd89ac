/*
 * Reads the picture containers into decoded pictures and builds containers from image files. A
 * read takes the plain header, checks it, fetches the body under the key, inflates it and hands
 * the result to the platform decoder; encode goes the opposite way, deflating first and scrambling
 * after. Texture and surface reads share this path and differ in the header check, the error texts
 * and what becomes of the header's width and height. Failures surface as exceptions, with an empty
 * optional used inside for bytes that give no picture.
 */
#include "classlib/dxt/material/ImageContainer.h"

#include "classlib/excp/IOException.h"
#include "classlib/io/ByteFileReader.h"
#include "classlib/io/Uncompress.h"
#include "classlib/security/PasswordStore.h"
#include "platform/gfx/ImageDecoder.h"

#include <zlib.h>

#include <algorithm>

namespace kolt::dxt::material {

namespace {

// The path is appended straight after the closing colon. The texture load failure is the one text
// without a reader prefix.
const char16_t* const TEXTURE_BAD_HEADER = u"Texture::read()###画像ヘッダが不正です。：";
const char16_t* const SURFACE_BAD_HEADER = u"Surface::read()###画像ヘッダが不正です。：";
const char16_t* const TEXTURE_LOAD_FAILED = u"画像の読込みに失敗しました。：";
const char16_t* const SURFACE_LOAD_FAILED = u"Surface::read()###画像の読込みに失敗しました。：";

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

bool headerAcceptable(const ImageContainer::Header& header, ImageContainer::Reader reader)
{
    // The fields are signed, so a damaged size of 0xFFFFFFFF arrives as -1 and is refused here;
    // exactly 64 MiB still passes.
    if (header.decompressedSize <= 0 || header.decompressedSize > ImageContainer::MAX_DECOMPRESSED_SIZE) {
        return false;
    }
    // Surface sides are bounded because readSurfacePicture allocates a picture of the header's
    // size: 8192 by 8192 pixels of four bytes is already 256 MiB. Texture reads ignore these
    // fields, so odd values there do not fail the read.
    if (reader == ImageContainer::Reader::Surface) {
        auto inRange = [](int32_t side) { return side > 0 && side <= ImageContainer::MAX_SURFACE_SIDE; };
        return inRange(header.width) && inRange(header.height);
    }
    return true;
}

std::optional<platform::gfx::Image> decode(const Bytes& imageFile)
{
    if (imageFile.getData() == nullptr) {
        return std::nullopt;
    }
    return platform::gfx::decodeImage(
        std::span<const uint8_t>(imageFile.getData(), static_cast<size_t>(imageFile.getSize())));
}

// Appends the value low byte first, whatever the host's byte order: 300 (0x12C) becomes 2C 01 00
// 00. Going through uint32_t keeps negative values well defined, -1 giving four FF bytes.
void putInt(std::vector<uint8_t>& out, int32_t value)
{
    auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

}  // namespace

const char* ImageContainer::containerExtension(const KString& path)
{
    if (path.hasExtension("kte")) {
        return "kte";
    }
    if (path.hasExtension("ksf")) {
        return "ksf";
    }
    return nullptr;
}

// A key of 0 gives scramble an empty mask, which leaves a body as it is.
int32_t ImageContainer::keyFor(const KString& path)
{
    const char* extension = containerExtension(path);
    return extension != nullptr ? security::PasswordStore::get(extension) : 0;
}

ImageContainer::Header ImageContainer::readHeader(io::ByteFileReader& in)
{
    Header header;
    // The order of these reads is the file layout: 4 + 1 + 4 + 4 + 4 bytes, which leaves the
    // reader at offset 17, where the body starts.
    header.reserved = in.readInt();
    header.flag = in.readByte();
    header.width = in.readInt();
    header.height = in.readInt();
    header.decompressedSize = in.readInt();
    return header;
}

void ImageContainer::scramble(std::span<uint8_t> body, int32_t key)
{
    // XOR with the same mask undoes itself, so one function serves both directions: key 0x1234
    // gives mask 0x34, turning 0x78 into 0x4C and back. A key such as 0x1200 has a zero low byte
    // and changes nothing.
    const auto mask = static_cast<uint8_t>(key & 0xFF);
    if (mask == 0) {
        return;
    }
    for (uint8_t& byte : body) {
        byte ^= mask;
    }
}

namespace {

// The file at `path`, opened through the caller's look at it when there is
// one.
io::ByteFileReader& openFile(std::optional<io::ByteFileReader>& reader, const KString& path,
                             const ImageContainer::Look* look)
{
    // The reader is built inside the caller's optional, so the returned reference is good for as
    // long as that optional keeps it.
    if (look != nullptr) {
        return reader.emplace(*look);
    }
    return reader.emplace(path);
}

// The container's checked header and its unscrambled body, still deflated.
Bytes readBody(const KString& path, int32_t key, ImageContainer::Reader reader, ImageContainer::Header& header,
               const ImageContainer::Look* look = nullptr)
{
    std::optional<io::ByteFileReader> opened;
    io::ByteFileReader& in = openFile(opened, path, look);
    header = ImageContainer::readHeader(in);
    // The work buffer of the inflation has the announced size: it must be
    // one a picture can have before anything is made that big.
    if (!headerAcceptable(header, reader)) {
        throw excp::IOException(badHeader(reader, path));
    }
    // The header is stored in the clear, so the key is set once it has been read and applies to
    // the body alone.
    in.setIntKey(key);
    Bytes body;
    in.read(body);
    in.close();
    return body;
}

// The zlib library's failure for a body that does not inflate says nothing
// of the file; the reader's own failures name it already.
template <typename Inflate>
bool inflateNaming(const KString& path, Inflate&& inflate)
{
    try {
        return inflate();
    } catch (excp::IOException& failure) {
        // The exception is caught by reference and rethrown as the same object, so its type and
        // message survive with the file added. A false result passes through for the caller to
        // report.
        failure.nameFile(path);
        throw;
    }
}

// The picture in the container, inflated into a buffer the thread keeps
// from one picture to the next: the decode reads it while the last one's
// bytes are still in the cache, where a buffer of its own for every picture
// of a stage's load would be memory never touched before.
std::optional<platform::gfx::Image> readPicture(const KString& path, int32_t key, ImageContainer::Reader reader,
                                                ImageContainer::Header& header, const ImageContainer::Look* look,
                                                uint32_t* seeThrough = nullptr)
{
    // One buffer per thread needs no lock, but its contents last just until the thread's next
    // picture: the decode has to finish before this function returns, and no view of the buffer
    // may leave it.
    thread_local io::InflateBuffer work;
    const Bytes body = readBody(path, key, reader, header, look);
    size_t produced = 0;
    if (!inflateNaming(path, [&] { return io::uncompressInto(header.decompressedSize, body, work, produced); })) {
        throw excp::IOException(loadFailed(reader, path));
    }
    // An inflation can succeed and yield no bytes; the callers turn the empty result into their
    // load failure.
    if (produced == 0) {
        return std::nullopt;
    }
    // The view covers the bytes actually produced, not the size the header announced.
    const std::span<const uint8_t> file(work.data.get(), produced);
    return seeThrough != nullptr ? platform::gfx::decodeImageKeyedByTopLeft(file, *seeThrough)
                                 : platform::gfx::decodeImage(file);
}

}  // namespace

Bytes ImageContainer::readImageFile(const KString& path, int32_t key, Reader reader, Header* headerOut)
{
    Header header;
    const Bytes body = readBody(path, key, reader, header);
    Bytes imageFile;
    if (!inflateNaming(path, [&] { return io::uncompressBytes(header.decompressedSize, body, imageFile); })) {
        throw excp::IOException(loadFailed(reader, path));
    }
    // Filled in last, so a read that throws leaves the caller's header untouched.
    if (headerOut != nullptr) {
        *headerOut = header;
    }
    return imageFile;
}

platform::gfx::Image ImageContainer::readTexturePicture(const KString& path, int32_t key, const Look* look)
{
    Header header;
    std::optional<platform::gfx::Image> image = readPicture(path, key, Reader::Texture, header, look);
    if (!image) {
        throw excp::IOException(loadFailed(Reader::Texture, path));
    }
    // The function returns an Image, not the optional, so the explicit move is what spares a copy
    // of the pixels.
    return std::move(*image);
}

platform::gfx::Image ImageContainer::readTexturePictureKeyedByTopLeft(const KString& path, int32_t key,
                                                                     uint32_t& seeThrough, const Look* look)
{
    Header header;
    // Passing the address of seeThrough is what makes readPicture choose the keyed decode.
    std::optional<platform::gfx::Image> image = readPicture(path, key, Reader::Texture, header, look, &seeThrough);
    if (!image) {
        throw excp::IOException(loadFailed(Reader::Texture, path));
    }
    return std::move(*image);
}

platform::gfx::Image ImageContainer::readSurfacePicture(const KString& path, int32_t key, const Look* look)
{
    Header header;
    std::optional<platform::gfx::Image> picture = readPicture(path, key, Reader::Surface, header, look);
    if (!picture) {
        throw excp::IOException(loadFailed(Reader::Surface, path));
    }
    if (header.width == picture->width && header.height == picture->height) {
        // The usual container: no cut to make, the picture becomes opaque
        // where it lies.
        for (uint32_t& pixel : picture->pixels) {
            // Sets the top byte, alpha, and keeps the colour: 0x00123456 becomes 0xFF123456.
            pixel |= 0xFF000000u;
        }
        return std::move(*picture);
    }
    // Starts opaque black, so whatever the picture does not cover needs no further pass. With a
    // header of 100 by 50 and a picture of 80 by 60, 80 by 50 pixels are copied, columns 80 to 99
    // stay black and the picture's last ten rows are dropped.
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

std::optional<platform::gfx::Image> ImageContainer::readPictureFile(const KString& path, const Look* look)
{
    std::optional<io::ByteFileReader> opened;
    io::ByteFileReader& in = openFile(opened, path, look);
    Bytes file;
    // An empty file skips the read, and decode gets the Bytes as constructed.
    if (!in.eof()) {
        in.read(file);
    }
    return decode(file);
}

std::vector<uint8_t> ImageContainer::encode(std::span<const uint8_t> imageFile, int32_t width, int32_t height,
                                            int32_t key)
{
    // zlib uses bound both ways: it goes in as the capacity of body and comes back as the
    // compressed length, hence the resize before scrambling.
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
    // The length before compression, which headerAcceptable checks and the inflation is sized by
    // on the way back.
    putInt(out, static_cast<int32_t>(imageFile.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> ImageContainer::encodePicture(std::span<const uint8_t> imageFile, int32_t key,
                                                   const KString& path)
{
    // Decoded just to prove the file loads and to learn its size; the container embeds the
    // original bytes, and path serves the error message alone.
    std::optional<platform::gfx::Image> picture = platform::gfx::decodeImage(imageFile);
    if (!picture) {
        throw excp::IOException(loadFailed(Reader::Texture, path));
    }
    return encode(imageFile, picture->width, picture->height, key);
}

}  // namespace kolt::dxt::material
