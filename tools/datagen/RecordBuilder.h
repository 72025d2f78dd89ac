#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace morva::datagen {

// Builds the bytes of a record file in memory, scrambled as the game's
// record reader unscrambles them:
// - ints (also string lengths) XOR the whole int key;
// - string text bytes XOR the string key's low byte (when the key is not 0);
// - the rest-of-file run XOR the int key's low byte (when the key is not 0).
// Raw bytes go in unchanged, so a test can also cut or damage a file.
class RecordBuilder {
public:
    RecordBuilder& setIntKey(int32_t key);
    RecordBuilder& setStringKey(int32_t key);

    RecordBuilder& addInt(int32_t value);
    RecordBuilder& addByte(uint8_t value);
    // An int record with the length in UTF-16 code units, then the code units.
    RecordBuilder& addString(std::u16string_view text);
    // The final run of bytes that the reader takes whole.
    RecordBuilder& addRest(std::string_view bytes);
    RecordBuilder& addRaw(std::string_view bytes);

    const std::string& bytes() const { return bytes_; }
    size_t size() const { return bytes_.size(); }

private:
    void putInt(uint32_t value);

    int32_t intKey_ = 0;
    int32_t stringKey_ = 0;
    std::string bytes_;
};

}  // namespace morva::datagen
