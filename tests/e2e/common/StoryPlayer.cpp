#include "tests/e2e/common/StoryPlayer.h"

#include "action/cmp/hud/IBossGaugeFrame.h"
#include "action/obj/Boss.h"
#include "action/obj/Item.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "enemies/bosses/HartonSister.h"
#include "enemies/bosses/Melfy.h"
#include "enemies/bosses/Milfy.h"
#include "enemies/common/ShadowEnemy.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/Controls.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <typeinfo>

namespace morva::test {

namespace {

namespace obj = action::obj;
using action::ActionScene;

// Foes of the way this near the heroine go down to one HP.
constexpr int kNearFoe = 200;
// A boss or a shadow fights this long before its HP is lowered.
constexpr int kFightFrames = 240;
constexpr int kHpLeft = 5;
constexpr int kSlashReach = 50;
constexpr int kDashDistance = 150;
// A foe standing this much higher is jumped at.
constexpr int kFoeAbove = 48;
constexpr int kJumpFrames = 16;
// How near the heroine stands under an item to take it, and how much higher
// it hangs before she jumps for it.
constexpr int kPickReach = 8;
constexpr int kItemAbove = 20;

bool listed(const obj::ObjectManager& world, const void* enemy)
{
    auto same = [enemy](const obj::ObjectManager::EnemySlot& slot) { return slot.enemy == enemy; };
    return std::any_of(world.activeEnemyList.begin(), world.activeEnemyList.end(), same);
}

bool fightable(const obj::ObjectManager& world, const obj::CharaObject* foe)
{
    return foe != nullptr && foe->hp > 0 && !foe->has(obj::MS_DEAD) && listed(world, foe);
}

// The bosses, boss sisters and shadows in the world now.
std::vector<obj::CharaObject*> bossesOf(obj::ObjectManager& world)
{
    std::vector<obj::CharaObject*> bosses;
    if (world.boss != nullptr) {
        bosses.push_back(world.boss.get());
    }
    if (auto* group = dynamic_cast<obj::HartonSister*>(world.multiBoss.get()); group != nullptr) {
        bosses.push_back(group->melfy);
        bosses.push_back(group->milfy);
    }
    for (const auto& slot : world.activeEnemyList) {
        if (dynamic_cast<obj::ShadowEnemy*>(slot.enemy) != nullptr) {
            bosses.push_back(slot.enemy);
        }
    }
    return bosses;
}

std::string className(const obj::CharaObject& chara)
{
    std::string name = typeid(chara).name();
    // The mangled name ends in the class's own name after its length.
    size_t end = name.size();
    while (end > 0 && name[end - 1] == 'E') {
        --end;
    }
    size_t start = end;
    while (start > 0 && std::isalpha(static_cast<unsigned char>(name[start - 1])) != 0) {
        --start;
    }
    return name.substr(start, end - start);
}

}  // namespace

StoryPlayer::StoryPlayer() : runner_(StageRunner::wayFinder(true))
{
    front.mapGoals = {FrontEndPlayer::MapGoal::EnterStage};
    front.other = [this](const Moment& moment) { return playStage(moment); };
}

Hold StoryPlayer::operator()(const Moment& moment) { return front(moment); }

std::vector<std::string> StoryPlayer::firstBeaten() const
{
    std::vector<std::string> once;
    for (const std::string& name : beaten) {
        if (std::find(once.begin(), once.end(), name) == once.end()) {
            once.push_back(name);
        }
    }
    return once;
}

void StoryPlayer::shorten(obj::ObjectManager& world, const obj::CharaObject& me, bool bossFought)
{
    const std::vector<obj::CharaObject*> bosses = bossesOf(world);
    for (const auto& slot : world.activeEnemyList) {
        const bool boss = std::find(bosses.begin(), bosses.end(), slot.enemy) != bosses.end();
        if (!boss && slot.enemy->hp > 1 && std::abs(slot.enemy->x - me.x) < kNearFoe) {
            slot.enemy->hp = 1;
        }
    }
    for (obj::CharaObject* boss : bosses) {
        // A boss waiting for its talk has not started to fight.
        const bool fought = bossFought || dynamic_cast<obj::ShadowEnemy*>(boss) != nullptr;
        const bool beside = std::abs(boss->x - me.x) <= kSlashReach && std::abs(boss->y - me.y) <= kFoeAbove;
        if (fought && fightable(world, boss) && ++stood_[boss] >= kFightFrames && boss->hp > kHpLeft &&
            (!lowerBeside || beside)) {
            boss->hp = kHpLeft;
            ++lowered;
        }
    }
}

bool StoryPlayer::noteBeaten(obj::ObjectManager& world)
{
    const std::vector<obj::CharaObject*> bosses = bossesOf(world);
    bool bossFell = false;
    for (obj::CharaObject* boss : bosses) {
        if (boss->hp > 0) {
            if (alive_.insert(boss).second) {
                names_[boss] = className(*boss);
            }
        } else if (alive_.erase(boss) != 0) {
            beaten.push_back(names_[boss]);
            bossFell = bossFell || dynamic_cast<obj::ShadowEnemy*>(boss) == nullptr;
        }
    }
    // One that left the world (its memory may come back as another's).
    const auto gone = [&bosses](const void* boss) { return std::find(bosses.begin(), bosses.end(), boss) == bosses.end(); };
    for (auto it = alive_.begin(); it != alive_.end();) {
        it = gone(*it) ? alive_.erase(it) : std::next(it);
    }
    for (auto it = stood_.begin(); it != stood_.end();) {
        it = gone(it->first) ? stood_.erase(it) : std::next(it);
    }
    return bossFell;
}

const obj::Item* StoryPlayer::bossDrop(const ActionScene& stage) const
{
    if (beatenIn_ != action::stages::currentRoom(stage)) {
        return nullptr;
    }
    const obj::ObjectManager& world = *stage.getObjectManager();
    const obj::CharaObject& me = *world.getPlayerChara();
    const obj::Item* nearest = nullptr;
    for (const obj::Item* item : world.specialItemList) {
        if (nearest == nullptr || std::abs(item->x - me.x) < std::abs(nearest->x - me.x)) {
            nearest = item;
        }
    }
    return nearest;
}

Hold StoryPlayer::fetch(const obj::CharaObject& me, const obj::Item& item)
{
    const int dx = item.x - me.x;
    if (jumpHeld_ > 0) {
        --jumpHeld_;
        return holdOf({Control::Jump}, false);
    }
    if (std::abs(dx) > kPickReach) {
        return holdOf({dx > 0 ? Control::Right : Control::Left}, false);
    }
    if (me.y - item.y > kItemAbove && !me.has(obj::MS_JUMP)) {
        jumpHeld_ = kJumpFrames;
    }
    return Hold{};
}

bool StoryPlayer::bossFought(const ActionScene& stage, const Moment& moment) const
{
    if (moment.label == LABEL_STAGE6) {
        return false;
    }
    // A chapter's boss room holds its boss before the talk that shuts the
    // room: the fight starts after it. The boss arenas have no talk.
    const bool arena = moment.label == LABEL_STAGE5_BOSS || moment.label == LABEL_STAGE6_BOSS ||
                       moment.label == LABEL_STAGE6_LAST_BOSS;
    // A boss room with no talk (the extra stages' ghosts) starts its fight
    // at the end of the stage's walk into it, showing the boss's gauge.
    const action::cmp::hud::IBossGaugeFrame* gauge = stage.getBossGaugeFrame();
    const bool gaugeShown = gauge != nullptr && gauge->isVisible();
    return arena || gaugeShown || talkedIn_ == action::stages::currentRoom(stage);
}

obj::CharaObject* StoryPlayer::foeToFight(const ActionScene& stage, const Moment& moment)
{
    obj::ObjectManager& world = *stage.getObjectManager();
    if (!bossFought(stage, moment)) {
        return nullptr;
    }
    obj::CharaObject* nearest = nullptr;
    const obj::CharaObject& me = *world.getPlayerChara();
    for (obj::CharaObject* boss : bossesOf(world)) {
        const bool shadow = dynamic_cast<obj::ShadowEnemy*>(boss) != nullptr;
        if (!shadow && fightable(world, boss) &&
            (nearest == nullptr || std::abs(boss->x - me.x) < std::abs(nearest->x - me.x))) {
            nearest = boss;
        }
    }
    return nearest;
}

Hold StoryPlayer::fight(const obj::CharaObject& me, const obj::CharaObject& foe)
{
    const int dx = foe.x - me.x;
    const Control toward = dx > 0 ? Control::Right : Control::Left;
    if (jumpHeld_ > 0) {
        --jumpHeld_;
        return holdOf({Control::Jump, toward}, false);
    }
    if (std::abs(dx) > kDashDistance) {
        // A walk becomes a dash by letting go for a frame and pressing again.
        const bool walking = me.has(obj::MS_MOVE) && !me.has(obj::MS_DASH | obj::MS_JUMP);
        released_ = walking && !released_;
        return released_ ? Hold{} : holdOf({toward}, false);
    }
    if (std::abs(dx) > kSlashReach || (me.facingRight != (dx > 0) && std::abs(dx) > 4)) {
        return holdOf({toward}, false);
    }
    if (me.y - foe.y > kFoeAbove && !me.has(obj::MS_JUMP)) {
        jumpHeld_ = kJumpFrames;
        return Hold{};
    }
    slash_ = !slash_;
    return slash_ ? holdOf({Control::Attack}, false) : Hold{};
}

Hold StoryPlayer::playStage(const Moment& moment)
{
    auto* stage = dynamic_cast<ActionScene*>(moment.scene);
    obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
    if (world == nullptr || world->getPlayerChara() == nullptr) {
        return Hold{};
    }
    if (stage != stageScene_) {
        // Every visit of a stage is played afresh.
        stageScene_ = stage;
        // Chapter 3's light magicians pin a heroine who hops over them in
        // their light: there she fights her way through.
        runner_ = StageRunner::wayFinder(true, moment.label == LABEL_STAGE3);
        if (moment.label == LABEL_STAGE4) {
            // The side way down from room 15 ends in room 19: back up.
            runner_.wantRoom(19, 18);
            runner_.wantRoom(18, 15);
        }
        if (moment.label == LABEL_STAGE_EX2) {
            // Room 12 below room 11 is a side room: the way on is to 13,
            // and back up into 11 from a fall into 12.
            runner_.wantRoom(11, 13);
            runner_.wantRoom(12, 11);
        }
        stood_.clear();
        talkedIn_ = -1;
        beatenIn_ = -1;
        alive_.clear();
    }
    rooms[moment.label].insert(action::stages::currentRoom(*stage));
    const obj::CharaObject& me = *world->getPlayerChara();
    if (noteBeaten(*world)) {
        beatenIn_ = action::stages::currentRoom(*stage);
    }
    if ((stage->stateFlags & ActionScene::ACTION_TALK) != 0) {
        talkedIn_ = action::stages::currentRoom(*stage);
        return runner_(*stage);
    }
    if (stage->stateFlags != ActionScene::ACTION_PLAY) {
        return Hold{};
    }
    shorten(*world, me, bossFought(*stage, moment));
    if (const obj::CharaObject* foe = foeToFight(*stage, moment)) {
        const bool outOfReach = me.y - foe->y > kFoeAbove * 2;
        if (outOfReach && !me.has(obj::MS_JUMP) && jumpHeld_ == 0) {
            if (std::optional<Hold> climbed = runner_.climbToward(*stage, *foe)) {
                return *climbed;
            }
        }
        return fight(me, *foe);
    }
    if (const obj::Item* drop = bossDrop(*stage)) {
        return fetch(me, *drop);
    }
    return runner_(*stage);
}

}  // namespace morva::test
