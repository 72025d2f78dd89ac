/*
 * Drives the heroine through a boss fight one frame at a time, returning the keys to hold. Until a
 * boss stands ready in plain play, the stage runner chooses the keys; after that she closes in and
 * slashes. The caller's watch carries what was seen from frame to frame, and a fight that lasts
 * too long is cut short by lowering the boss's HP.
 */
#include "tests/e2e/common/ArenaFight.h"

#include "action/obj/Boss.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "tests/e2e/common/Controls.h"
#include "tests/e2e/common/StageRunner.h"

#include <algorithm>
#include <cstdlib>

namespace morva::test {

namespace obj = action::obj;

namespace {

// How near the heroine stands to the boss to slash at it.
constexpr int kSlashReach = 60;
// Farther than this she dashes up to it.
constexpr int kDashDistance = 150;
// What a fight is shortened to: the boss's last hits, as in play.
constexpr int32_t kLowHp = 1;

}  // namespace

obj::Boss* standingBoss(const action::ActionScene& stage)
{
    // A boss the world already holds but has not yet put on the active list does not count as
    // standing.
    const obj::ObjectManager* world = stage.getObjectManager();
    obj::Boss* boss = world != nullptr ? world->boss.get() : nullptr;
    if (boss == nullptr || boss->hp <= 0 || boss->isDead()) {
        return nullptr;
    }
    const auto listed = [boss](const obj::ObjectManager::EnemySlot& slot) { return slot.enemy == boss; };
    return std::any_of(world->activeEnemyList.begin(), world->activeEnemyList.end(), listed) ? boss : nullptr;
}

Hold ArenaFight::approach(const obj::CharaObject& me, int dx)
{
    const Control toward = dx > 0 ? Control::Right : Control::Left;
    if (std::abs(dx) > kDashDistance) {
        // A walk becomes a dash by letting go for a frame and pressing again.
        const bool walking = me.has(obj::MS_MOVE) && !me.has(obj::MS_DASH | obj::MS_JUMP);
        // While she walks, this flips each frame: one frame with no key, the next with the
        // direction pressed again.
        released_ = walking && !released_;
        return released_ ? Hold{} : holdOf({toward}, false);
    }
    return holdOf({toward}, false);
}

Hold ArenaFight::fight(const action::ActionScene& stage, const obj::Boss& boss)
{
    const obj::CharaObject& me = *stage.getObjectManager()->getPlayerChara();
    const int dx = boss.x - me.x;
    slashTap_ = !slashTap_;
    // In reach but facing away, she still presses toward the boss, which turns her: with dx 50 she
    // slashes only when facing right.
    if (std::abs(dx) > kSlashReach || me.facingRight != (dx > 0)) {
        return approach(me, dx);
    }
    return holdOf(slashTap_ ? std::vector<Control>{Control::Attack} : std::vector<Control>{}, false);
}

Hold ArenaFight::arenaFrame(action::ActionScene& stage, StageRunner& runner, ArenaWatch& watch, int fightFrames,
                            const std::function<bool(const obj::Boss&)>& stands, bool ready)
{
    const obj::ObjectManager& world = *stage.getObjectManager();
    // Checked before standingBoss, which gives null at 0 HP and would end the frame first.
    if (world.boss != nullptr && watch.stood && world.boss->hp <= 0) {
        watch.beaten = true;
    }
    obj::Boss* boss = standingBoss(stage);
    if (boss == nullptr || !ready || stage.stateFlags != action::ActionScene::ACTION_PLAY) {
        return runner(stage);
    }
    watch.stood = stands(*boss) || watch.stood;
    // Only frames that get this far count, so talks and fades do not use up fightFrames.
    if (++watch.bossFrames >= fightFrames && boss->hp > kLowHp) {
        boss->hp = kLowHp;
        watch.lowered = true;
    }
    return fight(stage, *boss);
}

}  // namespace morva::test
