/*
 * Runs one frame of a character or an attack: the object's own tick first, then the water rate,
 * then a ground search against the room's map. The height and foot position are saved before the
 * tick, because the search needs both ends of the path travelled. The room comes from the object's
 * owner, and without one the object still ticks but meets no ground.
 */
#include "action/obj/ObjectSteps.h"

#include "action/obj/AttackObject.h"
#include "action/obj/CharaObject.h"
#include "action/obj/IObjectWorld.h"
#include "action/stage/AsibaCode.h"
#include "action/stage/StageMap.h"

namespace morva::action::obj {

namespace {

const stage::StageMap* roomOf(const ActionObject& object)
{
    return object.owner != nullptr ? object.owner->getMap() : nullptr;
}

bool inWater(const stage::StageMap& room, int32_t x, int32_t y)
{
    // The size checks keep the divisions from dividing by zero. Division cuts toward zero, so with
    // tiles 32 wide x 70 is column 2, while x -5 is column 0, not -1.
    const int32_t w = room.getTileWidth();
    const int32_t h = room.getTileHeight();
    return w > 0 && h > 0 && room.cell(x / w, y / h) == stage::ASIBA_WATER;
}

// Water makes everything heavier-floating and act every second frame.
void setWaterRate(ActionObject& object, const stage::StageMap* room)
{
    const bool water = room != nullptr && inWater(*room, object.x, object.y);
    object.gravityFactor = water ? 1.5F : 2.0F;
    object.updateInterval = water ? 2 : 0;
}

}  // namespace

bool ObjectSteps::updateChara(CharaObject& chara)
{
    if (chara.frozen) {
        return false;
    }
    const int32_t oldY = chara.y;
    const int32_t oldFootX = chara.getFootRect().offsetX;
    const bool finished = chara.tick();

    const stage::StageMap* room = roomOf(chara);
    setWaterRate(chara, room);
    // Sideways speed ends once the character stands, but a damaged one keeps it so that its
    // knockback goes on.
    if (chara.has(MS_STAND) && !chara.has(MS_JUMP)) {
        if (!chara.has(MS_DAMAGE)) {
            chara.vx = 0.0F;
        }
        chara.jumpHoldCounter = chara.jumpHoldFrames;
    }
    if (finished) {
        return true;
    }

    // Y grows downward, so a positive vy is a fall. A damaged character is tested while rising
    // too.
    if (room != nullptr && (chara.vy > 0.0F || (chara.has(MS_DAMAGE) && chara.vy != 0.0F))) {
        const HitRect foot = chara.getFootRect();
        // With y 200, foot.offsetY 200 and foot.bottom 16 this is 16, so ground found at 230 puts
        // y at 214.
        const int32_t footBottom = foot.offsetY - chara.y + foot.bottom;  // below the reference point
        const int32_t y0 = oldY + footBottom;
        const int32_t y1 = chara.y + footBottom;
        int32_t ground = room->findGround(foot.offsetX, oldFootX, y0, y1, chara.has(MS_JUMP));
        if (ground < 0) {
            // The ledge search runs only when the plain search finds nothing, which a negative
            // result tells.
            ground = room->findLedgeGround(foot.offsetX, foot.left, foot.right, y0, y1);
        }
        if (ground >= 0) {
            chara.y = ground - footBottom;
            chara.land();
        } else {
            chara.fall(true);
        }
    }

    chara.chooseAnimation();

    if (room != nullptr) {
        const int32_t cellHeight = chara.animation != nullptr ? chara.animation->getCellHeight() : 0;
        // The whole picture must be below the room: with a map height of 480 and a cell height of
        // 64 this holds from y 544.
        if (chara.y - cellHeight >= room->getMapHeight()) {
            chara.hp = 0;
            return true;
        }
    }
    return finished;
}

bool ObjectSteps::updateAttackObject(AttackObject& attack)
{
    const int32_t oldX = attack.x;
    const int32_t oldY = attack.y;
    const bool finished = attack.tick();
    const stage::StageMap* room = roomOf(attack);
    setWaterRate(attack, room);
    if (attack.gravitySuspended || finished || !(attack.vy > 0.0F) || room == nullptr || attack.hitRects.empty()) {
        return finished;
    }
    const HitRect& first = attack.hitRects.front();
    const int32_t bottom = first.offsetY + first.bottom;
    int32_t ground = room->findGround(attack.x, oldX, oldY + bottom, attack.y + bottom, false);
    if (ground < 0) {
        ground = room->findLedgeGround(attack.x, first.left, first.right, oldY + bottom, attack.y + bottom);
    }
    // An attack that does not land on ground passes through it with its position unchanged.
    if (ground >= 0 && attack.landsOnGround) {
        attack.y = ground - bottom;
        attack.onLanded();
    }
    return finished;
}

}  // namespace morva::action::obj
