/*
 * Plays small generated scripts through a complete scene and checks the statements left in the
 * queue, the boxes shown, the pictures and sounds, and the state the scene ends in. enter() reads
 * the script, loads what it names and fills the queue. The first update after that runs no
 * statement; later ones run statements until one, such as a sentence or a break, stops the run,
 * which is why many tests call frame() twice before they look. A failure while loading makes
 * enter() return false, while a failing statement shows a box and the play goes on.
 */
#include "adventure/effect/FadeEffect.h"
#include "adventure/effect/ShakeDirectEffect.h"
#include "classlib/sound/ISound.h"
#include "classlib/dxt/SceneControl.h"
#include "platform/core/Thread.h"
#include "tests/adventure/SceneFixture.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <fstream>

using kado::adv::cmp::ADVTalkArea;
using kolt::KString;
using Boxes = std::vector<std::pair<std::string, std::string>>;

namespace {

const std::string kUpdateBox = "AdventureScene::update()内の例外";

class Scene : public morva::test::AdventureFixture {
protected:
    // The files must exist before enter(), since a missing picture or script makes the create
    // fail.
    void SetUp() override
    {
        writeWav("sound/title.wav");
        writeWav("sound/hit.wav");
        writeFile("image/face.kte");
        writeFile("image/ruzi.kte");
        writeFile("image/ruzi2.kte");
        writeFile("image/bg.kte");
    }
};

// Follows one script from the first frame to the hand-over. The five statements up to the sentence
// run in one update, so the queue falls from 12 to 7. After the page ends, the sound effect and
// the fade run, then the linkto skips `bgm: stop` and `linkfrom: b` and play resumes at `linkfrom:
// a`.
TEST_F(Scene, PlaysAScriptAndHandsOverToItsLabel)
{
    writeTextScript("prologue.txt", {
                                         u"BGM: sound\\title.wav",
                                         u"back: black",
                                         u"face: image\\face.kte",
                                         u"charaset: image\\ruzi.kte, center, fit, true",
                                         u"sentence: ルジ, $こんにちは、世界: です$, big, false, true",
                                         u"se: sound\\hit.wav",
                                         u"shifteffect: fade, black, false, 0",
                                         u"linkto: a",
                                         u"bgm: stop",
                                         u"linkfrom: b",
                                         u"linkfrom: a",
                                         u"end",
                                     });
    kado::adv::AdventureScene& adventure = scene(u"script\\prologue.txt", 9);
    ASSERT_TRUE(enter());
    EXPECT_EQ(adventure.getQueue().size(), 12);
    // The script's pictures are read in script order and the talk area's own picture last; `back:
    // black` names a colour and reads nothing.
    EXPECT_EQ(pictures->reads, (std::vector<std::string>{"image\\face.kte", "image\\ruzi.kte", "image\\talk.kte"}));

    // Frame by frame: how many statements are left after each update.
    std::vector<int> left;
    input.word = 0;
    for (int i = 0; i < 24; ++i) {
        frame();
        left.push_back(adventure.getQueue().size());
    }
    // Nothing runs on the first frame; the sentence stops the run on the
    // second; the talk area fades in over 21 updates, then the page waits.
    EXPECT_EQ(left, (std::vector<int>{12, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}));
    EXPECT_EQ(adventure.getTalkArea()->getState(), ADVTalkArea::STATE_SHOWN);
    EXPECT_EQ(adventure.getSentence()->getState(), kado::adv::cmp::SentenceDisplay::STATE_WAITING);
    EXPECT_EQ(adventure.getSentence()->getSpeaker(), KString(u"【ルジ】"));
    EXPECT_EQ(adventure.getSentence()->getCells()[0].getFont().getHeight(), 36);
    EXPECT_EQ(adventure.getSentence()->getCells().size(), KString(u"こんにちは、世界: です").size());
    const auto& slot = adventure.getCharaDisplay()->slot(0);
    EXPECT_EQ(slot.x, 350);
    EXPECT_EQ(slot.y, 400);
    EXPECT_TRUE(slot.visible);
    kolt::sound::ISound* music = adventure.getInterpreter().getCurrentMusic();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());

    // A fresh press ends the page; the rest runs once everything is idle.
    input.word = ADVANCE;
    frame();
    input.word = 0;
    const int updates = runToEnd();
    ASSERT_GT(updates, 0);
    // Label 9 ends in SCENE_CALL; the next three tests use labels that end in SCENE_BACK,
    // SCENE_NEXT and SCENE_QUIT.
    EXPECT_EQ(adventure.getState(), kolt::dxt::SCENE_CALL);
    EXPECT_EQ(adventure.getNextLabel(), 9);
    // The music statement was jumped over; the effect played.
    EXPECT_TRUE(music->isPlaying());
    ASSERT_NE(adventure.getInterpreter().getCurrentSoundEffect(), nullptr);
    // The out-fade stays, covering the screen.
    ASSERT_NE(adventure.getShiftLayer()->getEffect(), nullptr);
    EXPECT_TRUE(adventure.getShiftLayer()->getEffect()->isFinished());
    EXPECT_FALSE(adventure.getTalkArea()->isVisible());
    EXPECT_TRUE(boxes().empty());
}

// The skip works even on the first update, in which no statement runs yet, and it drops the three
// loaded statements.
TEST_F(Scene, TheSkipButtonEndsTheSceneInTheSameFrame)
{
    writeDatScript("s.dat", {u"sentence: null, $a$, normal, false, false", u"break", u"end"});
    kado::adv::AdventureScene& adventure = scene(u"script\\s.dat", 0x999998);
    ASSERT_TRUE(enter());
    input.word = SKIP;
    frame();
    EXPECT_EQ(adventure.getState(), kolt::dxt::SCENE_BACK);
    EXPECT_TRUE(adventure.getQueue().empty());
}

TEST_F(Scene, AScriptOfOnlyEndHandsOverOnTheFrameAfterItRan)
{
    writeDatScript("e.dat", {u"end"});
    kado::adv::AdventureScene& adventure = scene(u"script\\e.dat", 0x999997);
    ASSERT_TRUE(enter());
    // The first update runs nothing, the second runs `end`, and the third leaves with the state
    // for the label.
    EXPECT_EQ(runToEnd(), 3);
    EXPECT_EQ(adventure.getState(), kolt::dxt::SCENE_NEXT);
}

TEST_F(Scene, AnEmptyScriptHandsOverOnItsFirstUpdate)
{
    // The last line holds nothing but separators and spaces, so it counts as empty too. With no
    // statement queued the scene leaves in update 1, not in update 3 as with a lone `end`.
    writeTextScript("empty.txt", {u"", u"", u" :,, "});
    kado::adv::AdventureScene& adventure = scene(u"script\\empty.txt", 0x999999);
    ASSERT_TRUE(enter());
    EXPECT_EQ(runToEnd(), 1);
    EXPECT_EQ(adventure.getState(), kolt::dxt::SCENE_QUIT);
}

TEST_F(Scene, AScriptEndingOnAStatementThatDoesNotStopEndsQuietly)
{
    writeDatScript("a1.dat", {u"bgm: sound\\title.wav"});
    kado::adv::AdventureScene& adventure = scene(u"script\\a1.dat");
    ASSERT_TRUE(enter());
    // Without an `end`, running out of statements closes the scene: an idle update, the music,
    // then the empty queue.
    EXPECT_EQ(runToEnd(), 3);
    EXPECT_EQ(adventure.getState(), kolt::dxt::SCENE_CALL);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Scene, StatementsLeftAfterEndDoNotRunOnTheNextVisit)
{
    writeDatScript("twice.dat", {u"end", u"se: sound\\hit.wav"});
    kado::adv::AdventureScene& adventure = scene(u"script\\twice.dat");
    ASSERT_TRUE(enter());
    runToEnd();
    EXPECT_EQ(adventure.getQueue().size(), 1);
    ASSERT_TRUE(enter());
    // The second visit starts from an emptied queue: the script gives 2 statements, and the one
    // left over from the first visit would have made it 3.
    EXPECT_EQ(adventure.getQueue().size(), 2);
}

TEST_F(Scene, ANegativeWaitDoesNotWait)
{
    writeDatScript("w.dat", {u"wait: -5", u"break", u"wait: 500", u"end"});
    scene(u"script\\w.dat");
    ASSERT_TRUE(enter());
    std::vector<uint32_t> spent;
    for (int i = 0; i < 4; ++i) {
        const uint32_t before = platform::nowMs();
        frame();
        spent.push_back(platform::nowMs() - before);
    }
    // Update 1 is idle, update 2 runs the wait of -5 and stops at the break, update 3 waits 500
    // ms. As an unsigned 32-bit number -5 would be 4294967291, so the sign has to be respected.
    // The exact comparison needs a clock that real running time does not move.
    EXPECT_EQ(spent, (std::vector<uint32_t>{0, 0, 500, 0}));
}

TEST_F(Scene, AFailingStatementShowsItsBoxOnceAndThePlayGoesOn)
{
    expectBox(u"AdventureScene::update()内の例外");
    // The same failing statement stands here twice, but its box is shown once within a visit. The
    // unknown effect has another text and gets its own box. The last statements prove that the
    // play goes on: the picture set at x 0 and moved by 4 ends at 4.
    writeDatScript("a4.dat", {u"charachange: 1, null", u"break", u"charachange: 1, null", u"break",
                              u"shifteffect: wipe, black, false, 0", u"charaset: image\\ruzi.kte, 0, 0, true",
                              u"charamove: 1, 4, 0", u"end"});
    kado::adv::AdventureScene& adventure = scene(u"script\\a4.dat");
    ASSERT_TRUE(enter());
    ASSERT_GT(runToEnd(), 0);
    EXPECT_EQ(boxes(),
              (Boxes{{kUpdateBox, "StatementAnalyzer::analyze()###立ち絵が読み込まれていません。：null"},
                     {kUpdateBox, "指定のエフェクト名が見つかりません。：wipe"}}));
    EXPECT_EQ(adventure.getShiftLayer()->getEffect(), nullptr);
    EXPECT_EQ(adventure.getCharaDisplay()->slot(0).x, 4);
}

TEST_F(Scene, SlotsOutsideTheDisplayAndAMoveOnNoSlotAreShown)
{
    expectBox(u"AdventureScene::update()内の例外");
    writeDatScript("slots.dat", {u"charavisible: 3, true", u"break", u"charamove: 0, 4, 0", u"break", u"charamove: -1, 4, 0", u"end"});
    scene(u"script\\slots.dat");
    ASSERT_TRUE(enter());
    ASSERT_GT(runToEnd(), 0);
    // Script slot numbers start at 1. For `charavisible` the message names the index, 3 - 1 = 2,
    // while for `charamove` it carries the number as written, 0 and -1. The three texts differ, so
    // none is held back as a repeat.
    ASSERT_EQ(boxes().size(), 3u);
    EXPECT_EQ(boxes()[2].second, "ArrayIndexOutOfBoundsException::不正なインデックスを使って配列がアクセスされました：-1");
    EXPECT_EQ(boxes()[0].first, kUpdateBox);
    EXPECT_NE(boxes()[0].second.find("2"), std::string::npos);
    EXPECT_EQ(boxes()[1].second, "ArrayIndexOutOfBoundsException::不正なインデックスを使って配列がアクセスされました：0");
}

TEST_F(Scene, BadSentenceFlagsShowTheirBoxAndTheSentenceStillShows)
{
    expectBox(u"AdventureScene::analyzeStatement()");
    writeDatScript("flags.dat", {u"sentence: null, $a, b$, small, yes, no", u"end"});
    kado::adv::AdventureScene& adventure = scene(u"script\\flags.dat");
    ASSERT_TRUE(enter());
    frame();
    frame();
    // One box is seen for the two bad flags, `yes` and `no`, and the sentence is not lost. The
    // comma inside the dollar signs is text and not a separator, which makes four cells of `a, b`.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].first, "AdventureScene::analyzeStatement()");
    EXPECT_EQ(adventure.getSentence()->getCells().size(), 4u);
    EXPECT_EQ(adventure.getSentence()->getCells()[0].getFont().getHeight(), 15);
}

TEST_F(Scene, ABackgroundChangeFadesTheNewPictureInAndReplacesTheOld)
{
    writeDatScript("bg.dat", {u"back: red", u"backchange: image\\bg.kte, fade, true, 10", u"end"});
    kado::adv::AdventureScene& adventure = scene(u"script\\bg.dat");
    ASSERT_TRUE(enter());
    frame();
    frame();
    auto* background = adventure.getBackground();
    EXPECT_EQ(background->getDrawMode(), 3);
    // Starts at 1 to count the update that began the change, so 27 means 26 passes of the loop.
    // The loop ends when the background drops its effect, and by then it holds the new picture.
    int updates = 1;
    while (background->getEffect() != nullptr) {
        frame();
        ++updates;
    }
    EXPECT_EQ(updates, 27);
    EXPECT_EQ(dynamic_cast<morva::test::FakePicture*>(background->getPicture())->origin, "image\\bg.kte");
}

TEST_F(Scene, DrawsBackToFrontAndFlushes)
{
    writeDatScript("draw.dat", {u"back: white", u"charaset: image\\ruzi.kte, left, blank, true", u"talkareaeffect: true",
                                u"end"});
    kado::adv::AdventureScene& adventure = scene(u"script\\draw.dat");
    ASSERT_TRUE(enter());
    // Gives the talk area time to fade in, so that the alpha of 200 recorded below is the settled
    // one and not a step of the fade.
    for (int i = 0; i < 24; ++i) {
        frame();
    }
    morva::test::RecordingCanvas canvas;
    adventure.drawOn(canvas);
    // The order matters, because a later call paints over an earlier one: background, character,
    // talk area, then the flush.
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"scaled color:FFFFFFFF 0,0 800x600 FFFFFFFF", "centre off",
                                                      "draw image\\ruzi.kte 150,410 FFFFFFFF a255",
                                                      "draw image\\talk.kte 0,510 FFFFFFFF a200", "flush"}));
}

TEST_F(Scene, AMissingScriptOrResourceFailsTheCreateWithItsBox)
{
    expectBox(u"AdventureScene::create()");
    scene(u"script\\none.dat");
    EXPECT_FALSE(enter());
    writeDatScript("res.dat", {u"face: image\\none.kte"});
    scene(u"script\\res.dat");
    EXPECT_FALSE(enter());
    // The file is there, so its extension is what gets refused. It is asked for as X.INI and the
    // message says x.ini, so the name is lower-cased on the way.
    writeFile("script/x.ini", "");
    scene(u"script\\X.INI");
    EXPECT_FALSE(enter());
    const Boxes shown = boxes();
    ASSERT_EQ(shown.size(), 3u);
    for (const auto& box : shown) {
        EXPECT_EQ(box.first, "AdventureScene::create()");
    }
    EXPECT_NE(shown[0].second.find("ファイルが存在しません。：none.dat"), std::string::npos);
    EXPECT_NE(shown[1].second.find("フェイスファイルが存在しません。：image\\none.kte"), std::string::npos);
    EXPECT_EQ(shown[2].second, "ファイルが対応していません。：x.ini");
}

// A script cut after a record's length (an end of file, no IOException)
// fails the create in its box, naming the script, as a missing one does.
TEST_F(Scene, ACutScriptFailsTheCreateWithItsBox)
{
    expectBox(u"AdventureScene::create()");
    writeDatScript("cut.dat", {u"wait: 10", u"end"});
    // Adds a length of 5 with nothing behind it after the two whole records. The count 4 is given
    // because the bytes contain zeros, at which a C string would end. The temporary stream closes
    // at the end of the statement, so the bytes are written out before the scene reads the script.
    std::ofstream(root() / "script/cut.dat", std::ios::binary | std::ios::app).write("\x05\x00\x00\x00", 4);
    scene(u"script\\cut.dat");
    EXPECT_FALSE(enter());
    const Boxes shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "AdventureScene::create()");
    EXPECT_EQ(shown[0].second, "EOFException::ファイルの終端に来ています。：" + (root() / "script/cut.dat").string());
}

TEST_F(Scene, AChangeWithEffectCrossFadesAndThenClearsTheOldSlot)
{
    writeDatScript("cross.dat", {u"charaset: image\\ruzi.kte, 100, 0, true", u"charachangewitheffect: 1, image\\ruzi2.kte, fade",
                                 u"end"});
    kado::adv::AdventureScene& adventure = scene(u"script\\cross.dat");
    ASSERT_TRUE(enter());
    frame();
    frame();
    // During the cross-fade the old picture keeps slot 0 and the new one has a slot behind it. The
    // `characlear` that loading queued after the change then removes the old slot, and the new
    // picture moves down to slot 0.
    ASSERT_EQ(adventure.getCharaDisplay()->size(), 2);
    EXPECT_NE(adventure.getCharaDisplay()->slot(0).effect, nullptr);
    ASSERT_GT(runToEnd(), 0);
    ASSERT_EQ(adventure.getCharaDisplay()->size(), 1);
    auto* shown = dynamic_cast<morva::test::FakePicture*>(adventure.getCharaDisplay()->slot(0).picture);
    EXPECT_EQ(shown->origin, "image\\ruzi2.kte");
    EXPECT_EQ(shown->alpha, 255);
    EXPECT_TRUE(boxes().empty());
}

// While the label is being looked for, statements leave the queue without running, `end` among
// them. So the sentence stays idle, no sound effect is set, and the empty queue ends the scene on
// update 3.
TEST_F(Scene, ALabelNeverFoundRunsTheQueueEmptyAndEndsTheScene)
{
    writeDatScript("lost.dat", {u"linkto: nowhere", u"sentence: null, $a$, normal, false, false", u"break", u"end",
                                u"se: sound\\hit.wav"});
    kado::adv::AdventureScene& adventure = scene(u"script\\lost.dat");
    ASSERT_TRUE(enter());
    EXPECT_EQ(runToEnd(), 3);
    EXPECT_EQ(adventure.getSentence()->getState(), kado::adv::cmp::SentenceDisplay::STATE_IDLE);
    EXPECT_EQ(adventure.getInterpreter().getCurrentSoundEffect(), nullptr);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Scene, APictureCachedUnderAnotherNameIsRefusedLikeNull)
{
    expectBox(u"AdventureScene::update()内の例外");
    // The preload splits at parentheses, the interpreter does not: the
    // picture is cached under another name than the statement uses.
    writeDatScript("unloaded.dat", {u"charachange: 1, (image\\ruzi.kte)", u"end"});
    scene(u"script\\unloaded.dat");
    ASSERT_TRUE(enter());
    ASSERT_GT(runToEnd(), 0);
    EXPECT_EQ(boxes(), (Boxes{{kUpdateBox, "StatementAnalyzer::analyze()###立ち絵が読み込まれていません。：(image\\ruzi.kte)"}}));
}

// The preload splits at parentheses, the interpreter does not, so the second
// music is never loaded: the first stops all the same before the statement
// fails.
TEST_F(Scene, AMusicNeverLoadedStopsTheOneThatPlays)
{
    expectBox(u"AdventureScene::update()内の例外");
    // The break keeps the two music statements in separate updates, so the first can be seen
    // playing before the second fails.
    writeDatScript("music.dat", {u"bgm: sound\\title.wav", u"break", u"bgm: (sound\\title.wav)", u"end"});
    kado::adv::AdventureScene& adventure = scene(u"script\\music.dat");
    ASSERT_TRUE(enter());
    frame();
    frame();
    // Fetched before the failure, so the later check asks the first music itself, whatever the
    // interpreter holds by then.
    kolt::sound::ISound* title = adventure.getInterpreter().getCurrentMusic();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isPlaying());
    ASSERT_GT(runToEnd(), 0);
    EXPECT_FALSE(title->isPlaying());
    EXPECT_EQ(boxes(), (Boxes{{kUpdateBox, "StatementAnalyzer::analyze()###音が読み込まれていません。：(sound\\title.wav)"}}));
}

// A changing picture's shake takes its amplitude and repeats from the words
// the change adds ("false" and "-1"): the library's conversion reads "false"
// as 0 without failing, so the picture shakes by 0 pixels for as long as it
// stays, and nothing is reported.
TEST_F(Scene, AChangeWithAShakeShakesByNothingAndFailsNothing)
{
    writeDatScript("shake.dat", {u"charaset: image\\ruzi.kte, 100, 0, true",
                                 u"charachangewitheffect: 1, image\\ruzi2.kte, shake", u"end"});
    kado::adv::AdventureScene& adventure = scene(u"script\\shake.dat");
    ASSERT_TRUE(enter());
    frame();
    frame();
    ASSERT_EQ(adventure.getCharaDisplay()->size(), 2);
    // The incoming picture and its effect sit in slot 1 while the old picture still has slot 0.
    // The cast gives null for another kind of effect.
    const auto* shake =
        dynamic_cast<const kado::adv::effect::ShakeDirectEffect*>(adventure.getCharaDisplay()->slot(1).effect.get());
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->getAmplitude(), 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Scene, TakesItsSoundsFromTheSceneControlAndShowsAFailureAgainOnTheNextVisit)
{
    expectBox(u"AdventureScene::update()内の例外");
    kolt::dxt::SceneControl control;
    control.setSoundManager(sounds.get());
    writeDatScript("visit.dat", {u"bgm: sound\\title.wav", u"charachange: 1, null", u"end"});
    writeFile("image/talk.kte");
    // Built by hand and not with scene(), because the sound manager has to reach the scene through
    // the control; setSoundManager() is not called on the scene itself.
    current = std::make_unique<kado::adv::AdventureScene>(&control, u"image\\talk.kte", u"script\\visit.dat", 9);
    current->setPictureFactoryMaker([](platform::gfx::Device*) { return std::make_unique<morva::test::FakePictureFactory>(); });
    for (int visit = 0; visit < 2; ++visit) {
        // With the sounds dropped, the second enter() has to load the music again. enter() also
        // starts a new visit for the box guard, so the same failure is shown once per visit, two
        // boxes in all.
        sounds->releaseAll();  // as every switch does
        ASSERT_TRUE(enter());
        ASSERT_GT(runToEnd(), 0);
    }
    ASSERT_NE(current->getInterpreter().getCurrentMusic(), nullptr);
    EXPECT_EQ(boxes().size(), 2u);
}

}  // namespace
