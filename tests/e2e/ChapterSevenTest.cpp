/*
 * Drives stage 7 with generated key presses and checks which rooms are passed and where the road
 * ends. The play callback receives a Moment and answers with a Hold: it notes the room, tops up
 * the heroine's life, looks for the boss, and hands the scene to LeftwardRunner, which picks the
 * keys. The runner keeps its counters between calls, so one instance must serve the whole run and
 * be called once a frame. The story label before the fight ends the run, and the assertions then
 * read what the callback gathered.
 */
#include "action/obj/Boss.h"
#include "action/obj/CharaObject.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "enemies/bosses/KuroKaren.h"
#include "shell/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/Controls.h"
#include "tests/e2e/common/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::test::Control;
using morva::test::Hold;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

// The way to room 17 takes some 11 300 frames.
constexpr int kFrameLimit = 20000;
constexpr int kReachAhead = 130;
constexpr int kReachBehind = 20;
constexpr int kReachUpDown = 90;
// Compared with >, so the seventh frame in a row without a change of x starts a jump.
constexpr int kStuckFrames = 6;
constexpr int kJumpFrames = 20;
constexpr int kFailedJumpsBeforeTurning = 2;
constexpr int kWalkBackFrames = 200;

// Plays a stage toward its left-hand rooms as a hurried player would:
// dashes left, jumps where the way is blocked, slashes the enemies that
// stand close ahead, and where jumping does not get past a wall walks back
// a while (the way on lies behind, a hole the dash went over).
class LeftwardRunner {
public:
    Hold operator()(const ActionScene& scene)
    {
        const int room = morva::action::stages::currentRoom(scene);
        // A walk back and the failed jumps belong to the room they happened in. A jump under way
        // is not reset and runs on into the new room.
        if (room != room_) {
            room_ = room;
            backwards_ = 0;
            failedJumps_ = 0;
        }
        const obj::ObjectManager* world = scene.getObjectManager();
        const obj::CharaObject* me = world != nullptr ? world->getPlayerChara() : nullptr;
        if (me == nullptr) {
            return {};
        }
        // Counted down before the keys are chosen, so frames spent slashing or jumping use up the
        // walk back too. The frame that sets 200 already heads right; 199 more follow.
        if (backwards_ > 0) {
            --backwards_;
        }
        // Enemies are ignored during a jump, so that the jump key stays held for its full length.
        if (jump_ == 0 && enemyAhead(*world, *me)) {
            // A push a frame: the combination follows while the key is tapped.
            slashed_ = !slashed_;
            // Standing still to slash must not count as being blocked.
            lastX_ = me->x;
            stuck_ = 0;
            return slashed_ ? hold({Control::Attack}) : hold({});
        }
        stuck_ = me->x == lastX_ ? stuck_ + 1 : 0;
        lastX_ = me->x;
        if (jump_ > 0) {
            leftGround_ = leftGround_ || me->has(obj::MS_JUMP);
            // A jump has failed if she left the ground yet ended less than 4 from where it began.
            // The decrement must stay first in the condition, since it has to run every frame.
            // Failures add up within a room even when a good jump lies between them.
            if (--jump_ == 0 && leftGround_ && std::abs(me->x - jumpFromX_) < 4 &&
                ++failedJumps_ >= kFailedJumpsBeforeTurning) {
                backwards_ = kWalkBackFrames;
                failedJumps_ = 0;
            }
            return hold({ahead(), Control::Jump});
        }
        // The jump key goes down from the next call on, for 20 calls. stuck_ keeps counting
        // meanwhile, so if x never changes, the next jump is set up right after, with one call in
        // between that lets the key go.
        if (stuck_ > kStuckFrames) {
            jump_ = kJumpFrames;
            jumpFromX_ = me->x;
            leftGround_ = false;
            stuck_ = 0;
        }
        // Walking becomes a dash by letting go for a frame and pressing again.
        const bool walking = me->has(obj::MS_MOVE) && !me->has(obj::MS_DASH | obj::MS_JUMP);
        // released_ limits the pause to one frame; without it she would never press again while
        // still seen as walking. Walking back does without the dash.
        if (walking && !released_ && backwards_ == 0) {
            released_ = true;
            return hold({});
        }
        released_ = false;
        return hold({ahead()});
    }

private:
    Control ahead() const { return backwards_ > 0 ? Control::Right : Control::Left; }
    static Hold hold(const std::vector<Control>& controls) { return morva::test::holdOf(controls, false); }

    bool enemyAhead(const obj::ObjectManager& world, const obj::CharaObject& me) const
    {
        const int direction = backwards_ > 0 ? 1 : -1;
        for (const auto& slot : world.activeEnemyList) {
            const obj::enemy::Enemy* enemy = slot.enemy;
            // The boss is left out, so the runner does not stop to slash at her.
            if (enemy == nullptr || enemy->hp <= 0 || enemy->has(obj::MS_DEAD) || enemy->noHit ||
                enemy == world.boss.get()) {
                continue;
            }
            // Positive means ahead in either heading. Going left from x 500, an enemy at 400 gives
            // 100 and is in reach; one at 520 gives -20 and is just out.
            const int dx = (enemy->x - me.x) * direction;
            if (dx > -kReachBehind && dx < kReachAhead && std::abs(enemy->y - me.y) < kReachUpDown) {
                return true;
            }
        }
        return false;
    }

    int room_ = -1;
    int lastX_ = -1;
    int stuck_ = 0;
    int jump_ = 0;
    int jumpFromX_ = 0;
    int failedJumps_ = 0;
    bool leftGround_ = false;
    int backwards_ = 0;
    bool released_ = false;
    bool slashed_ = false;
};

class ChapterSeven : public morva::test::GameRun {
protected:
    // Set in the constructor, so both are in place before a test calls play.
    ChapterSeven()
    {
        firstLabel = morva::LABEL_STAGE7;
        prepareProgress = [](morva::action::data::PlayerData& progress) {
            progress.Stage1 = progress.Stage2 = progress.Stage3 = true;
            progress.Stage4 = progress.Stage5 = progress.Stage6 = true;
        };
    }

    // Joined as "caption: text", so a failed comparison with the empty list prints what the boxes
    // said.
    std::vector<std::string> boxes()
    {
        std::vector<std::string> shown;
        for (const auto& record : run().boxRecorder().records()) {
            shown.push_back(kolt::KString(record.request.caption).toUtf8() + ": " +
                            kolt::KString(record.request.text).toUtf8());
        }
        return shown;
    }
};

// Chapter 7 played leftwards from room 1 to room 17, where KuroKaren waits
// at the left and the walk in brings the heroine to a stand: the story
// before her fight goes on.
TEST_F(ChapterSeven, PlayedLeftwardsToRoomSeventeenWhereKuroKarenWaits)
{
    LeftwardRunner runner;
    std::vector<int> rooms;
    bool metKaren = false;
    play(
        [&](const Moment& moment) -> Hold {
            if (moment.label == morva::LABEL_KUROKAREN_BEFORE) {
                return Hold{.keys = {}, .pad = {}, .quit = true};
            }
            auto* stage = dynamic_cast<ActionScene*>(moment.scene);
            obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            if (world == nullptr || world->getPlayerChara() == nullptr) {
                return Hold{};
            }
            const int room = morva::action::stages::currentRoom(*stage);
            // Only changes are noted, so a room entered again after walking back appears twice.
            if (rooms.empty() || rooms.back() != room) {
                rooms.push_back(room);
            }
            // The heroine is kept alive: a restart would only repeat rooms.
            world->getPlayerChara()->hp = world->getPlayerChara()->maxHp;
            const auto* karen = dynamic_cast<const obj::KuroKaren*>(world->boss.get());
            if (room == 17 && karen != nullptr) {
                // Being the world's boss is not enough: she must also be in the active list, at
                // the exact spot, in the same frame. One such frame settles it, even if she moves
                // later.
                const auto listed = [karen](const obj::ObjectManager::EnemySlot& slot) { return slot.enemy == karen; };
                metKaren = metKaren || (std::any_of(world->activeEnemyList.begin(), world->activeEnemyList.end(),
                                                    listed) &&
                                        karen->x == 128 && karen->y == 526);
            }
            // Outside play no keys are held and the runner is not called, so its counters stand
            // still.
            if (stage->stateFlags != ActionScene::ACTION_PLAY) {
                return Hold{};
            }
            return runner(*stage);
        },
        kFrameLimit);

    std::string visited;
    for (const int room : rooms) {
        visited += std::to_string(room) + " ";
    }
    // Stops here if the stage never came up, since back() needs at least one room.
    ASSERT_FALSE(rooms.empty());
    EXPECT_EQ(rooms.back(), 17) << visited;
    EXPECT_TRUE(metKaren) << "placed at (128, 526) in room 17";
    EXPECT_NE(std::find(trace.begin(), trace.end(), morva::LABEL_KUROKAREN_BEFORE), trace.end()) << visited;
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
