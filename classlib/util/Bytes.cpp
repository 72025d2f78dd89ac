/*
 * Fills, takes over and frees an owned byte buffer. Both ways of refilling clear first, so a count
 * of zero or less leaves size 0 and no storage.
 */
#include "classlib/util/Bytes.h"

#include <cstring>

namespace kolt {

Bytes& Bytes::operator=(const Bytes& other)
{
    // Self-assignment must be skipped, because set() frees the old bytes before it copies.
    if (&other != this) {
        set(other.data_.get(), other.size_);
    }
    return *this;
}

void Bytes::set(const uint8_t* data, int32_t count)
{
    clear();
    if (count <= 0) {
        return;
    }
    if (data != nullptr) {
        // The copy overwrites every byte: zeroing them first only costs a pass.
        data_ = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(count));
        std::memcpy(data_.get(), data, static_cast<size_t>(count));
    } else {
        // A null source gives `count` zero bytes.
        data_ = std::make_unique<uint8_t[]>(static_cast<size_t>(count));
    }
    size_ = count;
}

void Bytes::adopt(std::unique_ptr<uint8_t[]> data, int32_t count)
{
    clear();
    if (count > 0 && data) {
        data_ = std::move(data);
        size_ = count;
    }
}

void Bytes::clear()
{
    data_.reset();
    size_ = 0;
}

}  // namespace kolt
