#include "platform/audio/MidiSong.h"
#include "platform/audio/Sequencer.h"
#include "tests/support/SoundData.h"

#include <gtest/gtest.h>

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

}  // namespace
