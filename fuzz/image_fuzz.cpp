// Picture files as the decoder gets them from a container or a plain file.
// PNG chunk checksums are made right first, so mutations get past them.
#include "fuzz/FuzzSupport.h"
#include "platform/gfx/ImageDecoder.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> file(data, data + size);
    morva::fuzz::fixPngChecksums(file);
    const auto image = platform::gfx::decodeImage({file.data(), file.size()});
    if (image && (image->width <= 0 || image->height <= 0 ||
                  image->pixels.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height))) {
        __builtin_trap();
    }
    return 0;
}
