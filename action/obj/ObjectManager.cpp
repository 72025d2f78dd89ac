/*
 * Runs the world of a stage: it steps the player, enemies, attacks, effects, items and spirits
 * once a frame and settles their contacts. update goes from input to movement, then to blows and
 * pick-ups, and last works out the screen positions that draw uses. Enemies wait in enemyList
 * until the camera comes near, then move to activeEnemyList, where they are stepped, hit and
 * drawn. A slot owns an ordinary enemy, while a boss belongs to boss or multiBoss and is only
 * listed. createPlayer and registBoss should come before loadResources, which loads only for what
 * exists by then.
 */
#include "action/obj/ObjectManager.h"

#include "action/obj/Cherry.h"
#include "action/obj/ObjectIds.h"
#include "action/obj/ObjectSteps.h"
#include "action/scene/Camera.h"
#include "action/scene/SceneLink.h"
#include "action/stage/IStageData.h"
#include "action/stage/StageMap.h"
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "classlib/sound/ISound.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/util/KMessageBox.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "records/config/DifficultyLevel.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"

#include <algorithm>

namespace morva::action::obj {

namespace {

// These bits serve twice: as masks on the polled buttons, and as the push directions given to
// correctAfterPush and the wall sides given to findWallFace.
constexpr int32_t DIRECTION_UP = 1;
constexpr int32_t DIRECTION_DOWN = 2;
constexpr int32_t DIRECTION_LEFT = 4;
constexpr int32_t DIRECTION_RIGHT = 8;
constexpr int32_t WALK_EVENT = 1;
// The value of a walk event is made of these two bits: 0x1 is a step right, 0x11 a step left, and
// 0x10 alone makes no step but still uses up a frame.
constexpr int32_t WALK_STEP_BIT = 0x1;
constexpr int32_t WALK_LEFT_BIT = 0x10;
constexpr int32_t PLAYER_START_HP = 100;

// Takes the object at index out of its list: its handles read null, and the
// list deletes it when it owned it.
template <typename T>
void removeAt(std::vector<std::unique_ptr<T>>& list, size_t index)
{
    // retire needs the object alive, so it comes before the erase. Afterwards a reference into
    // this slot is dead and the later objects have moved down by one, so a loop that goes on must
    // step its index back.
    list[index]->retire();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

template <typename T>
void clearList(std::vector<std::unique_ptr<T>>& list)
{
    // All are retired before the first is deleted, so a handle from one object to another in the
    // list already reads null when the deletions start.
    for (auto& object : list) {
        object->retire();
    }
    list.clear();
}

void playOnce(kolt::sound::ISound* sound)
{
    if (sound != nullptr) {
        sound->play(false);
    }
}

}  // namespace

ObjectManager::ObjectManager() : receiver(std::make_unique<EvilSpiritReceiver>())
{
    // The receiver belongs to the manager and can outlive a player; resetPlayer gives the current
    // player a plain pointer to it.
    receiver->owner = this;
}

ObjectManager::~ObjectManager()
{
    // Tells the keeper that no screens are wanted any more, but only when some had been asked for.
    if (screenEffectsKept() > 0 && screenEffectsKeeper) {
        screenEffectsKeeper(0);
    }
    // The player holds a plain pointer to the receiver, so it goes first.
    player.reset();
    receiver.reset();
    enemyLifeDisplay.reset();
    // Must run before boss and multiBoss are deleted further down, because it calls retire through
    // the plain pointers that the slots hold to them.
    releaseEnemys();
    preloadList.clear();
    clearList(playerAttackList);
    clearList(enemyAttackList);
    clearList(attackEffectList);
    clearList(healItemList);
    clearList(spiritsList);
    boss.reset();
    multiBoss.reset();
    removeSpecialItems();
    eventQueue.clear();
}

int32_t ObjectManager::level() const
{
    return settings != nullptr ? settings->getLevel() : LEVEL_NORMAL;
}

// --- the frame ---------------------------------------------------------------

bool ObjectManager::frameReady()
{
    // A negative counter means that there is no slow motion. With a divisor of 3 the counter reads
    // 1, 2, 3 and so on, and only the frames at 3, 6, 9 are let through. startSlowMotion raises a
    // divisor below 1 to 1, so the remainder has no zero to divide by.
    if (slowCounter >= 0) {
        slowCounter += 1;
        if (slowCounter % slowDivisor != 0) {
            return false;
        }
    }
    return true;
}

// Returns true only when updateChara reports the player as finished. The rest of the frame is
// still carried out then, so enemies, attacks and screen positions are up to date when the caller
// learns of it.
bool ObjectManager::update(kolt::dxt::event::InputInterface* input)
{
    // The order of the tests matters: while halted, frameReady is not called and the slow-motion
    // count stands still.
    if (halted || !frameReady() || player == nullptr) {
        return false;
    }
    checkTalk();
    // Stays 0 during a scripted walk or without an input, so a held key can't open a door then.
    // checkMoveEvent reads the value near the end of the frame.
    int32_t buttons = 0;
    if (state == STATE_PLAY) {
        if (input != nullptr) {
            playInput(input, buttons);
        }
    } else if (state == STATE_SCRIPTED_WALK) {
        runEventQueue();
    }

    CharaObject& me = playerChara();
    const bool finished = ObjectSteps::updateChara(me);
    if (IWorldPartner* partner = player->getPartner(); partner != nullptr && !partner->isAbsent()) {
        ObjectSteps::updateChara(partner->chara());
    }
    player->updateBreath(stageData != nullptr && stageData->isWater(me.x, me.y));
    // The receiver and the camera follow once the player has moved, so spirits head for her place
    // in this frame and enemies wake by this frame's view.
    placeReceiver();
    followCamera();
    activateEnemies();
    stepEnemies();
    stepAttacks(playerAttackList);
    stepAttacks(enemyAttackList);
    for (size_t i = 0; i < attackEffectList.size(); ++i) {
        if (attackEffectList[i]->tick()) {
            // At index 0 the step back wraps to the largest size_t and the loop's ++i brings it
            // round to 0 again, which is well defined for an unsigned type. The object that moved
            // into the gap is therefore not skipped.
            removeAt(attackEffectList, i--);
        }
    }
    for (size_t i = 0; i < healItemList.size(); ++i) {
        if (healItemList[i]->tick()) {
            removeAt(healItemList, i--);
        }
    }
    // The spirits step before the receiver, so homing goes by the receiver's flags before its
    // tick, while absorbSpirits reads them after it.
    stepSpirits();
    receiver->tick();
    checkMoveEvent((buttons & DIRECTION_UP) != 0);
    pushBodies();
    checkAttacks();
    pickUpItems();
    absorbSpirits();
    // Comes last, so the pushes and knocks of this frame are already in the positions that draw
    // uses.
    updateScreenPositions();
    return finished;
}

void ObjectManager::checkTalk()
{
    if (stageData == nullptr) {
        return;
    }
    const CharaObject& me = playerChara();
    if (stage::data::TalkData* talk = stageData->findTalkAt(me.x, me.y); talk != nullptr && sceneLink != nullptr) {
        sceneLink->startTalk(talk);
    }
}

void ObjectManager::playInput(kolt::dxt::event::InputInterface* input, int32_t& buttons)
{
    CharaObject& me = playerChara();
    buttons = input->poll();
    if ((buttons & DIRECTION_UP) == 0) {
        // Letting go of up frees the latch that checkMoveEvent sets, so the next door needs a
        // fresh press.
        upHeldThroughDoor_ = false;
    }
    if ((buttons & DIRECTION_UP) != 0 && me.has(MS_STAND) && stageData != nullptr) {
        if (stage::data::BoardData* board = stageData->findBoardAt(me.x, me.y);
            board != nullptr && sceneLink != nullptr) {
            sceneLink->openBoard(board);
        }
    }
    // Down and jump together on a foothold drop her through it: she is put one unit lower and then
    // starts to fall. Without settings the mask is 0, and the test on jumpMask keeps the drop from
    // being taken.
    const int32_t jumpMask = settings != nullptr ? settings->getButton(config::SettingData::ACTION_JUMP) : 0;
    const int32_t footY = me.getBodyRect().worldBottom(0);
    if (stageData != nullptr && stageData->isFootholdCell(me.x, footY) && (buttons & DIRECTION_DOWN) != 0 &&
        jumpMask != 0 && (buttons & jumpMask) != 0) {
        me.y += 1;
        me.fall(true);
    }
    // Once she is below the bottom edge of the map the buttons no longer reach her. Without stage
    // data there is no edge to test and the input goes through.
    if (stageData == nullptr || me.y < stageData->getMapHeight()) {
        player->input(input);
    }
}

void ObjectManager::queueEvents(int32_t count, int32_t code, int32_t value)
{
    // An empty walk would never hand the player back.
    if (count < 1) {
        return;
    }
    // One event is used up in each stepped frame, so a count of 30 makes a walk of 30 frames. New
    // events line up behind those still waiting.
    for (int32_t i = 0; i < count; ++i) {
        eventQueue.emplace_back(code, value);
    }
    state = STATE_SCRIPTED_WALK;
}

void ObjectManager::runEventQueue()
{
    if (eventQueue.empty()) {
        return;
    }
    // The pair is copied out, since the front element is gone after the pop.
    const auto [code, value] = eventQueue.front();
    eventQueue.pop_front();
    CharaObject& me = playerChara();
    if (code == WALK_EVENT && (value & WALK_STEP_BIT) != 0) {
        me.walk((value & WALK_LEFT_BIT) != 0 ? -me.walkSpeed : me.walkSpeed);
    }
    // The last event gives control back in the same frame in which it is carried out. The state is
    // set before the two onEventEnd calls, so a listener that queues another walk puts the
    // scripted state back and it holds.
    if (eventQueue.empty()) {
        state = STATE_PLAY;
        if (stageData != nullptr) {
            stageData->onEventEnd();
        }
        if (sceneLink != nullptr) {
            sceneLink->onEventEnd();
        }
    }
}

void ObjectManager::placeReceiver()
{
    const CharaObject& me = playerChara();
    // A positive offset keeps the receiver behind her: with her at x 100 and an offset of 20 it is
    // at 80 when she faces right and at 120 when she faces left.
    receiver->x = me.x + (me.facingRight ? -me.receiverOffsetX : me.receiverOffsetX);
    receiver->y = me.y + me.receiverOffsetY;
    receiver->facingRight = me.facingRight;
}

void ObjectManager::followCamera()
{
    if (camera == nullptr) {
        return;
    }
    const CharaObject& me = playerChara();
    camera->follow(me.x, me.y, me.facingRight);
    if (stageData != nullptr && stageData->currentMap() != nullptr) {
        stageData->currentMap()->setCamera(camera->left, camera->top);
    }
}

// Moves waiting enemies near the view into the active list. The way is one-directional: an active
// enemy is not sent back when the view moves on. Without a camera none is woken.
void ObjectManager::activateEnemies()
{
    if (camera == nullptr) {
        return;
    }
    for (size_t i = 0; i < enemyList.size(); ++i) {
        enemy::Enemy& e = *enemyList[i].enemy;
        const HitRect body = e.getBodyRect();
        const int32_t left = body.worldLeft(0);
        const int32_t top = body.worldTop(0);
        const int32_t width = body.right - body.left;
        const int32_t height = body.bottom - body.top;
        // The body's size widens the range on the right and at the bottom. With camera left 1000,
        // screen width 640, margin 50 and a body 40 wide, an enemy wakes while its left edge is
        // between 950 and 1730. The vertical test works the same way.
        if (left < camera->left - camera->marginX ||
            left > camera->left + camera->screenWidth + camera->marginX + width ||
            top < camera->top - camera->marginY ||
            top > camera->top + camera->screenHeight + camera->marginY + height) {
            continue;
        }
        if (e.damageAnimation != nullptr) {
            e.damageAnimation->setAlpha(255);
        }
        // The whole slot moves, so ownership of an ordinary enemy goes with it, and a boss slot
        // stays a plain pointer.
        activeEnemyList.push_back(std::move(enemyList[i]));
        enemyList.erase(enemyList.begin() + static_cast<std::ptrdiff_t>(i--));
    }
}

void ObjectManager::leaveEnemyList(size_t index, bool struckDown)
{
    // Holding the slot here keeps an ordinary enemy alive until the function returns, so its
    // pointer is still good for the checks below.
    EnemySlot slot = std::move(activeEnemyList[index]);
    activeEnemyList.erase(activeEnemyList.begin() + static_cast<std::ptrdiff_t>(index));
    slot.enemy->retire();
    // A boss that fell out of her room alive has not been beaten: deleted,
    // she would read as beaten and clear the stage with no fight.
    if (Boss* lost = bossOf(slot.enemy); lost != nullptr && !struckDown) {
        placeAgain(*lost);
        return;
    }
    deleteEnemyIfDone(slot.enemy);
}

namespace {

bool inSlots(const std::vector<ObjectManager::EnemySlot>& list, const ActionObject* object)
{
    return std::any_of(list.begin(), list.end(), [object](const auto& slot) { return slot.enemy == object; });
}

}  // namespace

// Decides what is deleted once an enemy has left the active list: a single boss at once, a group
// only when all its members are out of both lists and at 0 health. An ordinary enemy is left to
// the slot that leaveEnemyList still holds.
void ObjectManager::deleteEnemyIfDone(enemy::Enemy* gone)
{
    if (boss != nullptr && gone == boss.get()) {
        boss.reset();
        return;
    }
    // Compared as enemies: an ordinary enemy is no Boss to cast to.
    const auto isMember = [gone](const std::unique_ptr<Boss>& member) {
        return static_cast<enemy::Enemy*>(member.get()) == gone;
    };
    if (multiBoss == nullptr || std::none_of(multiBoss->bossList.begin(), multiBoss->bossList.end(), isMember)) {
        return;  // an ordinary enemy went with its slot
    }
    // The group goes only once no member is left in either list, so no list
    // keeps a member it would delete.
    for (const auto& member : multiBoss->bossList) {
        if (inSlots(enemyList, member.get()) || inSlots(activeEnemyList, member.get())) {
            return;
        }
    }
    // A member who fell out of the room alive can be waiting unlisted, so empty lists alone do not
    // prove the group beaten.
    if (multiBoss->isAllDead()) {
        multiBoss.reset();
    }
}

void ObjectManager::stepEnemies()
{
    const CharaObject& me = playerChara();
    for (size_t i = 0; i < activeEnemyList.size(); ++i) {
        enemy::Enemy& e = *activeEnemyList[i].enemy;
        // During a scripted walk the enemies take no new decisions, but the step below still moves
        // them.
        if (state == STATE_PLAY) {
            e.think(me.x, me.y);
        }
        // Struck down: dying, or with no life left from a blow (a killing
        // blow in the air dies on landing). The fall out of the room also
        // leaves no life, so it is asked before the step.
        const bool struckDown = e.isDead() || e.hp <= 0;
        if (ObjectSteps::updateChara(e)) {
            // The call gets the current index and the loop then steps back. A boss who is placed
            // again goes to enemyList, so she is not stepped again until activateEnemies has woken
            // her.
            leaveEnemyList(i--, struckDown || e.isDead());
        }
    }
}

void ObjectManager::stepAttacks(std::vector<std::unique_ptr<AttackObject>>& list)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (ObjectSteps::updateAttackObject(*list[i])) {
            removeAt(list, i--);
        }
    }
}

void ObjectManager::stepSpirits()
{
    const bool soaking = receiver->motionFlags != 0;
    for (size_t i = 0; i < spiritsList.size(); ++i) {
        EvilSpirit& spirit = *spiritsList[i];
        if (soaking) {
            spirit.homeOn(receiver->x, receiver->y);
        } else if (spirit.spiritMode == EvilSpirit::MODE_ABSORBED) {
            // When the soaking ends, a spirit that was being drawn in and is not used up goes back
            // to drifting.
            spirit.spiritMode = EvilSpirit::MODE_DRIFT;
        }
        if (spirit.tick()) {
            removeAt(spiritsList, i--);
        }
    }
}

void ObjectManager::checkMoveEvent(bool upHeld)
{
    if (stageData == nullptr) {
        return;
    }
    const CharaObject& me = playerChara();
    // True only for a fresh press: up still held since the last door does not count until
    // playInput has seen it released.
    const bool door = upHeld && !upHeldThroughDoor_;
    if (!stageData->checkHitMoveEvent(me.x, me.y, door)) {
        return;
    }
    // Only a door latches: up held across an edge, a hole or a ceiling
    // opens the next room's door as soon as she stands in it.
    upHeldThroughDoor_ = upHeldThroughDoor_ || (door && stageData->isDoorChange());
    if (sceneLink != nullptr && sceneLink->hasStartBanner()) {
        sceneLink->resetStartBanners();
    }
    for (auto& slot : activeEnemyList) {
        if (slot.enemy->magicCircle != nullptr) {
            slot.enemy->magicCircle->stop();
        }
    }
}

// Separates the player from the active enemies she overlaps by moving one of the two until their
// edges meet, then lets the walls correct the one that moved.
void ObjectManager::pushBodies()
{
    CharaObject& me = playerChara();
    for (auto& slot : activeEnemyList) {
        enemy::Enemy& e = *slot.enemy;
        if (e.dead) {
            break;
        }
        if (!me.checkHit(e)) {
            continue;
        }
        const HitRect p = me.getBodyRect();
        const HitRect q = e.getBodyRect();
        // The body with the lower gravity gives way, and on a tie the enemy does. If the one due
        // to move has a wallColumn other than -1, the other is moved instead.
        const bool pushEnemy = (me.gravity >= e.gravity && e.wallColumn == -1) ||
                               (me.gravity < e.gravity && me.wallColumn != -1);
        if (pushEnemy) {
            // With the player on the left, her right edge at 120 and the enemy's left edge at 110,
            // the shift is 10 and the edges meet at 120. At equal x the enemy goes to the left.
            const int32_t shift = me.x < e.x ? p.worldRight(0) - q.worldLeft(0) : p.worldLeft(0) - q.worldRight(0);
            const int32_t oldX = e.x;
            e.x += shift;
            if (e.x != oldX) {
                correctAfterPush(e, e.x < oldX ? DIRECTION_LEFT : DIRECTION_RIGHT);
            }
        } else {
            const int32_t shift = me.x < e.x ? q.worldLeft(0) - p.worldRight(0) : q.worldRight(0) - p.worldLeft(0);
            const int32_t oldX = me.x;
            me.x += shift;
            if (me.x != oldX) {
                correctAfterPush(me, me.x < oldX ? DIRECTION_LEFT : DIRECTION_RIGHT);
                // This push comes after the frame's own camera step, so the camera has to follow
                // her a second time.
                followCamera();
            }
        }
    }
}

// Stops a moved body at a wall. It asks for the wall face that looks against the movement, so a
// body pushed left is tested for a face on the right side of a wall, within the reach of its own
// body.
void ObjectManager::correctAfterPush(CharaObject& chara, int32_t direction)
{
    const stage::StageMap* room = getMap();
    if (room == nullptr) {
        return;
    }
    const HitRect body = chara.getBodyRect(true);
    int32_t found = -1;
    switch (direction) {
    case DIRECTION_LEFT:
        // The left and top extents are negated, so that in all four cases the reach counts outward
        // from the chara's own x and y.
        found = room->findWallFace(chara.x, chara.y, DIRECTION_RIGHT, -body.left);
        break;
    case DIRECTION_RIGHT:
        found = room->findWallFace(chara.x, chara.y, DIRECTION_LEFT, body.right);
        break;
    case DIRECTION_UP:
        found = room->findWallFace(chara.x, chara.y, DIRECTION_DOWN, -body.top);
        break;
    default:
        found = room->findWallFace(chara.x, chara.y, DIRECTION_UP, body.bottom);
        break;
    }
    // A negative result means that no face was found, and the pushed position stands. Otherwise
    // only the axis of the movement is changed.
    if (found >= 0) {
        if (direction == DIRECTION_LEFT || direction == DIRECTION_RIGHT) {
            chara.x = found;
        } else {
            chara.y = found;
        }
    }
}

void ObjectManager::updateScreenPositions()
{
    const int32_t left = camera != nullptr ? camera->left : 0;
    const int32_t top = camera != nullptr ? camera->top : 0;
    // The screen position is the world position less the camera's corner: x 1200 with the camera's
    // left at 1000 shows at 200. Enemies still waiting in enemyList get none, since draw does not
    // show them.
    auto place = [left, top](ActionObject& object) {
        object.showX = object.x - left;
        object.showY = object.y - top;
    };
    place(playerChara());
    place(*receiver);
    if (IWorldPartner* partner = player->getPartner(); partner != nullptr) {
        place(partner->chara());
    }
    for (auto& slot : activeEnemyList) {
        place(*slot.enemy);
    }
    for (auto& attack : playerAttackList) {
        place(*attack);
    }
    for (auto& attack : enemyAttackList) {
        place(*attack);
    }
    for (auto& effect : attackEffectList) {
        place(*effect);
    }
    for (auto& item : healItemList) {
        place(*item);
    }
    for (Item* item : specialItemList) {
        place(*item);
    }
    for (auto& spirit : spiritsList) {
        place(*spirit);
    }
}

void ObjectManager::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (dxg != nullptr) {
        dxg->setCenterMode(true);
    }
    if (player != nullptr) {
        playerChara().draw(dxg);
    }
    for (auto& slot : activeEnemyList) {
        slot.enemy->draw(dxg);
    }
    for (auto& attack : playerAttackList) {
        attack->draw(dxg);
    }
    for (auto& attack : enemyAttackList) {
        attack->draw(dxg);
    }
    for (auto& effect : attackEffectList) {
        effect->draw(dxg);
    }
    for (auto& item : healItemList) {
        item->draw(dxg);
    }
    for (Item* item : specialItemList) {
        item->draw(dxg);
    }
    for (auto& spirit : spiritsList) {
        spirit->draw(dxg);
    }
    receiver->draw(dxg);
}

// Puts the player at the stage's restart point with cleared motion and starting health, and turns
// the bosses to the left. This is also where she is linked to the receiver, so it has to run after
// createPlayer before she can use it.
void ObjectManager::resetPlayer()
{
    if (player == nullptr) {
        return;
    }
    player->setReceiver(receiver.get());
    upHeldThroughDoor_ = false;
    CharaObject& me = playerChara();
    me.vx = 0.0F;
    me.vy = 0.0F;
    me.driftX = 0.0F;
    me.vyAccum = 0.0F;
    me.motionFlags = 0;
    me.tickCounter = 0;
    me.showX = 0;
    me.showY = 0;
    me.x = 0;
    me.y = 0;
    me.angle = 0;
    me.scale = 1.0F;
    // Runs on cleared fields. Restart position, facing and health are written after it, so they
    // hold whatever reset does to them.
    me.reset();
    if (stageData != nullptr) {
        me.x = stageData->getRestartX();
        me.y = stageData->getRestartY();
    }
    followCamera();
    if (camera != nullptr) {
        me.showX = me.x - camera->left;
        me.showY = me.y - camera->top;
    }
    me.facingRight = true;
    me.hp = PLAYER_START_HP;
    // follow takes the facing as well as the position, so it is called again now that she faces
    // right.
    followCamera();
    if (boss != nullptr) {
        boss->facingRight = false;
    }
    if (multiBoss != nullptr) {
        for (auto& member : multiBoss->bossList) {
            member->facingRight = false;
        }
    }
}

// Empties the world of attacks, effects, items, spirits and ordinary enemies. The player, the
// partner, the receiver and the bosses stay.
void ObjectManager::clearForRestart()
{
    clearList(playerAttackList);
    clearList(enemyAttackList);
    clearList(attackEffectList);
    clearList(healItemList);
    for (Item* item : specialItemList) {
        item->retire();
    }
    specialItemList.clear();
    ownSpecialItems_.clear();
    auto dropOrdinary = [](std::vector<EnemySlot>& list) {
        std::erase_if(list, [](EnemySlot& slot) {
            // A slot that owns nothing holds a boss, who belongs to boss or multiBoss and stays
            // listed.
            if (slot.owned == nullptr) {
                return false;
            }
            slot.enemy->retire();
            return true;
        });
    };
    dropOrdinary(activeEnemyList);
    dropOrdinary(enemyList);
    clearList(spiritsList);
    // The slow motion of a boss's killing blow ends here, at a restart and
    // at the next room entry: a stage may play on after the blow (a ghost's
    // fragment is still to be picked up) and would otherwise crawl through
    // every room after the boss's.
    slowCounter = -1;
    slowDivisor = 1;
}

// Moves world and screen positions by the same amount, so the picture is right without waiting for
// updateScreenPositions. Waiting enemies are not moved, and neither is the receiver, which
// placeReceiver sets beside the player in the next stepped frame.
void ObjectManager::shiftAll(int32_t dx, int32_t dy)
{
    auto shift = [dx, dy](ActionObject& object) {
        object.x += dx;
        object.y += dy;
        object.showX += dx;
        object.showY += dy;
    };
    if (player != nullptr) {
        shift(playerChara());
        if (IWorldPartner* partner = player->getPartner(); partner != nullptr && !partner->isAbsent()) {
            shift(partner->chara());
        }
    }
    for (auto& slot : activeEnemyList) {
        shift(*slot.enemy);
    }
    for (auto& item : healItemList) {
        shift(*item);
    }
    for (Item* item : specialItemList) {
        shift(*item);
    }
    for (auto& spirit : spiritsList) {
        shift(*spirit);
    }
    for (auto& attack : playerAttackList) {
        shift(*attack);
    }
    for (auto& attack : enemyAttackList) {
        shift(*attack);
    }
    for (auto& effect : attackEffectList) {
        shift(*effect);
    }
}

void ObjectManager::showSkillName(IPicture* picture)
{
    if (sceneLink != nullptr) {
        sceneLink->showSkillName(picture);
    }
}

// Retires and unlists all enemies, waiting and active. Clearing deletes the ordinary ones through
// their slots, while bosses remain with their owner.
void ObjectManager::releaseEnemys()
{
    for (auto* list : {&activeEnemyList, &enemyList}) {
        for (auto& slot : *list) {
            slot.enemy->retire();
        }
        list->clear();
    }
}

int32_t ObjectManager::getPlayerHp() const
{
    // -1 stands for no player, which keeps it apart from a player whose health is 0.
    return player != nullptr ? player->chara().hp : -1;
}

int32_t ObjectManager::getBossHp() const
{
    // registBoss sets the mode that picks the source here. Once the boss or the group has been
    // deleted the result is -1, not 0.
    if (multiBossMode) {
        return multiBoss != nullptr ? multiBoss->getTotalHp() : -1;
    }
    return boss != nullptr ? boss->hp : -1;
}

int32_t ObjectManager::cameraTopFor(int32_t y, int32_t mapHeight) const
{
    // A negative y asks for the player's own height. With a screen 480 high and a map 1000 high, y
    // 700 gives 460, y 900 gives 660 and is cut to 520, and y 100 gives -140 and is raised to 0.
    if (y < 0 && player != nullptr) {
        y = player->chara().y;
    }
    const int32_t screenHeight = camera != nullptr ? camera->screenHeight : 0;
    int32_t top = y - (screenHeight >> 1);
    if (top < 0) {
        top = 0;
    }
    if (top > mapHeight - screenHeight) {
        top = mapHeight - screenHeight;
    }
    return top;
}

// --- IObjectWorld --------------------------------------------------------------

const stage::StageMap* ObjectManager::getMap() const
{
    return stageData != nullptr ? stageData->currentMap() : nullptr;
}

bool ObjectManager::isInsideMap(const ActionObject& attack) const
{
    const int32_t w = attack.animation != nullptr ? attack.animation->getCellWidth() : 0;
    const int32_t h = attack.animation != nullptr ? attack.animation->getCellHeight() : 0;
    const int32_t mapWidth = stageData != nullptr ? stageData->getMapWidth() : 0;
    const int32_t mapHeight = stageData != nullptr ? stageData->getMapHeight() : 0;
    // An attack may go one cell past the right and bottom edges but not below 0: on a map 1000
    // wide with a cell 64 wide, x from 0 to 1064 counts as inside.
    return attack.x >= 0 && attack.x <= mapWidth + w && attack.y >= 0 && attack.y <= mapHeight + h;
}

void ObjectManager::addAttack(std::unique_ptr<AttackObject> attack)
{
    // Any kind other than KIND_PLAYER_ATTACK goes to the enemies' list. The kind is read first,
    // since the move on the next line leaves attack null.
    auto& list = attack->kind == KIND_PLAYER_ATTACK ? playerAttackList : enemyAttackList;
    list.push_back(std::move(attack));
}

void ObjectManager::addAttackEffect(std::unique_ptr<AttackEffect> effect)
{
    if (effect->sound != nullptr) {
        effect->sound->togglePause();
        effect->sound->play(false);
    }
    attackEffectList.push_back(std::move(effect));
}

void ObjectManager::removeAttackEffectsByTexture(const IPicture* picture)
{
    for (size_t i = 0; i < attackEffectList.size(); ++i) {
        if (attackEffectList[i]->currentPicture() == picture) {
            removeAt(attackEffectList, i--);
        }
    }
}

IPicture* ObjectManager::findTexture(const kolt::KString& path)
{
    return registered(path);
}

const IPicture* ObjectManager::findTexture(const kolt::KString& path) const
{
    return registered(path);
}

IPicture* ObjectManager::registered(const kolt::KString& path) const
{
    // The map set from outside is used whenever there is one, and ownTextures_ only without it.
    // registerTexture chooses by the same test, so textureMap should be set before the first
    // picture is registered; one put in ownTextures_ earlier would no longer be found.
    const TextureMap& map = textureMap != nullptr ? *textureMap : ownTextures_;
    const auto found = map.find(path);
    return found != map.end() ? found->second.get() : nullptr;
}

IPicture* ObjectManager::registerTexture(const kolt::KString& path, std::unique_ptr<IPicture> picture)
{
    TextureMap& map = textureMap != nullptr ? *textureMap : ownTextures_;
    auto& slot = map[path];
    // The first picture under a path stays. A second one is deleted when the call returns and the
    // caller gets the first, so pointers handed out earlier remain good. A null picture leaves the
    // slot empty for a later call to fill.
    if (slot == nullptr) {
        slot = std::move(picture);
    }
    return slot.get();
}

std::unique_ptr<IPicture> ObjectManager::readPlainPicture(const kolt::KString& path, int32_t cellWidth,
                                                          int32_t cellHeight, int32_t frameCount)
{
    // Without a reader of its own this falls back on readPicture, which throws when there is no
    // reader there either.
    if (!plainPictureReader) {
        return readPicture(path, cellWidth, cellHeight, frameCount);
    }
    return plainPictureReader(path, cellWidth, cellHeight, frameCount);
}

std::unique_ptr<IPicture> ObjectManager::readPicture(const kolt::KString& path, int32_t cellWidth,
                                                     int32_t cellHeight, int32_t frameCount)
{
    if (!pictureReader) {
        throw kolt::excp::FileNotFoundException(path);
    }
    return pictureReader(path, cellWidth, cellHeight, frameCount);
}

void ObjectManager::keepScreenEffectsReady(const ActionObject& asker, int32_t screens)
{
    const bool heroineSide = asker.kind == KIND_PLAYER || asker.kind == KIND_PARTNER;
    int32_t& asked = heroineSide ? heroineSideScreens_ : foesScreens_;
    // Each side keeps its largest request: if the player asks for 2 and the partner then for 1,
    // their side stays at 2.
    asked = std::max(asked, screens);
    if (screenEffectsKeeper) {
        screenEffectsKeeper(screenEffectsKept());
    }
}

void ObjectManager::interruptSoak()
{
    receiver->interrupt();
}

void ObjectManager::addHealItem(std::unique_ptr<Item> item)
{
    healItemList.push_back(std::move(item));
}

void ObjectManager::addSpirit(std::unique_ptr<EvilSpirit> spirit)
{
    spiritsList.push_back(std::move(spirit));
}

void ObjectManager::startSlowMotion(int32_t divisor)
{
    // A counter of 0 switches the slow motion on, and a further call starts the count afresh.
    slowCounter = 0;
    slowDivisor = divisor > 0 ? divisor : 1;
}

void ObjectManager::clearAttacks()
{
    clearList(playerAttackList);
    clearList(enemyAttackList);
    // damage can lead here while playerAttacksHitEnemies is still walking the list. The flag tells
    // it that the attack it holds is gone.
    attacksCleared_ = true;
}

void ObjectManager::addSpecialItem(std::unique_ptr<Item> item)
{
    item->owner = this;
    // The plain pointer is taken before the move empties item. specialItemList is the list that is
    // drawn and touched, ownSpecialItems_ the one that deletes.
    specialItemList.push_back(item.get());
    ownSpecialItems_.push_back(std::move(item));
}

void ObjectManager::addKeptSpecialItem(Item* item)
{
    // The stage keeps its items from one entry of their room to the next.
    item->relist();
    item->owner = this;
    // The item is only listed and ownership stays with the stage, so it must live as long as it is
    // in this list.
    specialItemList.push_back(item);
}

// Take the item out of specialItemList first, as pickUpItems does. An item whose value is 0 and
// which the world owns is deleted here, so the pointer must not be used after the call.
void ObjectManager::discardSpecialItem(Item* item)
{
    item->retire();
    if (item->value == 0) {
        // Only the world's own copies are deleted; kept ones are the stage's.
        std::erase_if(ownSpecialItems_, [item](const auto& owned) { return owned.get() == item; });
    }
}

void ObjectManager::removeSpecialItems()
{
    // Retiring comes before the two lists are cleared, because the pointers here may lead to
    // objects that ownSpecialItems_ is about to delete.
    for (Item* item : specialItemList) {
        item->retire();
    }
    specialItemList.clear();
    ownSpecialItems_.clear();
}

// --- factories -----------------------------------------------------------------

void ObjectManager::createPlayer()
{
    if (factories == nullptr || !factories->player) {
        return;
    }
    // Assigning deletes a former player together with the partner it owned.
    player = factories->player();
    CharaObject& me = playerChara();
    me.owner = this;
    me.gravityFactor = 2.0F;
    player->setProgress(playerData);
}

// Gives the player a new partner rather than returning one. An unknown code throws before
// setPartner is reached, so the former partner then stays.
void ObjectManager::getPartner(int32_t code)
{
    if (player == nullptr) {
        return;
    }
    if (code == PARTNER_NONE) {
        player->setPartner(nullptr);
        return;
    }
    // Without factories the iterator is only default-made. It is not compared then, because the
    // next test stops at the null pointer first.
    const auto maker = factories != nullptr ? factories->partners.find(code) : decltype(factories->partners.end()){};
    if (factories == nullptr || maker == factories->partners.end()) {
        throw kolt::excp::IllegalArgumentException(kolt::KString(u"不正なプレイヤIDが指定されました。"));
    }
    auto partner = maker->second();
    partner->chara().owner = this;
    partner->chara().gravityFactor = 2.0F;
    partner->setProgress(playerData);
    player->setPartner(std::move(partner));
}

// Makes an enemy for the current difficulty without placing or listing it. 0 gives null, and any
// other number that has no maker throws: spawnGridEnemy turns that into a message, while a direct
// caller of spawnEnemy has to be ready for it.
std::unique_ptr<enemy::Enemy> ObjectManager::getEnemy(int32_t id)
{
    if (id == 0) {
        return nullptr;
    }
    if (factories != nullptr) {
        if (const auto maker = factories->enemies.find(id); maker != factories->enemies.end()) {
            return maker->second(level());
        }
    }
    throw kolt::excp::IllegalArgumentException(kolt::KString(u"不正な敵IDが指定されました。"));
}

enemy::Enemy* ObjectManager::spawnEnemy(int32_t id, int32_t x, int32_t y)
{
    std::unique_ptr<enemy::Enemy> made = getEnemy(id);
    if (made == nullptr) {
        return nullptr;
    }
    enemy::Enemy* e = made.get();
    e->gravityFactor = 2.0F;
    e->x = x;
    e->y = y;
    // The owner is set before the loading and the reset, so that both can reach the world.
    e->owner = this;
    e->loadAnimations();
    e->lifeDisplay = enemyLifeDisplay.get();
    e->onReset();
    // The slot takes over the object, so e stays good after made is empty. The enemy starts out
    // waiting and is neither stepped nor drawn until activateEnemies moves it.
    enemyList.push_back(EnemySlot{e, std::move(made)});
    return e;
}

enemy::Enemy* ObjectManager::spawnGridEnemy(int32_t id, int32_t x, int32_t y)
{
    try {
        return spawnEnemy(id, x, y);
    } catch (const kolt::excp::IllegalArgumentException& e) {
        // A map may carry a number no enemy answers to: the room plays on
        // without it, and the fault is told once, not for every visit.
        kolt::util::RepeatedBoxGuard::getInstance()->showError(kolt::KString(u"ObjectManager::getEnemy"),
                                                               e.getMessage());
        return nullptr;
    }
}

// A preloaded enemy does not enter the enemy lists. It exists for loadResources, which loads its
// pictures and sounds and then deletes it.
void ObjectManager::addPreloaded(std::unique_ptr<enemy::Enemy> enemy)
{
    enemy->owner = this;
    preloadList.push_back(std::move(enemy));
}

void ObjectManager::preloadAllEnemies()
{
    if (factories == nullptr) {
        return;
    }
    for (const auto& maker : factories->preloads) {
        addPreloaded(maker(level()));
    }
}

// Makes the boss or the group of a stage without listing it; placeBoss does that when the room
// needs it. A number with no maker only shows a message, and the stage goes on without a boss.
void ObjectManager::registBoss(int32_t stageNumber)
{
    if (stageNumber == BOSS_NONE) {
        return;
    }
    const auto maker = factories != nullptr ? factories->bosses.find(stageNumber) : decltype(factories->bosses.end()){};
    if (factories == nullptr || maker == factories->bosses.end()) {
        kolt::util::KMessageBox::getInstance()->showError(kolt::KString(u"ObjectManager::registBoss"),
                                                          kolt::KString(u"存在しないボスIDが指定されましたにゃん。"));
        return;
    }
    BossBuild built = maker->second(level());
    if (built.group != nullptr) {
        multiBossMode = true;
        multiBoss = std::move(built.group);
        for (auto& member : multiBoss->bossList) {
            member->owner = this;
            member->gravityFactor = 2.0F;
        }
    } else if (built.boss != nullptr) {
        multiBossMode = false;
        boss = std::move(built.boss);
        boss->owner = this;
        boss->gravityFactor = 2.0F;
    }
}

void ObjectManager::placeBoss(int32_t x, int32_t y)
{
    if (boss == nullptr && multiBoss == nullptr) {
        // A stage may place its boss on every entry of the boss room.
        kolt::util::RepeatedBoxGuard::getInstance()->showError(
            kolt::KString(u"bjectManager::registBoss"),
            kolt::KString(u"ボスがActionScene::create時に指定されていなかったため、作成されていません。"));
        return;
    }
    // The place and the room are kept for placeAgain and unlistBossOutsideItsRoom. The room is
    // known by the address of its map.
    bossX_ = x;
    bossY_ = y;
    bossRoom_ = getMap();
    bossPlaced_ = true;
    if (boss != nullptr) {
        placeOne(*boss, x, y);
        return;
    }
    // Every member lives again before any resets, so the links the members
    // take to each other in their reset read them.
    for (auto& member : multiBoss->bossList) {
        member->relist();
    }
    multiBoss->resetAll();
    // placeAll takes y before x. It follows resetAll, which would put the members back to 0.
    multiBoss->placeAll(y, x);
    for (auto& member : multiBoss->bossList) {
        listOnce(member.get());
    }
}

void ObjectManager::placeOne(Boss& b, int32_t x, int32_t y)
{
    b.relist();
    b.motionFlags = 0;
    b.vx = 0.0F;
    b.vy = 0.0F;
    b.driftX = 0.0F;
    b.vyAccum = 0.0F;
    b.tickCounter = 0;
    b.showX = 0;
    b.showY = 0;
    b.x = 0;
    b.y = 0;
    b.angle = 0;
    b.scale = 1.0F;
    b.reset();
    // Written after reset, so the place asked for replaces the 0, 0 above and anything reset may
    // have set.
    b.x = x;
    b.y = y;
    listOnce(&b);
}

// Outside her room she waits unlisted for the stage to place her again as
// the room is entered. In it (knocked out through its way in before the
// talk shuts it) she comes back to where she was placed at once: left
// unlisted there, the talk would start a fight with nobody in it. A member
// of a group comes back alone, so a sister already beaten stays beaten.
void ObjectManager::placeAgain(Boss& lost)
{
    if (!bossPlaced_ || getMap() != bossRoom_) {
        return;
    }
    if (boss != nullptr) {
        placeOne(lost, bossX_, bossY_);
        return;
    }
    const auto& members = multiBoss->bossList;
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].get() == &lost) {
            // The index gives her back her own place in the row: the member at index 2 of a group
            // placed at x 300 returns to 400.
            placeOne(lost, bossX_ + MultiBoss::MEMBER_SPACING * static_cast<int32_t>(i), bossY_);
        }
    }
}

// Finds the boss behind a listed enemy by comparing addresses, so no cast down from Enemy is
// needed. Null means an ordinary enemy.
Boss* ObjectManager::bossOf(const enemy::Enemy* listed) const
{
    if (boss != nullptr && listed == boss.get()) {
        return boss.get();
    }
    if (multiBoss != nullptr) {
        for (const auto& member : multiBoss->bossList) {
            if (static_cast<const enemy::Enemy*>(member.get()) == listed) {
                return member.get();
            }
        }
    }
    return nullptr;
}

void ObjectManager::unlistBoss()
{
    // Only slots that own nothing are taken out, so nothing is deleted: the boss stays with her
    // owner until placeBoss lists her again.
    const auto isBoss = [this](const EnemySlot& slot) { return slot.owned == nullptr && bossOf(slot.enemy) != nullptr; };
    std::erase_if(enemyList, isBoss);
    std::erase_if(activeEnemyList, isBoss);
}

void ObjectManager::unlistBossOutsideItsRoom()
{
    if (bossPlaced_ && getMap() != bossRoom_) {
        unlistBoss();
    }
}

// A boss placed again (a boss scene after a restart, which keeps the boss)
// is still in a list; a second slot would step it twice a frame.
void ObjectManager::listOnce(enemy::Enemy* placed)
{
    auto same = [placed](const EnemySlot& slot) { return slot.enemy == placed && slot.owned == nullptr; };
    std::erase_if(enemyList, same);
    std::erase_if(activeEnemyList, same);
    // She goes to the waiting list even if she was active before, and activateEnemies wakes her
    // once the camera is near.
    enemyList.push_back(EnemySlot{placed, nullptr});
}

void ObjectManager::loadResources()
{
    if (factories != nullptr && factories->lifeDisplay) {
        // spawnEnemy gives each enemy a plain pointer to this display, so it must be made before
        // they are spawned and live as long as they use it.
        enemyLifeDisplay = factories->lifeDisplay();
    }
    if (player != nullptr) {
        playerChara().loadAll();
        playerChara().loadSounds();
    }
    if (boss != nullptr) {
        boss->loadAll();
        boss->loadSounds();
    }
    if (multiBoss != nullptr) {
        for (auto& member : multiBoss->bossList) {
            member->loadAll();
            member->loadSounds();
        }
    }
    for (auto& enemy : preloadList) {
        enemy->loadAll();
        enemy->loadSounds();
    }
    preloadList.clear();

    auto loadItem = [this](Item& item) {
        item.owner = this;
        item.loadTexture();
        item.setupImage();
    };
    // These items serve only to load: loadTexture leaves the picture in the texture map, where
    // later items of the same kind find it by its path.
    Cherry cherry;
    loadItem(cherry);
    if (factories != nullptr) {
        for (const auto& maker : factories->specialItems) {
            loadItem(*maker());
        }
    }
    EvilSpirit spirit(0);
    spirit.owner = this;
    spirit.loadTexture();
    receiver->loadParticleTexture();

    if (soundManager != nullptr) {
        healSound = soundManager->getSE(u"sound\\heal.wav");
        specialSound = soundManager->getSE(u"sound\\special.wav");
        discoverSound = soundManager->getBGM(u"sound\\discover.wav");
    }
}

// --- resolution ------------------------------------------------------------------

void ObjectManager::checkAttacks()
{
    if (player == nullptr) {
        return;
    }
    // The enemies are struck first, so when a killing blow clears the attacks, an enemy attack
    // that was about to land no longer reaches the player.
    playerAttacksHitEnemies();
    enemyAttacksHitPlayer();
    // Attacks cancel each other only after both sides have had their chance to hit, and the
    // player's attacks go first.
    cancelAttacks(playerAttackList, enemyAttackList);
    cancelAttacks(enemyAttackList, playerAttackList);
}

bool ObjectManager::playerAttacksHitEnemies()
{
    for (size_t i = 0; i < playerAttackList.size(); ++i) {
        AttackObject* attack = playerAttackList[i].get();
        if (attack->disabled) {
            continue;
        }
        // A persistent attack can strike several enemies in one pass. Any other is spent on the
        // first one it touches, in list order.
        for (auto& slot : activeEnemyList) {
            enemy::Enemy& e = *slot.enemy;
            if (!e.checkHit(*attack)) {
                continue;
            }
            attack->onHit(e.x, e.y);
            // Lowered just before the blow, so the test after it sees only a clearing that this
            // blow caused.
            attacksCleared_ = false;
            e.damage(attack->power, attack->x, attack->knockbackX, attack->knockbackY, attack->stunFrames);
            if (attacksCleared_) {
                // A killing blow took every attack away, this one too.
                return false;
            }
            if (attack->persistent) {
                continue;
            }
            removeAt(playerAttackList, i);
            if (i == 0) {
                return false;
            }
            --i;
            break;
        }
    }
    return true;
}

void ObjectManager::enemyAttacksHitPlayer()
{
    CharaObject& me = playerChara();
    for (size_t i = 0; i < enemyAttackList.size(); ++i) {
        AttackObject& attack = *enemyAttackList[i];
        if (attack.disabled || !me.checkHit(attack)) {
            continue;
        }
        attack.onHit(me.x, me.y);
        const int32_t oldX = me.x;
        const int32_t oldY = me.y;
        me.damage(attack.power, attack.x, attack.knockbackX, attack.knockbackY, attack.stunFrames);
        // A blow may have thrown her into a wall, so both axes are checked against the map before
        // she is seen there.
        if (me.x != oldX || me.y != oldY) {
            correctAfterPush(me, me.x < oldX ? DIRECTION_LEFT : DIRECTION_RIGHT);
            correctAfterPush(me, me.y < oldY ? DIRECTION_UP : DIRECTION_DOWN);
        }
        if (!attack.persistent) {
            removeAt(enemyAttackList, i);
            // At most one attack that is not persistent strikes her in a frame; those behind it in
            // the list wait for the next one.
            return;
        }
    }
}

// Lets each attacker remove the targets that canCancel allows. A persistent one goes on through
// the rest, and any other is used up by its first target.
template <typename List>
void ObjectManager::cancelAttacks(List& attackers, List& targets)
{
    for (size_t i = 0; i < attackers.size(); ++i) {
        AttackObject& attacker = *attackers[i];
        for (size_t j = 0; j < targets.size(); ++j) {
            AttackObject& target = *targets[j];
            if (!attacker.canCancel(target)) {
                continue;
            }
            attacker.onHit(target.x, target.y);
            removeAt(targets, j--);
            if (!attacker.persistent) {
                removeAt(attackers, i--);
                // The attacker has just been deleted, so the inner loop must not touch it again.
                break;
            }
        }
    }
}

void ObjectManager::applyItemCode(int32_t code)
{
    if (playerData == nullptr) {
        return;
    }
    data::PlayerData& d = *playerData;
    switch (code) {
    case ITEM_RENGE_NO_SHO: d.RuziSkillN = true; break;
    case ITEM_KYOKUGE_NO_SHO: d.RuziSkillF = true; break;
    case ITEM_HUUGE_NO_SHO: d.RuziSkillU = true; break;
    case ITEM_SOUGE_NO_SHO: d.RuziSkillD = true; break;
    case ITEM_TENGE_NO_SHO: d.RuziSkillJN = true; break;
    case ITEM_GEKKA_NO_SHO: d.RuziSkillJU = true; break;
    case ITEM_ANGE_NO_SHO: d.RuziSkillJF = true; break;
    case ITEM_DANGE_NO_SHO: d.RuziSkillJD = true; break;
    case ITEM_WIND_AMULET: d.WindAmulet = true; break;
    case ITEM_WATER_AMULET: d.WaterAmulet = true; break;
    case ITEM_EARTH_AMULET: d.EarthAmulet = true; break;
    case ITEM_FIRE_AMULET: d.FireAmulet = true; break;
    case ITEM_ANGEL_AMULET: d.AngelAmulet = true; break;
    case ITEM_OMOIDE_NO_KAKERA1: d.Kakera1 = true; break;
    case ITEM_OMOIDE_NO_KAKERA2: d.Kakera2 = true; break;
    case ITEM_OMOIDE_NO_KAKERA3: d.Kakera3 = true; break;
    // A code without a flag of its own is added once for each pick-up, so two pick-ups leave two
    // entries.
    default: d.otherItemCodes.push_back(code); break;
    }
}

void ObjectManager::pickUpItems()
{
    if (player == nullptr) {
        return;
    }
    CharaObject& me = playerChara();
    // The scene restarts a dead heroine only once her life reads 0; a drop
    // she lies on would lift it again and leave her lying for good.
    if (me.isDead()) {
        return;
    }
    for (size_t i = 0; i < healItemList.size(); ++i) {
        Item& item = *healItemList[i];
        if (!item.checkHit(me)) {
            continue;
        }
        // Healing stops at maxHp: 90 with a value of 30 and a maximum of 100 gives 100.
        me.hp = std::min(me.hp + item.value, me.maxHp);
        playOnce(healSound);
        removeAt(healItemList, i--);
    }
    for (size_t i = 0; i < specialItemList.size(); ++i) {
        Item* item = specialItemList[i];
        if (!item->checkHit(me)) {
            continue;
        }
        applyItemCode(item->code);
        // Set while the item surely exists, as discardSpecialItem may delete it. A kept item
        // outlives that call and carries the mark on.
        item->motionFlags = MS_DEAD;
        playOnce(specialSound);
        // The pointer leaves the list before the discard, so the list does not hold a deleted
        // item.
        specialItemList.erase(specialItemList.begin() + static_cast<std::ptrdiff_t>(i--));
        discardSpecialItem(item);
        // Comes after applyItemCode, so the refresh can take account of the flag just set.
        player->applyParameters();
    }
}

void ObjectManager::absorbSpirits()
{
    if (!receiver->has(MS_SOAK)) {
        return;
    }
    for (auto& spirit : spiritsList) {
        // Only a spirit at exactly the receiver's point gives units; stepSpirits passes that same
        // point to homeOn.
        if (spirit->x != receiver->x || spirit->y != receiver->y) {
            continue;
        }
        // Only a negative counter is set to 0, so a second spirit does not restart a count already
        // under way.
        if (receiver->particleCounter < 0) {
            receiver->particleCounter = 0;
        }
        receiver->gauge += spirit->takeUnits(receiver->fast ? 50 : 2);
        // Cut after each spirit, so units beyond the maximum are lost.
        receiver->gauge = std::min(receiver->gauge, EvilSpiritReceiver::GAUGE_MAX);
    }
}

// Adds up the hits on the active enemies while one of them is still in the state asked for below,
// and falls back to 0 when none is or the list is empty.
int32_t ObjectManager::countCombo()
{
    if (activeEnemyList.empty()) {
        combo = 0;
    } else {
        const bool running = std::any_of(activeEnemyList.begin(), activeEnemyList.end(), [](const EnemySlot& slot) {
            return slot.enemy->has(MS_DAMAGE | MS_MAGIC);
        });
        if (running) {
            for (auto& slot : activeEnemyList) {
                // The counters are emptied into the total: a combo of 3 with counters of 2 and 1
                // becomes 6, and a second call before the next hit adds nothing.
                combo += slot.enemy->hitCounter;
                slot.enemy->hitCounter = 0;
            }
        } else {
            combo = 0;
        }
    }
    // Tested on every call, so the highest value is stored before the combo falls back to 0.
    if (playerData != nullptr && playerData->MaxCombo < combo) {
        playerData->MaxCombo = combo;
    }
    return combo;
}

}  // namespace morva::action::obj
