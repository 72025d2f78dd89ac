/*
 * Keeps a circle in place, hidden at first, then growing from growDelay until lifeFrames is
 * reached. start() stores the unscaled box and height, and grow() derives the current ones from
 * them and from growth, which draw() uses too, so box and picture grow together.
 */
#include "enemies/attacks/ShugoHoujin.h"

#include "action/obj/ObjectDraw.h"

namespace morva::action::obj {

ShugoHoujin::ShugoHoujin(int32_t kind, int32_t growDelay, int32_t lifeFrames)
    : AttackObject(kind), growDelay(growDelay), lifeFrames(lifeFrames)
{
}

void ShugoHoujin::start()
{
    setHitRect(0, 0, -31, 31, -25, 25);
    rectOffsetX = 0;
    rectOffsetY = 0;
    baseLeft = -31;
    baseRight = 31;
    baseTop = -25;
    baseBottom = 25;
    motionFlags = MS_INVINCIBLE;
    // The maker has to set y before start(), because grow() measures the rise from this value.
    baseY = y;
    lift = LIFT;
    secondRect = hitRects.front();
    power = 0;
    knockbackX = 0;
    knockbackY = -20;
    stunFrames = 3;
}

bool ShugoHoujin::updateAttack()
{
    counter += 1;
    // Flips on every second update, so hits are allowed for two updates and barred for two,
    // whether or not the circle is visible.
    if (counter % 2 == 0) {
        noHit = !noHit;
    }
    if (counter >= growDelay) {
        grow();
    }
    return counter >= lifeFrames;
}

void ShugoHoujin::grow()
{
    growth += GROWTH_STEP;
    const auto scaled = [this](int32_t extent) { return static_cast<int32_t>(static_cast<float>(extent) * growth); };
    // Scaled from the base box, so truncation does not build up: at growth 1.5, 31 becomes 46 and
    // -25 becomes -37.
    setHitRect(rectOffsetX, rectOffsetY, scaled(baseLeft), scaled(baseRight), scaled(baseTop), scaled(baseBottom));
    y = static_cast<int32_t>(static_cast<float>(baseY) - static_cast<float>(lift) * (growth - 1.0F));
    // Replaces MS_INVINCIBLE, which kept draw() from showing the circle.
    motionFlags = MS_STAND;
}

bool ShugoHoujin::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (has(MS_INVINCIBLE) || currentPicture() == nullptr || animation->getAlpha() == 0) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.y = showY - lift;
    request.angle = 0;
    request.scaleX = growth;
    request.scaleY = growth;
    request.mode = DRAW_ADD;
    request.atOnce = false;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj
