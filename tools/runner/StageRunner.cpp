#include "tools/runner/StageRunner.h"
#include "tools/runner/StandingBoss.h"

#include "action/obj/Boss.h"
#include "action/obj/CharaObject.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"

#include <cstdlib>

namespace morva::runner {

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
// A way-finding runner whose feet stay on one cell this long runs blind for
// a while.
constexpr int kNoHeadwayFrames = 150;
constexpr int kBlindFrames = 120;
// A jump across a gap, lower down, is held only a little.
constexpr int kLeapFrames = 8;
// Closer than this to a column's middle the runner stops steering.
constexpr int kSteerSlack = 5;
constexpr int kWater = 15;
// How far a hop over a foe may carry the heroine.
constexpr int kHopColumns = 6;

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

// The nearest foe that can be fought.
const action::obj::enemy::Enemy* nearestFoe(const action::obj::ObjectManager& world, const CharaObject& me)
{
    const action::obj::enemy::Enemy* nearest = nullptr;
    for (const auto& slot : world.activeEnemyList) {
        const action::obj::enemy::Enemy* foe = slot.enemy;
        // The boss is fought once its talk is over (fightTheBoss), not chased.
        if (foe == nullptr || foe->hp <= 0 || foe->has(action::obj::MS_DEAD) || foe->noHit || foe == world.boss.get()) {
            continue;
        }
        if (nearest == nullptr || std::abs(foe->x - me.x) < std::abs(nearest->x - me.x)) {
            nearest = foe;
        }
    }
    return nearest;
}

bool inWater(const action::stage::StageMap& map, const CharaObject& me)
{
    const Footing feet = RoomPaths::footingAt(me.x, me.y);
    return map.cell(feet.column, feet.row - 1) == kWater || map.cell(feet.column, feet.row) == kWater;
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
        moving_ = false;
        footingFrames_ = 0;
        runFrames_ = 0;
    }
    if (fightBoss_) {
        if (std::optional<Hold> fought = fightTheBoss(scene)) {
            return *fought;
        }
    }
    if (findWays_) {
        if (runFrames_ > 0) {
            --runFrames_;
            return run(scene);
        }
        if (std::optional<Hold> found = findWay(scene, nullptr)) {
            return *found;
        }
        if (std::optional<Hold> fought = goAfterFoe(scene)) {
            return *fought;
        }
    }
    return run(scene);
}

Hold StageRunner::steer(const CharaObject& me, int column, bool jump)
{
    const int dx = column * RoomPaths::kTile + RoomPaths::kTile / 2 - me.x;
    std::vector<Control> controls;
    if (std::abs(dx) > kSteerSlack) {
        controls.push_back(dx > 0 ? Control::Right : Control::Left);
    }
    if (jump) {
        controls.push_back(Control::Jump);
    }
    jumpReleased_ = !jump;
    return hold(controls);
}

std::optional<Hold> StageRunner::findWay(const action::ActionScene& scene, const CharaObject* foe)
{
    const action::obj::ObjectManager* world = scene.getObjectManager();
    const CharaObject* me = world != nullptr ? world->getPlayerChara() : nullptr;
    const action::stage::StageData* data = scene.getStageData();
    const action::stage::StageMap* map = data != nullptr ? data->currentMap() : nullptr;
    if (me == nullptr || map == nullptr) {
        return std::nullopt;
    }
    if (data->getShifter() != nullptr) {
        return hold({});
    }
    const RoomPaths paths(*map);
    const auto wanted = wanted_.find(room_);
    const std::optional<int> exit =
        foe != nullptr ? std::optional<int>(-1) : paths.wayOn(room_, wanted != wanted_.end() ? wanted->second : 0);
    if (!exit) {
        return std::nullopt;
    }
    if (me->has(action::obj::MS_JUMP)) {
        const bool holdJump = jumpHeld_ > 0;
        jumpHeld_ = std::max(0, jumpHeld_ - 1);
        if (!moving_ && foe == nullptr) {
            // In the air with no plan yet (up into a new room from below):
            // toward the exit's side, so as to land beside the opening.
            move_ = Move{Step::Jump, {}, paths.exitColumn(*exit).value_or(0)};
            moving_ = true;
        }
        return moving_ ? steer(*me, move_.towardColumn, holdJump) : hold({});
    }
    jumpHeld_ = 0;
    const Footing at = RoomPaths::footingAt(me->x, me->y);
    if (at == footing_) {
        if (++footingFrames_ > kNoHeadwayFrames) {
            footingFrames_ = 0;
            runFrames_ = kBlindFrames;
            moving_ = false;
            return std::nullopt;
        }
    } else {
        footing_ = at;
        footingFrames_ = 0;
    }
    const auto way = [&](Footing start) {
        return foe != nullptr ? paths.firstMoveTo(start, RoomPaths::footingAt(foe->x, foe->y))
                              : paths.firstMove(start, *exit);
    };
    std::optional<Move> move = paths.standable(at.column, at.row) ? way(at) : std::nullopt;
    // Feet on a slope or just over an edge stand on the cell beside.
    for (const Footing near : {Footing{at.column, at.row - 1}, Footing{(me->x - 12) / RoomPaths::kTile, at.row},
                               Footing{(me->x + 12) / RoomPaths::kTile, at.row}}) {
        if (!move && !paths.standable(at.column, at.row) && paths.standable(near.column, near.row)) {
            move = way(near);
        }
    }
    if (!move) {
        moving_ = false;
        return std::nullopt;
    }
    move_ = *move;
    moving_ = true;
    const int centre = move_.towardColumn * RoomPaths::kTile + RoomPaths::kTile / 2;
    const int direction = centre > me->x ? 1 : -1;
    const bool wantsJump = move_.step == Step::Jump || (move_.step == Step::Leave && move_.to.row < 0);
    if (foe == nullptr && enemyAhead(*world, *me, direction)) {
        const bool hop = paths.safeHop(at, direction, kHopColumns, *exit);
        if ((fight_ || !hop) && !inWater(*map, *me)) {
            // A fight is headway of its own.
            footingFrames_ = 0;
            if (me->has(action::obj::MS_DASH)) {
                // A slash from a dash slides on: the dash ends first.
                return hold({});
            }
            slashed_ = !slashed_;
            return slashed_ ? hold({Control::Attack}) : hold({});
        }
        // Over it.
        move_.step = Step::Jump;
        move_.towardColumn += direction * 3;
        if (!jumpReleased_) {
            return steer(*me, move_.towardColumn, false);
        }
        jumpHeld_ = kJumpFrames;
        return steer(*me, move_.towardColumn, true);
    }
    if (wantsJump) {
        // A jump starts on a push: a key still held from the last one is let go first.
        if (!jumpReleased_) {
            return steer(*me, at.column, false);
        }
        jumpHeld_ = move_.to.row < at.row || move_.to.row < 0 ? kJumpFrames : kLeapFrames;
        return steer(*me, move_.towardColumn, true);
    }
    // Walking becomes a dash by letting go for a frame and pressing again:
    // across a hole the jump then carries far enough.
    const bool walking = me->has(action::obj::MS_MOVE) && !me->has(action::obj::MS_DASH | action::obj::MS_JUMP);
    if (move_.step == Step::Walk && walking && !released_) {
        released_ = true;
        return hold({});
    }
    released_ = false;
    return steer(*me, move_.towardColumn, false);
}

std::optional<Hold> StageRunner::goAfterFoe(const action::ActionScene& scene)
{
    const action::obj::ObjectManager* world = scene.getObjectManager();
    const CharaObject* me = world != nullptr ? world->getPlayerChara() : nullptr;
    const action::obj::enemy::Enemy* foe = me != nullptr ? nearestFoe(*world, *me) : nullptr;
    if (foe == nullptr) {
        return std::nullopt;
    }
    // Up the footing toward it first, where it stands out of reach.
    const bool near = std::abs(foe->x - me->x) <= kBossReach && std::abs(foe->y - me->y) <= kBossAbove;
    if (!near && !me->has(action::obj::MS_JUMP | action::obj::MS_DAMAGE) && jumpHeld_ == 0) {
        if (std::optional<Hold> climbed = findWay(scene, foe)) {
            return climbed;
        }
    }
    return strike(*me, foe->x, foe->y);
}

Hold StageRunner::strike(const CharaObject& me, int x, int y)
{
    const int dx = x - me.x;
    if (jumpHeld_ > 0) {
        --jumpHeld_;
        return hold({Control::Jump});
    }
    if (std::abs(dx) > kBossReach) {
        jumpReleased_ = true;
        return hold({dx > 0 ? Control::Right : Control::Left});
    }
    if (me.y - y > kBossAbove && !me.has(action::obj::MS_JUMP)) {
        jumpHeld_ = kClimbJumpFrames;
        return hold({});
    }
    if ((dx > 0) != me.facingRight && std::abs(dx) > 4) {
        return hold({dx > 0 ? Control::Right : Control::Left});
    }
    pushed_ = !pushed_;
    return pushed_ ? hold({Control::Attack}) : hold({});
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
    if (jump_ == 0 && enemyAhead(*world, *me, aheadDirection())) {
        // A heroine who stops in water to fight drowns before her foe falls.
        const action::stage::StageData* data = scene.getStageData();
        const bool wet = data != nullptr && data->currentMap() != nullptr && inWater(*data->currentMap(), *me);
        if ((!fight_ || wet) && !me->has(action::obj::MS_JUMP)) {
            // Over it, at the speed of the run.
            jump_ = kJumpFrames;
            jumpFromX_ = me->x - 100;
            return hold({ahead(), Control::Jump});
        }
        // A push a frame: the combination follows while the key is tapped.
        slashed_ = !slashed_;
        lastX_ = me->x;
        stuck_ = 0;
        // A run back the way she came turns first.
        if (me->facingRight != (aheadDirection() > 0)) {
            return hold({ahead()});
        }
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

}  // namespace morva::runner
