/*
 * Waits out its delay, aims once, then flies in a straight line. The maker has to set startX and
 * startY, because both the heading and every flying position are worked out from them and not from
 * x and y. counter serves the delay first and the flight afterwards. updateAttack() never ends the
 * orb itself.
 */
#include "enemies/attacks/RennenAlbtraum.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ExpandEffect.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectDraw.h"
#include "enemies/attacks/AttackPhases.h"

#include <cmath>
#include <numbers>

namespace morva::action::obj::attack::arfild {

RennenAlbtraum::RennenAlbtraum(float speed, CharaObject* target)
    : AttackObject(KIND_ENEMY_ATTACK), speed(speed), target(target)
{
    attribute = ATTRIBUTE_512;
    persistent = false;
    motionFlags = MS_INVINCIBLE;
    noHit = true;
}

bool RennenAlbtraum::updateAttack()
{
    if (motionFlags == MS_INVINCIBLE) {
        if (AttackPhases::countPastDelay(counter, delay)) {
            aim();
        }
    } else if (motionFlags == MS_MOVE) {
        fly();
    }
    return false;
}

void RennenAlbtraum::aim()
{
    double heading = facingRight ? 0.0 : std::numbers::pi;
    if (const CharaObject* aimed = target.get()) {
        // The target's position is read only here, so later movement does not bend the flight.
        // With speed 5 and a target 30 right and 40 down, the velocity is 3 and 4.
        heading = std::atan2(static_cast<double>(aimed->y - startY), static_cast<double>(aimed->x - startX));
    }
    velocityX = static_cast<float>(std::cos(heading) * speed);
    velocityY = static_cast<float>(std::sin(heading) * speed);
    // Restarts the count for the flight; the first move comes on the next update.
    counter = 0;
    motionFlags = MS_MOVE;
    noHit = false;
}

void RennenAlbtraum::fly()
{
    counter += 1;
    if (counter % IMAGE_GAP != 0) {
        leaveImage();
    }
    // Worked out from the start each time so that fractions add up: at 0.5 pixels an update, the
    // fourth update is 2 pixels along. The image above was left at the old position.
    x = startX + whole(static_cast<float>(counter) * velocityX);
    y = startY + whole(static_cast<float>(counter) * velocityY);
}

void RennenAlbtraum::leaveImage()
{
    if (owner == nullptr) {
        return;
    }
    auto image = std::make_unique<ExpandEffect>(DRAW_ADD, 10, 3.0F, 0.5F);
    image->facingRight = facingRight;
    image->x = x;
    image->y = y;
    image->owner = owner;
    image->setTexture(currentPicture());
    owner->addAttackEffect(std::move(image));
}

bool RennenAlbtraum::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel || animation == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.angle = 0;
    request.scaleX = 1.0F;
    request.scaleY = 1.0F;
    request.mode = DRAW_ADD;
    request.atOnce = false;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj::attack::arfild
