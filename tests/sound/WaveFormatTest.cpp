// WAV files at the edges of what the reader takes: a single sample, samples
// wider than 16 bits, formats the mixer cannot play, and a damaged stream
// whose header claims far more than its data.
#include "classlib/sound/SoundWave.h"
#include "classlib/sound/StreamingSoundWave.h"
#include "tests/sound/SoundFixture.h"

#include <algorithm>

namespace {

using namespace morva::test;

// Three frames of one format and what each plays as on the 16-bit scale
// (its first channel).
struct FormatCase {
    const char* label;
    uint16_t channels, bits;
    uint32_t rate;
    std::vector<uint8_t> pcm;
    std::vector<int16_t> left;
};

const FormatCase kFormats[] = {
    {"OneSample8BitMono", 1, 8, 22050, {0xC0}, {0x4000}},
    {"OneSample16BitMono", 1, 16, 44100, {0x34, 0x12}, {0x1234}},
    {"OneSample8BitStereo", 2, 8, 11025, {0x40, 0x80}, {-0x4000}},
    {"OneSample16BitStereo", 2, 16, 44100, {0x00, 0x80, 0xFF, 0x7F}, {-0x8000}},
    {"Wide24BitMono", 1, 24, 44100, {0x00, 0x34, 0x12, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00}, {0x1234, -0x4000, 0}},
    {"Wide24BitStereo", 2, 24, 44100, {0x00, 0x00, 0x40, 0x00, 0x00, 0x20}, {0x4000}},
    {"Wide32BitMono", 1, 32, 44100, {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x80}, {0x4000, -0x8000}},
    // Part of a sample after the last whole one plays as nothing.
    {"TrailingPartOfASample", 1, 16, 44100, {0x00, 0x10, 0x7F}, {0x1000}},
};

class WaveFormats : public SoundTest, public ::testing::WithParamInterface<FormatCase> {
protected:
    void SetUp() override
    {
        const FormatCase& c = GetParam();
        WavLayout layout;
        layout.channels = c.channels;
        layout.bits = c.bits;
        layout.rate = c.rate;
        writeFile("sound/edge.wav", makeWav(layout, c.pcm));
    }

    // What the sound plays from its start at the file's rate (one output
    // frame a sample at 44100 Hz; otherwise its first sample at the first frame).
    void expectPlays(kolt::sound::ISound* sound)
    {
        const FormatCase& c = GetParam();
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(boxes(), std::vector<Box>{});
        recorder().captureOutput(true);
        EXPECT_TRUE(sound->play(false));
        platform::sleepMs(100);
        const std::vector<int16_t> left = leftOutput();
        ASSERT_GE(left.size(), c.left.size());
        if (c.rate == 44100) {
            EXPECT_EQ(std::vector<int16_t>(left.begin(), left.begin() + c.left.size()), c.left);
        } else {
            EXPECT_EQ(left.front(), c.left.front());
        }
    }
};

TEST_P(WaveFormats, PlaysAsAnEffect)
{
    expectPlays(manager().getSE(u"sound/edge.wav"));
}

TEST_P(WaveFormats, PlaysAsMusic)
{
    expectPlays(manager().getBGM(u"sound/edge.wav"));
    manager().releaseAll();
}

INSTANTIATE_TEST_SUITE_P(Table, WaveFormats, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.label); });

// Formats the reader takes (PCM with a block alignment) that the mixer cannot
// play: the box names the format, so the player knows what to convert.
struct RefusedCase {
    const char* label;
    uint16_t channels, bits;
    uint32_t rate;
    int blockAlign;
    const char* format;
};

const RefusedCase kRefused[] = {
    {"TwelveBits", 2, 12, 44100, -1, "PCM 12bit 2ch 44100Hz"},
    {"RateAboveTheMixer", 1, 16, 384000, -1, "PCM 16bit 1ch 384000Hz"},
    {"BlockOfAnotherLayout", 2, 16, 44100, 6, "PCM 16bit 2ch 44100Hz block 6"},
};

class RefusedWaveFormats : public SoundTest, public ::testing::WithParamInterface<RefusedCase> {
protected:
    void SetUp() override
    {
        const RefusedCase& c = GetParam();
        WavLayout layout;
        layout.channels = c.channels;
        layout.bits = c.bits;
        layout.rate = c.rate;
        layout.blockAlign = c.blockAlign;
        writeFile("sound/odd.wav", makeWav(layout, std::vector<uint8_t>(600, 0)));
    }
    void expectSilentAndQuiet(kolt::sound::ISound* sound)
    {
        ASSERT_NE(sound, nullptr);
        clearBoxes();
        EXPECT_FALSE(sound->play(false));
        EXPECT_FALSE(sound->isPlaying());
        EXPECT_EQ(boxes(), std::vector<Box>{});
    }
};

TEST_P(RefusedWaveFormats, AnEffectNamesTheFormat)
{
    kolt::sound::ISound* sound = manager().getSE(u"sound/odd.wav");
    EXPECT_EQ(boxes(), (std::vector<Box>{
                           {"SoundWave.read()", std::string("CreateSoundWaveBuffer()に失敗しました。：") + GetParam().format}}));
    expectSilentAndQuiet(sound);
}

TEST_P(RefusedWaveFormats, MusicNamesTheFormat)
{
    kolt::sound::ISound* sound = manager().getBGM(u"sound/odd.wav");
    EXPECT_EQ(boxes(), (std::vector<Box>{{"StreamingSoundWave::read()",
                                          std::string("CreateSoundBuffer()に失敗しました。：") + GetParam().format}}));
    expectSilentAndQuiet(sound);
    manager().releaseAll();
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedWaveFormats, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SoundTest, ALoopingSingleSampleFasterThanTheOutputStaysInsideItsBuffer)
{
    // At 96 kHz each output frame steps past the whole one-sample buffer.
    WavLayout layout;
    layout.channels = 1;
    layout.rate = 96000;
    writeFile("sound/tick.wav", makeWav(layout, {0x00, 0x20}));
    kolt::sound::ISound* sound = manager().getSE(u"sound/tick.wav");
    ASSERT_NE(sound, nullptr);
    recorder().captureOutput(true);
    EXPECT_TRUE(sound->play(true));
    platform::sleepMs(50);
    const std::vector<int16_t> left = leftOutput();
    ASSERT_FALSE(left.empty());
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](int16_t v) { return v == 0x2000; }));
    EXPECT_EQ(boxes(), std::vector<Box>{});
}

// The damaged stream: a data chunk of one byte of 8-bit mono whose header
// claims a byte rate of 22 MB a second.
std::vector<uint8_t> oneByteClaimingAHugeRate()
{
    WavLayout layout;
    layout.channels = 1;
    layout.bits = 8;
    layout.rate = 44100;
    auto bytes = makeWav(layout, {0xA0});
    for (int i = 0; i < 4; ++i) {
        bytes[28 + i] = static_cast<uint8_t>(22'020'096u >> (8 * i));
    }
    return bytes;
}

TEST_F(SoundTest, ADamagedStreamIsSizedByTheRateItsSamplesHave)
{
    writeFile("sound/one.wav", oneByteClaimingAHugeRate());
    auto* s = dynamic_cast<kolt::sound::StreamingSoundWave*>(manager().getBGM(u"sound/one.wav"));
    ASSERT_NE(s, nullptr);
    // Three seconds of 44100 one-byte samples, as for an honest header.
    EXPECT_EQ(s->getSegmentBytes(), 8268u);
    EXPECT_EQ(s->getBufferBytes(), 16u * 8268u);
    recorder().captureOutput(true);
    ASSERT_TRUE(s->play(true));
    platform::sleepMs(4000);
    EXPECT_TRUE(s->togglePause());
    EXPECT_TRUE(s->togglePause());
    platform::sleepMs(4000);
    const std::vector<int16_t> left = leftOutput();
    ASSERT_GE(left.size(), 8u * 44100u);
    // (0xA0 - 128) x 256 in every frame, across refills, a pause and a resume.
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](int16_t v) { return v == 0x2000; }));
    EXPECT_EQ(boxes(), std::vector<Box>{});
    manager().releaseAll();
}

TEST_F(SoundTest, AStreamShorterThanASegmentRepeatsWholeAcrossEveryRefill)
{
    // Seven samples do not divide a segment: every refill starts where the
    // previous one left off inside the data.
    const std::vector<int16_t> data{100, -200, 300, -400, 500, -600, 700};
    writeWav("sound/short.wav", data, 1);
    auto* s = dynamic_cast<kolt::sound::StreamingSoundWave*>(manager().getBGM(u"sound/short.wav"));
    ASSERT_NE(s, nullptr);
    recorder().captureOutput(true);
    ASSERT_TRUE(s->play(true));
    platform::sleepMs(9000);
    const std::vector<int16_t> left = leftOutput();
    ASSERT_GE(left.size(), 9u * 44100u - 1);
    long wrong = -1;
    for (size_t i = 0; i < left.size() && wrong < 0; ++i) {
        if (left[i] != data[i % data.size()]) {
            wrong = static_cast<long>(i);
        }
    }
    EXPECT_EQ(wrong, -1);
    EXPECT_EQ(boxes(), std::vector<Box>{});
    manager().releaseAll();
}

}  // namespace
