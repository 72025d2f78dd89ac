/*
 * Walks a byte buffer from one Ogg page to the next and recomputes each page's CRC in place. Bytes
 * that do not start a page are stepped over one at a time, and a page cut off by the buffer's end
 * stops the walk.
 */
#include "tools/datagen/OggPages.h"

#include <array>
#include <cstring>

namespace morva::datagen {

namespace {

// Ogg's CRC-32: polynomial 0x04C11DB7, not reflected, initial value 0.
uint32_t oggCrc(const uint8_t* data, size_t size)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) {
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            }
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    }
    return crc;
}

constexpr size_t kHeaderSize = 27;
constexpr size_t kCrcOffset = 22;

}  // namespace

void fixOggChecksums(std::vector<uint8_t>& bytes)
{
    size_t at = 0;
    while (at + kHeaderSize <= bytes.size()) {
        if (std::memcmp(bytes.data() + at, "OggS", 4) != 0) {
            ++at;
            continue;
        }
        // Byte 26 counts the length bytes after the header, and their sum is the body's size: two
        // segments of 255 and 10 give 27 + 2 + 265 = 294 bytes.
        const size_t segments = bytes[at + 26];
        if (at + kHeaderSize + segments > bytes.size()) {
            return;
        }
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) {
            body += bytes[at + kHeaderSize + i];
        }
        const size_t length = kHeaderSize + segments + body;
        if (at + length > bytes.size()) {
            return;
        }
        // The CRC covers its own field as zeros, so the old value must go before the sum is taken.
        std::memset(bytes.data() + at + kCrcOffset, 0, 4);
        const uint32_t crc = oggCrc(bytes.data() + at, length);
        for (int i = 0; i < 4; ++i) {
            bytes[at + kCrcOffset + i] = static_cast<uint8_t>(crc >> (8 * i));
        }
        at += length;
    }
}

}  // namespace morva::datagen
