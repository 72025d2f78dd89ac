#include "tests/e2e/common/StageRunner.h"

#include "action/obj/Boss.h"
#include "action/obj/CharaObject.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"

#include <cstdlib>

namespace morva::test {

namespace {

using action::obj::CharaObject;

constexpr int kReachAhead = 130;
constexpr int kReachBehind = 20;
constexpr int kReachUpDown = 90;
constexpr int kStuckFrames = 6;
constexpr int kJumpFrames = 20;
constexpr int kFailedJumpsBeforeTurning = 2;
constexpr int kWalkBackFrames = 200;
// Within this of the boss's column the heroine stops and strikes or climbs.
constexpr int kBossReach = 40;
// A boss standing this much higher is out of the slash's reach.
constexpr int kBossAbove = 48;
constexpr int kClimbJumpFrames = 16;

// The stage's boss while it stands and can still be fought.
const action::obj::Boss* standingBoss(const action::obj::ObjectManager& world)
{
    const action::obj::Boss* boss = world.boss.get();
    if (boss == nullptr || boss->hp <= 0 || boss->dead) {
        return nullptr;
    }
    for (const auto& slot : world.activeEnemyList) {
        if (slot.enemy == boss) {
            return boss;
        }
    }
    return nullptr;
}

bool enemyAhead(const action::obj::ObjectManager& world, const CharaObject& me, int direction)
{
    for (const auto& slot : world.activeEnemyList) {
        // One without life left dies once it lands; further slashes would
        // only keep it in the air.
        if (slot.enemy == nullptr || slot.enemy->hp <= 0 || slot.enemy->has(action::obj::MS_DEAD)) {
            continue;
        }
        // One that no attack can hit (a turret) is passed, not fought.
        if (slot.enemy->noHit) {
            continue;
        }
        const int dx = (slot.enemy->x - me.x) * direction;
        if (dx > -kReachBehind && dx < kReachAhead && std::abs(slot.enemy->y - me.y) < kReachUpDown) {
            return true;
        }
    }
    return false;
}

}  // namespace

Hold StageRunner::operator()(const action::ActionScene& scene)
{
    const int room = action::stages::currentRoom(scene);
    if (room != room_) {
        room_ = room;
        talked_ = false;
        backwards_ = 0;
        failedJumps_ = 0;
    }
    if (fightBoss_) {
        if (std::optional<Hold> fought = fightTheBoss(scene)) {
            return *fought;
        }
    }
    return run(scene);
}

std::optional<Hold> StageRunner::fightTheBoss(const action::ActionScene& scene)
{
    if ((scene.stateFlags & action::ActionScene::ACTION_TALK) != 0) {
        talked_ = true;
        // A push every other frame turns the pages.
        pushed_ = !pushed_;
        return pushed_ ? hold({Control::Attack}) : hold({});
    }
    // The boss is fought once its room's talk has shut the room; till then
    // the way leads on to where the talk is.
    if (!talked_) {
        return std::nullopt;
    }
    const action::obj::ObjectManager* world = scene.getObjectManager();
    const CharaObject* me = world != nullptr ? world->getPlayerChara() : nullptr;
    const action::obj::Boss* boss = world != nullptr ? standingBoss(*world) : nullptr;
    if (me == nullptr || boss == nullptr) {
        return std::nullopt;
    }
    const int dx = boss->x - me->x;
    const bool above = me->y - boss->y > kBossAbove;
    if (jumpHeld_ > 0) {
        --jumpHeld_;
        return hold({Control::Jump});
    }
    if (std::abs(dx) > kBossReach) {
        return hold({dx > 0 ? Control::Right : Control::Left});
    }
    if (above && !me->has(action::obj::MS_JUMP)) {
        // Up through the foothold overhead, onto it.
        jumpHeld_ = kClimbJumpFrames;
        return hold({});
    }
    if ((dx > 0) != me->facingRight && std::abs(dx) > 4) {
        return hold({dx > 0 ? Control::Right : Control::Left});
    }
    pushed_ = !pushed_;
    return pushed_ ? hold({Control::Attack}) : hold({});
}

Hold StageRunner::run(const action::ActionScene& scene)
{
    const action::obj::ObjectManager* world = scene.getObjectManager();
    const CharaObject* me = world != nullptr ? world->getPlayerChara() : nullptr;
    if (me == nullptr) {
        return {};
    }
    if (backwards_ > 0) {
        --backwards_;
    }
    if (jump_ == 0 && enemyAhead(*world, *me, backwards_ > 0 ? -1 : 1)) {
        if (!fight_ && !me->has(action::obj::MS_JUMP)) {
            // Over it, at the speed of the run.
            jump_ = kJumpFrames;
            jumpFromX_ = me->x - 100;
            return hold({ahead(), Control::Jump});
        }
        // A push a frame: the combination follows while the key is tapped.
        slashed_ = !slashed_;
        lastX_ = me->x;
        stuck_ = 0;
        return slashed_ ? hold({Control::Attack}) : hold({});
    }
    stuck_ = me->x == lastX_ ? stuck_ + 1 : 0;
    lastX_ = me->x;
    if (jump_ > 0) {
        leftGround_ = leftGround_ || me->has(action::obj::MS_JUMP);
        // A jump that never left the ground (the stage was not taking input
        // yet) says nothing about the way.
        if (--jump_ == 0 && leftGround_ && std::abs(me->x - jumpFromX_) < 4 &&
            ++failedJumps_ >= kFailedJumpsBeforeTurning) {
            backwards_ = kWalkBackFrames;
            failedJumps_ = 0;
        }
        return hold({ahead(), Control::Jump});
    }
    if (stuck_ > kStuckFrames) {
        jump_ = kJumpFrames;
        jumpFromX_ = me->x;
        leftGround_ = false;
        stuck_ = 0;
    }
    // Walking becomes a dash by letting go for a frame and pressing again;
    // walking back, a hole must not be dashed over again.
    const bool walking = me->has(action::obj::MS_MOVE) && !me->has(action::obj::MS_DASH | action::obj::MS_JUMP);
    if (walking && !released_ && backwards_ == 0) {
        released_ = true;
        return hold({});
    }
    released_ = false;
    return hold({ahead()});
}

}  // namespace morva::test
