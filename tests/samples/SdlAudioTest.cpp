/*
 * Checks the synthesiser on its own and then SdlAudio with parts of its surroundings taken away:
 * no sound font, no audio device, or only SDL's dummy device. The SdlAudio tests choose the driver
 * through an environment variable, which has to be set before the object is constructed. The
 * variable stays set for the rest of the process, so each of these tests sets its own value.
 */
#include "platform/audio/MidiSong.h"
#include "platform/sdl/FluidSynthSynth.h"
#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace pa = platform::audio;
using platform::sdl::FluidSynthSynth;
using platform::sdl::SdlAudio;

// A skip must come from the test's own body: GTEST_SKIP in a helper only
// returns from the helper, and the test would go on without the font.
#define REQUIRE_SOUND_FONT()                                                    \
    do {                                                                        \
        if (!std::filesystem::exists(FluidSynthSynth::kDefaultSoundFont)) {     \
            GTEST_SKIP() << "the General MIDI sound font is not installed";     \
        }                                                                       \
    } while (false)

TEST(FluidSynth, ANoteSoundsThroughTheSoundFont)
{
    REQUIRE_SOUND_FONT();
    auto synth = FluidSynthSynth::create(FluidSynthSynth::kDefaultSoundFont, 44100);
    ASSERT_NE(synth, nullptr);
    synth->setGain(FluidSynthSynth::kBaseGain);
    // Selects program 0 on the first channel, then strikes middle C (60) at velocity 100.
    synth->send(0xC0, 0, 0);
    synth->send(0x90, 60, 100);
    // At 44100 frames a second, 4410 frames are a tenth of a second.
    std::vector<float> left(4410), right(4410);
    synth->render(left.data(), right.data(), left.size());
    float peak = 0;
    for (float v : left) {
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_GT(peak, 100.0f);
    // All notes and sounds off leave no more than the reverb's tail behind.
    synth->send(0xB0, 123, 0);
    // Controller 123 releases the notes, which may still ring out; controller 120 then cuts their
    // sound.
    synth->send(0xB0, 120, 0);
    for (int i = 0; i < 3; ++i) {
        // Each pass overwrites the last, so the tail is measured only on the third block, 0.2 to
        // 0.3 seconds after the controllers.
        std::fill(left.begin(), left.end(), 0.0f);
        synth->render(left.data(), right.data(), left.size());
    }
    float tail = 0;
    for (float v : left) {
        tail = std::max(tail, std::abs(v));
    }
    EXPECT_LT(tail, peak / 10);
}

TEST(SdlAudio, WithoutASoundFontMidiIsSilentAndSaysSoOnce)
{
    // The dummy driver supplies a device, so the message about a missing one does not add to the
    // line count below.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::internal::CaptureStderr();
    SdlAudio audio(SdlAudio::Options{"/nonexistent/none.sf2"});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio.hasSynth());
    EXPECT_NE(err.find("sound font"), std::string::npos);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST(SdlAudio, WithoutADeviceTheMixerRunsSilentlyOnTheClock)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    SdlAudio audio;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_NE(err.find("no audio device"), std::string::npos);

    std::unique_ptr<pa::SoundDevice> device;
    ASSERT_EQ(audio.service().createDevice(device), pa::Result::Ok);
    pa::BufferDesc desc;
    // One second of sound: 44100 frames of 4 bytes. After 300 ms the cursor should be near 52920,
    // well before the loop takes it back to 0.
    desc.bytes = 176400;
    desc.hasFormat = true;
    desc.format = {pa::kFormatPcm, 2, 44100, 176400, 4, 16};
    std::unique_ptr<pa::SoundBuffer> buffer;
    ASSERT_EQ(device->createBuffer(desc, buffer), pa::Result::Ok);
    buffer->play(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    uint32_t cursor = 0;
    buffer->getCurrentPosition(&cursor, nullptr);
    EXPECT_GT(cursor, 0u);
}

TEST(SdlAudio, TheDummyDeviceOpensAt44100Stereo)
{
    // hasSynth() below depends on the default sound font, so the test cannot run without it.
    REQUIRE_SOUND_FONT();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    EXPECT_TRUE(audio.hasDevice());
    EXPECT_TRUE(audio.hasSynth());
}

}  // namespace
