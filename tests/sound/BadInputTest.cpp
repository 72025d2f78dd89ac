#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "classlib/sound/SoundOgg.h"
#include "classlib/sound/SoundWave.h"
#include "tools/datagen/OggPages.h"
#include "tests/sound/SoundFixture.h"
#include "tests/support/Fifo.h"

#include <filesystem>
#include <optional>

namespace {

using namespace morva::test;

const Box kMmioFailed{"WaveFile.open()", "readMMIO()に失敗しました。"};
const Box kNotLoaded{"エラー", "ちゃんと読み込めて…ない！？"};
const Box kEffect{"SoundWave.read()", "WaveFileを読み込めませんでした。"};
const Box kStream{"StreamingSoundWave::read()", "WaveFileの読み込みに失敗しました。"};
const Box kOggEffect{"SoundOgg.read()", "OggFileを読み込めませんでした。"};
const Box kOggStream{"StreamingSound::read()", "OggFileの読み込みに失敗しました。"};

// A sound's own box for a file it cannot read names the file.
Box naming(Box box, const char16_t* name)
{
    box.second += "：" + kolt::KString(name).toUtf8();
    return box;
}

struct BadFile {
    const char* label;
    const char16_t* name;
    std::vector<uint8_t> (*bytes)();
    std::vector<Box> fileBoxes;  // before the sound's own box
    bool ogg;
    bool fifo = false;  // a FIFO nobody writes to in the file's place
};

std::vector<uint8_t> pcm() { return toBytes(testSignal(441, 2)); }

const BadFile kBadFiles[] = {
    {"NotRiff", u"sound/bad.wav", [] { WavLayout s; s.riffId = "RIFX"; return makeWav(s, pcm()); },
     {{"WaveFile::readMMIO()", "有効なファイルでありません。"}, kMmioFailed}, false},
    {"NotWave", u"sound/bad.wav", [] { WavLayout s; s.formType = "AVI "; return makeWav(s, pcm()); },
     {{"WaveFile::readMMIO()", "有効なファイルでありません。"}, kMmioFailed}, false},
    {"NoDataChunk", u"sound/bad.wav", [] { WavLayout s; s.dataChunk = false; return makeWav(s, pcm()); },
     {{"rewindWaveFile()", "チャンクのデータ部に進入できませんでした。"}, kNotLoaded}, false},
    {"BlockAlignZero", u"sound/bad.wav", [] { WavLayout s; s.blockAlign = 0; return makeWav(s, pcm()); },
     {{"WaveFile::readMMIO()", "PCMフォーマットじゃないよぉ…"}, kMmioFailed}, false},
    {"NotPcm", u"sound/bad.wav", [] { WavLayout s; s.formatTag = 2; return makeWav(s, pcm()); },
     {{"WaveFile::readMMIO()", "PCMフォーマットじゃないよぉ…"}, kMmioFailed}, false},
    {"Empty", u"sound/bad.wav", [] { return std::vector<uint8_t>(); },
     {{"WaveFile::readMMIO()", "チャンク進入エラー"}, kMmioFailed}, false},
    {"Missing", u"sound/none.wav", nullptr, {{"openWaveFile().ファイルが開けません。", "sound/none.wav"}}, false},
    {"OggTruncated", u"sound/bad.ogg",
     [] { auto b = encodeOgg(testSignal(44100, 2), 2, 44100); b.resize(200); return b; }, {}, true},
    {"OggNotVorbis", u"sound/bad.ogg", [] { return makeWav({}, pcm()); }, {}, true},
    {"Fifo", u"sound/fifo.wav", nullptr, {{"openWaveFile().ファイルが開けません。", "sound/fifo.wav"}}, false, true},
    {"OggFifo", u"sound/fifo.ogg", nullptr, {}, true, true},
};

class BadSoundFile : public SoundTest, public ::testing::WithParamInterface<BadFile> {
protected:
    void SetUp() override
    {
        const std::string path = kolt::KString(GetParam().name).toUtf8();
        if (GetParam().bytes) {
            writeFile(path, GetParam().bytes());
        }
        if (GetParam().fifo) {
            std::filesystem::create_directories("sound");
            makeFifo(path);
        }
    }
    // The manager's sound of the file. A reader that waits on a FIFO fails
    // the test rather than hanging it.
    kolt::sound::ISound* get(bool music)
    {
        const char16_t* name = GetParam().name;
        kolt::sound::SoundManager& sounds = manager();
        kolt::sound::ISound* sound = nullptr;
        EXPECT_TRUE(finishesBesideFifo(kolt::KString(name).toUtf8(), [&] {
            sound = music ? sounds.getBGM(name) : sounds.getSE(name);
        })) << "the reader waited for data";
        return sound;
    }
    void expectSilentAndQuiet(kolt::sound::ISound* sound)
    {
        ASSERT_NE(sound, nullptr);
        clearBoxes();
        EXPECT_FALSE(sound->play(false));
        EXPECT_FALSE(sound->isPlaying());
        EXPECT_FALSE(sound->togglePause());
        sound->stop();
        EXPECT_TRUE(boxes().empty());
    }
};

TEST_P(BadSoundFile, AnEffectShowsItsBoxesOnceAndIsCachedSilent)
{
    const BadFile& c = GetParam();
    kolt::sound::ISound* sound = get(false);
    std::vector<Box> expected = c.fileBoxes;
    expected.push_back(naming(c.ogg ? kOggEffect : kEffect, c.name));
    EXPECT_EQ(boxes(), expected);
    expectSilentAndQuiet(sound);
    EXPECT_EQ(manager().getSE(c.name), sound);
    EXPECT_TRUE(boxes().empty());
}

TEST_P(BadSoundFile, MusicShowsItsBoxesOnceAndIsCachedSilent)
{
    const BadFile& c = GetParam();
    kolt::sound::ISound* sound = get(true);
    std::vector<Box> expected = c.fileBoxes;
    expected.push_back(naming(c.ogg ? kOggStream : kStream, c.name));
    EXPECT_EQ(boxes(), expected);
    expectSilentAndQuiet(sound);
    manager().releaseAll();
}

INSTANTIATE_TEST_SUITE_P(Table, BadSoundFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SoundTest, ADataSizePastTheEndIsCutToWhatIsThere)
{
    auto data = testSignal(4410, 2);
    WavLayout layout;
    layout.claimExtra = 0x7FFF0000;
    layout.chunkBeforeData = true;
    writeFile("sound/long.wav", makeWav(layout, toBytes(data)));
    auto* s = dynamic_cast<kolt::sound::SoundWave*>(manager().getSE(u"sound/long.wav"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getBufferBytes(), data.size() * 2);
    recorder().captureOutput(true);
    EXPECT_TRUE(s->play(false));
    platform::sleepMs(200);
    EXPECT_EQ(firstDifference(recorder().output(), data), -1);
    EXPECT_TRUE(boxes().empty());
}

// No buffer was made since the records were last cleared.
void expectNoBufferMade(platform::headless::HeadlessAudio& audio)
{
    for (const auto& record : audio.records()) {
        EXPECT_NE(record.call, platform::audio::AudioCall::CreateBuffer);
    }
}

// An Ogg file whose last page claims `samples` samples a channel, however
// little it holds (a second of sound, so that the first page of sound is
// another page and the start stays at 0).
std::vector<uint8_t> oggClaiming(int64_t samples)
{
    auto bytes = encodeOgg(testSignal(44100, 2), 2, 44100);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const size_t last = text.rfind("OggS");
    for (int i = 0; i < 8; ++i) {
        bytes[last + 6 + i] = static_cast<uint8_t>(static_cast<uint64_t>(samples) >> (8 * i));
    }
    morva::datagen::fixOggChecksums(bytes);
    return bytes;
}

TEST_F(SoundTest, AnOggEffectClaimingMoreThanTheBoundIsRefusedWithoutItsBuffer)
{
    // 20 million stereo samples are 80 MB of PCM from a file of a few kB.
    writeFile("sound/claims.ogg", oggClaiming(20'000'000));
    kolt::sound::SoundManager& sounds = manager();
    recorder().clearRecords();
    kolt::sound::ISound* sound = sounds.getSE(u"sound/claims.ogg");
    EXPECT_EQ(boxes(), std::vector<Box>{naming(kOggEffect, u"sound/claims.ogg")});
    expectNoBufferMade(recorder());
    clearBoxes();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->play(false));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SoundTest, AnOggEffectAtTheBoundStillLoads)
{
    // The bound counts bytes of PCM: stereo 16-bit is four a sample.
    writeFile("sound/full.ogg", oggClaiming(kolt::sound::SoundOgg::MAX_CLAIMED_BUFFER_BYTES / 4));
    auto* sound = dynamic_cast<kolt::sound::SoundOgg*>(manager().getSE(u"sound/full.ogg"));
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(sound->getBufferBytes(), kolt::sound::SoundOgg::MAX_CLAIMED_BUFFER_BYTES);
}

TEST_F(SoundTest, StreamedWaveMusicWhoseFormatClaimsTooMuchIsRefusedWithoutItsBuffer)
{
    // 16 segments of 3/16 of the byte rate times the block alignment: 255
    // channels of 16 bits at 44100 Hz make 34 GB.
    WavLayout layout;
    layout.channels = 255;
    writeFile("sound/rate.wav", makeWav(layout, std::vector<uint8_t>(3 * 510, 0)));
    kolt::sound::SoundManager& sounds = manager();
    recorder().clearRecords();
    kolt::sound::ISound* sound = sounds.getBGM(u"sound/rate.wav");
    EXPECT_EQ(boxes(), std::vector<Box>{naming(kStream, u"sound/rate.wav")});
    expectNoBufferMade(recorder());
    ASSERT_NE(sound, nullptr);
    clearBoxes();
    EXPECT_FALSE(sound->play(true));
    EXPECT_TRUE(boxes().empty());
    sounds.releaseAll();
}

TEST_F(SoundTest, StreamedWaveMusicWhoseByteRateClaimsTooMuchTakesTheRateOfItsSamples)
{
    // A claimed 64 MB a second would make 768 MB; the samples' own rate
    // makes the usual 12 seconds of 16-bit stereo.
    auto bytes = makeWav({}, pcm());
    for (int i = 0; i < 4; ++i) {
        bytes[28 + i] = static_cast<uint8_t>(64'000'000u >> (8 * i));
    }
    writeFile("sound/rate.wav", bytes);
    auto* sound = dynamic_cast<kolt::sound::SoundWave*>(manager().getBGM(u"sound/rate.wav"));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getBufferBytes(), 16u * 132300u);
    EXPECT_TRUE(sound->play(true));
    EXPECT_TRUE(boxes().empty());
    manager().releaseAll();
}

TEST_F(SoundTest, StreamedOggMusicWhoseRateClaimsTooMuchIsRefusedWithoutItsBuffer)
{
    expectBox(u"StreamingSound::read()");
    // The identification header of a mono file names 200 channels at
    // 192 kHz (its other headers read the same for any count above one):
    // three seconds of that are 230 MB.
    auto bytes = encodeOgg(testSignal(4410, 1), 1, 44100);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const size_t header = text.find("\x01vorbis");
    ASSERT_NE(header, std::string_view::npos);
    bytes[header + 11] = 200;
    for (int i = 0; i < 4; ++i) {
        bytes[header + 12 + i] = static_cast<uint8_t>(192'000u >> (8 * i));
    }
    morva::datagen::fixOggChecksums(bytes);
    writeFile("sound/rate.ogg", bytes);
    kolt::sound::SoundManager& sounds = manager();
    recorder().clearRecords();
    kolt::sound::ISound* sound = sounds.getBGM(u"sound/rate.ogg");
    EXPECT_EQ(boxes(), std::vector<Box>{naming(kOggStream, u"sound/rate.ogg")});
    expectNoBufferMade(recorder());
    ASSERT_NE(sound, nullptr);
    sounds.releaseAll();
}

const char16_t* const kMidiName = u"sound\\bgm_stage1.mid";
const char* const kMidiPath = "sound/bgm_stage1.mid";

struct BadMidi {
    const char* label;
    enum class Place { nothing, file, folder, fifo, device, huge } place;
    std::vector<uint8_t> bytes;  // the file's
    // The IOException's text before the name; none for a file that is not there.
    const char16_t* reason;
};

const char16_t* const kDamaged = u"SoundMIDI::read()###MIDIファイルが不正です。：";
const char16_t* const kUnreadable = u"SoundMIDI::read()###MIDIファイルの読込みに失敗しました。：";

class BadMidiFile : public SoundTest, public ::testing::WithParamInterface<BadMidi> {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories("sound");
        switch (GetParam().place) {
        case BadMidi::Place::nothing: break;
        case BadMidi::Place::file: writeFile(kMidiPath, GetParam().bytes); break;
        case BadMidi::Place::folder: std::filesystem::create_directories(kMidiPath); break;
        case BadMidi::Place::fifo: makeFifo(kMidiPath); break;
        case BadMidi::Place::device: std::filesystem::create_symlink("/dev/null", kMidiPath); break;
        case BadMidi::Place::huge:
            // A song that parses, padded past any song's size (sparsely).
            writeFile(kMidiPath, makeMidi(0, 480, {{0x00, 0xFF, 0x2F, 0x00}}));
            std::filesystem::resize_file(kMidiPath, (uint64_t{16} << 20) + 1);
            break;
        }
    }
};

// A missing piece raises FileNotFoundException with its name; one that is
// there but damaged, or cannot be read (a folder, or a FIFO or device found
// without waiting on it), says so and names the file.
TEST_P(BadMidiFile, IsReportedAsMissingDamagedOrUnreadable)
{
    kolt::sound::SoundManager& sounds = manager();
    bool notFound = false;
    std::optional<kolt::KString> message;
    EXPECT_TRUE(finishesBesideFifo(kMidiPath, [&] {
        try {
            sounds.getBGM(kMidiName);
        } catch (const kolt::excp::FileNotFoundException& e) {
            notFound = true;
            message = e.getMessage();
        } catch (const kolt::excp::IOException& e) {
            message = e.getMessage();
        }
    })) << "the reader waited for data";
    ASSERT_TRUE(message) << "no exception";
    if (GetParam().reason == nullptr) {
        EXPECT_TRUE(notFound);
        const kolt::KString name(kMidiName);
        ASSERT_GE(message->size(), name.size());
        EXPECT_EQ(message->substr(message->size() - name.size()), name);
    } else {
        EXPECT_FALSE(notFound);
        EXPECT_EQ(message->toUtf8(), kolt::KString(GetParam().reason).append(kMidiName).toUtf8());
    }
    EXPECT_EQ(manager().cachedBGM(), 0u);
}

using Place = BadMidi::Place;
INSTANTIATE_TEST_SUITE_P(
    Table, BadMidiFile,
    ::testing::Values(BadMidi{"Missing", Place::nothing, {}, nullptr}, BadMidi{"Folder", Place::folder, {}, kUnreadable},
                      BadMidi{"NotMidi", Place::file, {'R', 'I', 'F', 'F', 1, 2, 3}, kDamaged},
                      BadMidi{"Empty", Place::file, {}, kDamaged},
                      BadMidi{"HeaderCut", Place::file, {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0}, kDamaged},
                      BadMidi{"TooLarge", Place::huge, {}, kDamaged}, BadMidi{"Fifo", Place::fifo, {}, kUnreadable},
                      BadMidi{"Device", Place::device, {}, kUnreadable}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
