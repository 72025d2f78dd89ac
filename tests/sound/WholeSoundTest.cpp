/*
 * Plays effects held whole in sound buffers, WAV and Ogg, and compares the recorded output, the
 * buffer cursors and the audio calls with exact numbers. Most tests load a sound, let a set time
 * pass with sleepMs and then look at the buffer. At 44100 Hz, 100 ms are 4410 frames, and a frame
 * of 16-bit stereo is 4 bytes, which gives the cursor values. The failure tests arm an error or
 * mark a buffer lost after loading and before play.
 */
#include "classlib/sound/SoundOgg.h"
#include "classlib/sound/SoundWave.h"
#include "tests/sound/SoundFixture.h"

namespace {

using namespace morva::test;
namespace pa = platform::audio;

class WholeSound : public SoundTest {
protected:
    // Writes to the same path on each call, so a second call in one test replaces the first file.
    // The result is null when the manager's sound is not a SoundWave.
    kolt::sound::SoundWave* effect(const std::vector<int16_t>& stereo)
    {
        writeWav("sound/se.wav", stereo, 2);
        return dynamic_cast<kolt::sound::SoundWave*>(manager().getSE(u"sound\\se.wav"));
    }
    // The position is in bytes, not frames or samples.
    static uint32_t cursor(kolt::sound::SoundWave* s, int index = 0)
    {
        uint32_t play = 0;
        s->buffer(index)->getCurrentPosition(&play, nullptr);
        return play;
    }
};

TEST_F(WholeSound, AnEffectPlaysItsSamplesOnce)
{
    auto data = testSignal(4410, 2);
    auto* s = effect(data);
    ASSERT_NE(s, nullptr);
    recorder().captureOutput(true);
    EXPECT_TRUE(s->play(false));
    EXPECT_TRUE(s->isPlaying());
    platform::sleepMs(200);
    EXPECT_FALSE(s->isPlaying());
    auto out = recorder().output();
    EXPECT_EQ(firstDifference(out, data), -1);
    // The 200 ms give 8820 frames for 4410 of data, so the output reaches past the data and its
    // tail must be silent.
    EXPECT_TRUE(std::all_of(out.begin() + data.size(), out.end(), [](int16_t v) { return v == 0; }));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WholeSound, APauseKeepsThePositionAndTheRestartIdiomStartsAFinishedSoundAgain)
{
    auto* s = effect(testSignal(44100, 2));
    s->play(false);
    platform::sleepMs(300);
    // Still playing: pause and play again resumes where it was.
    s->togglePause();
    EXPECT_FALSE(s->isPlaying());
    // 300 ms x 44.1 frames = 13230 frames.
    EXPECT_EQ(cursor(s), 13230u * 4);
    platform::sleepMs(100);
    EXPECT_TRUE(s->play(false));
    EXPECT_EQ(cursor(s), 13230u * 4);
    // Played out: the buffer is back at 0, so the same two calls restart it.
    platform::sleepMs(1000);
    // 30870 frames were left after the pause, 700 ms of sound, so the 1000 ms run past the end.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(cursor(s), 0u);
    s->togglePause();
    EXPECT_FALSE(s->play(false));  // already playing again, from the start
    EXPECT_TRUE(s->isPlaying());
    platform::sleepMs(100);
    EXPECT_EQ(cursor(s), 4410u * 4);
    EXPECT_TRUE(s->reset());
    EXPECT_EQ(cursor(s), 0u);
}

TEST_F(WholeSound, AMutedEffectStaysSilentUntilPlayedAgain)
{
    auto* s = effect(testSignal(44100, 2));
    s->setVolume(0);
    EXPECT_TRUE(s->play(false));
    // At volume 0 play answers true without starting the buffer, so raising the volume later has
    // nothing to make audible.
    EXPECT_FALSE(s->isPlaying());
    s->setVolume(100);
    platform::sleepMs(10);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->play(false));
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(WholeSound, PlayOnAPlayingWaveIsRefusedButAnOggStartsAgainWhereItIs)
{
    auto* wave = effect(testSignal(44100, 2));
    wave->play(false);
    EXPECT_FALSE(wave->play(false));

    writeFile("sound/se.ogg", encodeOgg(testSignal(44100, 2), 2, 44100));
    auto* ogg = dynamic_cast<kolt::sound::SoundOgg*>(manager().getSE(u"sound/se.ogg"));
    ASSERT_NE(ogg, nullptr);
    EXPECT_TRUE(ogg->play(false));
    platform::sleepMs(100);
    EXPECT_TRUE(ogg->play(false));
    EXPECT_TRUE(ogg->isPlaying());
    // Still 100 ms into the sound: the second play did not rewind to 0.
    EXPECT_EQ(cursor(ogg), 4410u * 4);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WholeSound, AnOggEffectHoldsTheWholeDecodedFile)
{
    auto data = testSignal(22050, 2);
    writeFile("sound/se.ogg", encodeOgg(data, 2, 44100));
    // Ogg Vorbis is lossy, so the effect is compared with a separate decoding of the same file and
    // not with the signal that was encoded.
    auto reference = decodeOgg("sound/se.ogg");
    auto* ogg = dynamic_cast<kolt::sound::SoundOgg*>(manager().getSE(u"sound/se.ogg"));
    ASSERT_NE(ogg, nullptr);
    // The reference counts samples of both channels, two bytes each.
    EXPECT_EQ(ogg->getBufferBytes(), reference.size() * 2);
    recorder().captureOutput(true);
    ogg->play(false);
    platform::sleepMs(1000);
    EXPECT_EQ(firstDifference(recorder().output(), reference), -1);
}

TEST_F(WholeSound, WithEveryBufferPlayingOneIsStartedAgain)
{
    writeFile("sound/se.ogg", encodeOgg(testSignal(44100, 2), 2, 44100));
    kolt::sound::SoundOgg ogg;
    ASSERT_TRUE(ogg.read(manager().getAudio(), u"sound/se.ogg", 3));
    // Each play finds the buffers before it busy and takes the next one, so after the loop buffer
    // 0 has run for 300 ms and buffer 2 for 100 ms.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ogg.play(false));
        platform::sleepMs(100);
    }
    for (int i = 0; i < 3; ++i) {
        uint32_t status = 0;
        ogg.buffer(i)->getStatus(status);
        EXPECT_NE(status & pa::kStatusPlaying, 0u) << i;
    }
    EXPECT_EQ(cursor(&ogg, 0), 13230u * 4);
    EXPECT_EQ(cursor(&ogg, 2), 4410u * 4);
    EXPECT_TRUE(ogg.play(false));  // on a randomly chosen one, which just plays on
    // Still the three buffers asked for in read: the extra play adds none.
    EXPECT_EQ(recorder().engine().liveBuffers(), 3u);
}

TEST_F(WholeSound, APlaySetsVolumeAndPanOnTheChosenBufferFirst)
{
    auto* s = effect(testSignal(4410, 2));
    s->setVolume(50);
    // Drops the calls made by loading and by setVolume, so the list below holds those of play
    // alone.
    recorder().clearRecords();
    platform::sleepMs(10);
    ASSERT_TRUE(s->play(true));
    std::vector<std::pair<pa::AudioCall, int64_t>> calls;
    for (const auto& r : recorder().records()) {
        EXPECT_EQ(r.buffer, s->buffer(0)->id());
        EXPECT_EQ(r.atMs, 10u);
        calls.emplace_back(r.call, r.detail.value);
    }
    using C = pa::AudioCall;
    // -600 is the attenuation of volume 50, and the 1 of Play is the loop flag.
    EXPECT_EQ(calls, (std::vector<std::pair<pa::AudioCall, int64_t>>{
                         {C::GetStatus, 0}, {C::GetStatus, 0}, {C::GetStatus, 0},  // playing?, which buffer, lost?
                         {C::SetVolume, -600}, {C::SetPan, 0}, {C::Play, 1}}));
}

struct PlayFailure {
    pa::Result result;
    const char* text;
};

class PlayFailures : public WholeSound, public ::testing::WithParamInterface<PlayFailure> {};

TEST_P(PlayFailures, AFailedPlayNamesItsCause)
{
    expectBox(u"SoundWave::play()");
    auto* s = effect(testSignal(441, 2));
    // Armed after loading, and for the Play call, so the effect itself is read normally.
    recorder().fail(pa::AudioCall::Play, GetParam().result);
    EXPECT_FALSE(s->play(false));
    EXPECT_EQ(boxes(), (std::vector<Box>{{"SoundWave::play()", GetParam().text}}));
}

// A result with a name of its own adds that name and its meaning to the box; the general Failed
// leaves the text ending at the colon.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayFailures,
    ::testing::Values(
        PlayFailure{pa::Result::BufferLost, "Play()に失敗しました。：DSERR_BUFFERLOST(バッファメモリが失われました。)"},
        PlayFailure{pa::Result::InvalidCall,
                    "Play()に失敗しました。：DSERR_INVALIDCALL(このオブジェクトの現在の状態では、この関数は有効ではありません。)"},
        PlayFailure{pa::Result::InvalidParam,
                    "Play()に失敗しました。：DSERR_INVALIDPARAM(無効なパラメータが関数に渡されました。)"},
        PlayFailure{pa::Result::PrioLevelNeeded,
                    "Play()に失敗しました。：DSERR_PRIOLEVELNEEDED(関数を成功させるために必要な優先レベルを持っていません。)"},
        PlayFailure{pa::Result::Failed, "Play()に失敗しました。："}),
    RowName());

TEST_F(WholeSound, ALostBufferIsRestoredAndRefilledBeforeItPlays)
{
    auto data = testSignal(4410, 2);
    auto* s = effect(data);
    // Overwrites the samples with a pattern, so that a play which restored the buffer without
    // refilling it would be heard as a difference from the data.
    pa::LockSpan first, second;
    s->buffer(0)->lock(0, 0, first, second, true);
    std::fill(first.data, first.data + first.bytes, uint8_t{0x55});
    s->buffer(0)->unlock(first, second);
    recorder().engine().markLost(s->buffer(0)->id(), 3);
    recorder().captureOutput(true);
    EXPECT_TRUE(s->play(false));
    platform::sleepMs(200);
    // Three answers of "lost", 10 ms apart, before the play.
    EXPECT_EQ(firstDifference(recorder().output(), data, 1323 * 2), -1);
    // Three Restore calls that still find the buffer lost and the fourth that succeeds. The 30 ms
    // of waiting are the 1323 frames, times 2 channels, skipped in the comparison above.
    EXPECT_EQ(recorder().count(pa::AudioCall::Restore), 4u);
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
