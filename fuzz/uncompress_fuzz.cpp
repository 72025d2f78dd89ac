// zlib bodies: the first four bytes (little-endian) are the size the caller
// expects, the rest the stream.
#include "classlib/excp/Exception.h"
#include "classlib/io/Uncompress.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4) {
        return 0;
    }
    const int32_t expected = static_cast<int32_t>(static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                                                  static_cast<uint32_t>(data[2]) << 16 |
                                                  static_cast<uint32_t>(data[3]) << 24);
    const kolt::Bytes source(data + 4, static_cast<int32_t>(size - 4));
    kolt::Bytes target;
    try {
        if (kolt::io::uncompressBytes(expected, source, target) && target.getSize() > expected) {
            __builtin_trap();
        }
    } catch (const kolt::excp::Exception&) {
    }
    return 0;
}
