#pragma once
#include <cstdint>
#include <memory>

namespace kolt {

// An owned byte buffer: whole files are read into one and decompressed from one.
class Bytes {
public:
    Bytes() = default;
    Bytes(const uint8_t* data, int32_t count) { set(data, count); }
    Bytes(const Bytes& other) { set(other.data_.get(), other.size_); }
    Bytes& operator=(const Bytes& other);
    Bytes(Bytes&&) noexcept = default;
    Bytes& operator=(Bytes&&) noexcept = default;

    // Frees the old contents and copies `count` bytes.
    void set(const uint8_t* data, int32_t count);
    // Takes over a buffer of `count` bytes.
    void adopt(std::unique_ptr<uint8_t[]> data, int32_t count);
    void clear();

    int32_t getSize() const { return size_; }
    const uint8_t* getData() const { return data_.get(); }
    uint8_t* getData() { return data_.get(); }

private:
    int32_t size_ = 0;
    std::unique_ptr<uint8_t[]> data_;
};

}  // namespace kolt
