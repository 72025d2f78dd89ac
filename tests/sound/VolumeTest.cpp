/*
 * Checks how a volume becomes an attenuation in hundredths of a decibel, how the setters limit
 * what they store, and that the result reaches the samples played. The conversion is tested alone
 * through a table of values; the other tests load a generated WAV file as an effect and go through
 * its setters.
 */
#include "classlib/sound/ISound.h"
#include "classlib/sound/SoundWave.h"
#include "tests/sound/SoundFixture.h"

namespace {

using kolt::sound::AbstractSound;

struct VolumeCase {
    int volume;
    int32_t attenuation;
};

class VolumeConversion : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeConversion, WholeDecibelsTruncatedTowardZero)
{
    EXPECT_EQ(AbstractSound::toAttenuation(GetParam().volume), GetParam().attenuation);
}

// 75 is 20 x log10(0.75) = -2.498 dB, cut to -2 and so -200; rounding down would give -300. 0 has
// no logarithm and takes the floor of -10000, as does -5, while 150 counts as 100.
INSTANTIATE_TEST_SUITE_P(Table, VolumeConversion,
                         ::testing::Values(VolumeCase{0, -10000}, VolumeCase{1, -4000}, VolumeCase{2, -3300},
                                           VolumeCase{10, -2000}, VolumeCase{25, -1200}, VolumeCase{50, -600},
                                           VolumeCase{75, -200}, VolumeCase{90, 0}, VolumeCase{99, 0},
                                           VolumeCase{100, 0}, VolumeCase{150, 0}, VolumeCase{-5, -10000}),
                         morva::test::RowName());

class SoundVolume : public morva::test::SoundTest {};

TEST_F(SoundVolume, SetVolumeClampsWhatItStores)
{
    morva::test::writeFile("sound/a.wav", morva::test::makeWav({}, morva::test::toBytes(morva::test::testSignal(4410, 2))));
    kolt::sound::ISound* s = manager().getSE(u"sound\\a.wav");
    s->setVolume(150);
    EXPECT_EQ(s->getVolume(), 100);
    s->setVolume(-5);
    EXPECT_EQ(s->getVolume(), 0);
    s->setPan(-10);
    EXPECT_EQ(s->getPan(), -1000);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SoundVolume, HalfVolumeIsSixDecibelsDown)
{
    // A constant signal makes the first output sample depend on the gain alone.
    morva::test::writeFile("sound/a.wav",
                           morva::test::makeWav({}, morva::test::toBytes(std::vector<int16_t>(8820, 20000))));
    kolt::sound::ISound* s = manager().getSE(u"sound/a.wav");
    s->setVolume(50);
    recorder().captureOutput(true);
    s->play(false);
    platform::sleepMs(10);
    auto out = recorder().output();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], 10024);  // 20000 x 10^(-600 / 2000)
}

}  // namespace
