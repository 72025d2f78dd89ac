/*
 * Turns raw bytes into image container files for fuzzing. containerFile() leaves the header as
 * given, compresses the rest with zlib if asked and scrambles it; pictureContainer() lays out a
 * header and body for a named picture and sends them down the same path.
 */
#include "fuzz/ContainerInput.h"

#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/security/DataFileKey.h"

#include <zlib.h>

namespace morva::fuzz {

std::vector<uint8_t> containerFile(std::span<const uint8_t> input, bool compress)
{
    using kolt::dxt::material::ImageContainer;
    // Input shorter than a header becomes all header with an empty body, which keeps subspan() in
    // bounds.
    const size_t header = std::min<size_t>(input.size(), ImageContainer::HEADER_SIZE);
    std::vector<uint8_t> file(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(header));
    const std::span<const uint8_t> body = input.subspan(header);
    if (compress) {
        uLongf length = compressBound(static_cast<uLong>(body.size()));
        std::vector<uint8_t> packed(length);
        // length goes in as the buffer's capacity and comes back as the packed size, which is all
        // that gets appended. On failure the header alone is returned.
        if (compress2(packed.data(), &length, body.data(), static_cast<uLong>(body.size()), Z_BEST_SPEED) != Z_OK) {
            return file;
        }
        file.insert(file.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(length));
    } else {
        file.insert(file.end(), body.begin(), body.end());
    }
    // Has to come after compression, since it works on the final body bytes; the header is
    // skipped.
    ImageContainer::scramble(std::span<uint8_t>(file).subspan(header), kolt::security::DATA_FILE_KEY);
    return file;
}

std::vector<uint8_t> pictureContainer(const std::string& imageFile, int32_t width, int32_t height)
{
    std::vector<uint8_t> input(kolt::dxt::material::ImageContainer::HEADER_SIZE, 0);
    const auto put = [&input](size_t at, int32_t value) {
        for (int i = 0; i < 4; ++i) {
            // Lowest byte first: 300 is written as 2C 01 00 00 in hex.
            input[at + i] = static_cast<uint8_t>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
        }
    };
    put(5, width);
    put(9, height);
    // This write ends at byte 17, so HEADER_SIZE has to be at least that.
    put(13, static_cast<int32_t>(imageFile.size()));
    input.insert(input.end(), imageFile.begin(), imageFile.end());
    return containerFile(input, true);
}

}  // namespace morva::fuzz
