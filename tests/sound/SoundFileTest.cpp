/*
 * Checks the two file readers below the sound classes, without playing anything. Both open a file
 * by name, give out its PCM bytes through read() and start over with rewind(), but they differ at
 * the end of the data: WaveFile returns fewer bytes and leaves the rest of the buffer alone, while
 * OggFile fills the rest with zeros, or with the piece again when looping.
 */
#include "classlib/sound/OggFile.h"
#include "classlib/sound/WaveFile.h"
#include "tests/sound/SoundFixture.h"

namespace {

using namespace morva::test;

class SoundFiles : public SoundTest {};

TEST_F(SoundFiles, AWaveFileCountsDownWhatIsLeftUntilRewound)
{
    auto pcm = toBytes(testSignal(1000, 2));
    WavLayout layout;
    layout.fmtSize = 18;  // an extra size after the PCM record is stepped over
    layout.chunkBeforeData = true;
    writeFile("sound/a.wav", makeWav(layout, pcm));
    kolt::sound::WaveFile file;
    // Written as sound/a.wav and opened in capitals: the lookup must not depend on case.
    ASSERT_TRUE(file.open(u"SOUND/A.WAV"));
    EXPECT_EQ(file.getFormat().blockAlign, 4);
    EXPECT_EQ(file.getFormat().extraSize, 0);
    // getSize() is what is left to read, not the file's length: 4000 bytes here, 0 after the two
    // reads, 4000 again after rewind().
    EXPECT_EQ(file.getSize(), pcm.size());
    std::vector<uint8_t> into(pcm.size() + 100, 0xEE);
    uint32_t got = 0;
    ASSERT_TRUE(file.read(into.data(), 3000, &got));
    EXPECT_EQ(got, 3000u);
    ASSERT_TRUE(file.read(into.data() + 3000, 5000, &got));
    // 5000 bytes are asked for and 1000 are left, so the read succeeds with the shorter count.
    EXPECT_EQ(got, pcm.size() - 3000);
    EXPECT_EQ(file.getSize(), 0u);
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), into.begin()));
    // The byte after the data still has its fill value, so nothing was written past the end.
    EXPECT_EQ(into[pcm.size()], 0xEE);
    ASSERT_TRUE(file.rewind());
    EXPECT_EQ(file.getSize(), pcm.size());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SoundFiles, AnOggFileReadPastItsEndIsPaddedOrLoopedAsAsked)
{
    writeFile("sound/a.ogg", encodeOgg(testSignal(11025, 2), 2, 44100));
    // Vorbis is lossy, so the decoded file and not the signal put in is what the reader has to
    // match.
    auto reference = toBytes(decodeOgg("sound/a.ogg"));
    kolt::sound::OggFile file;
    ASSERT_TRUE(file.open(u"sound/a.ogg"));
    ASSERT_EQ(file.getSize(), reference.size());
    std::vector<uint8_t> into(reference.size() * 2 + 1000, 0xEE);
    uint32_t got = 0;
    ASSERT_TRUE(file.read(into.data(), static_cast<uint32_t>(into.size()), &got));
    // got counts the real bytes alone, though the zeros after them were written too, over the 0xEE
    // fill.
    EXPECT_EQ(got, reference.size());
    EXPECT_TRUE(std::equal(reference.begin(), reference.end(), into.begin()));
    EXPECT_TRUE(std::all_of(into.begin() + reference.size(), into.end(), [](uint8_t b) { return b == 0; }));

    // The first read ended at the end of the piece; without going back, the looped read would not
    // start with its first sample.
    file.rewind();
    file.setLoop(true);
    ASSERT_TRUE(file.read(into.data(), static_cast<uint32_t>(into.size()), &got));
    EXPECT_EQ(got, into.size());
    // The second pass must follow the first at once, with no gap where the piece starts over.
    EXPECT_TRUE(std::equal(reference.begin(), reference.end(), into.begin() + reference.size()));
}

TEST_F(SoundFiles, AnOggNameOutsideAsciiOpens)
{
    writeFile("sound/曲.ogg", encodeOgg(testSignal(4410, 1), 1, 22050));
    kolt::sound::OggFile file;
    ASSERT_TRUE(file.open(u"sound/曲.ogg"));
    EXPECT_EQ(file.getFormat().channels, 1);
    EXPECT_EQ(file.getFormat().samplesPerSec, 22050u);
    // 22050 samples a second, one channel, 2 bytes each.
    EXPECT_EQ(file.getFormat().avgBytesPerSec, 44100u);
}

TEST_F(SoundFiles, NoNameIsReportedByEachReader)
{
    expectBox(u"OggFile.openOggFile()");
    expectBox(u"WaveFile.openWaveFile()");
    kolt::sound::WaveFile wave;
    kolt::sound::OggFile ogg;
    EXPECT_FALSE(wave.open(static_cast<const char16_t*>(nullptr)));
    EXPECT_FALSE(ogg.open(static_cast<const char16_t*>(nullptr)));
    // Boxes are compared in the order they were shown, wave before ogg, whatever the order of the
    // expectBox() calls above.
    EXPECT_EQ(boxes(), (std::vector<Box>{{"WaveFile.openWaveFile()", "ファイル名が指定されていません。"},
                                         {"OggFile.openOggFile()", "ファイル名が指定されていません。"}}));
}

}  // namespace
