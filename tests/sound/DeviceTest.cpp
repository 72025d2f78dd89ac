/*
 * Makes one step of the audio setup fail per test row and checks how the failure surfaces. The
 * DirectSound steps show message boxes and make createAudio() return false, after which effects
 * stay silent and MIDI music counts as not found. The DirectMusic steps make create() throw
 * instead. In both tests the recorder is told which call to fail before setup runs.
 */
#include "classlib/excp/Exception.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/sound/KDirectAudio.h"
#include "tests/sound/SoundFixture.h"

namespace {

using namespace morva::test;
namespace pa = platform::audio;

// The boxes are listed in the order they appear, the inner step before the outer: a refused
// primary buffer shows the box of setPrimaryBuffer() first, then kPrimary from create().
struct SetupFailure {
    pa::AudioCall call;
    std::vector<Box> boxes;
};

class DeviceSetup : public SoundTest, public ::testing::WithParamInterface<SetupFailure> {};

TEST_P(DeviceSetup, AFailedStepShowsItsBoxesAndTheGamePlaysOnWithoutSound)
{
    recorder().fail(GetParam().call);
    // The fixture's manager() expects createAudio() to succeed, so a failing setup needs a manager
    // of its own.
    kolt::sound::SoundManager sounds;
    EXPECT_FALSE(sounds.createAudio(nullptr));
    EXPECT_EQ(boxes(), GetParam().boxes);
    // The music side is not even tried once a DirectSound step has failed.
    EXPECT_EQ(recorder().count(pa::AudioCall::MusicLoader), 0u);

    clearBoxes();
    writeWav("sound/start.wav", testSignal(441, 2), 2);
    // The sound is still handed out after its read has failed, so the caller can go on to play()
    // without a null check; play() then returns false and shows no further box.
    kolt::sound::ISound* se = sounds.getSE(u"sound/start.wav");
    EXPECT_EQ(boxes(), (std::vector<Box>{{"SoundWave.read()", "CreateSoundWaveBuffer()に失敗しました。"}}));
    clearBoxes();
    EXPECT_FALSE(se->play(false));
    EXPECT_TRUE(boxes().empty());
    // Without the MIDI side a piece cannot be loaded, as if it were missing.
    writeFile("sound/title.mid", makeMidi(0, 480, {{0x00, 0xFF, 0x2F, 0x00}}));
    EXPECT_THROW(sounds.getBGM(u"sound/title.mid"), kolt::excp::FileNotFoundException);
}

const Box kPrimary{"KDirectAudio::create()", "プライマリの設定に失敗しました。"};

INSTANTIATE_TEST_SUITE_P(
    Table, DeviceSetup,
    ::testing::Values(
        SetupFailure{pa::AudioCall::CreateDevice,
                     {{"KDirectAudio::create()", "DirectSoundインターフェースの生成に失敗しました。"}}},
        SetupFailure{pa::AudioCall::CooperativeLevel, {{"KDirectAudio::create()", "協調レベルの設定に失敗しました。"}}},
        SetupFailure{pa::AudioCall::CreateBuffer,
                     {{"KDirectAudio::setPrimaryBuffer()", "プライマリバッファの生成に失敗しました。"}, kPrimary}},
        SetupFailure{pa::AudioCall::PrimaryFormat,
                     {{"KDirectAudio::setPrimaryBuffer()", "フォーマットの設定に失敗しました。"}, kPrimary}}),
    RowName());

struct MusicFailure {
    pa::AudioCall call;
    const char16_t* message;
};

class MusicSetupFailure : public SoundTest, public ::testing::WithParamInterface<MusicFailure> {};

TEST_P(MusicSetupFailure, RaisesItsException)
{
    recorder().fail(GetParam().call);
    kolt::KDirectAudio audio;
    try {
        audio.create(nullptr);
        // FAIL() returns from the test rather than throwing, so the handler below sees just what
        // create() raised.
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), kolt::KString(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MusicSetupFailure,
    ::testing::Values(
        MusicFailure{pa::AudioCall::MusicLoader, u"KDirectMusic::initializeDirectMusic()内で、ローダーの生成ができませんでした。"},
        MusicFailure{pa::AudioCall::MusicPerformance,
                     u"KDirectMusic::initializeDirectMusic()内で、パフォーマンスの生成ができませんでした。"},
        MusicFailure{pa::AudioCall::MusicInitAudio,
                     u"KDirectMusic::initializeDirectMusic()内で、パフォーマンスの初期化ができませんでした。"}),
    RowName());

}  // namespace
