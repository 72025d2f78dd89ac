#pragma once
#include "classlib/util/KString.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gfx {
class Device;
}

namespace morva::fuzz {

// What every target shares: the headless platform installed once for the
// process (boxes recorded, no display, no sound card), a private working
// folder the game's relative paths resolve in, and the data-file keys
// registered as start-up registers them.
//
// Readers here take file names, so each input is written to a file named
// as the game would name it and read back through the reader's own entry.
class FuzzWorld {
public:
    static FuzzWorld& get();

    // Writes the bytes to `name` inside the working folder (folders made on
    // the way) and gives the path relative to it, as the game passes it.
    kolt::KString writeFile(const std::string& name, std::span<const uint8_t> bytes);
    std::string nativePath(const std::string& name) const;

    // The headless drawing device (800 x 600), made on first use.
    platform::gfx::Device* device();

    // Forgets the boxes, log lines, sleeps, audio calls and draws of the
    // last input and the pictures nobody holds any more, so a long run does not
    // grow its records and no input leaves memory to the next.
    void endInput();

    // Writes `name` once for the process (a picture, sound or room a target's
    // inputs refer to), unless it is there already.
    void provideFile(const std::string& name, std::span<const uint8_t> bytes);
    void provideFile(const std::string& name, const std::string& bytes);

private:
    FuzzWorld();
    std::string folder_;
};

// The input split at its first byte: a selector for the targets that read
// one file several ways, and the file itself.
struct Selected {
    uint8_t selector = 0;
    std::span<const uint8_t> rest;
};
Selected select(const uint8_t* data, size_t size);

// A record file as the generator writes it with `stringKey`, from one with
// its text in the clear: the records are walked as the reader walks them and
// each string's text bytes XORed with the key's low byte. Where a length
// does not fit what is left, the rest stays as it is (the reader stops there).
std::vector<uint8_t> scrambleRecords(std::span<const uint8_t> clear, int32_t stringKey);

// Sets every chunk CRC of a PNG file to the one its type and data have, so
// that mutations reach the decoder past the checksum test. Anything that is
// no PNG, and a chunk that runs past the end, is left as it is.
void fixPngChecksums(std::vector<uint8_t>& file);

}  // namespace morva::fuzz
