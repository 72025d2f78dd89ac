/*
 * Flies a jewel along a curve and frees the attack tied to it on arrival. launchJewel marks that
 * attack as held and sends the jewel; fly moves it, arrive places the attack at the end point and
 * clears the mark, then burst and fade play the jewel out. The attack is reached through a handle,
 * since it may leave the world before the jewel lands.
 */
#include "enemies/attacks/MagicJewel.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectDraw.h"
#include "enemies/attacks/AttackPhases.h"

#include <algorithm>

namespace morva::action::obj::attack::arfild {

// The curve parameter runs from 0 to 1, so a flight of 4 updates gets a step of 0.25. A count of
// zero or less gets a step of 1, which avoids dividing by zero and arrives on the first update.
MagicJewel::MagicJewel(AttackObject* linked, int32_t frames)
    : AttackObject(KIND_ENEMY_ATTACK), step(frames > 0 ? 1.0F / static_cast<float>(frames) : 1.0F),
      linkedAttack(linked)
{
    attribute = 0;
    persistent = true;
    motionFlags = MS_MOVE;
    noHit = true;
}

bool MagicJewel::updateAttack()
{
    switch (motionFlags) {
    case MS_MOVE: fly(); return false;
    case MS_ATTACK: burst(); return false;
    case MS_DISAPPEAR: return fade();
    default: AttackPhases::guardPhase(u"MagicJewel::updateAttack()"); return false;
    }
}

void MagicJewel::fly()
{
    // The cap makes the end exactly 1, so the equality test below holds even when the summed steps
    // overshoot.
    t = std::min(t + step, 1.0F);
    if (t == 1.0F) {
        arrive();
        return;
    }
    // The three weights add up to 1. Halfway they are 0.25, 0.5 and 0.25, so with start and end at
    // 0 and the control point at 100 the jewel is at 50: it bends towards the control point
    // without reaching it.
    const float u = 1.0F - t;
    const float pullOfStart = u * u;
    const float pullOfControl = 2.0F * t * u;
    const float pullOfEnd = t * t;
    x = whole(pullOfStart * startX + pullOfControl * controlX + pullOfEnd * endX);
    y = whole(pullOfStart * startY + pullOfControl * controlY + pullOfEnd * endY);
}

void MagicJewel::arrive()
{
    motionFlags = MS_ATTACK;
    x = whole(endX);
    y = whole(endY);
    // The attack is moved before it is let go, so it never acts from its old place.
    if (AttackObject* carried = linkedAttack.get()) {
        carried->x = x;
        carried->y = y;
        carried->heldByJewel = false;
    }
    fadeValue = BURST_FADE;
}

void MagicJewel::burst()
{
    scale += BURST_GROWTH;
    fadeValue -= BURST_FADE_STEP;
    // From 200 in steps of 30, the seventh update reaches -10 and ends the burst, with the scale
    // grown by 2.1.
    if (fadeValue <= 0) {
        motionFlags = MS_DISAPPEAR;
    }
}

bool MagicJewel::fade()
{
    const int32_t alpha = AttackPhases::shiftAlpha(animation, -FADE_STEP);
    // Growth goes on from the size the burst reached, as the scale is not reset between the
    // phases.
    scale += FADE_GROWTH;
    return alpha == 0;
}

void MagicJewel::drawAt(kolt::dxt::DirectGraphics* dxg, int32_t alpha, float drawScale) const
{
    DrawRequest request = spriteRequest();
    request.alpha = alpha;
    request.flipX = false;
    request.angle = 0;
    request.scaleX = drawScale;
    request.scaleY = drawScale;
    ObjectDraw::submit(dxg, request);
}

bool MagicJewel::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel || animation == nullptr) {
        return false;
    }
    switch (motionFlags) {
    case MS_MOVE: drawAt(dxg, 255, 1.0F); break;
    case MS_ATTACK:
        // The burst swells and fades over the jewel, which stays whole.
        drawAt(dxg, std::clamp(fadeValue, 0, 255), scale);
        drawAt(dxg, 255, 1.0F);
        break;
    case MS_DISAPPEAR: drawAt(dxg, animation->getAlpha(), scale); break;
    default: break;
    }
    return true;
}

void launchJewel(IObjectWorld* world, IPicture* picture, AttackObject* linkedAttack, const JewelPath& path,
                 int32_t frames)
{
    // Leaving before the linked attack is marked matters: without a jewel in the world nothing
    // would ever free it.
    if (world == nullptr) {
        return;
    }
    auto jewel = std::make_unique<MagicJewel>(linkedAttack, frames);
    jewel->x = path.startX;
    jewel->y = path.startY;
    jewel->startX = static_cast<float>(path.startX);
    jewel->startY = static_cast<float>(path.startY);
    jewel->controlX = static_cast<float>(path.controlX);
    jewel->controlY = static_cast<float>(path.controlY);
    jewel->endX = static_cast<float>(path.endX);
    jewel->endY = static_cast<float>(path.endY);
    jewel->setTexture(picture);
    setHitBox(*jewel, {0, 0, -1, 1, -1, 1});
    if (linkedAttack != nullptr) {
        linkedAttack->heldByJewel = true;
    }
    sendAttack(world, std::move(jewel));
}

}  // namespace morva::action::obj::attack::arfild
