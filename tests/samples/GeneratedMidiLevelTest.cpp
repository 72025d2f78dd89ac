/*
 * Measures how loud each generated MIDI track is beside a generated sound effect. The test writes
 * the sound part of the data set, takes the root-mean-square of one effect as the yardstick, then
 * renders each MIDI entry of the manifest through FluidSynth and compares the two levels. Both are
 * taken on the scale of 16-bit samples, so the ratio needs no conversion.
 */
#include "platform/audio/MidiSong.h"
#include "platform/sdl/FluidSynthSynth.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundData.h"
#include "tools/datagen/DataSet.h"
#include "tools/datagen/DataSetManifest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using platform::sdl::FluidSynthSynth;
using namespace morva::datagen;

constexpr uint32_t kRate = 44100;

std::vector<uint8_t> readFile(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The song played through the sound font as the game's sequencer plays it
// (at the synthesiser's base gain); the root-mean-square of both sides.
double playedLevel(const std::vector<uint8_t>& bytes)
{
    const auto song = platform::audio::MidiSong::parse(bytes, kRate);
    auto synth = FluidSynthSynth::create(FluidSynthSynth::kDefaultSoundFont, kRate);
    if (!song || !synth) {
        // A level of 0 fails the test's lower bound, so a song that does not parse or a
        // synthesiser that is not created cannot pass unnoticed.
        return 0;
    }
    synth->setGain(FluidSynthSynth::kBaseGain);
    const size_t frames = static_cast<size_t>(song->endFrame());
    std::vector<float> left(frames), right(frames);
    size_t at = 0;
    // Audio is rendered up to an event's frame before the event is sent, so that it takes effect
    // there. With events at frames 0, 0 and 22050, the first two are sent with nothing rendered
    // between them, then 22050 frames are rendered before the third.
    for (const auto& event : song->events()) {
        const size_t until = std::min<size_t>(frames, event.frame);
        if (until > at) {
            synth->render(left.data() + at, right.data() + at, until - at);
            at = until;
        }
        synth->send(event.status, event.data1, event.data2);
    }
    synth->render(left.data() + at, right.data() + at, frames - at);
    double sum = 0;
    for (size_t i = 0; i < frames; ++i) {
        sum += static_cast<double>(left[i]) * left[i] + static_cast<double>(right[i]) * right[i];
    }
    // The sum covers two sides, hence twice the frames; an empty song gives 0 instead of a
    // division by zero.
    return frames != 0 ? std::sqrt(sum / (2.0 * static_cast<double>(frames))) : 0.0;
}

class GeneratedMidi : public morva::test::ScratchFolder {};

// Every generated MIDI track, played through Debian's General MIDI sound
// font at the game's gain, sounds no more than 12 dB under the generated
// effects' tones (the loudest the font gives at full volume and velocity)
// and not above them.
TEST_F(GeneratedMidi, PlaysAtTheEffectsLevelThroughTheSoundFont)
{
    if (!std::filesystem::exists(FluidSynthSynth::kDefaultSoundFont)) {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::strcmp(ci, "true") == 0) {
            FAIL() << "the sound font is missing (scripts/install-deps installs timgm6mb-soundfont)";
        }
        GTEST_SKIP() << "the General MIDI sound font is not installed";
    }
    DataSetOptions options;
    options.systemFont = false;
    options.only = [](std::string_view path) { return path.starts_with("sound/"); };
    // The files go to the current folder but are read back under root(), so the two must be the
    // same folder here.
    generateDataSet(".", options);
    const std::vector<uint8_t> effect = readFile(root() / "sound/start.wav");
    // The samples start after the 44-byte WAV header.
    const std::vector<int16_t> samples = morva::test::fromBytes({effect.begin() + 44, effect.end()});
    double sum = 0;
    for (int16_t s : samples) {
        sum += static_cast<double>(s) * s;
    }
    const double effects = std::sqrt(sum / static_cast<double>(samples.size()));
    for (const SoundEntry& entry : manifestSounds()) {
        if (entry.kind != SoundKind::Midi) {
            continue;
        }
        const double level = playedLevel(readFile(root() / entry.path));
        RecordProperty(std::string(entry.path), std::to_string(level / effects));
        // A factor of 0.25 is about -12 dB and 1.3 about +2.3 dB: with effects at 8000, a track
        // must lie between 2000 and 10400.
        EXPECT_GT(level, effects * 0.25) << entry.path << ": " << level << " against " << effects;
        EXPECT_LT(level, effects * 1.3) << entry.path << ": " << level << " against " << effects;
    }
}

}  // namespace
