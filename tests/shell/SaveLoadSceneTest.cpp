/*
 * Drives the save and load scenes frame by frame with scripted buttons, then checks the files, the
 * player record, the scene modes and the message boxes. A test prepares its slot files first,
 * enter() builds a scene and steps it to input mode, and frame(), press() and answer() carry it
 * on. Frame counts are part of what is checked: 11 frames per dialog slide, and a save landing on
 * the 51st frame of writing. The scenes share the fixture's control, settings, progress and input,
 * so a second enter() goes on with the same record. Two parameterized fixtures add damaged saves
 * and failing writes.
 */
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/excp/IOException.h"
#include "classlib/io/PropertyFile.h"
#include "platform/core/AtomicFileWriter.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"
#include "shell/data/SaveFiles.h"
#include "shell/save/LoadScene.h"
#include "shell/save/SaveScene.h"
#include "shell/scene/SceneLabel.h"
#include "shell/widget/SaveConfirmDialog.h"
#include "shell/widget/SaveSlotPanel.h"
#include "tests/shell/FrontEndPictures.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/Fifo.h"
#include "tests/support/Text.h"
#include "tools/datagen/RecordBuilder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <tuple>

namespace {

using morva::action::data::PlayerData;
using morva::action::data::saveFilePath;
using kolt::KString;
using morva::save::FileAccessScene;
using morva::widget::SaveConfirmDialog;
namespace event = kolt::dxt::event;

// Single bits, since HeldInput tests its held mask with a bitwise and; they are passed to frame()
// the same way as the direction constants.
constexpr int kDecide = 0x10;
constexpr int kCancel = 0x20;

// Buttons held this frame; a button held that was not held the frame
// before reads pushed.
class HeldInput : public event::InputInterface {
public:
    void setRepeat(int, int, int, int, int) override {}
    bool setup(platform::InputDevices*, platform::Window*) override { return true; }
    int poll() override { return held; }
    // A button is pushed only on the first frame it is down. With 0x10 in held and 0 in before it
    // reads pushed; a frame later both masks hold 0x10 and it reads none.
    event::ButtonState getState(int button) override
    {
        return (held & button) != 0 && (before & button) == 0 ? event::BUTTON_PUSHED : event::BUTTON_NONE;
    }
    void update() override {}
    int held = 0;
    // The mask of the previous frame. The fixture's frame() moves held into it, as nothing in this
    // class does.
    int before = 0;
};

// The pictures and the data folder have to exist before a scene is created, so the constructor
// sets them up; a test then adds slot files before calling enter().
class SaveAndLoad : public morva::test::FrontEndPictures {
protected:
    SaveAndLoad()
    {
        writeSaveScenePictures();
        std::filesystem::create_directories("data");
        settings = std::make_unique<morva::config::SettingData>();
    }

    // May be called again in the same test to replace the scene while progress, control and the
    // files stay. An ASSERT that fails in here returns from this helper only, so the calling test
    // still runs on.
    template <class SceneType>
    void enter()
    {
        // The new scene is constructed before the assignment destroys the old one.
        scene = std::make_unique<SceneType>(&control, settings.get(), &progress);
        scene->release();
        scene->init();
        scene->setKeys(&input);
        ASSERT_TRUE(scene->create(nullptr, device()));
        // Frames with nothing held carry the scene to input mode. They also leave input.held at 0,
        // so the first button a test presses reads pushed.
        for (int i = 0; i < 26; ++i) {
            frame();
        }
        ASSERT_EQ(scene->getMode(), FileAccessScene::MODE_INPUT);
    }

    // One step of the scene. The old mask has to be saved before the new one replaces it, or
    // before and held would be equal and no button would ever read pushed.
    void frame(int held = 0)
    {
        input.before = input.held;
        input.held = held;
        scene->update(&input);
    }

    // Takes two frames: the empty one releases the button, so the same button can be pushed again
    // by the next call. Use frame(button) instead where the mode right after the push matters.
    void press(int button)
    {
        frame(button);
        frame();
    }

    // Through the dialog's slide in, choosing yes or no, and its slide out.
    void answer(bool yes)
    {
        ASSERT_EQ(scene->getMode(), FileAccessScene::MODE_DIALOG_OPENING);
        // The 11 frames of the slide in; the dialog takes a choice only once it reaches
        // STATE_CHOOSING.
        for (int i = 0; i < 11; ++i) {
            frame();
        }
        ASSERT_EQ(scene->getDialog()->getState(), SaveConfirmDialog::STATE_CHOOSING);
        // The dialog opens with no selected, so deciding straight away declines and one push to
        // the left selects yes.
        if (yes) {
            press(event::BUTTON_LEFT);
        }
        // A single frame, so that the closing mode can be checked at once; the first frame of the
        // loop below releases the button.
        frame(kDecide);
        ASSERT_EQ(scene->getMode(), FileAccessScene::MODE_DIALOG_CLOSING);
        for (int i = 0; i < 11; ++i) {
            frame();
        }
    }

    // Writes a slot file directly, without a scene. The index counts from 0, so index 1 is
    // data/morva2.sav. Stage1 and Stage2 are set because a fresh progress has neither, which shows
    // whether a later save or load replaced the record.
    static void writeSlot(int index, int maxCombo)
    {
        PlayerData record;
        record.Stage1 = record.Stage2 = true;
        record.MaxCombo = maxCombo;
        record.NowStage = 2;
        record.save(saveFilePath(index));
    }

    // The scene is given pointers to the members above it. It is declared last so that it is
    // destroyed first, while they still exist.
    kolt::dxt::SceneControl control;
    std::unique_ptr<morva::config::SettingData> settings;
    // The record the save scene writes out and the load scene fills in place.
    PlayerData progress;
    HeldInput input;
    std::unique_ptr<FileAccessScene> scene;
};

TEST_F(SaveAndLoad, SavingIntoAnEmptySlotWritesAfterTheCrossFade)
{
    progress.Stage1 = true;
    progress.RuziSkillN = true;
    progress.MaxCombo = 77;
    enter<morva::save::SaveScene>();
    // Moves the cursor from slot 0 to slot 1, which has no file, so the decide that follows starts
    // writing without a question.
    press(event::BUTTON_DOWN);
    frame(kDecide);
    EXPECT_EQ(scene->getMode(), FileAccessScene::MODE_WRITING);
    for (int i = 0; i < 50; ++i) {
        // Decide stays held for one more frame. Its bit is then in before as well, so it must not
        // count as a second push.
        frame(i == 0 ? kDecide : 0);
    }
    // After 50 frames the file must still be absent; the next frame writes it and returns the
    // scene to input mode.
    EXPECT_FALSE(std::filesystem::exists("data/morva2.sav"));
    frame();
    ASSERT_TRUE(std::filesystem::exists("data/morva2.sav"));
    EXPECT_EQ(scene->getMode(), FileAccessScene::MODE_INPUT);
    EXPECT_EQ(scene->getPanel(1)->getState(), morva::widget::SaveSlotPanel::STATE_SHOWING);

    // Reads the keys as text instead of through PlayerData, so an error that saving and loading
    // share would still show.
    kolt::io::PropertyFile file;
    ASSERT_TRUE(file.open(saveFilePath(1)));
    EXPECT_EQ(file.get(u"Stage1"), u"true");
    EXPECT_EQ(file.get(u"Stage2"), u"false");
    EXPECT_EQ(file.get(u"RuziSkillN"), u"true");
    // The test sets neither TraningStage nor PlayerKind, so the values expected for them are those
    // a fresh record carries.
    EXPECT_EQ(file.get(u"TraningStage"), u"true");
    EXPECT_EQ(file.get(u"MaxCombo"), u"77");
    EXPECT_EQ(file.get(u"NowStage"), u"0");
    EXPECT_EQ(file.get(u"PlayerKind"), u"1");
}

TEST_F(SaveAndLoad, OverwritingAsksAndNoWritesNothing)
{
    writeSlot(0, 5);
    const std::string before = readBytes("data/morva1.sav");
    // Differs from the 5 in the slot, so an unwanted write would change the bytes compared at the
    // end.
    progress.MaxCombo = 900;
    enter<morva::save::SaveScene>();
    frame(kDecide);
    answer(false);
    EXPECT_EQ(scene->getMode(), FileAccessScene::MODE_INPUT);
    // A write takes 51 frames, so 60 are enough for one that was wrongly started to reach the
    // file.
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    EXPECT_EQ(readBytes("data/morva1.sav"), before);
}

TEST_F(SaveAndLoad, OverwritingWithYesRewritesTheSlot)
{
    writeSlot(0, 5);
    progress.MaxCombo = 900;
    enter<morva::save::SaveScene>();
    frame(kDecide);
    answer(true);
    EXPECT_EQ(scene->getMode(), FileAccessScene::MODE_WRITING);
    for (int i = 0; i < 51; ++i) {
        frame();
    }
    EXPECT_EQ(scene->getMode(), FileAccessScene::MODE_INPUT);
    auto saved = morva::action::data::readSaveSlot(0);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->MaxCombo, 900);
    // The old save had Stage1 set and progress does not, so false shows that the whole record was
    // replaced and not merged.
    EXPECT_FALSE(saved->Stage1);
}

TEST_F(SaveAndLoad, LoadingCopiesTheRecordAndCallsTheStageSelect)
{
    writeSlot(2, 1234);
    // Set to false first, so that the true expected below can only come from loading.
    control.setReleaseSounds(false);
    enter<morva::save::LoadScene>();
    // The cursor starts at slot 0, so going up wraps past the top, and the second press lands on
    // index 2.
    press(event::BUTTON_UP);
    press(event::BUTTON_UP);
    ASSERT_EQ(scene->getCursor(), 2);
    frame(kDecide);
    answer(true);
    EXPECT_EQ(scene->getMode(), FileAccessScene::MODE_FADE_OUT);
    // The record is copied by the time the fade out begins, on the last frame of answer(), and not
    // when the scene ends.
    EXPECT_EQ(progress.MaxCombo, 1234);
    EXPECT_TRUE(progress.Stage2);
    EXPECT_EQ(progress.NowStage, 2);
    EXPECT_TRUE(control.isReleaseSounds());
    int frames = 0;
    // The limit of 40 makes a scene that never leaves SCENE_STAY fail the count below instead of
    // hanging the test.
    while (scene->getState() == kolt::dxt::SCENE_STAY && frames < 40) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 24) << "with the answer's frame, 25 of fading out";
    EXPECT_EQ(scene->getState(), kolt::dxt::SCENE_CALL);
    EXPECT_EQ(scene->getNextLabel(), morva::LABEL_STAGE_SELECT);
}

TEST_F(SaveAndLoad, CancelGoesBackKeepingTheSounds)
{
    enter<morva::save::LoadScene>();
    frame(kCancel);
    EXPECT_EQ(scene->getMode(), FileAccessScene::MODE_FADE_OUT);
    EXPECT_FALSE(control.isReleaseSounds());
    for (int i = 0; i < 26; ++i) {
        frame();
    }
    // Cancelling ends in SCENE_BACK, where a load ends in SCENE_CALL with a label to go to.
    EXPECT_EQ(scene->getState(), kolt::dxt::SCENE_BACK);
}

// A save file that cannot be read (cut short, garbled, a FIFO or a folder in
// its place) is named in one box each time the scene opens; its slot is
// empty and cannot be loaded; a save there asks nothing, keeps it beside the
// new save as "morva1.sav.damaged" (over an older one) and writes the new
// save, after which the slot is an ordinary one.
enum class DamagedSave { Cut, Garbled, Fifo, Folder };

struct DamagedSaveCase {
    const char* name;
    DamagedSave damage;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Failures then print the case's name instead of its raw bytes.
void PrintTo(const DamagedSaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedSlot : public SaveAndLoad, public ::testing::WithParamInterface<DamagedSaveCase> {
protected:
    static constexpr const char* kSave = "data/morva1.sav";
    static constexpr const char* kKept = "data/morva1.sav.damaged";

    void damage()
    {
        switch (GetParam().damage) {
        // The length is passed because the literal contains zero bytes; without it the string
        // would end at the first one and hold a single byte.
        case DamagedSave::Cut: writeBytes(kSave, std::string("\x30\x00\x00\x00[\x00S\x00", 8)); break;
        case DamagedSave::Garbled: {
            // Records that are no save: a line without a value among them.
            morva::datagen::RecordBuilder records;
            records.addString(u"[NowStage] = 3");
            records.addString(u"\u30b4\u30df");
            writeBytes(kSave, records.bytes());
            break;
        }
        case DamagedSave::Fifo: morva::test::makeFifo(kSave); break;
        // The file inside lets the test tell that the folder was moved with its contents and not
        // replaced by an empty one.
        case DamagedSave::Folder: writeBytes(std::filesystem::path(kSave) / "notes.txt", "mine"); break;
        }
    }

    // The damaged save as it is now where it was put, or where it is kept.
    bool isTheDamagedSave(const std::filesystem::path& path, const std::string& bytes) const
    {
        // Looks at the entry itself without opening it. Opening a FIFO to read would block until
        // something writes to it, so that case is judged by its type alone.
        const auto status = std::filesystem::symlink_status(path);
        switch (GetParam().damage) {
        case DamagedSave::Cut:
        case DamagedSave::Garbled: return std::filesystem::is_regular_file(status) && readBytes(path) == bytes;
        case DamagedSave::Fifo: return std::filesystem::is_fifo(status);
        case DamagedSave::Folder: return std::filesystem::is_directory(status) && readBytes(path / "notes.txt") == "mine";
        }
        return false;
    }

    // The records add up over the whole test, so boxes is the total so far and only the newest box
    // has its text compared.
    void expectTheBox(size_t boxes)
    {
        const auto shown = headless().boxRecorder().records();
        ASSERT_EQ(shown.size(), boxes);
        const auto& box = shown.back().request;
        EXPECT_EQ(box.caption, FileAccessScene::DAMAGED_SAVE_CAPTION);
        EXPECT_EQ(box.kind, platform::BoxKind::Warning);
        EXPECT_EQ(KString(box.text).toUtf8(), KString(u"セーブ1")
                                                  .append(FileAccessScene::DAMAGED_SAVE_TEXT)
                                                  .append(absolute(kSave))
                                                  .append(u"\n")
                                                  .append(FileAccessScene::DAMAGED_SAVE_KEPT_TEXT)
                                                  .toUtf8());
    }
};

TEST_P(DamagedSlot, IsToldCannotBeLoadedAndIsKeptBesideTheSaveThatGoesOverIt)
{
    expectBox(FileAccessScene::DAMAGED_SAVE_CAPTION);
    damage();
    // Only the two regular files have bytes to compare. Reading the FIFO would block, and the
    // folder is recognized by its notes.txt.
    const std::string bytes = GetParam().damage == DamagedSave::Cut || GetParam().damage == DamagedSave::Garbled
                                  ? readBytes(kSave)
                                  : std::string();
    // An older kept save is in the way on purpose. In the folder case it is a regular file where a
    // directory must go, which a plain POSIX rename refuses.
    writeBytes(kKept, "an older damaged save");
    // A sound save next to the damaged one, to check that only slot 0 is marked as damaged.
    writeSlot(1, 5);

    enter<morva::save::LoadScene>();
    expectTheBox(1);
    EXPECT_EQ(scene->getSlot(0), nullptr);
    EXPECT_TRUE(scene->holdsDamagedSave(0));
    EXPECT_FALSE(scene->holdsDamagedSave(1));
    EXPECT_EQ(scene->getPanel(0)->getData(), nullptr) << "drawn as an empty slot";
    frame(kDecide);
    EXPECT_EQ(scene->getMode(), FileAccessScene::MODE_INPUT) << "nothing to load";
    frame();
    // Opening the load scene and deciding on the slot must leave the damaged save where it is.
    EXPECT_TRUE(isTheDamagedSave(kSave, bytes));

    // writeSlot() does not set Stage4, so it identifies the save written here.
    progress.Stage4 = true;
    enter<morva::save::SaveScene>();
    expectTheBox(2);
    frame(kDecide);
    EXPECT_EQ(scene->getMode(), FileAccessScene::MODE_WRITING) << "no question";
    // Stops one frame short of the write. The move to the kept name and the new save both belong
    // to the 51st frame.
    for (int i = 0; i < 50; ++i) {
        frame();
    }
    EXPECT_TRUE(isTheDamagedSave(kSave, bytes)) << "nothing moves before the write";
    frame();
    EXPECT_EQ(scene->getMode(), FileAccessScene::MODE_INPUT);
    EXPECT_FALSE(scene->holdsDamagedSave(0));
    EXPECT_TRUE(isTheDamagedSave(kKept, bytes)) << "kept, over the older one";
    auto saved = morva::action::data::readSaveSlot(0);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->Stage4);
    EXPECT_FALSE(saved->Stage1);
    // The exact list also shows that no temporary file is left behind.
    EXPECT_EQ(namesIn(root() / "data"), (std::vector<std::string>{"morva1.sav", "morva1.sav.damaged", "morva2.sav"}));

    enter<morva::save::LoadScene>();
    EXPECT_EQ(headless().boxRecorder().records().size(), 2u) << "no damaged save is left to tell";
    ASSERT_NE(scene->getSlot(0), nullptr);
    EXPECT_TRUE(scene->getSlot(0)->Stage4);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, DamagedSlot,
                         ::testing::Values(DamagedSaveCase{"cut", DamagedSave::Cut},
                                           DamagedSaveCase{"garbled", DamagedSave::Garbled},
                                           DamagedSaveCase{"fifo", DamagedSave::Fifo},
                                           DamagedSaveCase{"folder", DamagedSave::Folder}),
                         [](const auto& info) { return std::string(info.param.name); });

// One box names every damaged save, each with its slot.
TEST_F(SaveAndLoad, OneBoxNamesEveryDamagedSave)
{
    expectBox(FileAccessScene::DAMAGED_SAVE_CAPTION);
    writeBytes("data/morva1.sav", std::string("\x30\x00\x00", 3));
    writeSlot(1, 5);
    // An empty folder in place of the third save, so slots 1 and 3 are damaged in different ways
    // with a sound save between them.
    std::filesystem::create_directories("data/morva3.sav");
    enter<morva::save::SaveScene>();
    const auto shown = headless().boxRecorder().records();
    ASSERT_EQ(shown.size(), 1u);
    // The slots appear in order, each with its path, and the text about keeping them comes once at
    // the end.
    EXPECT_EQ(KString(shown[0].request.text).toUtf8(),
              KString(u"セーブ1")
                  .append(FileAccessScene::DAMAGED_SAVE_TEXT)
                  .append(absolute("data/morva1.sav"))
                  .append(u"\nセーブ3")
                  .append(FileAccessScene::DAMAGED_SAVE_TEXT)
                  .append(absolute("data/morva3.sav"))
                  .append(u"\n")
                  .append(FileAccessScene::DAMAGED_SAVE_KEPT_TEXT)
                  .toUtf8());
}

// A write that fails (a full disk, a folder that cannot be written, a
// rename refused) shows its box in the save scene; the slot keeps the save
// it had, nothing else appears in the folder, and the player plays on.
struct FailedWrite {
    const char* name;
    platform::files::WriteFaults faults;
    // A part of the box text that must appear for this fault.
    const char16_t* cause;
};

void PrintTo(const FailedWrite& c, std::ostream* os)
{
    *os << c.name;
}

// The slot a failed save goes into.
enum class Slot { Empty, Used, Damaged };

class FailedSave : public SaveAndLoad, public ::testing::WithParamInterface<std::tuple<FailedWrite, Slot>> {
protected:
    // Into slot 1, over its save when it holds one (asked first); the write
    // itself runs with the case's faults.
    void saveIntoTheFirstSlot(Slot slot)
    {
        enter<morva::save::SaveScene>();
        frame(kDecide);
        if (slot == Slot::Used) {
            answer(true);
        }
        // Brings the scene to the frame just before the write, so the faults below cover that one
        // frame and neither the setup nor the later save into another slot.
        for (int i = 0; i < 50; ++i) {
            frame();
        }
        ASSERT_EQ(scene->getMode(), FileAccessScene::MODE_WRITING);
        // Has to be alive while frame() runs, as its scope ends with this function.
        platform::files::ScopedWriteFaults inject(std::get<0>(GetParam()).faults);
        frame();
    }
};

TEST_P(FailedSave, ShowsItsBoxKeepsTheSlotAndTheGameGoesOn)
{
    expectBox(u"FileAccessScene::writeStep()");
    // Announced for all three slot kinds, though only the damaged one brings this box up.
    expectBox(FileAccessScene::DAMAGED_SAVE_CAPTION);
    const auto& [failure, slot] = GetParam();
    const bool used = slot == Slot::Used;
    if (used) {
        writeSlot(0, 5);
    } else if (slot == Slot::Damaged) {
        writeBytes("data/morva1.sav", std::string("\x30\x00\x00\x00[\x00S\x00", 8));
    }
    // Taken before the scene opens, so any file the failed save adds or removes shows up as a
    // difference.
    const std::vector<std::string> before = namesIn(root() / "data");
    const std::string bytes = slot != Slot::Empty ? readBytes("data/morva1.sav") : std::string();
    progress.MaxCombo = 900;
    saveIntoTheFirstSlot(slot);

    auto shown = headless().boxRecorder().records();
    if (slot == Slot::Damaged) {
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front().request.caption, FileAccessScene::DAMAGED_SAVE_CAPTION);
        // The box about the damaged save comes from opening the scene. Removing it from this copy
        // leaves the write's box as the only one, so the checks below fit all three slot kinds.
        shown.erase(shown.begin());
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.caption, u"FileAccessScene::writeStep()");
    const std::u16string text = shown[0].request.text;
    // rfind with position 0 can match only at the very start, so this checks how the text begins.
    EXPECT_EQ(text.rfind(u"セーブ1に書き込めませんでした。", 0), 0u) << KString(text).toUtf8();
    EXPECT_NE(text.find(absolute("data/morva1.sav")), std::u16string::npos) << "names the save, not a temporary file";
    EXPECT_EQ(text.find(u".tmp"), std::u16string::npos);
    EXPECT_NE(text.find(failure.cause), std::u16string::npos) << KString(text).toUtf8();

    EXPECT_EQ(namesIn(root() / "data"), before) << "no empty, temporary or kept file is left";
    if (slot != Slot::Empty) {
        EXPECT_EQ(readBytes("data/morva1.sav"), bytes);
    }
    if (slot == Slot::Damaged) {
        EXPECT_EQ(scene->getSlot(0), nullptr);
        EXPECT_TRUE(scene->holdsDamagedSave(0)) << "still the damaged save, kept by the next save";
    } else if (used) {
        ASSERT_NE(scene->getSlot(0), nullptr);
        EXPECT_EQ(scene->getSlot(0)->MaxCombo, 5) << "the slot shows the save it still has";
        // The same pointer, not just equal data: the panel must show the record the scene holds
        // for the slot.
        EXPECT_EQ(scene->getPanel(0)->getData(), scene->getSlot(0));
    } else {
        EXPECT_EQ(scene->getSlot(0), nullptr) << "the slot stays empty";
        EXPECT_EQ(scene->getPanel(0)->getData(), nullptr);
    }

    // Another slot takes the save; then the scene goes back as ever.
    EXPECT_EQ(scene->getMode(), FileAccessScene::MODE_INPUT);
    // Slot 1 is empty in all cases, so deciding there asks nothing and 51 frames complete the
    // save, now without faults.
    press(event::BUTTON_DOWN);
    frame(kDecide);
    for (int i = 0; i < 51; ++i) {
        frame();
    }
    auto saved = morva::action::data::readSaveSlot(1);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->MaxCombo, 900);
    frame(kCancel);
    EXPECT_EQ(scene->getMode(), FileAccessScene::MODE_FADE_OUT);
    // Counts every box of the test again, so the second save must have shown none.
    EXPECT_EQ(headless().boxRecorder().records().size(), slot == Slot::Damaged ? 2u : 1u);
}

// Five faults times three slot kinds give 15 tests. Each fault is paired with the message expected
// for its error number, such as ENOSPC with the text about a full disk; rename_refused gives no
// number and expects the general input/output error.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailedSave,
    ::testing::Combine(
        ::testing::Values(
            FailedWrite{"full_disk", {false, 7, false, ENOSPC}, u"ディスクの空きがありません。"},
            FailedWrite{"read_only_folder", {true, 0, false, EACCES}, u"フォルダに書き込む権限がありません。"},
            FailedWrite{"read_only_file_system", {true, 0, false, EROFS}, u"読み取り専用のフォルダです。"},
            FailedWrite{"size_limit", {false, 3, false, EFBIG}, u"ファイルの大きさの上限を超えました。"},
            FailedWrite{"rename_refused", {false, 0, true}, u"入出力エラーが起きました。"}),
        ::testing::Values(Slot::Empty, Slot::Used, Slot::Damaged)),
    [](const auto& info) {
        const Slot slot = std::get<1>(info.param);
        // Joins both parts, as in full_disk_over_a_save, which keeps the 15 names distinct.
        return std::string(std::get<0>(info.param).name) +
               (slot == Slot::Empty ? "_first_save" : slot == Slot::Used ? "_over_a_save" : "_over_a_damaged_save");
    });

}  // namespace

namespace {

TEST_F(SaveAndLoad, DrawsEveryModeWithoutFault)
{
    // The slot must be in use, or deciding would start the write without bringing up the dialog.
    writeSlot(0, 12345);
    enter<morva::save::SaveScene>();
    kolt::dxt::DirectGraphics graphics(device());
    auto drawn = [&] {
        device()->beginScene();
        scene->draw(&graphics);
        device()->endScene();
    };
    drawn();
    frame(kDecide);
    // The slide in takes 11 frames, so the last ones draw the dialog at rest.
    for (int i = 0; i < 14; ++i) {
        frame();
        drawn();
    }
    ASSERT_EQ(scene->getMode(), FileAccessScene::MODE_DIALOG_SHOWN);
    press(event::BUTTON_LEFT);
    frame(kDecide);
    // 11 of these frames close the dialog and the other 29 are spent writing. That is short of the
    // 51 a write needs, so the scene is still in MODE_WRITING at the end.
    for (int i = 0; i < 40; ++i) {
        frame();
        drawn();
    }
    EXPECT_EQ(scene->getMode(), FileAccessScene::MODE_WRITING);
    EXPECT_EQ(headless().boxRecorder().records().size(), 0u);
}

}  // namespace

namespace {

TEST_F(SaveAndLoad, ADamagedPictureIsReportedAsAMissingOneIs)
{
    expectBox(u"FileAccessScene::create()");
    morva::test::damageFile("image/save/save_area.kte", morva::test::Damage::BadZlib);
    // Built by hand because enter() asserts that create() succeeds, and here it has to return
    // false.
    morva::save::SaveScene save(&control, settings.get(), &progress);
    save.release();
    save.init();
    EXPECT_FALSE(save.create(nullptr, device()));
    const auto shown = headless().boxRecorder().records();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.caption, u"FileAccessScene::create()");
    // Exactly once: the message must name the picture without repeating it.
    EXPECT_EQ(morva::test::occurrences(shown[0].request.text, u"save_area.kte"), 1u)
        << kolt::KString(shown[0].request.text).toUtf8();
}

TEST_F(SaveAndLoad, AMissingPictureIsReportedAndTheSceneCannotStart)
{
    expectBox(u"FileAccessScene::create()");
    // Removed after the fixture has written the pictures and before create() looks for them.
    std::filesystem::remove("image/save/save_area.kte");
    morva::save::LoadScene load(&control, settings.get(), &progress);
    load.release();
    load.init();
    EXPECT_FALSE(load.create(nullptr, device()));
    const auto shown = headless().boxRecorder().records();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.caption, u"FileAccessScene::create()");
    EXPECT_NE(shown[0].request.text.find(u"save_area.kte"), std::u16string::npos);
}

}  // namespace

namespace {

TEST_F(SaveAndLoad, ASaveWhoseNumberIsNoNumberLoadsItAsZero)
{
    writeSlot(1, 5);
    {
        // The inner block ends the life of this PropertyFile before the scene opens the same file.
        kolt::io::PropertyFile file;
        ASSERT_TRUE(file.open(saveFilePath(1)));
        file.set(u"MaxCombo", u"lots");
        file.save();
    }
    enter<morva::save::LoadScene>();
    ASSERT_NE(scene->getSlot(1), nullptr);
    // Zero and not the 5 written before: the bad text replaces only this number, while the slot
    // still loads and keeps its other values, such as Stage2.
    EXPECT_EQ(scene->getSlot(1)->MaxCombo, 0);
    EXPECT_TRUE(scene->getSlot(1)->Stage2);
}

}  // namespace
