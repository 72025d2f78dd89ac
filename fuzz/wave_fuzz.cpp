// WAV files through the wave reader (and the RIFF walker under it): open,
// then the data read in pieces, rewound and read again.
#include "classlib/excp/Exception.h"
#include "classlib/sound/WaveFile.h"
#include "fuzz/FuzzSupport.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& world = morva::fuzz::FuzzWorld::get();
    const kolt::KString path = world.writeFile("sound/fuzz.wav", {data, size});
    try {
        kolt::sound::WaveFile wave;
        if (wave.open(path.c_str())) {
            // The size the header claims is never more than the file holds.
            if (wave.getDataSize() > size) {
                __builtin_trap();
            }
            std::vector<uint8_t> piece(4096);
            for (int pass = 0; pass < 2; ++pass) {
                uint32_t got = 0;
                for (int i = 0; i < 64 && wave.getSize() > 0; ++i) {
                    if (!wave.read(piece.data(), static_cast<uint32_t>(piece.size()), &got)) {
                        break;
                    }
                }
                if (!wave.rewind()) {
                    break;
                }
            }
        }
    } catch (const kolt::excp::Exception&) {
    }
    world.endInput();
    return 0;
}
