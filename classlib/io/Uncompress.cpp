#include "classlib/io/Uncompress.h"

#include "classlib/excp/IOException.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <zlib.h>

namespace kolt::io {

namespace {

[[noreturn]] void raise(const char16_t* message)
{
    throw excp::IOException(KString(message));
}

}  // namespace

bool uncompressBytes(int32_t expectedSize, const Bytes& source, Bytes& target)
{
    // No output fits a negative size: the buffer is too small by definition.
    if (expectedSize < 0) {
        raise(u"Z_BUF_ERRORが発生しました。");
    }
    // Deflate cannot expand a stream more than about 1032 times, so a larger
    // expected size (a damaged size field) is never worth its allocation.
    const int64_t bound = static_cast<int64_t>(source.getSize()) * 1032 + 1024;
    const int32_t capacity = static_cast<int32_t>(std::min<int64_t>(expectedSize, bound));
    std::unique_ptr<uint8_t[]> work(new (std::nothrow) uint8_t[capacity > 0 ? capacity : 1]);
    if (!work) {
        raise(u"Z_MEM_ERRORが発生しました。");
    }
    static const uint8_t kNoInput = 0;
    const uint8_t* input = source.getData() != nullptr ? source.getData() : &kNoInput;
    uLongf produced = static_cast<uLongf>(capacity);
    const int result = ::uncompress(work.get(), &produced, input, static_cast<uLong>(source.getSize()));
    switch (result) {
    case Z_OK:
        // The inflated bytes are handed over, not copied: a picture's pixels
        // are the largest buffer a load makes.
        target.adopt(std::move(work), static_cast<int32_t>(produced));
        return true;
    case Z_BUF_ERROR:
        raise(u"Z_BUF_ERRORが発生しました。");
    case Z_MEM_ERROR:
        raise(u"Z_MEM_ERRORが発生しました。");
    case Z_DATA_ERROR:
        raise(u"Z_DATA_ERRORが発生しました。");
    default:
        return false;
    }
}

}  // namespace kolt::io
