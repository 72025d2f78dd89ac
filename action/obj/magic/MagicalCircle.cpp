/*
 * Takes one circle picture through growing, holding and shrinking, and builds its draw request
 * from the same scale and angle. start arms the cycle, update moves it one step per call, and
 * while hold is negative the circle stays whole until end is called. Both drawing paths share
 * circleRequest and do nothing without a current picture.
 */
#include "action/obj/magic/MagicalCircle.h"

#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectDraw.h"

namespace morva::action::obj::magic {

MagicalCircle::MagicalCircle(float growStep, float shrinkStep)
    : ActionObject(KIND_EFFECT), growStep(growStep), shrinkStep(shrinkStep)
{
    period = 7;
}

bool MagicalCircle::update()
{
    if (phase == OFF) {
        return false;
    }
    circleAngle = wrapDegrees(circleAngle + rotationSpeed);
    switch (phase) {
    // With a growStep of 0.25 the circle is whole on the fourth update after start.
    case GROWING:
        // A step that cannot grow the circle shows it whole at once.
        circleScale = growStep > 0.0F ? circleScale + growStep : 1.0F;
        if (circleScale >= 1.0F) {
            circleScale = 1.0F;
            phase = HOLDING;
        }
        break;
    case HOLDING:
        if (hold >= 0) {
            circleCounter += 1;
            if (circleCounter >= hold) {
                circleCounter = 0;
                phase = SHRINKING;
            }
        }
        break;
    case SHRINKING:
        // Likewise a step that cannot shrink it ends it at once.
        circleScale = shrinkStep > 0.0F ? circleScale - shrinkStep : 0.0F;
        if (circleScale <= 0.0F) {
            circleScale = 0.0F;
            phase = OFF;
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void MagicalCircle::loadImage()
{
    IPicture* picture = owner != nullptr ? owner->findTexture(imagePath) : nullptr;
    setTexture(picture);
    hasImage = true;
}

void MagicalCircle::setImage(const kolt::KString& path)
{
    if (owner != nullptr) {
        // Registered before loadImage runs, because loadImage looks the picture up by path in the
        // owner.
        owner->registerTexture(path, owner->readPicture(path, 0, 0, -1));
    }
    imagePath = path;
    hasImage = true;
    loadImage();
}

void MagicalCircle::stop()
{
    circleScale = 0.0F;
    circleCounter = 0;
    hold = -1;
    rotationSpeed = 1;
    circleAngle = 0;
    phase = OFF;
}

void MagicalCircle::start(int32_t screenX, int32_t screenY, int32_t speed)
{
    circleScale = 0.0F;
    showX = screenX;
    showY = screenY;
    circleCounter = 0;
    // Drops the length a former end left in hold; otherwise the restarted circle would count it
    // down and shrink by itself.
    hold = -1;
    circleAngle = 0;
    phase = GROWING;
    rotationSpeed = speed;
}

void MagicalCircle::end(int32_t linger)
{
    // Goes straight to shrinking, so the stored hold is not counted here. On a circle at scale 0
    // the next update already returns true.
    phase = SHRINKING;
    hold = linger;
}

DrawRequest MagicalCircle::circleRequest() const
{
    DrawRequest request = spriteRequest();
    request.angle = circleAngle;
    request.scaleX = circleScale;
    request.scaleY = circleScale;
    request.flipX = false;
    return request;
}

bool MagicalCircle::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (currentPicture() == nullptr) {
        return false;
    }
    ObjectDraw::submit(dxg, circleRequest());
    return true;
}

void MagicalCircle::drawAdditive(kolt::dxt::DirectGraphics* dxg)
{
    if (currentPicture() == nullptr || animation->getAlpha() == 0) {
        return;
    }
    DrawRequest request = circleRequest();
    request.mode = DRAW_ADD;
    request.atOnce = false;
    ObjectDraw::submit(dxg, request);
}

}  // namespace morva::action::obj::magic
