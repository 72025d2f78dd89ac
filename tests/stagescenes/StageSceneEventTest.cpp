/*
 * Drives the stage scenes through what happens inside them: boss rooms that shut, bosses placed
 * again after a restart, bosses whose class is missing, replays, and the music of the rush rooms.
 * Each test opens a scene by name, enters it with play() or init(), moves the player or sends an
 * event, and then reads the grids, the HUD, the world and the sounds. Many effects show only after
 * an update, so the tests step frames by hand, and loops that wait for a scene to leave have a
 * frame limit. The table tests run one body over several scenes.
 */
#include "action/obj/Boss.h"
#include "action/scene/stages/ActionSceneStage5Boss.h"
#include "action/scene/stages/ActionSceneStage6.h"
#include "action/scene/stages/ActionSceneStageEX2.h"
#include "action/stage/GridLayerKind.h"
#include "action/stage/StageMap.h"
#include "action/stage/TileGrid.h"
#include "classlib/dxt/SceneState.h"
#include "classlib/sound/ISound.h"
#include "tests/stagescenes/StageSceneFixture.h"

using morva::action::ActionScene;
using morva::action::data::PlayerData;
using morva::action::stage::GridLayerKind;
using morva::action::stage::LAYER_ASIBA;
using morva::action::stage::LAYER_BACK_BACK;
using morva::action::stage::LAYER_FRONT_BACK;
using morva::test::StageSceneFixture;

namespace {

// Not a talk id: trigger() turns it into a call of onEventEnd().
constexpr int32_t ON_EVENT_END = -1;

// The event that shuts a boss room: a finished talk's id, or the end of the
// scripted walk (ON_EVENT_END).
struct ClosingCase {
    const char* scene;
    int32_t trigger;
    int32_t room;
    // The rows from here down to 9 are shut. Stage1 starts at 6 and keeps what is above; the other
    // scenes shut the whole column from 0.
    int32_t firstRow;
    // The layer that gets the visible wall. The ground layer LAYER_ASIBA is shut in all of these
    // scenes and needs no column.
    GridLayerKind graphic;
    // The tile written into the graphic layer; the ground gets 2 whatever this is.
    int32_t value;
};

std::ostream& operator<<(std::ostream& out, const ClosingCase& c) { return out << c.scene; }

class BossRoomClosingTest : public StageSceneFixture, public ::testing::WithParamInterface<ClosingCase> {
protected:
    // Reads column 0, the left edge. The room is looked up by its id, so the answer does not
    // depend on which room is current.
    int32_t cell(GridLayerKind kind, int32_t row)
    {
        return stage().findMap(GetParam().room)->getGrid(kind)->get(0, row);
    }
    // Copies rows 0 to 9, so that the state before the event can be compared after the grid has
    // changed.
    std::vector<int32_t> column(GridLayerKind kind)
    {
        std::vector<int32_t> cells;
        for (int32_t row = 0; row <= 9; ++row) {
            cells.push_back(cell(kind, row));
        }
        return cells;
    }
    void trigger(ActionScene& scene, int32_t id)
    {
        if (id == ON_EVENT_END) {
            scene.onEventEnd();
        } else {
            scene.onEvent(id);
        }
    }
};

TEST_P(BossRoomClosingTest, ShutsTheLeftSideStartsTheBattleAndARestartOpensIt)
{
    const ClosingCase& c = GetParam();
    ActionScene& scene = open(c.scene);
    play();
    moveTo(c.room, 400);
    // Taken before any event is sent; these copies are the reference for the untouched rows and
    // for the restart.
    const auto graphicBefore = column(c.graphic);
    const auto asibaBefore = column(LAYER_ASIBA);
    const auto frontBefore = column(LAYER_FRONT_BACK);

    // Sends a wrong event first: 11 where Stage1 waits for 10, and the talk id 99 where a scene
    // waits for the end of a walk.
    trigger(scene, c.trigger == ON_EVENT_END ? 99 : c.trigger + 1);
    EXPECT_TRUE(stage().getGridLog().empty()) << "another event does nothing";
    EXPECT_FALSE(hud.bossFrame->visible);

    trigger(scene, c.trigger);
    for (int32_t row = 0; row <= 9; ++row) {
        // For Stage1, rows 0 to 5 must keep their old tiles while rows 6 to 9 hold 1 in the
        // picture and 2 in the ground.
        const bool shut = row >= c.firstRow;
        EXPECT_EQ(cell(c.graphic, row), shut ? c.value : graphicBefore[row]) << row;
        EXPECT_EQ(cell(LAYER_ASIBA, row), shut ? 2 : asibaBefore[row]) << row;
    }
    // The log keeps the order of the writes, so its first entry tells which layer was changed
    // first.
    EXPECT_EQ(stage().getGridLog().front().kind, c.graphic) << "the picture before the ground";
    EXPECT_TRUE(hud.bossFrame->visible);
    EXPECT_TRUE(hud.bossFrame->filling);
    EXPECT_EQ(hud.boss->getMaximum(), BOSS_HP);
    // The battle swaps the music: the boss music starts and the stage music stops.
    EXPECT_TRUE(scene.getBossBgm()->isPlaying());
    EXPECT_FALSE(scene.getStageBgm()->isPlaying());

    scene.restart();
    EXPECT_EQ(column(c.graphic), graphicBefore);
    EXPECT_EQ(column(LAYER_ASIBA), asibaBefore);
    // The front layer is compared for all scenes because StageEX4 changes a doorway there besides
    // its own picture layer.
    EXPECT_EQ(column(LAYER_FRONT_BACK), frontBefore);
    EXPECT_FALSE(hud.bossFrame->visible);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BossRoomClosingTest,
                         ::testing::Values(ClosingCase{"Stage1", 10, 13, 6, LAYER_BACK_BACK, 1},
                                           ClosingCase{"Stage2", 10, 13, 0, LAYER_FRONT_BACK, 2},
                                           ClosingCase{"Stage3", 1, 13, 0, LAYER_BACK_BACK, 2},
                                           ClosingCase{"Stage4", 1, 17, 0, LAYER_BACK_BACK, 1},
                                           ClosingCase{"StageEX2", ON_EVENT_END, 14, 0, LAYER_BACK_BACK, 1},
                                           ClosingCase{"StageEX3", ON_EVENT_END, 16, 0, LAYER_BACK_BACK, 1},
                                           ClosingCase{"StageEX4", 1, 14, 0, LAYER_BACK_BACK, 1}),
                         [](const auto& info) { return std::string(info.param.scene); });

class StageSceneEventTest : public StageSceneFixture {};

TEST_F(StageSceneEventTest, ThirdExtraStageAlsoShutsTheLowerDoorwaysPicture)
{
    ActionScene& scene = open("StageEX4");
    play();
    moveTo(14, 400);
    scene.onEvent(1);
    EXPECT_EQ(stage().findMap(14)->getGrid(LAYER_FRONT_BACK)->get(0, 8), 0);
    EXPECT_EQ(stage().findMap(14)->getGrid(LAYER_ASIBA)->get(0, 8), 2);
    // Ten rows in two layers make 20 writes, and the doorway adds one in the front layer and one
    // in the ground.
    EXPECT_EQ(stage().getGridLog().size(), 22u) << "ten rows of two cells, then the doorway's two";
}

TEST_F(StageSceneEventTest, ExtraStageWalkEndingOutsideTheBossRoomDoesNothing)
{
    ActionScene& scene = open("StageEX2");
    play();
    moveTo(13, 400);
    // The same call shuts the room when the player is in room 14; here the room number alone makes
    // the difference.
    scene.onEventEnd();
    EXPECT_TRUE(stage().getGridLog().empty());
    EXPECT_FALSE(hud.bossFrame->visible);
}

// The boss scenes place their boss on the first frame of play and again
// after each restart, the gauge filling from 0 each time.
TEST_F(StageSceneEventTest, BossScenePlacesItsBossAgainAfterARestart)
{
    // The cast is unchecked, so the name passed to open must be the one that creates this class.
    auto& scene = static_cast<morva::action::ActionSceneStage5Boss&>(open("Stage5Boss"));
    play();
    EXPECT_FALSE(scene.bossStarted);
    // The call has a side effect the test relies on: the first isCleared places the boss, and it
    // answers false because the boss has just arrived.
    EXPECT_FALSE(scene.isCleared());
    ASSERT_TRUE(scene.bossStarted);
    ASSERT_NE(world().boss, nullptr);
    EXPECT_EQ(world().boss->x, 550);
    EXPECT_EQ(world().boss->y, 526);
    EXPECT_TRUE(hud.bossFrame->visible);
    EXPECT_EQ(hud.boss->getMaximum(), BOSS_HP);
    EXPECT_TRUE(scene.getBossBgm()->isPlaying());
    EXPECT_EQ(scene.getBossBgm(), scene.getStageBgm()) << "one music for both";
    // The gauge gains BOSS_HP / 50 a frame, so 60 frames are more than it needs to fill.
    frames(60);
    EXPECT_EQ(hud.boss->getValue(), BOSS_HP);

    scene.restart();
    EXPECT_FALSE(scene.bossStarted);
    EXPECT_FALSE(hud.bossFrame->visible);
    // The boss is not placed during these frames after the restart; the next one places it.
    frames(51);
    // Moves the boss off its start point, so that the 550 below can come only from placing it
    // again.
    world().boss->x = 10;
    frame();
    EXPECT_TRUE(scene.bossStarted);
    EXPECT_EQ(world().boss->x, 550) << "placed again";
    // One frame's step, which shows that the gauge was set back to 0 and did not stay full.
    EXPECT_EQ(hud.boss->getValue(), BOSS_HP / 50) << "the gauge fills again from 0";
    EXPECT_TRUE(hud.bossFrame->filling);
    // The boss may be in the waiting or the active list, so both are counted; an entry left over
    // from before the restart would make the sum 2.
    const auto slots = std::count_if(world().enemyList.begin(), world().enemyList.end(),
                                     [this](const auto& slot) { return slot.enemy == world().boss.get(); }) +
                       std::count_if(world().activeEnemyList.begin(), world().activeEnemyList.end(),
                                     [this](const auto& slot) { return slot.enemy == world().boss.get(); });
    EXPECT_EQ(slots, 1) << "the boss is listed once, not once per placing";
}

// A boss-fight scene whose boss has no class yet: each box shows once, no
// battle starts and nothing raises, and the missing boss counts as beaten,
// so the scene fades out to its story.
struct MissingBossCase {
    const char* scene;
    int32_t storyLabel;
};

std::ostream& operator<<(std::ostream& out, const MissingBossCase& c) { return out << c.scene; }

class MissingBossTest : public StageSceneFixture, public ::testing::WithParamInterface<MissingBossCase> {};

TEST_P(MissingBossTest, TheBoxShowsOnceNoBattleStartsAndTheStageGoesOnToItsStory)
{
    // The two titles differ in their first letter and are matched as they are written.
    expectBox(u"ObjectManager::registBoss");
    expectBox(u"bjectManager::registBoss");
    // Done before open, so that the scene finds no class for its boss when it is created.
    factories.bosses.clear();
    ActionScene& scene = open(GetParam().scene);
    play();
    int framesToLeave = 0;
    // The limit of 200 frames turns a scene that never leaves into a failed check instead of an
    // endless loop.
    while (scene.getState() == kolt::dxt::SCENE_STAY && framesToLeave < 200) {
        frame();
        ++framesToLeave;
    }
    EXPECT_EQ(scene.getState(), kolt::dxt::SCENE_CALL);
    EXPECT_EQ(scene.getNextLabel(), GetParam().storyLabel);
    EXPECT_FALSE(hud.bossFrame->visible) << "no battle";
    EXPECT_FALSE(scene.getBossBgm()->isPlaying());
    // The whole list is compared, so a box shown again on a later frame would fail here.
    EXPECT_EQ(boxTexts(), (std::vector<std::u16string>{
                              u"ObjectManager::registBoss / 存在しないボスIDが指定されましたにゃん。",
                              u"bjectManager::registBoss / ボスがActionScene::create時に指定されていなかったため、作成されていません。"}));
}

// These are the labels a beaten boss leads to. Stage6LastBoss gives 41 because the test sets no
// fragments.
INSTANTIATE_TEST_SUITE_P(Scenes, MissingBossTest,
                         ::testing::Values(MissingBossCase{"Stage5Boss", 29}, MissingBossCase{"Stage6Boss", 31},
                                           MissingBossCase{"Stage6LastBoss", 41}, MissingBossCase{"Stage7Boss", 48},
                                           MissingBossCase{"Stage7Last", 50}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The boss talk of a chapter or the walk of an extra stage ends in the boss
// room: without a boss no battle starts, and nothing raises.
TEST_F(StageSceneEventTest, ABossRoomWithoutItsBossStartsNoBattle)
{
    expectBox(u"ObjectManager::registBoss");
    factories.bosses.clear();
    for (const char* name : {"Stage1", "StageEX2"}) {
        SCOPED_TRACE(name);
        ActionScene& scene = open(name);
        play();
        // Stage1 gets its talk event where the player starts, but the extra stage must be in room
        // 14 first, since the end of a walk does nothing in another room and the test would prove
        // nothing.
        if (std::string(name) == "Stage1") {
            scene.onEvent(10);
        } else {
            moveTo(14, 400);
            scene.onEventEnd();
        }
        EXPECT_FALSE(hud.bossFrame->visible);
        // One more update, as a missing boss could also raise there and not in the event itself.
        frame();
    }
    for (const auto& text : boxTexts()) {
        // rfind with position 0 looks only at the start of the text, so this is a test for the
        // title.
        EXPECT_EQ(text.rfind(u"ObjectManager::registBoss", 0), 0u) << kolt::KString(text).toUtf8();
    }
}

// Entering stage 6's first rush room spawns a shadow boss after its walk;
// without the shadow's class the spawn raises. The change of room still
// completes: the walk is the hook's one, the box shows once, and the stage
// plays on in the rush room.
TEST_F(StageSceneEventTest, StageSixsFirstRushRoomPlaysOnWithoutItsShadowBoss)
{
    expectBox(u"ActionScene::update()");
    open("Stage6");
    play();
    moveTo(2, 700);
    const morva::action::stage::StageMap& room = *stage().findMap(2);
    // Searches the last column for the cell whose event is 3, the number of the room it leads to.
    // The exit's row comes from the generated map and is not fixed here.
    int32_t exitRow = -1;
    for (int32_t row = 0; row < room.getRows() && exitRow < 0; ++row) {
        if (room.event(room.getColumns() - 1, row) == 3) {
            exitRow = row;
        }
    }
    ASSERT_GE(exitRow, 0) << "room 2 leads right into room 3";
    // One pixel beyond the right edge and one pixel inside the exit's row, which is enough to set
    // off the change of room.
    ASSERT_TRUE(stage().checkHitMoveEvent(room.getMapWidth() + 1, exitRow * room.getTileHeight() + 1, false));
    size_t longestWalk = 0;
    // The shifter exists while the change of room is running. Should it never finish, the limit
    // ends the loop and the null check below fails.
    for (int frame = 0; frame < 200 && stage().getShifter() != nullptr; ++frame) {
        // The loop variable hides the fixture's method of the same name, hence this->.
        this->frame();
        longestWalk = std::max(longestWalk, world().eventQueue.size());
    }
    EXPECT_EQ(stage().getShifter(), nullptr);
    EXPECT_EQ(stage().getCurrentMapId(), 3);
    frames(60);
    // Measured again after the change of room, because a walk queued anew on each frame would keep
    // the queue growing here.
    longestWalk = std::max(longestWalk, world().eventQueue.size());
    EXPECT_LE(longestWalk, 30u) << "one walk of 30 updates, not one per frame";
    EXPECT_TRUE(world().eventQueue.empty());
    // Exactly the play flag: no fade or other state is left over from the interrupted spawn.
    EXPECT_EQ(as<ActionScene>().stateFlags, ActionScene::ACTION_PLAY);
    const std::vector<std::u16string> boxes = boxTexts();
    // Counts this one text, so that repeated attempts to spawn would show as more than 1.
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), u"ActionScene::update() / 不正な敵IDが指定されました。"), 1);
}

struct BannerCase {
    const char* scene;
    // Sets the progress that marks the scene as already played: the next chapter's flag for a
    // chapter, the fragment for an extra stage.
    std::function<void(PlayerData&)> played;
};

std::ostream& operator<<(std::ostream& out, const BannerCase& c) { return out << c.scene; }

class ReplayBannerTest : public StageSceneFixture, public ::testing::WithParamInterface<BannerCase> {};

// A chapter played again shows no start banner; the first time it does.
TEST_P(ReplayBannerTest, ReplayedSceneShowsNoStartBanner)
{
    ActionScene& scene = open(GetParam().scene);
    // The scene is initialised twice, before and after the progress is set, which shows that
    // init() decides anew each time instead of keeping its first answer.
    scene.init();
    EXPECT_TRUE(scene.showBanners);
    GetParam().played(progress);
    scene.init();
    EXPECT_FALSE(scene.showBanners);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ReplayBannerTest,
    ::testing::Values(BannerCase{"NavigateScene", [](PlayerData& p) { p.Stage1 = true; }},
                      BannerCase{"Stage1", [](PlayerData& p) { p.Stage2 = true; }},
                      BannerCase{"Stage2", [](PlayerData& p) { p.Stage3 = true; }},
                      BannerCase{"Stage3", [](PlayerData& p) { p.Stage4 = true; }},
                      BannerCase{"Stage4", [](PlayerData& p) { p.Stage5 = true; }},
                      BannerCase{"Stage5", [](PlayerData& p) { p.Stage6 = true; }},
                      BannerCase{"Stage6", [](PlayerData& p) { p.Stage7 = true; }},
                      BannerCase{"StageEX2", [](PlayerData& p) { p.Kakera1 = true; }},
                      BannerCase{"StageEX3", [](PlayerData& p) { p.Kakera2 = true; }},
                      BannerCase{"StageEX4", [](PlayerData& p) { p.Kakera3 = true; }}),
    [](const auto& info) { return std::string(info.param.scene); });

TEST_F(StageSceneEventTest, ChapterSevenScenesAreDark)
{
    for (const char* name : {"Stage7", "Stage7Boss"}) {
        ActionScene& scene = open(name);
        scene.init();
        EXPECT_EQ(scene.darkness, 110) << name;
    }
    // The last scene of the chapter is the exception and is not darkened.
    ActionScene& last = open("Stage7Last");
    last.init();
    EXPECT_EQ(last.darkness, 0);
}

// Once chosen, a chapter's label stays although its clear has set the
// progress that would choose the other one.
TEST_F(StageSceneEventTest, ChapterKeepsItsLabelOnceCleared)
{
    ActionScene& scene = open("Stage1");
    play();
    beatBoss();
    ASSERT_TRUE(scene.isCleared());
    ASSERT_TRUE(progress.Stage2);
    // The second question is the point: Stage2 is set by now, so a label worked out afresh would
    // be the replay's 9 and not 24.
    EXPECT_TRUE(scene.isCleared());
    EXPECT_EQ(scene.nextLabel, 24);
}

// The fragment picked up for the first time leads on to the story; the
// next visit is a replay back to the stage select.
TEST_F(StageSceneEventTest, FirstExtraStageReplaysOnceItsFragmentIsOwned)
{
    auto& scene = static_cast<morva::action::ActionSceneStageEX2&>(open("StageEX2"));
    play();
    EXPECT_FALSE(scene.replay);
    EXPECT_TRUE(scene.showBanners);
    // Set while the scene is being played, so it counts as a pickup and not as a replay.
    progress.Kakera1 = true;
    moveTo(14, 400);
    ASSERT_TRUE(scene.isCleared());
    EXPECT_EQ(scene.nextLabel, 34);
    // Enters the same scene again, now with the fragment owned, and that entry turns it into a
    // replay.
    play();
    EXPECT_TRUE(scene.replay);
    EXPECT_FALSE(scene.showBanners);
    moveTo(14, 400);
    ASSERT_TRUE(scene.isCleared());
    EXPECT_EQ(scene.nextLabel, 9);
}

// The training's goal runs the normal end: fade out, the end banner, then
// the stage select, with chapter 1 and the first extra stage opened.
TEST_F(StageSceneEventTest, TrainingGoalOpensChapterOneAndTheFirstExtraStage)
{
    ActionScene& scene = open("NavigateScene");
    play();
    moveTo(7, 400);
    frame();
    // Both flags are set: the scene goes on playing while it fades out.
    EXPECT_EQ(scene.stateFlags, ActionScene::ACTION_FADE_OUT | ActionScene::ACTION_PLAY);
    EXPECT_TRUE(progress.Stage1);
    EXPECT_TRUE(progress.StageEx1);
    // The goal opens exactly one step ahead; the chapter and the extra stage after that stay shut.
    EXPECT_FALSE(progress.Stage2);
    EXPECT_FALSE(progress.StageEx2);
    int frame = 0;
    // Runs through the fade and the banner until the scene asks to leave, for at most 400 frames.
    while (scene.getState() == kolt::dxt::SCENE_STAY && frame++ < 400) {
        this->frame();
    }
    EXPECT_TRUE(hud.banners[2]->picture) << "the default end banner";
    EXPECT_EQ(scene.getState(), kolt::dxt::SCENE_CALL);
    EXPECT_EQ(scene.getNextLabel(), 9);
}

class RushMusicTest : public StageSceneFixture {
protected:
    morva::action::ActionSceneStage6& scene() { return as<morva::action::ActionSceneStage6>(); }
    // The musics are numbered from 1, as in rushMusic, where 0 means none; rush(1) is the first
    // element of the array.
    kolt::sound::ISound* rush(int k) { return scene().rushSounds[k - 1]; }
    // Puts the player in the room with one enemy or none, then runs a frame, because the scene
    // looks at the room and changes its music in its update.
    void stepInto(int32_t room, bool enemies)
    {
        moveTo(room, 400);
        clearEnemies();
        if (enemies) {
            addEnemy();
        }
        frame();
    }
};

// A rush music plays on through the next rooms, whatever is in them, and
// gives way to the stage music only in its own emptied room.
TEST_F(RushMusicTest, RushMusicKeepsPlayingUntilItsRoomIsEmpty)
{
    open("Stage6");
    play();
    ASSERT_TRUE(scene().getStageBgm()->isPlaying());
    // Room 3 with an enemy starts music 1; further down, room 7 starts music 3 and room 9 music 4.
    stepInto(3, true);
    EXPECT_EQ(scene().rushMusic, 1);
    EXPECT_TRUE(rush(1)->isPlaying());
    EXPECT_FALSE(scene().getStageBgm()->isPlaying());
    stepInto(4, false);
    stepInto(5, true);
    EXPECT_EQ(scene().rushMusic, 1) << "room 5's enemies do not change it";
    EXPECT_TRUE(rush(1)->isPlaying());
    EXPECT_FALSE(rush(2)->isPlaying());
    // Empties room 5 while music 1 is playing. That music belongs to room 3, so it goes on.
    stepInto(5, false);
    EXPECT_EQ(scene().rushMusic, 1) << "only room 3 emptied changes it back";
    stepInto(3, false);
    EXPECT_EQ(scene().rushMusic, 0);
    EXPECT_FALSE(rush(1)->isPlaying());
    EXPECT_TRUE(scene().getStageBgm()->isPlaying());
    // With no rush music playing, an occupied rush room may start its own again.
    stepInto(9, true);
    EXPECT_EQ(scene().rushMusic, 4);
    EXPECT_TRUE(rush(4)->isPlaying());
}

TEST_F(RushMusicTest, RestartSilencesTheRushAndTheStageMusicPlaysAgain)
{
    open("Stage6");
    play();
    stepInto(7, true);
    ASSERT_EQ(scene().rushMusic, 3);
    scene().restart();
    EXPECT_EQ(scene().rushMusic, 0);
    // All five are checked, not just music 3, so that none is left sounding under the stage music.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_FALSE(rush(k)->isPlaying()) << k;
    }
    // Right after the restart neither music plays; the stage music is back once the 51 frames have
    // passed.
    EXPECT_FALSE(scene().getStageBgm()->isPlaying());
    frames(51);
    EXPECT_TRUE(scene().getStageBgm()->isPlaying());
    stepInto(7, true);
    EXPECT_EQ(scene().rushMusic, 3) << "the respawned rush room plays its music again";
    EXPECT_TRUE(rush(3)->isPlaying());
}

TEST_F(RushMusicTest, EnteringTheSceneTakesTheFiveMusicsInOrder)
{
    open("Stage6");
    scene().init();
    EXPECT_EQ(scene().rushMusic, 0);
    const char16_t* paths[] = {u"sound\\bgm_boss1.mid", u"sound\\bgm_boss2.mid", u"sound\\bgm_boss3.ogg",
                               u"sound\\bgm_boss4.ogg", u"sound\\bgm_boss5.ogg"};
    for (int k = 1; k <= 5; ++k) {
        // Compares the sound objects themselves: each place in the array must hold the very sound
        // that belongs to the path at the same place.
        EXPECT_EQ(rush(k), music(paths[k - 1])) << k;
    }
}

}  // namespace
