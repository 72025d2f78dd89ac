// Picture files as the decoder gets them from a container or a plain file.
#include "fuzz/FuzzSupport.h"
#include "platform/gfx/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto image = platform::gfx::decodeImage({data, size});
    if (image && (image->width <= 0 || image->height <= 0 ||
                  image->pixels.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height))) {
        __builtin_trap();
    }
    return 0;
}
