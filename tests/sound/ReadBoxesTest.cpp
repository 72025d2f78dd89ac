/*
 * Runs the reads of the four sound classes through their failures and compares the message box of
 * each, then checks that narrow names work like wide ones. One parameterised test serves all the
 * classes: a row of kReads names the class to make, the way its read is to fail and the exact box
 * expected. The sounds are made directly and not through the manager, which lends just its audio
 * device.
 */
#include "classlib/sound/SoundOgg.h"
#include "classlib/sound/SoundWave.h"
#include "classlib/sound/StreamingSoundOgg.h"
#include "classlib/sound/StreamingSoundWave.h"
#include "tests/sound/SoundFixture.h"

#include <functional>
#include <memory>

namespace {

using namespace morva::test;
namespace pa = platform::audio;

// The four sound classes share their read's steps; each keeps its own box
// for every way the read can fail.
enum class Failure { NoName, NoBuffers, BufferRefused, DuplicateRefused };

// One row of the table. make builds the sound behind the ISound interface, ogg chooses which kind
// of file is written for it, and label becomes the test's name, so it must be unique and made of
// letters, digits or underscores.
struct ReadCase {
    const char* label;
    std::function<std::unique_ptr<kolt::sound::ISound>()> make;
    bool ogg;
    Failure failure;
    Box box;
};

// Gives each class a plain function with the same signature, so that it can be stored in
// ReadCase::make.
template <class Sound>
std::unique_ptr<kolt::sound::ISound> make()
{
    return std::make_unique<Sound>();
}

using kolt::sound::SoundOgg;
using kolt::sound::SoundWave;
using kolt::sound::StreamingSoundOgg;
using kolt::sound::StreamingSoundWave;

// The streamed classes have rows for a missing name and a refused buffer alone. For the two effect
// classes a refused duplicate is expected to show the same box as a refused first buffer, so the
// box does not tell these apart.
const ReadCase kReads[] = {
    {"WaveNoName", make<SoundWave>, false, Failure::NoName, {"SoundWave.read()", "ファイル名が指定されていません。"}},
    {"WaveNoBuffers", make<SoundWave>, false, Failure::NoBuffers,
     {"SoundWave.read()", "バッファーを確保できませんでした。"}},
    {"WaveBufferRefused", make<SoundWave>, false, Failure::BufferRefused,
     {"SoundWave.read()", "CreateSoundWaveBuffer()に失敗しました。"}},
    {"WaveDuplicateRefused", make<SoundWave>, false, Failure::DuplicateRefused,
     {"SoundWave.read()", "CreateSoundWaveBuffer()に失敗しました。"}},
    {"OggNoName", make<SoundOgg>, true, Failure::NoName,
     {"SoundOgg.read()", "ファイル名が不正です。(全角は指定できません。)"}},
    {"OggNoBuffers", make<SoundOgg>, true, Failure::NoBuffers, {"SoundOgg.read()", "バッファーを確保できませんでした。"}},
    {"OggBufferRefused", make<SoundOgg>, true, Failure::BufferRefused,
     {"SoundOgg.read()", "CreateSoundBuffer()に失敗しました。"}},
    {"OggDuplicateRefused", make<SoundOgg>, true, Failure::DuplicateRefused,
     {"SoundOgg.read()", "CreateSoundBuffer()に失敗しました。"}},
    {"StreamedWaveNoName", make<StreamingSoundWave>, false, Failure::NoName,
     {"StreamingSoundWave::read()", "WaveFileの読み込みに失敗しました。"}},
    {"StreamedWaveBufferRefused", make<StreamingSoundWave>, false, Failure::BufferRefused,
     {"StreamingSoundWave::read()", "CreateSoundBuffer()に失敗しました。"}},
    {"StreamedOggNoName", make<StreamingSoundOgg>, true, Failure::NoName,
     {"StreamingSound::read()", "OggFileの読み込みに失敗しました。"}},
    {"StreamedOggBufferRefused", make<StreamingSoundOgg>, true, Failure::BufferRefused,
     {"StreamingSoundOgg::read()", "CreateSoundBuffer()に失敗しました。"}},
};

class SoundRead : public SoundTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SoundRead, AFailedReadShowsTheClassesOwnBoxAndLeavesTheSoundSilent)
{
    const ReadCase& c = GetParam();
    const char16_t* name = c.ogg ? u"sound/piece.ogg" : u"sound/piece.wav";
    if (c.ogg) {
        writeFile("sound/piece.ogg", encodeOgg(testSignal(4410, 2), 2, 44100));
    } else {
        writeWav("sound/piece.wav", testSignal(4410, 2), 2);
    }
    // The device must be set up before a failure is armed: setup creates the primary buffer with
    // CreateBuffer as well, so arming first would break createAudio() and not the read under test.
    kolt::KDirectAudio& audio = manager().getAudio();
    clearBoxes();
    if (c.failure == Failure::BufferRefused) {
        recorder().fail(pa::AudioCall::CreateBuffer);
    } else if (c.failure == Failure::DuplicateRefused) {
        recorder().fail(pa::AudioCall::Duplicate);
    }
    std::unique_ptr<kolt::sound::ISound> sound = c.make();
    // A count of 0 is what provokes NoBuffers; the other rows ask for two, so the effect classes
    // have a second buffer to duplicate and DuplicateRefused can strike.
    const int buffers = c.failure == Failure::NoBuffers ? 0 : 2;
    // The conditional has the type const char16_t*, so even the null name goes to the wide
    // overload.
    EXPECT_FALSE(sound->read(audio, c.failure == Failure::NoName ? nullptr : name, buffers));
    EXPECT_EQ(boxes(), std::vector<Box>{c.box});
    clearBoxes();
    // Playing a sound whose read failed returns false quietly; the box was already shown once by
    // read().
    EXPECT_FALSE(sound->play(false));
    EXPECT_EQ(boxes(), std::vector<Box>{});
    // The manager does not know this sound, so its releaseAll() would not reach it.
    sound->release();
}

INSTANTIATE_TEST_SUITE_P(Table, SoundRead, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.label); });

// The name in the Japanese code page reads the same file as the wide one.
TEST_F(SoundTest, EachSoundReadsANarrowNameAsItsWideOne)
{
    writeWav("sound/piece.wav", testSignal(4410, 2), 2);
    writeFile("sound/piece.ogg", encodeOgg(testSignal(4410, 2), 2, 44100));
    kolt::KDirectAudio& audio = manager().getAudio();
    SoundWave wave;
    SoundOgg ogg;
    StreamingSoundWave streamedWave;
    StreamingSoundOgg streamedOgg;
    // The arguments here are plain char literals and pick the narrow overloads; the streams ask
    // for one buffer, the effects for two.
    EXPECT_TRUE(wave.read(audio, "sound/piece.wav", 2));
    EXPECT_TRUE(ogg.read(audio, "sound/piece.ogg", 2));
    EXPECT_TRUE(streamedWave.read(audio, "sound/piece.wav", 1));
    EXPECT_TRUE(streamedOgg.read(audio, "sound/piece.ogg", 1));
    // 4410 frames of 2 channels at 2 bytes a sample, 17640 bytes in all.
    EXPECT_EQ(wave.getBufferBytes(), 4410u * 4);
    EXPECT_EQ(boxes(), std::vector<Box>{});
    expectBox(u"SoundWave.read()");
    SoundWave unnamed;
    // A bare nullptr would fit the wide overload as well as the narrow one; the cast picks the
    // narrow one.
    EXPECT_FALSE(unnamed.read(audio, static_cast<const char*>(nullptr), 2));
    EXPECT_EQ(boxes(), (std::vector<Box>{{"SoundWave.read()", "ファイル名が指定されていません。"}}));
    streamedWave.release();
    streamedOgg.release();
}

}  // namespace
