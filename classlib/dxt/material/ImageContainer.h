#pragma once
#include "classlib/util/Bytes.h"
#include "classlib/util/KString.h"
#include "platform/core/Files.h"
#include "platform/gfx/Image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kolt::io {
class ByteFileReader;
}

namespace kolt::dxt::material {

// The library's picture containers ".kte" and ".ksf": a 17-byte little-endian
// header (int, byte, int width, int height, int decompressed size), then one
// zlib stream of an ordinary image file with every byte XORed with the low
// byte of the data-file key. The header is never scrambled.
class ImageContainer {
public:
    static constexpr int32_t HEADER_SIZE = 17;
    // Above this the decompressed-size field is taken as damage, not as a
    // buffer to allocate.
    static constexpr int32_t MAX_DECOMPRESSED_SIZE = 64 * 1024 * 1024;
    static constexpr int32_t MAX_SURFACE_SIDE = 8192;

    struct Header {
        int32_t reserved = 0;
        uint8_t flag = 0;
        int32_t width = 0;
        int32_t height = 0;
        int32_t decompressedSize = 0;
    };

    // Who reads the container: the loader's name leads its messages.
    enum class Reader { Texture, Surface };

    // "kte" or "ksf" when the path names a container (tested in that order,
    // case-sensitively, as the loaders test it); null for any other file.
    static const char* containerExtension(const KString& path);
    // The key a container is read with: the key store's entry for its
    // extension, 0 when there is none.
    static int32_t keyFor(const KString& path);

    // The header, read without a key: nothing left raises EOFException, a
    // value cut short raises IOException.
    static Header readHeader(io::ByteFileReader& in);

    // The image file inside the container at `path`. The header is checked
    // before anything is sized by it; the body is unscrambled with `key` and
    // inflated (the zlib messages for a body that does not inflate).
    static Bytes readImageFile(const KString& path, int32_t key, Reader reader, Header* header = nullptr);

    // The picture readers below take the file at `path` as `look` found it
    // when the caller looked at it already (the loaders' look, which keys
    // the shared pictures): its size and path from that look, no other one.
    // Without a look they take their own.
    using Look = platform::files::FoundFile;

    // The picture of a texture container: width and height come from the
    // embedded image, the header's are ignored.
    static platform::gfx::Image readTexturePicture(const KString& path, int32_t key, const Look* look = nullptr);
    // The same picture keyed with its own top-left pixel's colour, which is
    // `seeThrough` (see platform::gfx::decodeImageKeyedByTopLeft).
    static platform::gfx::Image readTexturePictureKeyedByTopLeft(const KString& path, int32_t key,
                                                                 uint32_t& seeThrough, const Look* look = nullptr);

    // The picture of a surface container: exactly the header's size, the
    // overlap with the embedded image copied, the rest black; alpha dropped
    // (every pixel opaque).
    static platform::gfx::Image readSurfacePicture(const KString& path, int32_t key, const Look* look = nullptr);

    // An ordinary picture file (any name that is no container), decoded
    // whole; nothing when it is empty or no picture the loaders take.
    static std::optional<platform::gfx::Image> readPictureFile(const KString& path, const Look* look = nullptr);

    // A container holding `imageFile`, for the data generator and tests.
    static std::vector<uint8_t> encode(std::span<const uint8_t> imageFile, int32_t width, int32_t height,
                                       int32_t key);

    // A container of a picture file with the picture's own size in the
    // header, as the data generator writes them. A file the loaders would not
    // take raises IOException "画像の読込みに失敗しました。：" + path.
    static std::vector<uint8_t> encodePicture(std::span<const uint8_t> imageFile, int32_t key, const KString& path);

    // Reverses or applies the body's scrambling in place.
    static void scramble(std::span<uint8_t> body, int32_t key);
};

}  // namespace kolt::dxt::material
