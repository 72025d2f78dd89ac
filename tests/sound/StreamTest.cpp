/*
 * Compares streamed music sample by sample with the piece it came from, through refills, loops,
 * pauses, stops and releases. A stream plays from a buffer that a worker thread keeps refilling,
 * so a mistake in a refill shows up as the first sample that differs. The tests follow one
 * pattern: write a piece, get it as background music, switch the capture on right before play(),
 * sleep, then call firstDifference(). The wave stream is compared with the signal itself, the Ogg
 * stream with the decoded file. They differ on a pause: a wave piece starts again, an Ogg piece
 * goes on.
 */
#include "classlib/sound/StreamingSoundOgg.h"
#include "classlib/sound/StreamingSoundWave.h"
#include "tests/sound/SoundFixture.h"

#include <ostream>
#include <string>

namespace {

using namespace morva::test;
namespace pa = platform::audio;

constexpr size_t kRate = 44100;

// The piece played over and over, cut at total samples. total counts single samples, so a stereo
// caller doubles it, and data must not be empty because its size is the divisor.
std::vector<int16_t> repeated(const std::vector<int16_t>& data, size_t total)
{
    std::vector<int16_t> out(total);
    for (size_t i = 0; i < total; ++i) {
        out[i] = data[i % data.size()];
    }
    return out;
}

class WaveStream : public SoundTest {
protected:
    // Mono at 44100 Hz: the buffer holds 16 segments of 33074 bytes, 6 seconds.
    kolt::sound::StreamingSoundWave* music(const std::vector<int16_t>& samples)
    {
        // The name is the same on each call, so a second piece is read only after releaseAll() has
        // dropped the cached one.
        writeWav("sound/music.wav", samples, 1);
        return dynamic_cast<kolt::sound::StreamingSoundWave*>(manager().getBGM(u"sound\\music.wav"));
    }
};

TEST_F(WaveStream, PlaysExactlyItsSamplesAndStopsAfterTheLast)
{
    // 8 s do not fit in the 6 s buffer, so the piece needs refills and the buffer is gone round
    // once.
    auto data = testSignal(8 * kRate, 1);
    auto* s = music(data);
    ASSERT_NE(s, nullptr);
    // 6 s at 88200 bytes a second, split in 16, is 33075 bytes; a 16-bit sample must not be split,
    // which leaves 33074.
    EXPECT_EQ(s->getSegmentBytes(), 33074u);
    recorder().captureOutput(true);
    ASSERT_TRUE(s->play(false));
    // Still playing 0.1 s before the end; at 10 s in all, 2 s past it, the stream must have
    // stopped by itself.
    platform::sleepMs(7900);
    EXPECT_TRUE(s->isPlaying());
    platform::sleepMs(2100);
    EXPECT_FALSE(s->isPlaying());
    auto left = leftOutput();
    EXPECT_EQ(firstDifference(left, data), -1);
    // Old buffer content played after the last sample would show here.
    EXPECT_TRUE(std::all_of(left.begin() + data.size(), left.end(), [](int16_t v) { return v == 0; }));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WaveStream, LoopsWithoutASeam)
{
    // One piece is longer than the 6 s buffer and one shorter, so that the loop point falls
    // several times into a single filling.
    for (size_t seconds : {8u, 1u}) {
        auto data = testSignal(seconds * kRate, 1, static_cast<int>(seconds));
        auto* s = music(data);
        recorder().captureOutput(true);
        ASSERT_TRUE(s->play(true));
        platform::sleepMs(20000);
        EXPECT_TRUE(s->isPlaying());
        auto left = leftOutput();
        EXPECT_EQ(firstDifference(left, repeated(data, 20 * kRate)), -1) << seconds << " s";
        // Drops the cached sound so the next round reads the new file, and ends the capture so
        // that the next one starts from nothing.
        manager().releaseAll();
        recorder().captureOutput(false);
    }
    EXPECT_TRUE(boxes().empty());
}

// The capture begins after the pause, so its first sample has to be the first of the piece, not
// the one 2 s in where the pause came.
TEST_F(WaveStream, APauseStartsThePieceAgainFromTheBeginning)
{
    auto data = testSignal(8 * kRate, 1);
    auto* s = music(data);
    s->play(true);
    platform::sleepMs(2000);
    EXPECT_TRUE(s->togglePause());
    EXPECT_FALSE(s->isPlaying());
    platform::sleepMs(500);
    recorder().captureOutput(true);
    EXPECT_TRUE(s->togglePause());
    platform::sleepMs(3000);
    EXPECT_EQ(firstDifference(leftOutput(), std::vector<int16_t>(data.begin(), data.begin() + 3 * kRate)), -1);
}

TEST_F(WaveStream, ReleaseEndsTheWorkerBeforeTheBufferGoes)
{
    auto* s = music(testSignal(8 * kRate, 1));
    s->play(true);
    platform::sleepMs(1000);
    size_t before = recorder().engine().liveBuffers();
    manager().releaseAll();
    // Exactly one buffer goes, the stream's own.
    EXPECT_EQ(recorder().engine().liveBuffers(), before - 1);
    // Leaves time in which a worker that outlived the release would reach for the buffer that is
    // gone.
    platform::sleepMs(1000);
}

// One wave format and the segment size it must give. Sixteen segments make the buffer: 16 times
// 132300 bytes at 176400 bytes a second is 12 s.
struct SegmentCase {
    uint16_t channels, bits;
    uint32_t rate;
    uint32_t segment;
};

class WaveSegments : public SoundTest, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(WaveSegments, TheSegmentKeepsTheBlockAlignmentAsAFactor)
{
    const SegmentCase& c = GetParam();
    WavLayout layout;
    layout.channels = c.channels;
    layout.bits = c.bits;
    layout.rate = c.rate;
    // One second of data with each byte at 128: silence for 8-bit samples but not for 16-bit ones,
    // which is why the output is checked for 8 bits alone.
    writeFile("sound/m.wav", makeWav(layout, std::vector<uint8_t>(c.rate * c.channels * c.bits / 8, 128)));
    auto* s = dynamic_cast<kolt::sound::StreamingSoundWave*>(manager().getBGM(u"sound/m.wav"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getSegmentBytes(), c.segment);
    EXPECT_EQ(s->getBufferBytes(), 16 * c.segment);
    // Silence past the end of 8-bit data is 128, which plays as nothing.
    recorder().captureOutput(true);
    s->play(false);
    // Half a second longer than the data, so the padding after its end is heard as well.
    platform::sleepMs(1500);
    auto out = recorder().output();
    if (c.bits == 8) {
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WaveSegments,
                         ::testing::Values(SegmentCase{2, 16, 44100, 132300},  // 12 seconds in the buffer
                                           SegmentCase{1, 8, 11025, 2067},     // 3 seconds
                                           SegmentCase{2, 8, 22050, 16536}),   // 7.5 seconds, rounded to 2 bytes
                         RowName());

TEST_F(WaveStream, ASoundReadAgainAfterItsReleaseStreamsAgain)
{
    auto data = testSignal(8 * kRate, 1);
    auto* s = music(data);
    s->play(false);
    platform::sleepMs(500);
    // Released through the sound itself and not the manager, so the object stays and the pointer
    // can be used for another read().
    s->release();
    ASSERT_TRUE(s->read(manager().getAudio(), u"sound/music.wav", 1));
    recorder().captureOutput(true);
    ASSERT_TRUE(s->play(false));
    // One second more than the piece lasts, so the second run is followed to its own end.
    platform::sleepMs(9000);
    EXPECT_EQ(firstDifference(leftOutput(), data), -1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(WaveStream, AFailedRefillIsReportedFromTheWorkerAndTheStreamGoesOn)
{
    expectBox(u"handleWaveStreamNotification()");
    auto* s = music(testSignal(8 * kRate, 1));
    s->play(true);
    // Armed after play(), so that the first filling succeeds and the failure meets the worker.
    recorder().fail(pa::AudioCall::Lock);
    platform::sleepMs(1000);
    auto records = headless().boxRecorder().records();
    ASSERT_EQ(records.size(), 1u);
    // The box must come from the worker's thread; play() had already returned without one.
    EXPECT_EQ(records[0].thread, platform::ThreadKind::StreamWorker);
    EXPECT_EQ(kolt::KString(records[0].request.caption).toUtf8(), "handleWaveStreamNotification()");
    EXPECT_EQ(kolt::KString(records[0].request.text).toUtf8(), "Lock()に失敗しました。");
    // A refill that fails must not end the stream.
    EXPECT_TRUE(s->isPlaying());
}

class OggStream : public SoundTest {
protected:
    // Also sets reference_, which a later call replaces. It holds interleaved stereo, so one
    // second is 2 * kRate entries.
    kolt::sound::StreamingSoundOgg* music(const std::vector<int16_t>& stereo)
    {
        writeFile("sound/music.ogg", encodeOgg(stereo, 2, 44100));
        reference_ = decodeOgg("sound/music.ogg");
        return dynamic_cast<kolt::sound::StreamingSoundOgg*>(manager().getBGM(u"sound\\music.ogg"));
    }
    std::vector<int16_t> reference_;
};

TEST_F(OggStream, PlaysExactlyTheDecodedSamplesAndThenReportsItHasEnded)
{
    auto* s = music(testSignal(5 * kRate, 2));
    ASSERT_NE(s, nullptr);
    // At 176400 bytes a second half the buffer lasts 1.5 s, so the 5 s piece needs several
    // refills.
    EXPECT_EQ(s->getHalfBytes(), 264600u);
    recorder().captureOutput(true);
    ASSERT_TRUE(s->play(false));
    // Playing a stream that already plays is refused and must not disturb it; the comparison below
    // would show a restart.
    EXPECT_FALSE(s->play(false));
    platform::sleepMs(4900);
    EXPECT_TRUE(s->isPlaying());
    platform::sleepMs(300);
    EXPECT_FALSE(s->isPlaying());
    auto out = recorder().output();
    EXPECT_EQ(firstDifference(out, reference_), -1);
    EXPECT_TRUE(std::all_of(out.begin() + reference_.size(), out.end(), [](int16_t v) { return v == 0; }));
    // Over, it starts again from the top.
    recorder().captureOutput(false);
    recorder().captureOutput(true);
    // Marks where the recording stands at the restart, so that the comparison starts there whether
    // or not anything was recorded before it.
    size_t from = recorder().output().size();
    EXPECT_TRUE(s->play(false));
    platform::sleepMs(1000);
    EXPECT_EQ(firstDifference(recorder().output(),
                              std::vector<int16_t>(reference_.begin(), reference_.begin() + 2 * kRate), from),
              -1);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(OggStream, LoopsWithoutASeam)
{
    // 5 s run over several refills, while 1 s is shorter than half the buffer, so one refill has
    // to take in the end of the piece and its start again.
    for (size_t seconds : {5u, 1u}) {
        auto* s = music(testSignal(seconds * kRate, 2, static_cast<int>(seconds)));
        recorder().captureOutput(true);
        ASSERT_TRUE(s->play(true));
        platform::sleepMs(12000);
        EXPECT_TRUE(s->isPlaying());
        auto out = recorder().output();
        EXPECT_EQ(firstDifference(out, repeated(reference_, 12 * kRate * 2)), -1) << seconds << " s";
        manager().releaseAll();
        recorder().captureOutput(false);
    }
}

TEST_F(OggStream, APauseContinuesWhereItStopped)
{
    auto* s = music(testSignal(6 * kRate, 2));
    recorder().captureOutput(true);
    s->play(true);
    platform::sleepMs(2000);
    EXPECT_TRUE(s->togglePause());
    EXPECT_FALSE(s->isPlaying());
    platform::sleepMs(700);
    EXPECT_TRUE(s->togglePause());
    EXPECT_TRUE(s->isPlaying());
    platform::sleepMs(3000);
    auto out = recorder().output();
    std::vector<int16_t> expected(reference_.begin(), reference_.begin() + 2 * kRate * 2);
    // 700 ms of silence: 44.1 frames a millisecond make 30870 frames, or 61740 samples in stereo.
    // Multiplying by 441 before dividing by 10 keeps the whole-number result exact.
    expected.insert(expected.end(), 700 * 441 / 10 * 2, 0);
    // The music goes on at the 2 s mark, the very sample after the last one heard before the
    // pause.
    expected.insert(expected.end(), reference_.begin() + 2 * kRate * 2, reference_.begin() + 5 * kRate * 2);
    EXPECT_EQ(firstDifference(out, expected), -1);
}

TEST_F(OggStream, StopRefillsFromTheStart)
{
    auto* s = music(testSignal(6 * kRate, 2));
    s->play(false);
    // Longer than the 1.5 s of one half, so by then a refill has replaced the opening; stop() has
    // to bring it back.
    platform::sleepMs(2500);
    EXPECT_TRUE(s->stop());
    // A second stop finds nothing to stop and says so.
    EXPECT_FALSE(s->stop());
    recorder().captureOutput(true);
    s->play(false);
    platform::sleepMs(2000);
    EXPECT_EQ(firstDifference(recorder().output(), std::vector<int16_t>(reference_.begin(), reference_.begin() + 2 * kRate * 2)),
              -1);
}

// A stop and the play after it, as the music of a stage is stopped and
// played again when the heroine starts over: the stream begins at the
// piece's first sample and goes on through every refill as a play from the
// start does, whenever the stop came and however long the stream stood.
struct StopThenPlayCase {
    const char* name;
    size_t seconds;          // the piece's length
    bool loopBefore;         // the play before the stop
    uint32_t playedMs;       // how long it played before the stop
    uint32_t stoppedMs;      // how long it stood stopped
    bool loopAfter;          // the play after it
    uint32_t listenedMs;     // how long that play is heard
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failures then show the row's name instead of its raw bytes.
void PrintTo(const StopThenPlayCase& c, std::ostream* out)
{
    *out << c.name;
}

class OggStopThenPlay : public OggStream, public ::testing::WithParamInterface<StopThenPlayCase> {};

TEST_P(OggStopThenPlay, PlaysFromTheFirstSampleOnThroughEveryRefill)
{
    const StopThenPlayCase& c = GetParam();
    auto* s = music(testSignal(c.seconds * kRate, 2, static_cast<int>(c.seconds)));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->play(c.loopBefore));
    platform::sleepMs(c.playedMs);
    ASSERT_TRUE(s->stop());
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->getPlayState(), kolt::sound::StreamingSoundOgg::kStopped);
    // Starts at 1 so that the 0 expected below must have been written by the call.
    uint32_t cursor = 1;
    ASSERT_EQ(s->buffer(0)->getCurrentPosition(&cursor, nullptr), pa::Result::Ok);
    EXPECT_EQ(cursor, 0u);
    platform::sleepMs(c.stoppedMs);
    // Switched on only now, so neither the first play nor the time stopped is in the recording.
    recorder().captureOutput(true);
    ASSERT_TRUE(s->play(c.loopAfter));
    platform::sleepMs(c.listenedMs);
    // Milliseconds to stereo samples: 7000 ms are 308700 frames, or 617400 samples.
    const size_t heard = c.listenedMs * kRate / 1000 * 2;
    std::vector<int16_t> expected = c.loopAfter ? repeated(reference_, heard) : reference_;
    // Cuts or pads to what was heard. Of an 8 s piece heard for 7 s the last second goes; a 5 s
    // piece played once and heard for 6 s gains a second of silence, so the check covers the quiet
    // after the end too.
    expected.resize(heard, 0);
    EXPECT_EQ(firstDifference(recorder().output(), expected), -1);
    EXPECT_TRUE(boxes().empty());
}

// The stops fall at different points of the 1.5 s halves: 500 ms is within the first, 2500 ms in
// the second, and 4200 ms comes after the 3 s buffer has gone round. Rows that play once before
// the stop are stopped before the piece ends, such as 500 ms into a piece of 1 s, since stop() has
// to find it playing.
INSTANTIATE_TEST_SUITE_P(
    Table, OggStopThenPlay,
    ::testing::Values(StopThenPlayCase{"AtOnce", 8, false, 2500, 0, false, 7000},
                      StopThenPlayCase{"BeforeAnyRefill", 8, true, 500, 0, true, 7000},
                      StopThenPlayCase{"OnceTheBufferWrapped", 8, true, 4200, 0, false, 7000},
                      StopThenPlayCase{"AfterStandingStopped", 8, false, 2500, 700, true, 7000},
                      StopThenPlayCase{"ThroughTheEndLooping", 5, true, 2500, 0, true, 12000},
                      StopThenPlayCase{"ThroughTheEndOnce", 5, false, 3100, 0, false, 6000},
                      StopThenPlayCase{"AShortPieceLoopingAgain", 1, true, 2500, 0, true, 6000},
                      StopThenPlayCase{"AShortPieceLoopingThenOnce", 1, true, 2500, 0, false, 3000},
                      StopThenPlayCase{"AShortPieceOnceThenLooping", 1, false, 500, 300, true, 6000}),
    [](const ::testing::TestParamInfo<StopThenPlayCase>& info) { return std::string(info.param.name); });

// Stopped twice over before the worker looked again, and paused in between:
// the play that follows still starts at the top and runs on without a seam.
TEST_F(OggStream, StopsInQuickSuccessionStillPlayFromTheStart)
{
    auto* s = music(testSignal(8 * kRate, 2));
    s->play(true);
    // More than 1.5 s, so the buffer no longer holds just the opening when the first stop comes.
    platform::sleepMs(2200);
    EXPECT_TRUE(s->stop());
    EXPECT_TRUE(s->play(true));
    EXPECT_TRUE(s->togglePause());
    EXPECT_TRUE(s->togglePause());
    EXPECT_TRUE(s->stop());
    recorder().captureOutput(true);
    EXPECT_TRUE(s->play(true));
    // 10 s of an 8 s piece, so the loop back to the start is checked as well.
    platform::sleepMs(10000);
    EXPECT_EQ(firstDifference(recorder().output(), repeated(reference_, 10 * kRate * 2)), -1);
}

TEST_F(OggStream, ReleaseEndsTheWorker)
{
    music(testSignal(6 * kRate, 2))->play(true);
    platform::sleepMs(1000);
    manager().releaseAll();
    // Taken after the release, so any sleep of the stream's worker from this time on means that it
    // is still running.
    uint64_t released = scheduler().elapsedMs();
    scheduler().clearSleeps();
    platform::sleepMs(1000);
    // The test's own sleep is in the list too, so the entries are told apart by the kind of
    // thread.
    for (const auto& sleep : scheduler().sleeps()) {
        EXPECT_FALSE(sleep.kind == platform::ThreadKind::StreamWorker && sleep.at >= released);
    }
    EXPECT_EQ(recorder().engine().liveBuffers(), 0u);
}

}  // namespace
