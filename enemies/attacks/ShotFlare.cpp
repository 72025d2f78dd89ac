/*
 * launch() fixes a start point and a velocity, and each updateAttack() works out the position from
 * them, changes the scale and tests for a wall. draw() also drives the particle emitter, so the
 * trail follows the drawing and not the updates.
 */
#include "enemies/attacks/ShotFlare.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectDraw.h"
#include "action/stage/StageMap.h"

#include <cmath>

namespace morva::action::obj::attack::rns {

ShotFlare::ShotFlare()
    : AttackObject(KIND_ENEMY_ATTACK), emitter(std::make_unique<kolt::dxt::effect2D::MultiRandomParticle>())
{
    persistent = false;
    attribute = ATTRIBUTE_16;
    drawMode = DRAW_ADD;
}

ShotFlare::~ShotFlare() = default;

// Needs facingRight set beforehand, since the trail's drag takes the opposite sign. It expects a
// fresh flare, as counter is not reset. A target equal to the start gives a heading of 0, to the
// right.
void ShotFlare::launch(double fromX, double fromY, double targetX, double targetY, double speed, IPicture* picture)
{
    setTexture(picture);
    startX = fromX;
    startY = fromY;
    x = static_cast<int32_t>(fromX);
    y = static_cast<int32_t>(fromY);
    const double heading = std::atan2(targetY - fromY, targetX - fromX);
    speedX = std::cos(heading) * speed;
    speedY = std::sin(heading) * speed;

    emitter->setEmitter(picture != nullptr ? picture->getTexture() : nullptr, TRAIL_EXIST_TIME, 1);
    emitter->setInterval(0);
    emitter->setDrawMode(drawMode);
    emitter->setParameters(x, y, 0, 3, 0, 5, facingRight ? -TRAIL_DRAG : TRAIL_DRAG, 0.0, 0.3F, 1.0F);
    emitter->setSubParameters(TRAIL_ALPHA_DECREMENT, TRAIL_REST_FRAME, TRAIL_REST_FRAME, TRAIL_SCALE_DECREMENT);
}

bool ShotFlare::updateAttack()
{
    counter += 1;
    // Truncating the whole sum, not each step, keeps slow flares moving: at 0.5 pixels an update,
    // two updates make one pixel.
    x = static_cast<int32_t>(counter * speedX + startX);
    y = static_cast<int32_t>(counter * speedY + startY);
    pulse();
    return inWall();
}

void ShotFlare::pulse()
{
    if (growing) {
        scale += SCALE_STEP;
        // The direction turns only at a limit, so the scale swings between about 0.6 and 1.5, some
        // 18 steps each way. growing starts false, so the first swing shrinks.
        growing = scale < SCALE_MAX;
    } else {
        scale -= SCALE_STEP;
        growing = scale <= SCALE_MIN;
    }
}

bool ShotFlare::inWall() const
{
    const stage::StageMap* room = owner != nullptr ? owner->getMap() : nullptr;
    return room != nullptr && room->isWall(x, y);
}

bool ShotFlare::draw(kolt::dxt::DirectGraphics* dxg)
{
    // Leaving here also freezes the trail, as the emitter is stepped below.
    if (heldByJewel) {
        return false;
    }
    if (currentPicture() != nullptr) {
        DrawRequest request = spriteRequest();
        request.flipX = false;
        request.angle = 0;
        request.mode = drawMode;
        request.atOnce = false;
        ObjectDraw::submit(dxg, request);
    }
    emitter->setEmitterPosition(showX, showY);
    emitter->update();
    emitter->draw(dxg);
    return false;
}

}  // namespace morva::action::obj::attack::rns
