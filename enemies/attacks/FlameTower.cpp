/*
 * Plays a fire pillar whose sheet drives its life: after the delay, a stretch of frames repeats
 * until the loops are spent, and the sheet's last frame ends it. The same frame number decides
 * when the pillar creeps forward. The hit windows run apart from the frames, on the update
 * counter.
 */
#include "enemies/attacks/FlameTower.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack::blood {

FlameTower::FlameTower(int32_t kind, int32_t hitInterval, int32_t loops)
    : AttackObject(kind), hitInterval(hitInterval), loops(loops)
{
    persistent = true;
    attribute = ATTRIBUTE_16;
    animating = false;
    period = 3;
    scale = 2.0F;
    motionFlags = MS_INVINCIBLE;
}

bool FlameTower::updateAttack()
{
    // Nothing else here changes counter, so the hit beat below depends on this call to keep it
    // counting after the delay.
    if (AttackPhases::countOntoDelay(counter, delayFrames)) {
        AttackPhases::startAnimation(*this);
        motionFlags = MS_MOVE;
    }
    if (counter < delayFrames) {
        return false;
    }
    const bool finished = playLoops();
    // Read after playLoops(), so a jump back to the loop's start already counts and the creep goes
    // on without a gap.
    const int32_t frame = animation != nullptr ? animation->getFrame() : 0;
    if (frame >= loopStartFrame && frame <= loopEndFrame) {
        x += facingRight ? 1 : -1;
    }
    if (AttackPhases::onBeat(counter, hitInterval)) {
        // Flipping instead of setting makes each beat open or close a window, so hitting and
        // harmless stretches are equally long.
        noHit = !noHit;
    }
    return finished;
}

bool FlameTower::playLoops()
{
    // With loops at 3 the sheet jumps from frame 12 back to 3 twice, which brings loops to 1; the
    // third pass then runs on to the last frame.
    if (loops > 1) {
        if (animation != nullptr && animation->getFrame() >= loopEndFrame) {
            animation->setFrame(loopStartFrame);
            loops -= 1;
        }
        return false;
    }
    return AttackPhases::showsLastFrame(animation);
}

bool FlameTower::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel || has(MS_INVINCIBLE) || animation == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.angle = 0;
    request.scaleX = 1.0F;
    request.scaleY = scale;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj::attack::blood
