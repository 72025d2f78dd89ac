// Standard MIDI Files through the song parser, and the tempo map asked at
// a few points.
#include "fuzz/FuzzSupport.h"
#include "platform/audio/MidiSong.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    const auto song = platform::audio::MidiSong::parse(bytes, 44100);
    if (song) {
        const uint64_t end = song->endFrame();
        (void)song->tickAt(end / 2);
        (void)song->frameAt(song->endTick() / 3);
        for (size_t i = 1; i < song->events().size(); ++i) {
            if (song->events()[i].frame < song->events()[i - 1].frame) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
