/*
 * Plays small PCM buffers through the headless audio device and checks cursor, status, mixed
 * output, notifications and errors. The fixture opens the device, its helper creates a buffer and
 * fills it between lock and unlock, and sleepMs lets the time pass in which playing buffers are
 * mixed. Results are compared exactly, so a wait translates into frames at 44100 Hz: 100 ms are
 * 4410 frames, or 17640 bytes of cursor. Tests that read the output turn captureOutput on before
 * they play.
 */
#include "platform/audio/AudioEngine.h"
#include "platform/core/Thread.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/SoundData.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pa = platform::audio;
using morva::test::testSignal;

namespace {

constexpr uint32_t kFrameBytes = 4;  // 16-bit stereo

class MixerTest : public morva::test::HeadlessTest {
protected:
    // EXPECT and not ASSERT, because ASSERT returns from its function in a way a constructor does
    // not allow. The base constructor has to leave the platform ready, as the device is made
    // before SetUp runs.
    MixerTest() { EXPECT_EQ(audio().createDevice(device_), pa::Result::Ok); }

    pa::AudioService& audio() { return platform::current().audio(); }
    platform::headless::HeadlessAudio& recorder() { return headless().audioRecorder(); }

    std::unique_ptr<pa::SoundBuffer> buffer(const std::vector<int16_t>& stereo, uint32_t flags = 0)
    {
        pa::BufferDesc desc;
        desc.flags = flags;
        desc.bytes = static_cast<uint32_t>(stereo.size() * 2);
        desc.hasFormat = true;
        desc.format = {pa::kFormatPcm, 2, 44100, 176400, 4, 16};
        std::unique_ptr<pa::SoundBuffer> b;
        EXPECT_EQ(device_->createBuffer(desc, b), pa::Result::Ok);
        pa::LockSpan first, second;
        // The last argument asks for the whole buffer. From offset 0 nothing wraps round, so the
        // first span holds all the samples and the copy needs no second part.
        EXPECT_EQ(b->lock(0, 0, first, second, true), pa::Result::Ok);
        std::memcpy(first.data, stereo.data(), first.bytes);
        b->unlock(first, second);
        return b;
    }

    static uint32_t position(pa::SoundBuffer& b)
    {
        uint32_t play = 0;
        EXPECT_EQ(b.getCurrentPosition(&play, nullptr), pa::Result::Ok);
        return play;
    }
    static uint32_t status(pa::SoundBuffer& b)
    {
        uint32_t s = 0;
        EXPECT_EQ(b.getStatus(s), pa::Result::Ok);
        return s;
    }

    std::unique_ptr<pa::SoundDevice> device_;
};

TEST_F(MixerTest, ANonLoopingBufferPlaysItsSamplesThenStopsAtZero)
{
    auto data = testSignal(441, 2);
    auto b = buffer(data);
    recorder().captureOutput(true);
    ASSERT_EQ(b->play(false), pa::Result::Ok);
    platform::sleepMs(20);
    EXPECT_EQ(status(*b) & pa::kStatusPlaying, 0u);
    EXPECT_EQ(position(*b), 0u);
    auto out = recorder().output();
    // 20 ms are 882 frames of two samples each; the sound fills the first 441 frames and the rest
    // must be silence.
    ASSERT_EQ(out.size(), 882u * 2);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
    EXPECT_TRUE(std::all_of(out.begin() + data.size(), out.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(MixerTest, StopKeepsThePositionAndPlayResumesThere)
{
    auto b = buffer(testSignal(44100, 2));
    b->play(true);
    platform::sleepMs(100);
    b->stop();
    EXPECT_EQ(position(*b), 4410 * kFrameBytes);
    platform::sleepMs(100);
    EXPECT_EQ(position(*b), 4410 * kFrameBytes);
    b->play(true);
    platform::sleepMs(100);
    EXPECT_EQ(position(*b), 8820 * kFrameBytes);
}

TEST_F(MixerTest, PlayOnAPlayingBufferOnlyChangesTheLoopingFlag)
{
    auto b = buffer(testSignal(44100, 2));
    b->play(false);
    platform::sleepMs(100);
    b->play(true);
    EXPECT_EQ(position(*b), 4410 * kFrameBytes);
    EXPECT_EQ(status(*b), pa::kStatusPlaying | pa::kStatusLooping);
    // The buffer is one second long, so without the new looping flag it would have stopped during
    // this wait.
    platform::sleepMs(2000);
    EXPECT_NE(status(*b) & pa::kStatusPlaying, 0u);
}

TEST_F(MixerTest, DuplicatesShareTheSamplesButNotTheCursor)
{
    auto original = buffer(std::vector<int16_t>(882, 0));
    std::unique_ptr<pa::SoundBuffer> copy;
    ASSERT_EQ(device_->duplicate(*original, copy), pa::Result::Ok);
    auto data = testSignal(441, 2);
    pa::LockSpan first, second;
    original->lock(0, 0, first, second, true);
    std::memcpy(first.data, data.data(), first.bytes);
    original->unlock(first, second);

    recorder().captureOutput(true);
    copy->play(false);
    platform::sleepMs(5);
    EXPECT_EQ(position(*original), 0u);
    // 5 ms are 220.5 frames and the cursor shows whole ones. The half has to be carried over for
    // the next 5 ms to bring the copy to 441 frames, the full length compared below.
    EXPECT_EQ(position(*copy), 220 * kFrameBytes);
    platform::sleepMs(5);
    auto out = recorder().output();
    EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
}

TEST_F(MixerTest, ANotificationFiresOnceItsByteHasBeenPlayed)
{
    auto b = buffer(testSignal(44100, 2), pa::kCtrlPositionNotify);
    platform::WakeEvent event;
    ASSERT_EQ(b->queryNotify(), pa::Result::Ok);
    // Each place is the last byte of a frame: frame 4410 is done at 100 ms and frame 22050 at 500
    // ms. The buffer lasts 1000 ms, so its second round gives 1100 and 1500.
    ASSERT_EQ(b->setNotificationPositions({{4410 * kFrameBytes - 1, &event}, {22050 * kFrameBytes - 1, &event}}),
              pa::Result::Ok);
    std::vector<uint32_t> wakes;
    platform::Thread worker;
    worker.start([&] {
        // Four waits match the four signals expected; with one signal fewer the worker would go on
        // waiting and join would not return.
        for (int i = 0; i < 4; ++i) {
            event.wait();
            wakes.push_back(platform::nowMs());
        }
    });
    b->setCurrentPosition(30000 * kFrameBytes);  // moving the cursor by hand signals nothing
    b->setCurrentPosition(0);
    b->play(true);
    platform::sleepMs(1600);
    b->stop();
    worker.join();
    EXPECT_EQ(wakes, (std::vector<uint32_t>{100, 500, 1100, 1500}));
}

TEST_F(MixerTest, NotificationsOnABufferWithoutTheFlagAreRefused)
{
    auto b = buffer(testSignal(100, 2));
    EXPECT_NE(b->queryNotify(), pa::Result::Ok);
}

struct GainCase {
    int32_t volume;
    int32_t pan;
    int16_t left;
    int16_t right;
};

class MixerGain : public MixerTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(MixerGain, AttenuationAndPanScaleTheChannels)
{
    const GainCase& c = GetParam();
    auto b = buffer(std::vector<int16_t>(200, 10000));
    b->setVolume(c.volume);
    b->setPan(c.pan);
    recorder().captureOutput(true);
    b->play(true);
    platform::sleepMs(1);
    auto out = recorder().output();
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[0], c.left);
    EXPECT_EQ(out[1], c.right);
}

// Volume and pan are in hundredths of a decibel: -2000 is -20 dB, a tenth, so 10000 becomes 1000,
// and -600 is a factor of about 0.5012. A positive pan lowers the left channel, a negative one the
// right.
INSTANTIATE_TEST_SUITE_P(Table, MixerGain,
                         ::testing::Values(GainCase{0, 0, 10000, 10000}, GainCase{-2000, 0, 1000, 1000},
                                           GainCase{-600, 0, 5012, 5012}, GainCase{-10000, 0, 0, 0},
                                           GainCase{0, 10000, 0, 10000}, GainCase{0, -2000, 10000, 1000}),
                         morva::test::RowName());

TEST_F(MixerTest, EveryCallIsRecordedAndCanBeMadeToFail)
{
    auto b = buffer(testSignal(100, 2));
    // The failure applies to the next Play alone, and the failed call is recorded too, which makes
    // the count 2.
    recorder().fail(pa::AudioCall::Play, pa::Result::PrioLevelNeeded);
    EXPECT_EQ(b->play(false), pa::Result::PrioLevelNeeded);
    EXPECT_EQ(b->play(false), pa::Result::Ok);
    EXPECT_EQ(recorder().count(pa::AudioCall::Play), 2u);
}

TEST_F(MixerTest, ALostBufferReportsItUntilRestored)
{
    auto b = buffer(testSignal(100, 2));
    // The 2 is the number of restores that fail before one succeeds; the refused play does not use
    // one up.
    recorder().engine().markLost(b->id(), 2);
    EXPECT_NE(status(*b) & pa::kStatusBufferLost, 0u);
    EXPECT_EQ(b->play(false), pa::Result::BufferLost);
    EXPECT_EQ(b->restore(), pa::Result::BufferLost);
    EXPECT_EQ(b->restore(), pa::Result::BufferLost);
    EXPECT_EQ(b->restore(), pa::Result::Ok);
    EXPECT_EQ(status(*b) & pa::kStatusBufferLost, 0u);
}

}  // namespace
