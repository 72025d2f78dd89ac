#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace morva::datagen {

// A sine tone of the peak `amplitude` that fades out over its last 10 ms, so
// that a looped or ended piece does not click. Interleaved samples, 16-bit.
std::vector<int16_t> tone(uint32_t milliseconds, uint32_t rate, uint16_t channels, uint32_t hertz,
                          double amplitude = 12000.0);
// A tone with a little noise over `frames` interleaved 16-bit samples: no two
// places of it alike, so that a decode or a mix that lands anywhere else
// shows. Each seed gives another.
std::vector<int16_t> noisyTone(size_t frames, int channels, int seed = 1);

// A RIFF/WAVE file of PCM samples; 8-bit data is made from the 16-bit samples.
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate, uint16_t bits);
// An Ogg Vorbis file of interleaved 16-bit samples.
std::vector<uint8_t> encodeOggVorbis(const std::vector<int16_t>& samples, int channels, long rate);
// A Standard MIDI File (format 0): a tempo, a piano, and a rising and falling
// run of quarter notes that lasts `milliseconds`.
std::vector<uint8_t> encodeMidi(uint32_t milliseconds, uint32_t beatsPerMinute);

}  // namespace morva::datagen
