#include "platform/audio/MidiSong.h"
#include "platform/audio/Sequencer.h"
#include "tests/support/SoundData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace pa = platform::audio;

namespace {

// Tick 0: volume 100, program 5, note on; tick 480: tempo doubles, pitch bend;
// tick 960: note off; end of track at 960.
std::vector<uint8_t> song()
{
    return morva::test::makeMidi(
        0, 480,
        {{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 500000 us per quarter
          0x00, 0xB0, 0x07, 100, 0x00, 0xC0, 0x05, 0x00, 0x90, 60, 100,
          0x83, 0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90,  // 250000 us per quarter
          0x00, 0xE0, 0x00, 0x50,
          0x83, 0x60, 0x80, 60, 0x00,
          0x00, 0xFF, 0x2F, 0x00}});
}

std::shared_ptr<const pa::MidiSong> parsed()
{
    auto s = pa::MidiSong::parse(song(), 44100);
    EXPECT_TRUE(s.has_value());
    return std::make_shared<const pa::MidiSong>(*s);
}

void run(pa::Sequencer& sequencer, size_t frames)
{
    std::vector<float> l(frames), r(frames);
    sequencer.render(l.data(), r.data(), frames);
}

TEST(MidiSong, TheTempoMapPlacesEveryEvent)
{
    auto s = parsed();
    EXPECT_EQ(s->endTick(), 960u);
    EXPECT_EQ(s->frameAt(480), 22050u);
    EXPECT_EQ(s->frameAt(960), 33075u);
    EXPECT_EQ(s->tickAt(22050 + 5513), 720u);
    ASSERT_EQ(s->events().size(), 5u);
    EXPECT_EQ(s->events()[3].status, 0xE0);
    EXPECT_EQ(s->events()[4].frame, 33075u);
}

TEST(MidiSong, OnlyAStandardMidiFileIsTaken)
{
    EXPECT_FALSE(pa::MidiSong::parse({'R', 'I', 'F', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 44100));
    EXPECT_FALSE(pa::MidiSong::parse({'M', 'T', 'h', 'd'}, 44100));
    // A track that claims more than the file holds is read up to the end.
    auto bytes = song();
    bytes[21] = 0x7F;
    bytes.resize(bytes.size() - 9);  // the note off and the end of track
    auto cut = pa::MidiSong::parse(bytes, 44100);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->events().size(), 4u);
}

TEST(Sequencer, SendsEventsAtTheirFramesAndLoopsForEver)
{
    pa::Sequencer sequencer;
    sequencer.setRecording(true);
    sequencer.start(parsed(), 0, true);
    run(sequencer, 33075 * 2 + 10);
    auto sent = sequencer.sent();
    std::vector<uint64_t> noteOns;
    size_t silenced = 0;
    for (auto& e : sent) {
        if ((e.status & 0xF0) == 0x90) {
            noteOns.push_back(e.frame);
        }
        if ((e.status & 0xF0) == 0xB0 && e.data1 == 123) {
            ++silenced;
        }
    }
    EXPECT_EQ(noteOns, (std::vector<uint64_t>{0, 33075, 66150}));
    EXPECT_EQ(silenced, 32u);  // every channel at each of the two loop seams
    EXPECT_TRUE(sequencer.playing());
}

TEST(Sequencer, APieceThatIsNotLoopedEnds)
{
    pa::Sequencer sequencer;
    sequencer.start(parsed(), 0, false);
    run(sequencer, 40000);
    EXPECT_FALSE(sequencer.playing());
}

TEST(Sequencer, AStartLaterInThePieceReplaysTheControllersFirst)
{
    pa::Sequencer sequencer;
    sequencer.setRecording(true);
    sequencer.start(parsed(), 600, false);
    run(sequencer, 1);
    auto sent = sequencer.sent();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0].status, 0xB0);
    EXPECT_EQ(sent[0].data1, 7);
    EXPECT_EQ(sent[0].data2, 100);
    EXPECT_EQ(sent[1].status, 0xC0);
    EXPECT_EQ(sent[1].data1, 5);
    EXPECT_EQ(sent[2].status, 0xE0);
    EXPECT_EQ(sent.size(), 3u);  // no note is replayed
    EXPECT_EQ(sequencer.tick(), 600u);
}

TEST(Sequencer, StopSilencesEveryChannel)
{
    pa::Sequencer sequencer;
    sequencer.setRecording(true);
    sequencer.start(parsed(), 0, true);
    run(sequencer, 100);
    sequencer.clearSent();
    sequencer.stop();
    auto sent = sequencer.sent();
    ASSERT_EQ(sent.size(), 32u);
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].status, 0xB0 | (i / 2));
        EXPECT_EQ(sent[i].data1, i % 2 == 0 ? 123 : 120);
    }
    EXPECT_FALSE(sequencer.playing());
}

// What reaches the synthesiser, counted as it comes.
class CountingSynth : public pa::Synth {
public:
    void send(uint8_t status, uint8_t data1, uint8_t) override
    {
        ++messages;
        if (status == 0xB0 && data1 == 123) {
            ++silenced;
        }
    }
    void setGain(float) override {}
    void render(float*, float*, size_t) override {}

    size_t messages = 0;
    size_t silenced = 0;  // all notes off on the first channel: each loop seam and the stop
};

// Renders `seconds` of output in blocks the size a sound card asks for,
// giving the most messages one block sent.
size_t renderInBlocks(pa::Sequencer& sequencer, const CountingSynth& synth, double seconds)
{
    constexpr size_t kBlock = 1024;
    std::vector<float> l(kBlock), r(kBlock);
    size_t most = 0;
    for (size_t done = 0; done < static_cast<size_t>(seconds * 44100); done += kBlock) {
        const size_t before = synth.messages;
        sequencer.render(l.data(), r.data(), kBlock);
        most = std::max(most, synth.messages - before);
    }
    return most;
}

// One quarter note long, at the tempo given: a note on at its start, off at its end.
std::vector<uint8_t> oneQuarter(uint32_t microsPerQuarter)
{
    return morva::test::makeMidi(
        0, 480,
        {{0x00, 0xFF, 0x51, 0x03, static_cast<uint8_t>(microsPerQuarter >> 16),
          static_cast<uint8_t>(microsPerQuarter >> 8), static_cast<uint8_t>(microsPerQuarter), 0x00, 0x90, 60, 100,
          0x83, 0x60, 0x80, 60, 0x00, 0x00, 0xFF, 0x2F, 0x00}});
}

struct ShortLoop {
    const char* label;
    uint32_t microsPerQuarter;
    bool loops;
};

class ShortLoops : public ::testing::TestWithParam<ShortLoop> {};

// A damaged tempo can make a song a few output frames long; looped, it would
// start again (silencing every channel) thousands of times a second. A song
// shorter than a tenth of a second plays once; one of a tenth loops, ten
// times a second at most.
TEST_P(ShortLoops, StartAgainAtMostTenTimesASecond)
{
    auto parsedSong = pa::MidiSong::parse(oneQuarter(GetParam().microsPerQuarter), 44100);
    ASSERT_TRUE(parsedSong);
    CountingSynth synth;
    pa::Sequencer sequencer;
    sequencer.setSynth(&synth);
    sequencer.start(std::make_shared<const pa::MidiSong>(*parsedSong), 0, true);
    renderInBlocks(sequencer, synth, 5.0);
    EXPECT_EQ(sequencer.playing(), GetParam().loops);
    EXPECT_LE(synth.silenced, GetParam().loops ? 50u : 1u);
    EXPECT_LE(synth.messages, (synth.silenced + 1) * 34);
}

INSTANTIATE_TEST_SUITE_P(Table, ShortLoops,
                         ::testing::Values(ShortLoop{"ThreeFramesLong", 68, false},
                                           ShortLoop{"JustUnderATenth", 99000, false},
                                           ShortLoop{"ATenth", 100000, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// A song of ten seconds whose first tick holds a hundred thousand events:
// no render sends more than its share, and the rest follow in the renders
// after it, none left out.
TEST(Sequencer, EventsPackedIntoNoTimeAreSpreadOverTheRenders)
{
    constexpr size_t kNotes = 50000;
    std::vector<uint8_t> track = {0x00, 0x90, 60, 100};
    for (size_t i = 1; i < 2 * kNotes; ++i) {
        track.insert(track.end(), {0x00, 60, static_cast<uint8_t>(i % 2 == 0 ? 100 : 0)});
    }
    track.insert(track.end(), {0xCB, 0x00, 0xFF, 0x2F, 0x00});  // 9600 ticks: ten seconds
    auto parsedSong = pa::MidiSong::parse(morva::test::makeMidi(0, 480, {track}), 44100);
    ASSERT_TRUE(parsedSong);
    ASSERT_EQ(parsedSong->events().size(), 2 * kNotes);
    CountingSynth synth;
    pa::Sequencer sequencer;
    sequencer.setSynth(&synth);
    sequencer.start(std::make_shared<const pa::MidiSong>(*parsedSong), 0, false);
    const size_t most = renderInBlocks(sequencer, synth, 11.0);
    EXPECT_LE(most, 2048u);
    EXPECT_EQ(synth.messages, 2 * kNotes + 32);  // every event, then the stop
    EXPECT_FALSE(sequencer.playing());
}

}  // namespace
