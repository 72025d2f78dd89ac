/*
 * Checks the save screen's two widgets: the slot panel's digits, chapter count and cross-fade, and
 * the confirm dialog's opening, choosing and closing. The panel tests call the panel directly,
 * while the dialog tests step the dialog one update at a time through a scripted input. Each
 * dialog test opens the dialog with a record and counts frames, since opening and closing last a
 * fixed number of them and the final answer comes only when closing ends.
 */
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/dxt/material/Texture.h"
#include "records/cmp/pause/SelectIcon.h"
#include "records/data/PlayerData.h"
#include "shell/widget/SaveConfirmDialog.h"
#include "shell/widget/SaveSlotPanel.h"
#include "tests/shell/FrontEndPictures.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using morva::action::data::PlayerData;
using morva::widget::SaveConfirmDialog;
using morva::widget::SaveSlotPanel;
namespace event = kolt::dxt::event;

constexpr int kDecide = 0x10;
constexpr int kCancel = 0x20;

// Buttons held, and those pushed this frame, as the test says.
class ScriptedInput : public event::InputInterface {
public:
    void setRepeat(int, int, int, int, int) override {}
    bool setup(platform::InputDevices*, platform::Window*) override { return true; }
    int poll() override { return held; }
    // Only the pushed and none states are ever reported, so a key that is held shows up in poll()
    // alone.
    event::ButtonState getState(int button) override
    {
        return pushed.count(button) != 0 ? event::BUTTON_PUSHED : event::BUTTON_NONE;
    }
    void update() override {}
    int held = 0;
    std::set<int> pushed;
};

struct ComboCase {
    std::string name;
    int combo;
    SaveSlotPanel::Digits digits;
};

void PrintTo(const ComboCase& c, std::ostream* os)
{
    *os << c.name;
}

class ComboDigits : public ::testing::TestWithParam<ComboCase> {};

TEST_P(ComboDigits, SplitIntoFourPlaces)
{
    PlayerData record;
    record.MaxCombo = GetParam().combo;
    EXPECT_EQ(SaveSlotPanel::digitsOf(&record), GetParam().digits);
}

// Values outside 0 to 9999 come out as the nearest end of that range: 12345 gives {9, 9, 9, 9} and
// -40 gives all zeros. Shorter numbers are filled with leading zeros, so 7 gives {0, 0, 0, 7}.
INSTANTIATE_TEST_SUITE_P(Table, ComboDigits,
                         ::testing::Values(ComboCase{"zero", 0, {0, 0, 0, 0}}, ComboCase{"seven", 7, {0, 0, 0, 7}},
                                           ComboCase{"inner_zeros", 1005, {1, 0, 0, 5}},
                                           ComboCase{"largest", 9999, {9, 9, 9, 9}},
                                           ComboCase{"above_four_digits_shows_9999", 12345, {9, 9, 9, 9}},
                                           ComboCase{"negative_shows_0", -40, {0, 0, 0, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST(SaveSlotPanelValues, ChapterCountsTheStoryFlagsAndNoRecordHasZeroDigits)
{
    PlayerData record;
    record.Stage1 = record.Stage2 = record.Stage3 = true;
    EXPECT_EQ(SaveSlotPanel::chapterOf(record), 3);
    EXPECT_EQ(SaveSlotPanel::digitsOf(nullptr), (SaveSlotPanel::Digits{0, 0, 0, 0}));

    SaveSlotPanel panel;
    record.MaxCombo = 345;
    PlayerData old;
    old.MaxCombo = 12;
    panel.setComparison(&record, &old);
    EXPECT_EQ(panel.getState(), SaveSlotPanel::STATE_CROSS_FADING);
    EXPECT_EQ(panel.getAlpha(), 0);
    EXPECT_EQ(panel.getNewDigits(), (SaveSlotPanel::Digits{0, 3, 4, 5}));
    EXPECT_EQ(panel.getOldDigits(), (SaveSlotPanel::Digits{0, 0, 1, 2}));
    panel.setPlayerData(&old);
    EXPECT_EQ(panel.getState(), SaveSlotPanel::STATE_SHOWING);
    EXPECT_EQ(panel.getAlpha(), 255);
    EXPECT_EQ(panel.getOldData(), &old) << "the old record stays";
}

class Dialog : public morva::test::FrontEndPictures {
protected:
    void SetUp() override
    {
        // The pictures are written first because create loads the dialog's picture from its path.
        writeSavePanelPictures();
        dialog.create(device(), kolt::KString(u"image\\save\\save_confirm_dialog_save.kte"));
        dialog.setMasks(kDecide, kCancel);
    }

    // Held keys go through poll() as a bit mask and are matched against the masks from SetUp; left
    // and right go through getState(). Both are replaced on each call, so a push lasts one frame.
    int frame(int held = 0, std::set<int> pushed = {})
    {
        input.held = held;
        input.pushed = std::move(pushed);
        return dialog.update(&input);
    }

    void openAndWait()
    {
        dialog.open(&record);
        for (int i = 0; i < 11; ++i) {
            ASSERT_EQ(frame(), 0);
        }
        ASSERT_EQ(dialog.getState(), SaveConfirmDialog::STATE_CHOOSING);
    }

    // Frames of closing until the answer comes; -1 when none within 20.
    int answer()
    {
        // The frame that returned CHOICE_MADE has already run, so i == 10 is the eleventh frame
        // after it. An answer that comes earlier or later also gives -1, which makes every caller
        // check the length of the closing too.
        for (int i = 0; i < 20; ++i) {
            if (const int result = frame(); result != 0) {
                return i == 10 ? result : -1;
            }
        }
        return -1;
    }

    PlayerData record;
    SaveConfirmDialog dialog{800, 600};
    ScriptedInput input;
};

TEST_F(Dialog, OpensInElevenFramesWithNoChosen)
{
    dialog.open(&record);
    EXPECT_EQ(dialog.getState(), SaveConfirmDialog::STATE_OPENING);
    EXPECT_EQ(dialog.getY(), 350);
    // Ten frames are one short of the opening; the eleventh ends it, with the dialog risen from y
    // 350 to 300.
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_EQ(dialog.getState(), SaveConfirmDialog::STATE_OPENING);
    frame();
    EXPECT_EQ(dialog.getState(), SaveConfirmDialog::STATE_CHOOSING);
    EXPECT_EQ(dialog.getY(), 300);
    EXPECT_EQ(dialog.getPicture()->getAlpha(), 255);
    EXPECT_EQ(dialog.getChoice(), SaveConfirmDialog::CHOICE_NO);
    EXPECT_EQ(dialog.getCursor()->getX(), SaveConfirmDialog::NO_X);
    EXPECT_EQ(dialog.getPreview()->getState(), SaveSlotPanel::STATE_SHOWING);
}

TEST_F(Dialog, OpeningAgainWhileOpenDoesNothing)
{
    openAndWait();
    PlayerData other;
    dialog.open(&other);
    EXPECT_EQ(dialog.getState(), SaveConfirmDialog::STATE_CHOOSING);
    EXPECT_EQ(dialog.getPreview()->getData(), &record);
}

TEST_F(Dialog, LeftTwiceComesBackToNo)
{
    openAndWait();
    frame(0, {event::BUTTON_LEFT});
    EXPECT_EQ(dialog.getChoice(), SaveConfirmDialog::CHOICE_YES);
    EXPECT_EQ(dialog.getCursor()->getX(), SaveConfirmDialog::YES_X);
    frame(0, {event::BUTTON_LEFT});
    EXPECT_EQ(dialog.getChoice(), SaveConfirmDialog::CHOICE_NO);
}

TEST_F(Dialog, YesAnswersAfterElevenFramesOfClosing)
{
    openAndWait();
    frame(0, {event::BUTTON_RIGHT});
    EXPECT_EQ(frame(kDecide), SaveConfirmDialog::CHOICE_MADE);
    EXPECT_EQ(dialog.getState(), SaveConfirmDialog::STATE_CLOSING);
    EXPECT_EQ(answer(), SaveConfirmDialog::CHOICE_YES);
    EXPECT_EQ(dialog.getState(), SaveConfirmDialog::STATE_CLOSED);
}

TEST_F(Dialog, CancelAnswersNoInOnePress)
{
    openAndWait();
    // The cursor stands on Yes here, so the No answer comes from the cancel key and not from the
    // choice.
    frame(0, {event::BUTTON_LEFT});
    EXPECT_EQ(frame(kCancel), SaveConfirmDialog::CHOICE_MADE);
    EXPECT_EQ(answer(), SaveConfirmDialog::CHOICE_NO);
}

TEST_F(Dialog, ADecideKeyHeldFromOpeningIsIgnoredUntilReleased)
{
    dialog.setWaitRelease(true);
    dialog.open(&record);
    // Decide is down for all eleven opening frames and one choosing frame without effect; one
    // frame with nothing held arms it again. The answer is No because the cursor was never moved.
    for (int i = 0; i < 11; ++i) {
        frame(kDecide);
    }
    EXPECT_EQ(frame(kDecide), 0);
    EXPECT_EQ(dialog.getState(), SaveConfirmDialog::STATE_CHOOSING);
    EXPECT_EQ(frame(0), 0);
    EXPECT_EQ(frame(kDecide), SaveConfirmDialog::CHOICE_MADE);
    EXPECT_EQ(answer(), SaveConfirmDialog::CHOICE_NO);
}

TEST_F(Dialog, TheCursorTurnsFullCircleIn180Frames)
{
    openAndWait();
    // The angle grows by 2 each frame, so 180 frames make 360, which wraps to 0, and the next
    // frame gives 2.
    for (int i = 0; i < 180; ++i) {
        frame();
    }
    EXPECT_EQ(dialog.getCursor()->getAngle(), 0);
    frame();
    EXPECT_EQ(dialog.getCursor()->getAngle(), 2);
}

}  // namespace
