/*
 * Checks SoundManager as the game uses it: which names it accepts, how it caches a sound under its
 * name, how volumes reach sounds, and what the engine reports as playing. Sounds come from getSE()
 * or getBGM() and belong to the manager until releaseAll() empties its caches. MIDI pieces get the
 * closest look, with exact positions in ticks and the exceptions raised when a step fails. Playing
 * time passes through platform::sleepMs(), and the positions and silences checked afterwards
 * depend on how far it moved the music.
 */
#include "classlib/excp/Exception.h"
#include "classlib/sound/SoundMIDI.h"
#include "tests/sound/SoundFixture.h"

#include <algorithm>

namespace {

using namespace morva::test;
namespace pa = platform::audio;

// The scratch folder starts out empty for each test, so the two effects are written afresh: 4410
// frames each, a tenth of a second at 44100 Hz.
class Manager : public SoundTest {
protected:
    void SetUp() override
    {
        writeWav("sound/start.wav", testSignal(4410, 2), 2);
        writeWav("sound/zan1.wav", testSignal(4410, 2, 2), 2);
    }
};

TEST_F(Manager, HandsOutOneSoundPerNameUntilReleaseAll)
{
    // The three calls pass the same name as a wide literal, a KString and a narrow string; all
    // must end at one cache entry.
    kolt::sound::ISound* first = manager().getSE(u"sound\\start.wav");
    ASSERT_NE(first, nullptr);
    // Looping serves as a mark on this object: the sound handed out after releaseAll() must not
    // carry it, which shows it was read anew and not revived.
    first->setLooping(true);
    EXPECT_EQ(manager().getSE(kolt::KString(u"sound\\start.wav")), first);
    EXPECT_EQ(manager().getSE("sound\\start.wav"), first);
    // The other spelling of the same file is another entry.
    EXPECT_NE(manager().getSE(u"sound/start.wav"), first);
    EXPECT_EQ(manager().cachedSE(), 2u);
    // Released while playing, so releaseAll() has to free a buffer in use as well as idle ones.
    first->play(false);
    manager().releaseAll();
    EXPECT_EQ(manager().cachedSE(), 0u);
    EXPECT_EQ(recorder().engine().liveBuffers(), 0u);
    kolt::sound::ISound* again = manager().getSE(u"sound\\start.wav");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isLooping());
    EXPECT_TRUE(boxes().empty());
}

// Names are refused by extension before anything is cached. The .mid is refused because it is
// asked for as an effect; getBGM() takes that extension.
TEST_F(Manager, AnExtensionIsMatchedCaseSensitively)
{
    expectBox(u"SoundManager::getSE()");
    EXPECT_EQ(manager().getSE(u"sound\\START.WAV"), nullptr);
    EXPECT_EQ(manager().getSE(u"sound\\title.mid"), nullptr);
    EXPECT_EQ(manager().getBGM(u"sound\\title.txt"), nullptr);
    // The box text ends with the name as it was passed, backslash and case kept. A name refused by
    // getBGM() is expected under the same caption as the others.
    EXPECT_EQ(boxes(), (std::vector<Box>{
                           {"SoundManager::getSE()", "対応していないファイルが指定されました。：sound\\START.WAV"},
                           {"SoundManager::getSE()", "対応していないファイルが指定されました。：sound\\title.mid"},
                           {"SoundManager::getSE()", "対応していないファイルが指定されました。：sound\\title.txt"},
                       }));
    EXPECT_EQ(manager().cachedSE() + manager().cachedBGM(), 0u);
}

// The volume belongs to the manager as well as to its sounds: setSEVolume() changes those already
// cached, and a sound read later starts with the current value.
TEST_F(Manager, MutingEffectsReachesCachedAndLaterOnes)
{
    kolt::sound::ISound* cached = manager().getSE(u"sound/start.wav");
    manager().setSEVolume(0);
    kolt::sound::ISound* later = manager().getSE(u"sound/zan1.wav");
    for (kolt::sound::ISound* s : {cached, later}) {
        EXPECT_EQ(s->getVolume(), 0);
        // At volume 0 play() still reports success though nothing plays, so a caller can't take
        // its result as proof that the effect is heard.
        EXPECT_TRUE(s->play(false));
        EXPECT_FALSE(s->isPlaying());
    }
    manager().setSEVolume(80);
    EXPECT_EQ(cached->getVolume(), 80);
    // zan1.wav is in the cache by now, so this looks at the sound read while muted, not at a new
    // one.
    EXPECT_EQ(manager().getSE(u"sound/zan1.wav")->getVolume(), 80);
}

// Tempo 120, 480 ticks a quarter: 960 ticks a second; the piece lasts 4 s.
std::vector<uint8_t> piece()
{
    // At 960 ticks a second the 4 s come to 3840 ticks, so the pause positions 960 and 1920
    // checked below both lie within the first pass.
    return makeMidi(0, 480,
                    {{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xC0, 0x10, 0x00, 0x90, 64, 90,
                      0x9E, 0x00, 0x80, 64, 0x00, 0x00, 0xFF, 0x2F, 0x00}});
}

TEST_F(Manager, MidiMusicPlaysPausesAtItsMusicTimeAndResumesThere)
{
    writeFile("sound/bgm_stage1.mid", piece());
    kolt::sound::ISound* music = manager().getBGM(u"sound\\bgm_stage1.mid");
    // getPausePosition() is called through the concrete type, and the cast also proves that a .mid
    // name yields a SoundMIDI.
    auto* midi = dynamic_cast<kolt::sound::SoundMIDI*>(music);
    ASSERT_NE(midi, nullptr);
    // Pan has no effect on MIDI music: the value set is dropped and reads back as 0.
    midi->setPan(-10);
    EXPECT_EQ(midi->getPan(), 0);
    EXPECT_TRUE(midi->play(true));
    EXPECT_TRUE(recorder().engine().musicPlaying());
    platform::sleepMs(1000);
    EXPECT_TRUE(midi->togglePause());
    // One second at 960 ticks a second. The position is kept while paused and goes back to 0 on
    // resuming.
    EXPECT_EQ(midi->getPausePosition(), 960);
    EXPECT_FALSE(recorder().engine().musicPlaying());
    EXPECT_FALSE(midi->isPlaying());
    platform::sleepMs(500);
    recorder().engine().setMidiRecording(true);
    EXPECT_TRUE(midi->togglePause());
    EXPECT_TRUE(midi->isPlaying());
    EXPECT_EQ(midi->getPausePosition(), 0);
    platform::sleepMs(1000);
    // Resumed at 1 s: the piece is 2 s in after another second.
    auto state = recorder().count(pa::AudioCall::PlaySegment);
    // The first play and the resume each start the segment once; pausing adds no start.
    EXPECT_EQ(state, 2u);
    midi->togglePause();
    // 960 ticks before the pause and 960 after it. The 500 ms spent paused must not count, or this
    // would read 2400.
    EXPECT_EQ(midi->getPausePosition(), 1920);
    manager().releaseAll();
    EXPECT_FALSE(recorder().engine().musicPlaying());
}

// The headless mixer keeps the MIDI events it sends only once a test asks
// for them: a long run (a fuzzer's, the soak's) would otherwise grow the
// record without end.
TEST_F(Manager, MidiEventsAreRecordedOnlyWhenATestAsks)
{
    writeFile("sound/bgm_stage1.mid", piece());
    kolt::sound::ISound* music = manager().getBGM(u"sound/bgm_stage1.mid");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->play(true));
    platform::sleepMs(2000);
    EXPECT_TRUE(recorder().engine().sentMidi().empty());
    recorder().engine().setMidiRecording(true);
    // Recording begins 2 s in and listening ends at 5 s, so the looped piece passes its end at 4 s
    // and sends its opening note-on (0x90) again; within the first pass that event was already
    // over.
    platform::sleepMs(3000);  // past the loop's seam at four seconds
    const auto sent = recorder().engine().sentMidi();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const auto& e) { return e.status == 0x90; }));
    manager().releaseAll();
}

// What a test hears: each sound that plays, named by the file the game read
// it from, music told from effects, and gone from the view once it stops.
TEST_F(Manager, WhatPlaysIsNamedByItsFileAndItsKind)
{
    using Kind = pa::AudioEngine::Playing::Kind;
    writeFile("sound/bgm_stage1.mid", piece());
    writeWav("sound/discover.wav", testSignal(44100, 2), 2);
    writeFile("sound/menu.ogg", encodeOgg(testSignal(44100, 2), 2, 44100));
    kolt::sound::ISound* effect = manager().getSE(u"sound\\start.wav");
    kolt::sound::ISound* streamedWave = manager().getBGM(u"sound\\discover.wav");
    kolt::sound::ISound* streamedOgg = manager().getBGM(u"sound/menu.ogg");
    kolt::sound::ISound* song = manager().getBGM(u"sound/bgm_stage1.mid");
    // Asserted together before any use, as each pointer is dereferenced below.
    ASSERT_TRUE(effect != nullptr && streamedWave != nullptr && streamedOgg != nullptr && song != nullptr);
    EXPECT_TRUE(recorder().engine().playing().empty()) << "read, nothing plays";

    // Played in the order the entries are expected in below: effect, the two streams, then the
    // song.
    effect->play(false);
    streamedWave->play(false);
    streamedOgg->play(true);
    song->play(true);
    const auto now = recorder().engine().playing();
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now[0].kind, Kind::Effect);
    // The source keeps the spelling passed to the manager, backslash or slash, and is not
    // normalised.
    EXPECT_EQ(now[0].source, "sound\\start.wav");
    EXPECT_FALSE(now[0].looping);
    EXPECT_EQ(now[1].kind, Kind::Stream);
    EXPECT_EQ(now[1].source, "sound\\discover.wav");
    EXPECT_EQ(now[2].kind, Kind::Stream);
    EXPECT_EQ(now[2].source, "sound/menu.ogg");
    EXPECT_TRUE(now[2].looping) << "a stream's buffer goes round, whether its music loops or not";
    EXPECT_EQ(now[3].kind, Kind::Song);
    EXPECT_EQ(now[3].source, "sound/bgm_stage1.mid") << "the path it was read from";
    EXPECT_TRUE(now[3].looping);
    EXPECT_EQ(now[3].buffer, 0u);

    // start.wav lasts 0.1 s and discover.wav 1 s, so half a second on the effect is over and the
    // streamed wave still plays; the other two are stopped by hand.
    platform::sleepMs(500);  // the effect has played out
    streamedOgg->stop();
    song->stop();
    const auto later = recorder().engine().playing();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].source, "sound\\discover.wav");
    manager().releaseAll();
    EXPECT_TRUE(recorder().engine().playing().empty());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Manager, MidiVolumeIsTheMasterVolume)
{
    writeFile("sound/bgm_stage1.mid", piece());
    // Set before the piece is read, so the volume has to be applied while getBGM() loads it.
    manager().setBGMVolume(50);
    manager().getBGM(u"sound/bgm_stage1.mid");
    auto records = recorder().records();
    // Searched from the back, since setup may have set the master volume earlier and the latest
    // value is the one that counts.
    auto last = std::find_if(records.rbegin(), records.rend(),
                             [](const auto& r) { return r.call == pa::AudioCall::MasterVolume; });
    ASSERT_NE(last, records.rend());
    EXPECT_EQ(last->detail.value, -600);
}

TEST_F(Manager, MidiWithoutADownloadCannotPlay)
{
    writeFile("sound/bgm_stage1.mid", piece());
    // A failed download does not stop getBGM(): the sound is returned and the failure comes out
    // when play() is called.
    recorder().fail(pa::AudioCall::Download);
    kolt::sound::ISound* music = manager().getBGM(u"sound/bgm_stage1.mid");
    try {
        music->play(true);
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), kolt::KString(u"MIDIがダウンロードできていません。"));
    }
}

TEST_F(Manager, AFailedStandardFileModeRaises)
{
    writeFile("sound/bgm_stage1.mid", piece());
    // Unlike a failed download, this failure is raised by getBGM() itself, so no sound is handed
    // out.
    recorder().fail(pa::AudioCall::StandardMidiFile);
    try {
        manager().getBGM(u"sound/bgm_stage1.mid");
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), kolt::KString(u"セグメントにパラメータを設定できませんでした。"));
    }
}

}  // namespace
