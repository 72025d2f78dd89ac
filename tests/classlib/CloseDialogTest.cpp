/*
 * Checks the question asked before the game window closes, which runs on a thread of its own.
 * requestClose returns false to keep the window and true to let it close; the first call starts
 * the question, and later calls depend on whether it is still showing or was answered with yes.
 * The threads take turns, so the question's box appears only when the main thread sleeps in frame
 * or waits for it in releaseAll. Answers are scripted before the question runs.
 */
#include "classlib/dialog/CloseDialogManager.h"
#include "classlib/dialog/MessageCloseDialog.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

using kolt::KString;
using kolt::dialog::CloseDialogManager;
using kolt::dialog::MessageCloseDialog;
using kolt::manager::GlobalObject;
using platform::BoxKind;
using platform::ThreadKind;

namespace {

// The caption is both checked and used to match a scripted answer to its box, so it must equal the
// dialog's text exactly.
const std::u16string kCaption = u"終了確認";
const std::u16string kQuestion = u"「Morva－三つの雫－」を終了しますか？";

class QuitQuestion : public morva::test::HeadlessTest {
protected:
    // Answers queue up: calling this with no and then yes answers the first question with no and
    // the second with yes.
    void answer(int button) { headless().boxRecorder().script(ThreadKind::QuitQuestion, kCaption, button); }
    std::vector<platform::headless::BoxRecord> boxes() { return headless().boxRecorder().records(); }
    // A frame's pacing: the main thread waits, and the question's thread runs.
    void frame() { scheduler().sleepMs(16); }

    // Fetched anew on each use, since releaseAll destroys the singleton and a kept pointer would
    // dangle.
    CloseDialogManager* manager() { return CloseDialogManager::getInstance(); }
};

TEST_F(QuitQuestion, TheFirstCloseAsksOnTheQuestionsOwnThreadAndKeepsTheWindow)
{
    answer(platform::kBoxYes);
    EXPECT_FALSE(manager()->requestClose());
    EXPECT_TRUE(manager()->isShowing());
    EXPECT_FALSE(manager()->isAnswered());
    EXPECT_TRUE(boxes().empty());  // its thread has not run yet

    frame();
    ASSERT_EQ(boxes().size(), 1u);
    const auto box = boxes()[0];
    EXPECT_EQ(box.thread, ThreadKind::QuitQuestion);
    EXPECT_EQ(box.request.kind, BoxKind::Question);
    EXPECT_EQ(box.request.caption, kCaption);
    EXPECT_EQ(box.request.text, kQuestion);
    EXPECT_TRUE(box.scripted);
}

// One frame is enough for the box to open, take its answer and close. The second request then
// returns true without another box.
TEST_F(QuitQuestion, YesIsSeenOnceTheBoxHasClosed)
{
    answer(platform::kBoxYes);
    manager()->requestClose();
    frame();
    EXPECT_FALSE(manager()->isShowing());
    EXPECT_TRUE(manager()->isAnswered());
    EXPECT_TRUE(manager()->requestClose());  // the window may close now
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(QuitQuestion, NoClearsBothFlagsAndTheNextCloseAsksAgain)
{
    answer(platform::kBoxNo);
    answer(platform::kBoxYes);
    EXPECT_FALSE(manager()->requestClose());
    frame();
    EXPECT_FALSE(manager()->isShowing());
    EXPECT_FALSE(manager()->isAnswered());

    EXPECT_FALSE(manager()->requestClose());
    EXPECT_TRUE(manager()->isShowing());
    frame();
    EXPECT_TRUE(manager()->isAnswered());
    EXPECT_EQ(boxes().size(), 2u);
}

// No frame runs between the two requests, so the scripted no has not been given yet. The second
// request returns true because the question is showing, whatever the answer would be.
TEST_F(QuitQuestion, ASecondCloseWhileTheQuestionShowsClosesAtOnce)
{
    answer(platform::kBoxNo);
    EXPECT_FALSE(manager()->requestClose());
    EXPECT_TRUE(manager()->requestClose());
    EXPECT_TRUE(manager()->isShowing());
}

TEST_F(QuitQuestion, NothingShowsOrIsAnsweredBeforeAnyClose)
{
    EXPECT_FALSE(manager()->isShowing());
    EXPECT_FALSE(manager()->isAnswered());
    MessageCloseDialog* dialog = MessageCloseDialog::getInstance();
    EXPECT_EQ(dialog->getCaption(), nullptr);
    EXPECT_EQ(dialog->getMessage(), nullptr);
}

// The box list is still empty just before the release, so the one box found afterwards was shown
// during it.
TEST_F(QuitQuestion, ShuttingDownWhileTheQuestionShowsJoinsItsThreadBeforeTheDialogGoes)
{
    answer(platform::kBoxNo);
    manager()->requestClose();
    EXPECT_TRUE(manager()->requestClose());
    ASSERT_TRUE(boxes().empty());

    // Releasing the dialog waits for its thread: the question has been asked
    // and answered by the time the singletons are gone, with no frame between.
    GlobalObject::releaseAll();
    EXPECT_FALSE(MessageCloseDialog::exists());
    EXPECT_FALSE(CloseDialogManager::exists());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].thread, ThreadKind::QuitQuestion);

    frame();  // nothing of the dialog is left to run
    EXPECT_EQ(boxes().size(), 1u);
}

}  // namespace
