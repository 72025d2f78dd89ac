// Ogg Vorbis files through the Ogg reader: open, a few pieces decoded, a
// rewind, and a looping read. Page checksums are made right first.
#include "classlib/excp/Exception.h"
#include "classlib/sound/OggFile.h"
#include "fuzz/FuzzSupport.h"
#include "tools/datagen/OggPages.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& world = morva::fuzz::FuzzWorld::get();
    std::vector<uint8_t> file(data, data + size);
    morva::datagen::fixOggChecksums(file);
    const kolt::KString path = world.writeFile("sound/fuzz.ogg", file);
    try {
        kolt::sound::OggFile ogg;
        if (ogg.open(path.c_str())) {
            std::vector<uint8_t> piece(16384);
            uint32_t got = 0;
            for (int i = 0; i < 8; ++i) {
                ogg.read(piece.data(), static_cast<uint32_t>(piece.size()), &got);
            }
            ogg.rewind();
            ogg.setLoop(true);
            ogg.read(piece.data(), static_cast<uint32_t>(piece.size()), &got);
        }
    } catch (const kolt::excp::Exception&) {
    }
    world.endInput();
    return 0;
}
