#include "action/obj/Item.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "enemies/ordinary/Slime2.h"
#include "player/characters/Ruzi.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/GameRun.h"
#include "tools/datagen/DataFiles.h"
#include "tools/datagen/StageLayouts.h"
#include "tools/runner/Controls.h"

#include <gtest/gtest.h>

#include <vector>

using morva::action::ActionScene;
using morva::runner::Control;
using morva::test::Hold;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

// A try at the pit, and how many she makes.
constexpr int kFrameLimit = 2000;
constexpr int kMostTries = 4;
// The fade and the chapter banner before the player takes over.
constexpr int kStartFrames = 150;
constexpr int kTile = 32;
// The pit's column, and the collision codes the room is drawn with.
constexpr int kPit = 12;
constexpr int kSolid = 2;
constexpr int kSlopeUp = 3;
constexpr int kWater = 15;
constexpr int kStillSlime = 8;
// From here the heroine's feet both hang over the pit.
constexpr int kDropX = kPit * kTile + 14;
// Her slash brings a wounded slime to 0; its stun outlasts her last breaths,
// so it dies while she lies dead.
constexpr int kWoundedHp = 10;
constexpr int kLastStrikeBreath = 360;
// The breaths between two of her slashes, so that each is the first of a
// combo.
constexpr int kSlashSpacing = 100;

const obj::enemy::Enemy* stillSlime(const obj::ObjectManager& world)
{
    for (const auto& slot : world.activeEnemyList) {
        if (dynamic_cast<obj::enemy::Slime2*>(slot.enemy) != nullptr) {
            return slot.enemy;
        }
    }
    return nullptr;
}

// The training stage through the program's registries, its first room
// made over by the test: a raised floor with a water-filled pit one tile
// wide, where a still slime sits. In a pit that narrow the walls undo the
// world's push between two bodies, so the slime's drop falls where the
// heroine stands.
class DeathOnADrop : public morva::test::GameRun {
protected:
    DeathOnADrop() { firstLabel = morva::LABEL_TRAINING; }

    void SetUp() override { writeRoom(); }

    // Two slopes up from the start onto the raised floor, two tiles high
    // so that the walls of the pit keep a pushed body inside it.
    void writeRoom()
    {
        const morva::datagen::StagePlan* training = morva::datagen::findStagePlan("data/stage_navi.dat");
        ASSERT_NE(training, nullptr);
        morva::datagen::StagePlan plan = *training;
        morva::datagen::RoomPlan& room = plan.rooms.at(0);
        room = morva::datagen::RoomPlan(room.id(), room.columns(), room.rows());
        const int floor = room.floorRow();
        room.setAsiba(3, floor - 1, kSlopeUp);
        room.setAsiba(4, floor - 2, kSlopeUp);
        room.setAsiba(4, floor - 1, kSolid);
        for (int column = 5; column < room.columns() - 1; ++column) {
            room.setAsiba(column, floor - 2, column == kPit ? kWater : kSolid);
            room.setAsiba(column, floor - 1, column == kPit ? kWater : kSolid);
        }
        room.setAsiba(kPit, floor - 3, kWater);
        room.setAsiba(kPit, floor - 4, kWater);
        room.setEnemy(kPit, floor - 1, kStillSlime);
        morva::datagen::writeDataFile((root() / plan.roomPath(0)).string(), morva::datagen::encodeRoom(plan, 0));
    }
};

// Whether two objects' hit rectangles overlap, as the world's pick-up test
// finds them, read without running that test.
bool touches(const obj::ActionObject& a, const obj::ActionObject& b)
{
    for (const obj::HitRect& own : a.hitRects) {
        const obj::HitRect first = a.facedRect(own);
        for (const obj::HitRect& theirs : b.hitRects) {
            const obj::HitRect second = b.facedRect(theirs);
            if (first.worldLeft(a.x) < second.worldRight(b.x) && second.worldLeft(b.x) < first.worldRight(a.x) &&
                first.worldTop(a.y) < second.worldBottom(b.y) && second.worldTop(b.y) < first.worldBottom(a.y)) {
                return true;
            }
        }
    }
    return false;
}

// She drops into the pit, wounds the slime, holds her breath until it
// nearly runs out and strikes the slime down; she drowns, and while she
// lies dead its cherry appears under her. The cherry stays there, her life
// stays at 0, and the stage restarts her in its first room. Whether the
// slime drops its cherry is the game's draw: she plays the pit again after
// each restart until it does.
TEST_F(DeathOnADrop, SheDrownsOnTheSlimesCherryAndTheStageRestarts)
{
    enum class Phase { Approach, Drop, Wound, HoldBreath, Strike, Dead, Restarted };
    Phase phase = Phase::Approach;
    int tries = 1;
    int lastSlash = -kSlashSpacing;
    int raisedFloorY = 0;
    int deadFrames = 0;
    bool cherryDropped = false;
    bool deadOnTheCherry = false;
    bool onTheCherryToTheEnd = false;
    bool lifeStayedEmpty = true;
    int restartX = -1;
    int restartRoom = -1;
    std::vector<int> labels;

    play(
        [&](const Moment& moment) -> Hold {
            if (labels.empty() || labels.back() != moment.label) {
                labels.push_back(moment.label);
            }
            const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
            const obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            const auto* ruzi = world != nullptr ? dynamic_cast<const obj::Ruzi*>(world->getPlayerChara()) : nullptr;
            if (moment.label != morva::LABEL_TRAINING || ruzi == nullptr || moment.sceneFrames < kStartFrames) {
                return Hold{};
            }
            const obj::enemy::Enemy* slime = stillSlime(*world);
            if (slime == nullptr && phase < Phase::Strike) {
                return Hold{};
            }
            const int breath = ruzi->breathCounter;
            switch (phase) {
            case Phase::Approach:
                if (ruzi->x >= kDropX) {
                    raisedFloorY = ruzi->y;
                    phase = Phase::Drop;
                    return Hold{};
                }
                return morva::runner::holdOf({Control::Right}, false);
            case Phase::Drop:
                if (ruzi->has(obj::MS_STAND) && ruzi->y > raisedFloorY) {
                    phase = Phase::Wound;
                }
                return Hold{};
            case Phase::Wound:
                if (slime->hp <= kWoundedHp) {
                    phase = Phase::HoldBreath;
                    return Hold{};
                }
                if (ruzi->motionFlags != obj::MS_STAND || slime->has(obj::MS_DAMAGE) ||
                    breath - lastSlash < kSlashSpacing) {
                    return Hold{};
                }
                lastSlash = breath;
                return morva::runner::holdOf({Control::Attack}, false);
            case Phase::HoldBreath:
                if (breath >= kLastStrikeBreath && ruzi->motionFlags == obj::MS_STAND) {
                    phase = Phase::Strike;
                    return morva::runner::holdOf({Control::Attack}, false);
                }
                return Hold{};
            case Phase::Strike:
                if (ruzi->has(obj::MS_DEAD)) {
                    phase = Phase::Dead;
                }
                return Hold{};
            case Phase::Dead:
                if (!ruzi->has(obj::MS_DEAD)) {
                    restartX = ruzi->x;
                    restartRoom = morva::action::stages::currentRoom(*stage);
                    phase = Phase::Restarted;
                    if (!cherryDropped && tries < kMostTries) {
                        // No cherry this time: down into the pit again.
                        tries += 1;
                        phase = Phase::Approach;
                        lastSlash = -kSlashSpacing;
                        deadFrames = 0;
                        lifeStayedEmpty = true;
                    }
                    return Hold{};
                }
                deadFrames += 1;
                lifeStayedEmpty = lifeStayedEmpty && ruzi->hp == 0;
                cherryDropped = cherryDropped || !world->healItemList.empty();
                onTheCherryToTheEnd = false;
                for (const auto& item : world->healItemList) {
                    onTheCherryToTheEnd = onTheCherryToTheEnd || touches(*item, *ruzi);
                }
                deadOnTheCherry = deadOnTheCherry || onTheCherryToTheEnd;
                return Hold{};
            case Phase::Restarted:
                break;
            }
            Hold end;
            end.quit = true;
            return end;
        },
        kFrameLimit * kMostTries);

    ASSERT_EQ(phase, Phase::Restarted) << "she lay dead for " << deadFrames << " frames";
    ASSERT_TRUE(cherryDropped) << "no cherry in " << tries << " tries";
    EXPECT_TRUE(deadOnTheCherry) << "the slime's cherry lay under her while she lay dead";
    EXPECT_TRUE(onTheCherryToTheEnd) << "a dead heroine picks up nothing";
    EXPECT_TRUE(lifeStayedEmpty);
    EXPECT_EQ(restartX, 32) << "back at the stage's start";
    EXPECT_EQ(restartRoom, 1);
    EXPECT_EQ(labels, std::vector<int>{morva::LABEL_TRAINING}) << "the stage restarted in place";
    EXPECT_TRUE(run().boxRecorder().records().empty());
}

}  // namespace
