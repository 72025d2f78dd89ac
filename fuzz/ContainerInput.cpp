#include "fuzz/ContainerInput.h"

#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/security/DataFileKey.h"

#include <zlib.h>

namespace morva::fuzz {

std::vector<uint8_t> containerFile(std::span<const uint8_t> input, bool compress)
{
    using kolt::dxt::material::ImageContainer;
    const size_t header = std::min<size_t>(input.size(), ImageContainer::HEADER_SIZE);
    std::vector<uint8_t> file(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(header));
    const std::span<const uint8_t> body = input.subspan(header);
    if (compress) {
        uLongf length = compressBound(static_cast<uLong>(body.size()));
        std::vector<uint8_t> packed(length);
        if (compress2(packed.data(), &length, body.data(), static_cast<uLong>(body.size()), Z_BEST_SPEED) != Z_OK) {
            return file;
        }
        file.insert(file.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(length));
    } else {
        file.insert(file.end(), body.begin(), body.end());
    }
    ImageContainer::scramble(std::span<uint8_t>(file).subspan(header), kolt::security::DATA_FILE_KEY);
    return file;
}

}  // namespace morva::fuzz
