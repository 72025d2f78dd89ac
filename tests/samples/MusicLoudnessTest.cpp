// MIDI and Ogg Vorbis music side by side at one music volume, through the
// mixer as the game plays them: the General MIDI synthesiser at its
// calibrated gain and a streamed track's buffer at the same attenuation.
#include "platform/audio/AudioEngine.h"
#include "platform/sdl/FluidSynthSynth.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundData.h"
#include "tools/datagen/Music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace pa = platform::audio;
using platform::sdl::FluidSynthSynth;

constexpr uint32_t kRate = pa::AudioEngine::kOutputRate;
constexpr size_t kFrames = 8 * kRate;

double rms(const std::vector<int16_t>& stereo)
{
    double sum = 0;
    for (int16_t s : stereo) {
        sum += static_cast<double>(s) * s;
    }
    return stereo.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(stereo.size()));
}

double decibels(double ratio) { return 20.0 * std::log10(ratio); }

// The mixer's output over the piece's eight seconds.
std::vector<int16_t> mixed(pa::AudioEngine& engine)
{
    std::vector<int16_t> out(2 * kFrames);
    for (size_t at = 0; at < kFrames; at += 1024) {
        const size_t n = std::min<size_t>(1024, kFrames - at);
        engine.render(out.data() + 2 * at, n);
    }
    return out;
}

// Phrases of the generator, whose MIDI files are General MIDI pieces (a
// tune, a bass and drums at the default channel volume) and whose Ogg
// tracks are the same tunes rendered and normalised to the music's level:
// thin and full arrangements, slow and fast, every stage's own voice among
// them.
const char* const kPieces[] = {"sound/title.mid",      "sound/herb_stage.mid", "sound/bgm_stage1.mid",
                               "sound/bgm_stage2.mid", "sound/bgm_stage3.mid", "sound/bgm_stage4.mid",
                               "sound/bgm_stage5.mid", "sound/bgm_stage6.mid", "sound/bgm_stage7.mid",
                               "sound/bgm_stageEX4.mid", "sound/bgm_boss1.mid", "sound/bgm_battle.mid"};

class MusicLoudness : public morva::test::ScratchFolder {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(FluidSynthSynth::kDefaultSoundFont)) {
            const char* ci = std::getenv("CI");
            if (ci != nullptr && std::strcmp(ci, "true") == 0) {
                FAIL() << "the sound font is missing (scripts/install-deps installs timgm6mb-soundfont)";
            }
            GTEST_SKIP() << "the General MIDI sound font is not installed";
        }
    }

    // The piece as the game's MIDI music plays it at the attenuation.
    static double midiLevel(const std::vector<uint8_t>& piece, int32_t attenuation)
    {
        morva::test::writeFile("piece.mid", piece);
        pa::AudioEngine engine;
        engine.setSynth(FluidSynthSynth::create(FluidSynthSynth::kDefaultSoundFont, kRate), FluidSynthSynth::kBaseGain);
        pa::MusicPerformance& music = engine.music();
        std::unique_ptr<pa::MusicSegment> segment;
        EXPECT_EQ(music.loadSegment("piece.mid", segment), pa::Result::Ok);
        if (!segment) {
            return 0;
        }
        music.download(*segment);
        music.setMasterVolume(attenuation);
        std::shared_ptr<pa::SegmentState> state;
        EXPECT_EQ(music.playSegment(*segment, true, 0, state), pa::Result::Ok);
        return rms(mixed(engine));
    }

    // The track's samples in a buffer at the attenuation, as a streamed Ogg
    // track's buffer plays them.
    static double oggLevel(const std::vector<int16_t>& mono, int32_t attenuation)
    {
        morva::test::writeFile("track.ogg", morva::test::encodeOgg(mono, 1, 22050));
        const std::vector<int16_t> decoded = morva::test::decodeOgg("track.ogg");
        pa::AudioEngine engine;
        std::unique_ptr<pa::SoundDevice> device;
        engine.createDevice(device);
        pa::BufferDesc desc;
        desc.bytes = static_cast<uint32_t>(decoded.size() * 2);
        desc.hasFormat = true;
        desc.format = {pa::kFormatPcm, 1, 22050, 44100, 2, 16};
        std::unique_ptr<pa::SoundBuffer> buffer;
        EXPECT_EQ(device->createBuffer(desc, buffer), pa::Result::Ok);
        pa::LockSpan first, second;
        buffer->lock(0, desc.bytes, first, second, true);
        std::memcpy(first.data, decoded.data(), first.bytes);
        buffer->unlock(first, second);
        buffer->setVolume(attenuation);
        buffer->play(true);
        return rms(mixed(engine));
    }
};

TEST_F(MusicLoudness, MidiAndOggMusicAtOneVolumeLandWithin3Decibels)
{
    // Volumes 100, 50 and 10 of the settings, as attenuations (0, -600 and
    // -2000 hundredths of a decibel).
    for (const int32_t attenuation : {0, -600, -2000}) {
        for (const char* name : kPieces) {
            const morva::datagen::Phrase phrase = morva::datagen::phraseFor(name, 8000);
            const double midi = midiLevel(morva::datagen::encodePhraseMidi(phrase), attenuation);
            const double ogg = oggLevel(morva::datagen::renderPhrase(phrase, 22050), attenuation);
            ASSERT_GT(ogg, 0.0);
            ASSERT_GT(midi, 0.0) << name;
            const double apart = decibels(midi / ogg);
            RecordProperty(std::string(name) + "@" + std::to_string(attenuation), std::to_string(apart));
            EXPECT_LE(std::abs(apart), 3.0) << name << " at " << attenuation << ": MIDI " << midi << ", Ogg " << ogg;
        }
    }
}

}  // namespace
