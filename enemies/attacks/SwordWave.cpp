/*
 * Builds a level-flying blow and draws it as a see-through picture. The constructor fixes
 * velocity, blow and box once; there is no update of its own here, so flight and collisions rest
 * with the base class.
 */
#include "enemies/attacks/SwordWave.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"

namespace morva::action::obj {

SwordWave::SwordWave(bool facingRight, float speed) : AttackObject(KIND_ENEMY_ATTACK)
{
    this->facingRight = facingRight;
    // The sign carries the direction, so speed is passed unsigned: 6 becomes -6 when facing left.
    vx = facingRight ? speed : -speed;
    vy = 0.0F;
    persistent = false;
    attribute = ATTRIBUTE_1;
    power = POWER;
    knockbackX = KNOCKBACK_X;
    knockbackY = 0;
    sparkDrawMode = DRAW_ADD;
    setHitRect(-27, 10, -27, 27, -20, 20);
}

bool SwordWave::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel || animation == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.alpha = ALPHA;
    request.angle = 0;
    request.scaleX = 1.0F;
    request.scaleY = 1.0F;
    // Queued as a blended quad in its mode, even the alpha modes.
    request.mode = drawMode;
    request.atOnce = false;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj
