/*
 * Plays the picture ending in virtual time over generated pictures and a generated song, and
 * checks the length of each phase, what ends the last picture, the order of the pictures and what
 * becomes of files that cannot be read. The tests write their files first and then enter the
 * scene, which reads the folder and starts the song. After that step() runs one frame and moves
 * the clock, and phasesToTheEnd() condenses the frames into runs that can be compared as a list.
 * The song's length decides whether it can end the last picture or whether a button has to.
 * Unreadable files and folders must cost one box each and still lead to the next scene.
 */
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/sound/StreamingSoundOgg.h"
#include "platform/core/Thread.h"
#include "shell/ending/EndingScene.h"
#include "shell/scene/SceneLabel.h"
#include "tests/shell/SceneHarness.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/Fifo.h"
#include "tests/support/PermissionChecks.h"
#include "tests/support/Text.h"
#include "tools/datagen/Commands.h"
#include "tools/datagen/Pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using morva::ending::EndingScene;
using platform::Key;

namespace {

// The virtual time that passes with each step; without it the song would never come to its end.
constexpr uint32_t kFrameMs = 16;

// A stretch of consecutive frames in one phase. The comparison lets whole lists of runs be checked
// at once.
struct PhaseRun {
    int phase;
    int frames;
    bool operator==(const PhaseRun&) const = default;
};

// GoogleTest prints the runs through this operator when a comparison fails, so the message shows
// phases and frame counts instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const PhaseRun& run)
{
    return out << "{" << run.phase << ", " << run.frames << "}";
}

// An ending over pictures and a song the generator writes into the scratch
// folder, run frame by frame at the frame loop's pace in virtual time.
class Ending : public morva::test::SceneHarness {
protected:
    // The scene gets the folder with backslashes, while the helpers write to image/ED/normal. Both
    // must name the same folder under the scratch root.
    static constexpr const char16_t* kFolder = u"image\\ED\\normal";

    // Runs the generator inside the test process. What it wrote to its error stream becomes the
    // failure message.
    void generate(const std::vector<std::string>& command)
    {
        std::ostringstream out, err;
        ASSERT_EQ(morva::datagen::runCommandLine(command, out, err), 0) << err.str();
    }

    // A picture of one colour; small, since only its place on the screen matters.
    void writePicture(const std::string& name, uint32_t colour)
    {
        morva::datagen::Canvas canvas{80, 60, std::vector<uint32_t>(80 * 60, colour)};
        std::filesystem::create_directories(root() / "image/ED/normal");
        // Each call overwrites the same intermediate bitmap, and the generator turns it into the
        // named picture. Only the name under image/ED/normal has to be unique.
        writeBytes(root() / "picture.bmp", morva::datagen::encodeBmp(canvas));
        generate({"picture", "picture.bmp", "image/ED/normal/" + name});
    }

    // The tests reckon with this playing time. A song of 60000 ms outlasts their runs: two
    // pictures with a button held take 473 frames of 16 ms, about 7.6 seconds.
    void writeSong(int ms)
    {
        generate({"tone", "--ms", std::to_string(ms), "--rate", "8000", "--channels", "1", "sound/tvbn.ogg"});
    }

    // One frame as the frame loop runs it, then the rest of its 16 ms.
    bool step(const std::vector<Key>& held = {})
    {
        platform::headless::InputFrame keys;
        for (Key key : held) {
            keys.keys.press(key);
        }
        // The order matters: the keys are scripted, the backend takes them over, the game's input
        // reads them, and only then does the scene update. The clock moves last, so a frame sees
        // the time at which it began.
        headless().input().script(keys);
        headless().input().refresh();
        input->update();
        ending.update(input);
        platform::sleepMs(kFrameMs);
        return ending.getState() != kolt::dxt::SCENE_STAY;
    }

    // The phases frame by frame until the scene leaves, as runs.
    std::vector<PhaseRun> phasesToTheEnd(const std::vector<Key>& held = {})
    {
        std::vector<PhaseRun> runs;
        for (int n = 0; n < 5000; ++n) {
            // Read before the step, so a frame counts for the phase it began in, even when the
            // step ends that phase.
            const int phase = ending.getPhase();
            const bool leaving = step(held);
            if (runs.empty() || runs.back().phase != phase) {
                runs.push_back({phase, 0});
            }
            // The frame that leaves the scene is counted too, since the loop breaks only after
            // this.
            ++runs.back().frames;
            if (leaving) {
                break;
            }
        }
        return runs;
    }

    // Looked up afresh at each call and used only after the scene has been entered. The cast gives
    // null if the music is of another type.
    kolt::sound::StreamingSoundOgg* song()
    {
        return dynamic_cast<kolt::sound::StreamingSoundOgg*>(sounds.getBGM(EndingScene::MUSIC_PATH));
    }

    // Returns a copy, so a list taken earlier does not change when more boxes come.
    std::vector<platform::headless::BoxRecord> boxes() { return headless().boxRecorder().records(); }

    // The colour in the pictures' corner once the scene has drawn its frame.
    uint32_t shown()
    {
        // Draws first, so the pixel belongs to the scene's present state. The mask drops the alpha
        // byte: a picture of 0xFFFF0000 is compared as 0xFF0000.
        render(ending);
        return graphicsBackend().lastFrame().at(10, 10) & 0xFFFFFFu;
    }

    // The label given here is the one the scene must hand on as its next label when it leaves.
    EndingScene ending{&control, kFolder, morva::LABEL_NORMAL_EPILOGUE};
};

// The buttons held for the whole run and the frames each phase must then take.
struct TimingCase {
    const char* name;
    std::vector<Key> held;
    int fadeIn, hold, fadeOut;
};

class EndingTimings : public Ending, public ::testing::WithParamInterface<TimingCase> {};

// Two pictures: the first one fades in, holds and fades out; the last one
// waits, and the held button ends its wait at once.
TEST_P(EndingTimings, EveryPictureFadesInHoldsAndFadesOut)
{
    const TimingCase& c = GetParam();
    writePicture("01.ksf", 0xFFFF0000u);
    writePicture("02.ksf", 0xFF00FF00u);
    writeSong(60000);
    ASSERT_TRUE(enter(ending));
    ASSERT_EQ(ending.getPictureCount(), 2);
    ASSERT_EQ(ending.getPhase(), EndingScene::PHASE_FADE_IN);

    // Holding Z shortens nothing before the last picture. There it ends the wait after a single
    // frame, long before the song is over.
    const std::vector<PhaseRun> runs = phasesToTheEnd(c.held);
    EXPECT_EQ(runs, (std::vector<PhaseRun>{{EndingScene::PHASE_FADE_IN, c.fadeIn},
                                           {EndingScene::PHASE_HOLD, c.hold},
                                           {EndingScene::PHASE_FADE_OUT, c.fadeOut},
                                           {EndingScene::PHASE_FADE_IN, c.fadeIn},
                                           {EndingScene::PHASE_LAST, 1},
                                           {EndingScene::PHASE_FADE_OUT, c.fadeOut}}));
    EXPECT_EQ(ending.getState(), kolt::dxt::SCENE_CALL);
    EXPECT_EQ(ending.getNextLabel(), morva::LABEL_NORMAL_EPILOGUE);
    EXPECT_TRUE(boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Ending, EndingTimings,
                         ::testing::Values(TimingCase{"AnotherButtonHeld", {Key::Z}, 51, 200, 85},
                                           TimingCase{"JumpHeld", {Key::X}, 11, 40, 17}),
                         [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST_F(Ending, TheLastPictureStaysUntilTheSongHasPlayedOut)
{
    writePicture("01.ksf", 0xFFFF0000u);
    writeSong(3000);
    // Taken before the scene starts the song, so the time measured can never be shorter than the
    // song itself.
    const uint64_t started = scheduler().elapsedMs();
    ASSERT_TRUE(enter(ending));
    // With a single picture the fade-in leads straight to the last phase. That takes 51 frames,
    // 816 ms, so the song of 3000 ms is still playing.
    while (ending.getPhase() != EndingScene::PHASE_LAST) {
        step();
    }
    EXPECT_TRUE(song()->isPlaying());
    // The limit of 10000 ms ends the loop if the song's end goes unnoticed; the check of the phase
    // below then fails.
    while (ending.getPhase() == EndingScene::PHASE_LAST && scheduler().elapsedMs() - started < 10000) {
        step();
    }
    ASSERT_EQ(ending.getPhase(), EndingScene::PHASE_FADE_OUT);
    const uint64_t waited = scheduler().elapsedMs() - started;
    EXPECT_GE(waited, 3000u);
    EXPECT_LE(waited, 3000u + kolt::sound::StreamingSoundOgg::kPollMs + 2 * kFrameMs) << "noticed within one poll";
    EXPECT_FALSE(song()->isPlaying());
    const std::vector<PhaseRun> rest = phasesToTheEnd();
    EXPECT_EQ(rest, (std::vector<PhaseRun>{{EndingScene::PHASE_FADE_OUT, 85}}));
    EXPECT_EQ(ending.getState(), kolt::dxt::SCENE_CALL);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Ending, AButtonOnTheLastPictureEndsItWhileTheSongPlaysAndTheSongIsStoppedNotPaused)
{
    writePicture("01.ksf", 0xFFFF0000u);
    writeSong(60000);
    ASSERT_TRUE(enter(ending));
    // 51 frames of fade-in and 100 of waiting, which is why the counter must stand at 100.
    for (int n = 0; n < 51 + 100; ++n) {
        step();
    }
    EXPECT_EQ(ending.getPhase(), EndingScene::PHASE_LAST) << "no input: the picture waits for the song";
    EXPECT_EQ(ending.getCounter(), 100);
    // A direction is enough to end the wait. The song plays on into the fade-out and is stopped by
    // the time the scene has left.
    step({Key::Down});
    EXPECT_EQ(ending.getPhase(), EndingScene::PHASE_FADE_OUT);
    EXPECT_TRUE(song()->isPlaying());
    const std::vector<PhaseRun> rest = phasesToTheEnd();
    EXPECT_EQ(rest, (std::vector<PhaseRun>{{EndingScene::PHASE_FADE_OUT, 85}}));
    EXPECT_EQ(ending.getState(), kolt::dxt::SCENE_CALL);
    EXPECT_EQ(ending.getNextLabel(), morva::LABEL_NORMAL_EPILOGUE);
    EXPECT_EQ(song()->getPlayState(), kolt::sound::StreamingSoundOgg::kStopped);
}

// The scene is made once and played at every visit of its label: each visit
// reads the folder afresh and starts the song again.
TEST_F(Ending, ASecondVisitPlaysThePicturesAndTheSongFromTheStart)
{
    writePicture("01.ksf", 0xFFFF0000u);
    writePicture("02.ksf", 0xFF00FF00u);
    writeSong(60000);
    ASSERT_TRUE(enter(ending));
    const std::vector<PhaseRun> first = phasesToTheEnd({Key::X});
    ASSERT_EQ(ending.getState(), kolt::dxt::SCENE_CALL);
    EXPECT_FALSE(song()->isPlaying());

    // The first visit left its state and label behind. Without the reset, step() would report
    // leaving at once and the second run would be one frame long; the label of 0 shows that the
    // second visit sets it again.
    ending.setState(kolt::dxt::SCENE_STAY);
    ending.setNextLabel(0);
    ASSERT_TRUE(enter(ending));
    // Still 2 and not 4: the second visit replaces the list and does not add to it.
    EXPECT_EQ(ending.getPictureCount(), 2) << "the pictures are read once per visit";
    EXPECT_EQ(ending.getPhase(), EndingScene::PHASE_FADE_IN);
    EXPECT_EQ(ending.getPictureIndex(), 0);
    EXPECT_EQ(ending.getCounter(), 0);
    EXPECT_TRUE(song()->isPlaying());
    EXPECT_EQ(phasesToTheEnd({Key::X}), first);
    EXPECT_EQ(ending.getNextLabel(), morva::LABEL_NORMAL_EPILOGUE);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Ending, PicturesShowInNameOrderAndOtherFilesAreIgnored)
{
    // Written out of order, so the order shown cannot come from the order of writing. The two
    // white files must not be listed; white among the colours would give them away.
    writePicture("02.ksf", 0xFF00FF00u);
    writePicture("10.ksf", 0xFF0000FFu);
    writePicture("01.ksf", 0xFFFF0000u);
    writePicture("03.kte", 0xFFFFFFFFu);
    writePicture("04.ksf", 0xFFFFFFFFu);
    // The extension is matched exactly.
    std::filesystem::rename(root() / "image/ED/normal/04.ksf", root() / "image/ED/normal/04.KSF");
    writeBytes(root() / "image/ED/normal/notes.txt", "not a picture");
    writeSong(60000);
    ASSERT_TRUE(enter(ending));
    ASSERT_EQ(ending.getPictureCount(), 3);
    EXPECT_EQ(shown(), 0x000000u) << "the first frame is black";

    std::vector<uint32_t> colours;
    int previous = -1;
    // Samples the colour once for each picture, in the frame that enters the hold or last phase.
    // The fade-in is then complete, so the pure colour is expected. Holding X only shortens the
    // way.
    for (int n = 0; n < 1000 && !step({Key::X}); ++n) {
        const int phase = ending.getPhase();
        if (phase != previous && (phase == EndingScene::PHASE_HOLD || phase == EndingScene::PHASE_LAST)) {
            colours.push_back(shown());
        }
        previous = phase;
    }
    EXPECT_EQ(colours, (std::vector<uint32_t>{0xFF0000u, 0x00FF00u, 0x0000FFu}));
    EXPECT_TRUE(boxes().empty());
}

// A file whose name is no UTF-8 (copied from another system, say) cannot
// be named by the game; the others are listed and shown.
TEST_F(Ending, AFileWhoseNameCannotBeConvertedIsLeftOutAndTheOthersPlay)
{
    writePicture("01.ksf", 0xFFFF0000u);
    writePicture("02.ksf", 0xFF00FF00u);
    // The byte 0x83 cannot begin a UTF-8 character, so this name has no valid conversion. The copy
    // is a good picture, so only its name can keep it out.
    std::filesystem::copy_file(root() / "image/ED/normal/01.ksf", root() / "image/ED/normal/\x83\x5e.ksf");
    writeSong(60000);
    ASSERT_TRUE(enter(ending));
    EXPECT_EQ(ending.getPictureCount(), 2);
    std::vector<uint32_t> colours;
    int previous = -1;
    for (int n = 0; n < 1000 && !step({Key::X}); ++n) {
        const int phase = ending.getPhase();
        if (phase != previous && (phase == EndingScene::PHASE_HOLD || phase == EndingScene::PHASE_LAST)) {
            colours.push_back(shown());
        }
        previous = phase;
    }
    EXPECT_EQ(colours, (std::vector<uint32_t>{0xFF0000u, 0x00FF00u}));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Ending, AFolderWithoutPicturesShowsBlackForOneRoundAndMovesOn)
{
    std::filesystem::create_directories(root() / "image/ED/normal");
    writeBytes(root() / "image/ED/normal/notes.txt", "not a picture");
    writeSong(60000);
    ASSERT_TRUE(enter(ending));
    EXPECT_EQ(ending.getPictureCount(), 0);
    // There is no last phase here, so neither the song nor a button is waited for: 51 + 200 + 85 =
    // 336 frames, and the scene leaves with the song still far from its end.
    EXPECT_EQ(phasesToTheEnd(), (std::vector<PhaseRun>{{EndingScene::PHASE_FADE_IN, 51},
                                                      {EndingScene::PHASE_HOLD, 200},
                                                      {EndingScene::PHASE_FADE_OUT, 85}}));
    EXPECT_EQ(shown(), 0x000000u);
    EXPECT_EQ(ending.getState(), kolt::dxt::SCENE_CALL);
    EXPECT_EQ(ending.getNextLabel(), morva::LABEL_NORMAL_EPILOGUE);
}

// A picture of the folder that cannot be read (gone since the listing, cut
// short, its body no zlib stream, a FIFO where a picture should be) costs
// the player nothing but itself: each is told once in the create's box,
// naming it, and left out, and the ending plays the others on to its next
// scene.
TEST_F(Ending, PicturesThatCannotBeReadAreToldOnceAndLeftOut)
{
    expectBox(u"EndingScene::create()");
    writePicture("01.ksf", 0xFFFF0000u);
    writePicture("02.ksf", 0xFF00FF00u);
    // 02 and 03 are both green, so if either were shown, green would turn up between the red and
    // the blue.
    writePicture("03.ksf", 0xFF00FF00u);
    writePicture("06.ksf", 0xFF0000FFu);
    morva::test::damageFile(root() / "image/ED/normal/02.ksf", morva::test::Damage::CutInBody);
    morva::test::damageFile(root() / "image/ED/normal/03.ksf", morva::test::Damage::BadZlib);
    // A link to nothing is listed by its name but cannot be opened, just like a file removed after
    // the listing.
    std::filesystem::create_symlink(root() / "gone.ksf", root() / "image/ED/normal/04.ksf");
    morva::test::makeFifo(root() / "image/ED/normal/05.ksf");
    writeSong(60000);
    bool entered = false;
    // Opening a FIFO for reading normally blocks until a writer comes, so the create runs under a
    // helper that reports whether it finished.
    EXPECT_TRUE(morva::test::finishesBesideFifo(root() / "image/ED/normal/05.ksf", [&] { entered = enter(ending); }))
        << "the create waited on the FIFO";
    ASSERT_TRUE(entered);
    EXPECT_EQ(ending.getPictureCount(), 2);

    const auto shownBoxes = boxes();
    ASSERT_EQ(shownBoxes.size(), 4u);
    // The boxes come in name order, and the two good pictures, 01 and 06, have none.
    const std::u16string names[] = {u"02.ksf", u"03.ksf", u"04.ksf", u"05.ksf"};
    for (size_t i = 0; i < shownBoxes.size(); ++i) {
        EXPECT_EQ(shownBoxes[i].request.caption, u"EndingScene::create()");
        EXPECT_EQ(morva::test::occurrences(shownBoxes[i].request.text, names[i]), 1u)
            << kolt::KString(shownBoxes[i].request.text).toUtf8();
    }

    std::vector<uint32_t> colours;
    int previous = -1;
    for (int n = 0; n < 1000 && !step({Key::X}); ++n) {
        const int phase = ending.getPhase();
        if (phase != previous && (phase == EndingScene::PHASE_HOLD || phase == EndingScene::PHASE_LAST)) {
            colours.push_back(shown());
        }
        previous = phase;
    }
    EXPECT_EQ(colours, (std::vector<uint32_t>{0xFF0000u, 0x0000FFu}));
    EXPECT_EQ(ending.getState(), kolt::dxt::SCENE_CALL);
    EXPECT_EQ(ending.getNextLabel(), morva::LABEL_NORMAL_EPILOGUE);
    // The count is compared again after the whole show, since a retry while it played would add
    // boxes.
    EXPECT_EQ(boxes().size(), 4u) << "told again while it played";
}

}  // namespace

namespace {

// The picture folder itself may be what cannot be read: not there, there
// without read permission, a file, or a link to a device. Each is named once
// in the create's box, and the show plays on without pictures to its next
// scene.
enum class BadFolder { Missing, Unreadable, AFile, DeviceLink };

// Pairs a kind of bad folder with the name the test instance gets.
struct BadFolderCase {
    const char* name;
    BadFolder folder;
};

// GoogleTest calls this to print the parameter, so a failure shows the case's name and not its
// bytes.
void PrintTo(const BadFolderCase& c, std::ostream* os)
{
    *os << c.name;
}

class EndingFolder : public Ending, public ::testing::WithParamInterface<BadFolderCase> {};

TEST_P(EndingFolder, IsNamedOnceAndTheShowPlaysOn)
{
    expectBox(u"EndingScene::create()");
    const std::filesystem::path folder = root() / "image/ED/normal";
    writeSong(60000);
    switch (GetParam().folder) {
    // Only the parent is made, so the picture folder is the one thing missing.
    case BadFolder::Missing: std::filesystem::create_directories(folder.parent_path()); break;
    case BadFolder::Unreadable:
        // The folder holds a good picture, so a count of 0 can come only from the missing
        // permission and not from an empty folder.
        writePicture("01.ksf", 0xFFFF0000u);
        std::filesystem::permissions(folder, std::filesystem::perms::none);
        break;
    case BadFolder::AFile:
        writePicture("01.ksf", 0xFFFF0000u);
        // The picture itself takes the folder's place. It has to move out first, because remove()
        // deletes only an empty directory and the name must be free for the second rename.
        std::filesystem::rename(folder / "01.ksf", root() / "01.ksf");
        std::filesystem::remove(folder);
        std::filesystem::rename(root() / "01.ksf", folder);
        break;
    case BadFolder::DeviceLink:
        std::filesystem::create_directories(folder.parent_path());
        // /dev/zero never comes to an end, so reading it through to its end would hang the create.
        std::filesystem::create_symlink("/dev/zero", folder);
        break;
    }
    bool entered = false;
    {
        // Permission bits do not stop the root user, so this guard has to hold while the scene is
        // entered. The block ends it straight after.
        morva::test::ScopedPermissionChecks permissions;
        ASSERT_TRUE(permissions.holding());
        entered = enter(ending);
    }
    if (GetParam().folder == BadFolder::Unreadable) {
        // Given back before the next assertion can leave the test, so the folder can be read and
        // removed again.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
    ASSERT_TRUE(entered);
    EXPECT_EQ(ending.getPictureCount(), 0);

    const kolt::KString path = absolute("image/ED/normal");
    // A missing folder is told with the message of the file-not-found exception, the other three
    // with the scene's own text, a full-width colon and the absolute path.
    const kolt::KString expected =
        GetParam().folder == BadFolder::Missing
            ? kolt::excp::FileNotFoundException(path).getMessage()
            : kolt::KString(EndingScene::FOLDER_READ_FAILED).append(u"：").append(path);
    const auto shownBoxes = boxes();
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].request.caption, u"EndingScene::create()");
    EXPECT_EQ(kolt::KString(shownBoxes[0].request.text).toUtf8(), expected.toUtf8());

    // The same single round as with an empty folder: a folder that cannot be read costs the
    // pictures but not the way to the next scene.
    EXPECT_EQ(phasesToTheEnd(), (std::vector<PhaseRun>{{EndingScene::PHASE_FADE_IN, 51},
                                                      {EndingScene::PHASE_HOLD, 200},
                                                      {EndingScene::PHASE_FADE_OUT, 85}}));
    EXPECT_EQ(ending.getState(), kolt::dxt::SCENE_CALL);
    EXPECT_EQ(ending.getNextLabel(), morva::LABEL_NORMAL_EPILOGUE);
    EXPECT_EQ(boxes().size(), 1u) << "told again while it played";
}

INSTANTIATE_TEST_SUITE_P(Table, EndingFolder,
                         ::testing::Values(BadFolderCase{"missing", BadFolder::Missing},
                                           BadFolderCase{"unreadable", BadFolder::Unreadable},
                                           BadFolderCase{"a_file", BadFolder::AFile},
                                           BadFolderCase{"device_link", BadFolder::DeviceLink}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
