/*
 * Plays installed sound files through the game's sound classes and checks what the recorder
 * captured. Every test skips if its file is absent, then turns capture on before play(), so that
 * the first samples are not lost, and sleeps past the sound's end before it reads the output. The
 * WAV tests ask only for audible output and a finished state, while the Ogg test compares the
 * output with a separate decode.
 */
#include "classlib/sound/SoundWave.h"
#include "classlib/sound/StreamingSoundOgg.h"
#include "classlib/sound/StreamingSoundWave.h"
#include "tests/sound/SoundFixture.h"

#include <filesystem>

namespace {

using namespace morva::test;

// Files of Debian packages no one here made: alsa-utils and
// sound-theme-freedesktop (scripts/install-deps installs both).
const char* kWav = "/usr/share/sounds/alsa/Front_Center.wav";
const char* kOgg = "/usr/share/sounds/freedesktop/stereo/bell.oga";

// A skip must come from the test's own body: GTEST_SKIP in a helper only
// returns from the helper, and the test would go on without its file.
#define REQUIRE_INSTALLED(path)                                \
    do {                                                       \
        if (!std::filesystem::exists(path)) {                  \
            GTEST_SKIP() << (path) << " is not installed";     \
        }                                                      \
    } while (false)

class DebianSamples : public SoundTest {
protected:
    static bool loud(const std::vector<int16_t>& out)
    {
        // The limit of 1000 is about 30 dB below 16-bit full scale, so a silent or nearly silent
        // recording does not pass.
        return std::any_of(out.begin(), out.end(), [](int16_t v) { return v > 1000 || v < -1000; });
    }
};

TEST_F(DebianSamples, AWavEffectPlaysToItsEnd)
{
    REQUIRE_INSTALLED(kWav);
    auto* s = dynamic_cast<kolt::sound::SoundWave*>(manager().getSE(kolt::KString::fromUtf8(kWav)));
    ASSERT_NE(s, nullptr);
    auto bytes = std::filesystem::file_size(kWav);
    // The buffer may be smaller than the file by the WAV header and other chunks, for which fewer
    // than 200 bytes are allowed.
    EXPECT_GT(s->getBufferBytes(), bytes - 200);
    recorder().captureOutput(true);
    EXPECT_TRUE(s->play(false));
    platform::sleepMs(3000);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(loud(recorder().output()));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DebianSamples, AStreamedWavPlaysAndEnds)
{
    REQUIRE_INSTALLED(kWav);
    auto* s = manager().getBGM(kolt::KString::fromUtf8(kWav));
    recorder().captureOutput(true);
    EXPECT_TRUE(s->play(false));
    platform::sleepMs(1000);
    EXPECT_TRUE(s->isPlaying());
    platform::sleepMs(15000);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(loud(recorder().output()));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DebianSamples, AStreamedOggGivesExactlyWhatTheDecoderGives)
{
    REQUIRE_INSTALLED(kOgg);
    auto reference = decodeOgg(kOgg);
    ASSERT_FALSE(reference.empty());
    kolt::sound::StreamingSoundOgg s;
    kolt::KString name = kolt::KString::fromUtf8(kOgg);
    ASSERT_TRUE(s.read(manager().getAudio(), name.c_str(), 1));
    recorder().captureOutput(true);
    EXPECT_TRUE(s.play(false));
    // Two samples make one frame at 44100 frames a second, so 88200 samples give 1000 ms, and 500
    // ms more let the stream notice its end.
    platform::sleepMs(static_cast<uint32_t>(reference.size() / 2 * 1000 / 44100 + 500));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(firstDifference(recorder().output(), reference), -1);
    s.release();
}

}  // namespace
