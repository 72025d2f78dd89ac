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

namespace {

// The size the work buffer needs: no output fits a negative size (the
// buffer is too small by definition), and deflate cannot expand a stream
// more than about 1032 times, so a larger expected size (a damaged size
// field) is never worth its allocation.
int32_t capacityFor(int32_t expectedSize, const Bytes& source)
{
    if (expectedSize < 0) {
        raise(u"Z_BUF_ERRORが発生しました。");
    }
    const int64_t bound = static_cast<int64_t>(source.getSize()) * 1032 + 1024;
    return static_cast<int32_t>(std::min<int64_t>(expectedSize, bound));
}

// zlib's answer for `source` inflated into `work` of `capacity` bytes: true
// on success with `produced` set; its errors raised, false for any other.
bool inflateInto(const Bytes& source, uint8_t* work, int32_t capacity, size_t& produced)
{
    static const uint8_t kNoInput = 0;
    const uint8_t* input = source.getData() != nullptr ? source.getData() : &kNoInput;
    uLongf made = static_cast<uLongf>(capacity);
    const int result = ::uncompress(work, &made, input, static_cast<uLong>(source.getSize()));
    switch (result) {
    case Z_OK:
        produced = static_cast<size_t>(made);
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

}  // namespace

bool uncompressBytes(int32_t expectedSize, const Bytes& source, Bytes& target)
{
    const int32_t capacity = capacityFor(expectedSize, source);
    std::unique_ptr<uint8_t[]> work(new (std::nothrow) uint8_t[capacity > 0 ? capacity : 1]);
    if (!work) {
        raise(u"Z_MEM_ERRORが発生しました。");
    }
    size_t produced = 0;
    if (!inflateInto(source, work.get(), capacity, produced)) {
        return false;
    }
    // The inflated bytes are handed over, not copied: a picture's pixels
    // are the largest buffer a load makes.
    target.adopt(std::move(work), static_cast<int32_t>(produced));
    return true;
}

bool uncompressInto(int32_t expectedSize, const Bytes& source, InflateBuffer& work, size_t& produced)
{
    const int32_t capacity = capacityFor(expectedSize, source);
    const size_t needed = capacity > 0 ? static_cast<size_t>(capacity) : 1;
    if (work.capacity < needed) {
        work.data.reset();
        work.capacity = 0;
        work.data.reset(new (std::nothrow) uint8_t[needed]);
        if (!work.data) {
            raise(u"Z_MEM_ERRORが発生しました。");
        }
        work.capacity = needed;
    }
    return inflateInto(source, work.data.get(), capacity, produced);
}

}  // namespace kolt::io
