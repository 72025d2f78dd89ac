#include "action/obj/MotionState.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/stage/AsibaCode.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "enemies/bosses/ShadowMilfy.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/event/InputRepeat.h"
#include "classlib/security/DataFileKey.h"
#include "classlib/sound/SoundManager.h"
#include "game/GameRegistries.h"
#include "game/StageSceneMakers.h"
#include "player/characters/Player.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"
#include "shell/GameMain.h"
#include "shell/scene/SceneTable.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/DataFiles.h"
#include "tests/support/SharedDataSet.h"
#include "tools/datagen/DataSet.h"
#include "tools/datagen/StageLayouts.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace {

namespace ev = kolt::dxt::event;
namespace obj = morva::action::obj;
namespace stage = morva::action::stage;
using morva::action::ActionScene;

constexpr int32_t TILE = 32;
constexpr int32_t UP = ev::BUTTON_UP;
constexpr int32_t RIGHT = ev::BUTTON_RIGHT;
// The door in the flooded pool of the room before the last, and the pool's
// columns around it.
constexpr int32_t DOOR_COLUMN = 10;
constexpr int32_t POOL_FIRST = 8;
constexpr int32_t POOL_LAST = 12;
// Where every stage of these tests starts and restarts (room 1).
constexpr int32_t START_X = 32;
// Frames any one step of a play may take at most: a stage that never gets
// there is stuck.
constexpr int kStepLimit = 900;

// The keys a frame holds; pushes and releases come from the button repeat
// of the game's own input.
class HeldKeys : public ev::InputRepeat {
public:
    bool setup(platform::InputDevices*, platform::Window*) override { return true; }
    int poll() override { return word; }
    int word = 0;
};

// The generated set, written once for the whole program.
// A stage of the program played by its own heroine on the generated set,
// three of its rooms made over by the test: the first room leads right into
// `via`, whose floor holds a pool with a door in it; the door leads to `last`,
// the room whose entry the stage scripts with a walk. She walks into the
// pool, stands in the door and drowns there; the keys then take her through
// the door while she dies.
class DeathInADoor : public morva::test::ScratchFolder {
protected:
    static void SetUpTestSuite() { morva::test::SharedDataSet::generate("door-deaths"); }
    static void TearDownTestSuite() { morva::test::SharedDataSet::remove(); }

    DeathInADoor()
    {
        kolt::security::registerDataFileKeys();
        // The rooms are made over in this test's own copy.
        morva::test::SharedDataSet::layOut(root(), true);
        device_ = morva::test::makeDevice(headless().graphicsBackend());
        control_.setDevice(device_.get());
        sounds_.createAudio(nullptr);
        registries_.bindSceneControl(&control_);
    }
    ~DeathInADoor() override { scene_.reset(); }

    void makeOver(const char* list, int32_t via, int32_t last)
    {
        const morva::datagen::StagePlan* found = morva::datagen::findStagePlan(list);
        ASSERT_NE(found, nullptr) << list;
        morva::datagen::StagePlan plan = *found;
        for (size_t i = 0; i < plan.rooms.size(); ++i) {
            morva::datagen::RoomPlan& room = plan.rooms[i];
            const int32_t id = room.id();
            if (id != 1 && id != via && id != last) {
                continue;
            }
            room = morva::datagen::RoomPlan(id, room.columns(), room.rows());
            const int32_t floor = room.floorRow();
            if (id == 1) {
                room.sideExit(true, floor - 4, floor - 1, via);
            } else if (id == via) {
                room.sideExit(false, floor - 4, floor - 1, 1);
                room.door(DOOR_COLUMN, last);
                for (int32_t c = POOL_FIRST; c <= POOL_LAST; ++c) {
                    for (int32_t r = floor - 4; r < floor; ++r) {
                        room.setAsiba(c, r, stage::ASIBA_WATER);
                    }
                }
            } else {
                // The way back, where she enters by the door: by the left
                // edge, short of where the stage's goal begins.
                room.sideExit(false, floor - 4, floor - 1, via);
            }
            morva::datagen::writeDataFile((root() / plan.roomPath(i)).string(), morva::datagen::encodeRoom(plan, i));
        }
    }

    void open(const char* className)
    {
        const morva::SceneRow* row = nullptr;
        for (const morva::SceneRow& candidate : morva::SceneTable::rows()) {
            if (candidate.className != nullptr && std::string(candidate.className) == className) {
                row = &candidate;
            }
        }
        ASSERT_NE(row, nullptr) << className;
        const morva::SceneServices services{control_, settings_, progress_};
        scene_ = morva::game::StageSceneMakers::standard().make(*row, services);
        ASSERT_NE(scene_, nullptr) << className;
        scene_->setWorldFactories(&registries_.world());
        scene_->setHudFactories(&registries_.hud());
        scene_->setSoundManager(&sounds_);
        scene_->init();
        scene_->setKeys(&keys_);
        ASSERT_TRUE(scene_->create(nullptr, device_.get()));
    }

    ActionScene& scene() { return *scene_; }
    stage::StageData& data() { return *scene_->getStageData(); }
    obj::ObjectManager& world() { return *scene_->getObjectManager(); }
    obj::Player& heroine() { return dynamic_cast<obj::Player&>(*world().getPlayerChara()); }
    int32_t room() { return data().getCurrentMapId(); }

    void frame(int32_t word)
    {
        keys_.word = word;
        keys_.update();
        scene_->update(&keys_);
    }
    // Frames holding `word` until `done` holds (at most kStepLimit); whether
    // it came.
    bool playUntil(int32_t word, const std::function<bool()>& done)
    {
        for (int i = 0; i < kStepLimit; ++i) {
            if (done()) {
                return true;
            }
            frame(word);
        }
        return done();
    }
    bool playing() const { return scene_->stateFlags == ActionScene::ACTION_PLAY; }
    // Whether the boss, or a member of the group, is in either list.
    bool bossListed()
    {
        const auto isBoss = [&](const obj::ObjectManager::EnemySlot& slot) {
            if (world().boss != nullptr) {
                return slot.enemy == world().boss.get();
            }
            return world().multiBoss != nullptr &&
                   std::any_of(world().multiBoss->bossList.begin(), world().multiBoss->bossList.end(),
                               [&](const auto& member) { return static_cast<void*>(member.get()) == slot.enemy; });
        };
        return std::any_of(world().activeEnemyList.begin(), world().activeEnemyList.end(), isBoss) ||
               std::any_of(world().enemyList.begin(), world().enemyList.end(), isBoss);
    }

    // From the start into the door of the pool, where she stands until she
    // drowns.
    void drownInTheDoor(int32_t via)
    {
        ASSERT_TRUE(playUntil(RIGHT, [&] { return room() == via && data().getShifter() == nullptr && playing(); }))
            << "never reached room " << via;
        ASSERT_TRUE(playUntil(RIGHT, [&] { return heroine().x / TILE == DOOR_COLUMN; }))
            << "stopped at " << heroine().x;
        ASSERT_TRUE(playUntil(0, [&] { return heroine().has(obj::MS_DEAD); })) << "never drowned";
    }
    // Frames until the scene restarts the stage (its word back to the
    // fade-in), then until the fade-in is over; how many the fade-in took,
    // or -1 when the restart never came.
    int restartAndFadeIn()
    {
        const uint32_t restarted = ActionScene::ACTION_FADE_IN | ActionScene::ACTION_PLAY;
        if (!playUntil(0, [&] { return scene_->stateFlags == restarted; })) {
            return -1;
        }
        int frames = 0;
        while (scene_->stateFlags != ActionScene::ACTION_PLAY && frames < kStepLimit) {
            frame(0);
            ++frames;
        }
        return frames;
    }
    // After a restart, the heroine answers the keys from where it put her.
    void expectAFreshStart()
    {
        EXPECT_EQ(room(), 1);
        EXPECT_EQ(data().getShifter(), nullptr);
        EXPECT_EQ(world().state, obj::STATE_PLAY) << "no walk carried over";
        EXPECT_FALSE(world().halted);
        for (int i = 0; i < 30; ++i) {
            frame(0);
        }
        EXPECT_EQ(room(), 1);
        EXPECT_EQ(heroine().x, START_X) << "nothing walks her";
        EXPECT_FALSE(heroine().has(obj::MS_DEAD));
        for (int i = 0; i < 10; ++i) {
            frame(RIGHT);
        }
        EXPECT_GT(heroine().x, START_X) << "she walks when told";
    }

private:
    std::unique_ptr<platform::gfx::Device> device_;
    kolt::dxt::SceneControl control_;
    kolt::sound::SoundManager sounds_;
    morva::game::GameRegistries registries_;
    morva::config::SettingData settings_;
    morva::action::data::PlayerData progress_;
    HeldKeys keys_;
    std::unique_ptr<ActionScene> scene_;
};

// Stage 5 walks her on into its last room for some 240 frames after the
// long scroll there. Taken through the door while she drowns, she dies
// during that walk and the stage restarts her before it is over: the walk
// goes with the restart instead of driving her on from the start.
TEST_F(DeathInADoor, TheWalkIntoTheLastRoomEndsAtHerRestart)
{
    ASSERT_NO_FATAL_FAILURE(makeOver("data/stage5.dat", 22, 23));
    ASSERT_NO_FATAL_FAILURE(open("morva::action::ActionSceneStage5"));
    ASSERT_NO_FATAL_FAILURE(drownInTheDoor(22));
    frame(UP);
    ASSERT_NE(data().getShifter(), nullptr) << "the door opens to her dying";
    ASSERT_TRUE(playUntil(0, [&] { return room() == 23 && data().getShifter() == nullptr; }));
    EXPECT_EQ(world().state, obj::STATE_SCRIPTED_WALK) << "the stage walks her in";
    ASSERT_TRUE(playUntil(0, [&] { return (scene().stateFlags & ActionScene::ACTION_FADE_OUT) != 0; }));
    ASSERT_FALSE(world().eventQueue.empty()) << "her death is seen while the walk goes on";

    EXPECT_EQ(restartAndFadeIn(), 51);
    expectAFreshStart();
}

// Lying dead in the door, she is taken through it on the very frame her
// death is seen: the long scroll into stage 5's last room begins as the
// screen starts to fade out, and outlasts the fade. The restart gives the
// scroll up; it does not carry her on into the last room under the fade-in.
TEST_F(DeathInADoor, TheLongScrollSheDiesInEndsAtHerRestart)
{
    ASSERT_NO_FATAL_FAILURE(makeOver("data/stage5.dat", 22, 23));
    ASSERT_NO_FATAL_FAILURE(open("morva::action::ActionSceneStage5"));
    ASSERT_NO_FATAL_FAILURE(drownInTheDoor(22));
    // Her death is seen on the frame her last death step runs with her life
    // gauge empty and still.
    const auto seenNext = [&] {
        const obj::Player& her = heroine();
        const auto* life = scene().getLifeGauge();
        return her.deathCounter >= obj::Player::DEATH_FRAMES && her.intervalCounter + 1 >= her.updateInterval &&
               life->getValue() == 0 && life->isTrailIdle();
    };
    ASSERT_TRUE(playUntil(0, seenNext));
    ASSERT_TRUE(playing());
    frame(UP);
    ASSERT_NE(data().getShifter(), nullptr) << "the door opens";
    ASSERT_NE(scene().stateFlags & ActionScene::ACTION_FADE_OUT, 0u) << "as the screen starts to fade out";

    EXPECT_EQ(restartAndFadeIn(), 51) << "the fade-in runs to its end";
    expectAFreshStart();
}

// Stage 6 walks her fifty frames into its last room, then stops the world
// for its clear. Taken through the door as she begins to drown, she still
// lies dying when that walk ends: the world goes on until her death is
// seen, and the stage restarts her. Before, the stop stood her up with no
// life left and held her there for good.
TEST_F(DeathInADoor, AWalkThatEndsWhileSheDiesLeavesTheWorldRunningToHerRestart)
{
    ASSERT_NO_FATAL_FAILURE(makeOver("data/stage6.dat", 14, 15));
    ASSERT_NO_FATAL_FAILURE(open("morva::action::ActionSceneStage6"));
    ASSERT_NO_FATAL_FAILURE(drownInTheDoor(14));
    frame(UP);
    ASSERT_NE(data().getShifter(), nullptr) << "the door opens to her dying";
    ASSERT_TRUE(playUntil(0, [&] { return room() == 15 && world().state == obj::STATE_SCRIPTED_WALK; }));
    ASSERT_TRUE(playUntil(0, [&] { return world().state == obj::STATE_PLAY; }));
    ASSERT_EQ(heroine().hp, 0);
    ASSERT_LE(heroine().deathCounter, obj::Player::DEATH_FRAMES) << "the walk ends while she dies";

    ASSERT_EQ(restartAndFadeIn(), 51) << "the restart comes";
    EXPECT_EQ(scene().nextLabel, -1) << "and no clear";
    // Arfild, placed in the last room as she walked in, waits there.
    ASSERT_NE(world().boss, nullptr);
    EXPECT_FALSE(bossListed()) << "the boss is not met before its room";
    expectAFreshStart();
}

// Stage 1 on the generated set, its first room leading straight into the
// room before the boss's (made over with its ways as the stage has them):
// she walks into the boss's room, where the boss talk starts the fight.
class DeathInTheBossRoom : public DeathInADoor {
protected:
    static constexpr int32_t BEFORE = 12;
    static constexpr int32_t BOSS = 13;

    void makeOverTheWayIn()
    {
        const morva::datagen::StagePlan* found = morva::datagen::findStagePlan("data/stage1.dat");
        ASSERT_NE(found, nullptr);
        morva::datagen::StagePlan plan = *found;
        for (size_t i = 0; i < plan.rooms.size(); ++i) {
            morva::datagen::RoomPlan& room = plan.rooms[i];
            const int32_t id = room.id();
            if (id != 1 && id != BEFORE) {
                continue;
            }
            room = morva::datagen::RoomPlan(id, room.columns(), room.rows());
            const int32_t floor = room.floorRow();
            if (id == 1) {
                room.sideExit(true, floor - 4, floor - 1, BEFORE);
            } else {
                room.sideExit(false, floor - 4, floor - 1, 1);
                room.sideExit(true, 6, 9, BOSS);
            }
            morva::datagen::writeDataFile((root() / plan.roomPath(i)).string(), morva::datagen::encodeRoom(plan, i));
        }
    }

    bool talking() { return (scene().stateFlags & ActionScene::ACTION_TALK) != 0; }
    bool gaugeShows() { return scene().getBossGaugeFrame()->isVisible(); }

    // From where she is, right into the boss's room until its talk starts;
    // the talk's pages turned with the jump key until it ends.
    void walkInAndTalk()
    {
        ASSERT_TRUE(playUntil(RIGHT, [&] { return room() == BOSS && data().getShifter() == nullptr; }))
            << "never reached the boss's room";
        ASSERT_TRUE(playUntil(RIGHT, [&] { return talking(); })) << "no talk in the boss's room, at "
                                                                 << heroine().x;
        const int32_t jump = morva::config::SettingData().getButton(morva::config::SettingData::ACTION_JUMP);
        for (int i = 0; i < kStepLimit && talking(); ++i) {
            frame(i % 2 == 0 ? jump : 0);
        }
        ASSERT_FALSE(talking()) << "the talk never ended";
    }
};

// The boss talk shuts the room and starts the fight. She falls to the boss
// and restarts before its room; walking in again, the talk plays again, and
// with it the room shuts and the boss's gauge shows, as the first time.
// Played only once, the talk would not come again: the room would stay open
// and the fight never start.
TEST_F(DeathInTheBossRoom, TheTalkAndTheFightComeAgainAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(makeOverTheWayIn());
    ASSERT_NO_FATAL_FAILURE(open("morva::action::ActionSceneStage1"));
    ASSERT_NO_FATAL_FAILURE(walkInAndTalk());
    EXPECT_TRUE(gaugeShows());
    EXPECT_EQ(data().currentMap()->cell(0, 8), stage::ASIBA_SOLID) << "the way back is shut";

    for (int i = 0; i < 20 && !heroine().has(obj::MS_DEAD); ++i) {
        playUntil(0, [&] { return heroine().has(obj::MS_DEAD); });
    }
    ASSERT_TRUE(heroine().has(obj::MS_DEAD)) << "the boss never beat her";
    ASSERT_GT(restartAndFadeIn(), 0) << "no restart";
    ASSERT_EQ(room(), BEFORE);
    EXPECT_FALSE(gaugeShows());
    // The boss waits in its room, not where her last life left it.
    const auto listed = [&](const std::vector<obj::ObjectManager::EnemySlot>& list) {
        return std::any_of(list.begin(), list.end(), [&](const auto& slot) { return slot.enemy == world().boss.get(); });
    };
    ASSERT_NE(world().boss, nullptr);
    for (int i = 0; i < 120; ++i) {
        frame(0);
    }
    EXPECT_FALSE(listed(world().activeEnemyList) || listed(world().enemyList));
    EXPECT_EQ(heroine().hp, 100) << "nothing fights her before the boss's room";

    ASSERT_NO_FATAL_FAILURE(walkInAndTalk());
    EXPECT_TRUE(gaugeShows()) << "the fight starts again";
    EXPECT_EQ(data().currentMap()->cell(0, 8), stage::ASIBA_SOLID) << "the way back is shut again";
    EXPECT_EQ(scene().nextLabel, -1);
}


// An extra stage whose ghost's room (`boss`) is entered from `before` by its
// edge's rows first..last, both made over with those ways, the first room
// leading straight into `before`: the stage walks her in, shuts the room and
// starts the fight. The room's floor is a deep pool, where she drowns
// whatever the ghost does.
struct GhostStage {
    const char* name;
    const char* list;
    const char* className;
    int32_t before;
    int32_t boss;
    int32_t firstRow;
    int32_t lastRow;
};
void PrintTo(const GhostStage& stage, std::ostream* out) { *out << stage.name; }

class DeathInAGhostRoom : public DeathInADoor, public ::testing::WithParamInterface<GhostStage> {
protected:
    void makeOverTheWayIn()
    {
        const GhostStage& stage = GetParam();
        const morva::datagen::StagePlan* found = morva::datagen::findStagePlan(stage.list);
        ASSERT_NE(found, nullptr);
        morva::datagen::StagePlan plan = *found;
        for (size_t i = 0; i < plan.rooms.size(); ++i) {
            morva::datagen::RoomPlan& room = plan.rooms[i];
            const int32_t id = room.id();
            if (id != 1 && id != stage.before && id != stage.boss) {
                continue;
            }
            room = morva::datagen::RoomPlan(id, room.columns(), room.rows());
            const int32_t floor = room.floorRow();
            if (id == 1) {
                room.sideExit(true, floor - 4, floor - 1, stage.before);
            } else if (id == stage.boss) {
                room.sideExit(false, stage.firstRow, stage.lastRow, stage.before, false);
                for (int32_t c = 1; c < room.columns() - 1; ++c) {
                    for (int32_t r = floor - 4; r < floor; ++r) {
                        room.setAsiba(c, r, stage::ASIBA_WATER);
                    }
                }
            } else {
                room.sideExit(false, floor - 4, floor - 1, 1);
                room.sideExit(true, stage.firstRow, stage.lastRow, stage.boss);
            }
            morva::datagen::writeDataFile((root() / plan.roomPath(i)).string(), morva::datagen::encodeRoom(plan, i));
        }
    }
    bool gaugeShows() { return scene().getBossGaugeFrame()->isVisible(); }
    // From where she is, right into the ghost's room until its fight starts.
    void walkInToTheFight()
    {
        ASSERT_TRUE(playUntil(RIGHT, [&] { return room() == GetParam().boss && data().getShifter() == nullptr; }))
            << "never reached the ghost's room";
        ASSERT_TRUE(playUntil(0, [&] { return gaugeShows(); })) << "no fight in the ghost's room";
    }
};

// She dies in the ghost's room and restarts before it. The ghost is not
// where her last life left it, in the room she restarts in: it waits in its
// own until she walks in again, and the fight starts again there.
TEST_P(DeathInAGhostRoom, TheGhostWaitsInItsRoomAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(makeOverTheWayIn());
    ASSERT_NO_FATAL_FAILURE(open(GetParam().className));
    ASSERT_NO_FATAL_FAILURE(walkInToTheFight());
    ASSERT_TRUE(bossListed());

    for (int i = 0; i < 20 && !heroine().has(obj::MS_DEAD); ++i) {
        playUntil(0, [&] { return heroine().has(obj::MS_DEAD); });
    }
    ASSERT_TRUE(heroine().has(obj::MS_DEAD)) << "she never drowned, at " << heroine().x;
    ASSERT_GT(restartAndFadeIn(), 0) << "no restart";
    ASSERT_NE(room(), GetParam().boss);
    EXPECT_FALSE(gaugeShows());
    for (int i = 0; i < 120; ++i) {
        frame(0);
    }
    EXPECT_FALSE(bossListed()) << "the ghost is met outside its room";
    EXPECT_EQ(heroine().hp, 100) << "nothing fights her before the ghost's room";

    ASSERT_NO_FATAL_FAILURE(walkInToTheFight());
    EXPECT_TRUE(bossListed()) << "the ghost is placed again in its room";
}

INSTANTIATE_TEST_SUITE_P(ExtraStages, DeathInAGhostRoom,
                         ::testing::Values(GhostStage{"WhiteGhost", "data/stageEX1.dat",
                                                      "morva::action::ActionSceneStageEX2", 13, 14, 6, 9},
                                           GhostStage{"BlackGhost", "data/stageEX3.dat",
                                                      "morva::action::ActionSceneStageEX3", 15, 16, 6, 9}),
                         [](const ::testing::TestParamInfo<GhostStage>& info) { return std::string(info.param.name); });


// Stage 6, its first room leading straight into room 5, the shadow twins'
// room, as the way in of room 4 does.
class ShadowTwinsKnockedBack : public DeathInADoor {
protected:
    static constexpr int32_t TWINS = 5;
    // How deep a body may reach into a wall it leans on or the ground it
    // stands on, in pixels.
    static constexpr int32_t TOUCH = 2;

    void makeOverTheWayIn()
    {
        const morva::datagen::StagePlan* found = morva::datagen::findStagePlan("data/stage6.dat");
        ASSERT_NE(found, nullptr);
        morva::datagen::StagePlan plan = *found;
        for (size_t i = 0; i < plan.rooms.size(); ++i) {
            morva::datagen::RoomPlan& room = plan.rooms[i];
            if (room.id() != 1) {
                continue;
            }
            room = morva::datagen::RoomPlan(1, room.columns(), room.rows());
            room.sideExit(true, 6, 9, TWINS);
            morva::datagen::writeDataFile((root() / plan.roomPath(i)).string(), morva::datagen::encodeRoom(plan, i));
        }
    }
    obj::ShadowMilfy* milfy()
    {
        for (const auto& slot : world().activeEnemyList) {
            if (auto* twin = dynamic_cast<obj::ShadowMilfy*>(slot.enemy)) {
                return twin;
            }
        }
        return nullptr;
    }
    // The deepest her body reaches into the room's solid cells.
    int32_t depthInWalls(const obj::CharaObject& chara)
    {
        const stage::StageMap& room = *data().currentMap();
        const obj::HitRect body = chara.getBodyRect();
        const int32_t left = body.worldLeft(0);
        const int32_t right = body.worldRight(0);
        const int32_t top = body.worldTop(0);
        const int32_t bottom = body.worldBottom(0);
        int32_t deepest = 0;
        for (int32_t row = std::max(0, top / TILE); row * TILE < bottom; ++row) {
            for (int32_t column = std::max(0, left / TILE); column * TILE < right; ++column) {
                if (room.cell(column, row) != stage::ASIBA_SOLID) {
                    continue;
                }
                const int32_t across = std::min(right, (column + 1) * TILE) - std::max(left, column * TILE);
                const int32_t down = std::min(bottom, (row + 1) * TILE) - std::max(top, row * TILE);
                deepest = std::max(deepest, std::min(across, down));
            }
        }
        return deepest;
    }
};

// The heroine's slashes knock Milfy back leftwards, blow after blow, as far
// as the room lets her go; the higher leap she takes from there across the
// room stays in the open, under the foot of the door's wall. Knocked to the
// foot of the way in's ledge, her leap would pass 16 pixels through it.
TEST_F(ShadowTwinsKnockedBack, HerLeapFromWhereTheBlowsLeaveHerStaysInTheOpen)
{
    ASSERT_NO_FATAL_FAILURE(makeOverTheWayIn());
    ASSERT_NO_FATAL_FAILURE(open("morva::action::ActionSceneStage6"));
    ASSERT_TRUE(playUntil(RIGHT, [&] { return room() == TWINS && data().getShifter() == nullptr && playing(); }))
        << "never reached the twins' room";
    ASSERT_TRUE(playUntil(0, [&] { return milfy() != nullptr; })) << "no Milfy";

    // A slash's blow from her right every ten frames, until the blows move
    // her no further.
    constexpr int32_t SLASH_KNOCK_X = 20;
    constexpr int32_t SLASH_STUN = 5;
    int32_t leftmost = milfy()->x;
    int32_t still = 0;
    for (int i = 0; i < kStepLimit && still < 6; ++i) {
        obj::ShadowMilfy* twin = milfy();
        ASSERT_NE(twin, nullptr);
        if (i % 10 == 0) {
            twin->damage(1, twin->x + 40, SLASH_KNOCK_X, 0, SLASH_STUN);
            still = twin->x < leftmost ? 0 : still + 1;
            leftmost = std::min(leftmost, twin->x);
        }
        frame(0);
    }
    ASSERT_LT(leftmost, 150) << "the blows knocked her past where she walks to";

    // Her leap from there, watched to its landing.
    ASSERT_TRUE(playUntil(0, [&] { return milfy()->phase == obj::ShadowMilfy::PHASE_JUMP; })) << "she never leapt";
    const int32_t from = milfy()->x;
    int32_t deepest = 0;
    std::string where;
    for (int i = 0; i < kStepLimit && milfy()->phase == obj::ShadowMilfy::PHASE_JUMP; ++i) {
        if (const int32_t depth = depthInWalls(*milfy()); depth > deepest) {
            deepest = depth;
            where = std::to_string(milfy()->x) + "," + std::to_string(milfy()->y);
        }
        frame(0);
    }
    EXPECT_NE(milfy()->phase, obj::ShadowMilfy::PHASE_JUMP) << "she never landed";
    EXPECT_LE(deepest, TOUCH) << "her leap from x " << from << " reached " << deepest << " pixels into a wall at "
                              << where;
}

}  // namespace
