#pragma once
#include <cstdint>

namespace kolt {

// One byte held in an object.
class KByte {
public:
    KByte() = default;
    explicit KByte(uint8_t value) : value_(value) {}
    KByte(const KByte&) = default;
    KByte& operator=(const KByte&) = default;
    virtual ~KByte() = default;

    uint8_t getValue() const { return value_; }
    void setValue(uint8_t value) { value_ = value; }

private:
    uint8_t value_ = 0;
};

}  // namespace kolt
