/*
 * Appends the parts of a record to one byte string in the order of the calls. Each scrambled part
 * uses the key held at that moment, so a key must be set before the parts it covers; changing it
 * later leaves the bytes already written as they are.
 */
#include "tools/datagen/RecordBuilder.h"

namespace morva::datagen {

namespace {

char scrambled(uint8_t byte, int32_t key)
{
    // Key 0x1234 turns 0x41 into 0x41 ^ 0x34 = 0x75.
    return static_cast<char>(key != 0 ? byte ^ static_cast<uint8_t>(key & 0xFF) : byte);
}

}  // namespace

RecordBuilder& RecordBuilder::setIntKey(int32_t key)
{
    intKey_ = key;
    return *this;
}

RecordBuilder& RecordBuilder::setStringKey(int32_t key)
{
    stringKey_ = key;
    return *this;
}

void RecordBuilder::putInt(uint32_t value)
{
    // Lowest byte first, whatever the machine's own byte order.
    for (int shift = 0; shift < 32; shift += 8) {
        bytes_.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

RecordBuilder& RecordBuilder::addInt(int32_t value)
{
    putInt(static_cast<uint32_t>(value) ^ static_cast<uint32_t>(intKey_));
    return *this;
}

RecordBuilder& RecordBuilder::addByte(uint8_t value)
{
    bytes_.push_back(static_cast<char>(value));
    return *this;
}

RecordBuilder& RecordBuilder::addString(std::u16string_view text)
{
    // The length goes through `addInt` and so takes the int key, while the text below takes the
    // string key.
    addInt(static_cast<int32_t>(text.size()));
    for (char16_t unit : text) {
        bytes_.push_back(scrambled(static_cast<uint8_t>(unit & 0xFF), stringKey_));
        bytes_.push_back(scrambled(static_cast<uint8_t>(unit >> 8), stringKey_));
    }
    return *this;
}

RecordBuilder& RecordBuilder::addRest(std::string_view bytes)
{
    for (char byte : bytes) {
        bytes_.push_back(scrambled(static_cast<uint8_t>(byte), intKey_));
    }
    return *this;
}

RecordBuilder& RecordBuilder::addRaw(std::string_view bytes)
{
    bytes_.append(bytes);
    return *this;
}

}  // namespace morva::datagen
