/*
 * Plays two effects in turn through the scene's layer and signals the room switch between them.
 * begin must come first, because step and isFinished return false without a link.
 */
#include "action/stage/shift/EffectMapShifter.h"

#include "action/stage/shift/ShiftLink.h"
#include "adventure/effect/ShiftEffect.h"

namespace morva::action::stage::shift {

EffectMapShifter::EffectMapShifter(StageMap* oldMap, StageMap* newMap,
                                   std::unique_ptr<kado::adv::effect::ShiftEffect> outEffect,
                                   std::unique_ptr<kado::adv::effect::ShiftEffect> inEffect)
    : Shifter(oldMap, newMap), outEffect_(std::move(outEffect)), inEffect_(std::move(inEffect))
{
}

EffectMapShifter::~EffectMapShifter() = default;

void EffectMapShifter::begin(ShiftLink* link)
{
    sceneLink = link;
    phase_ = Phase::Out;
    link->setShiftEffect(std::move(outEffect_));
}

bool EffectMapShifter::step()
{
    // Moving to Phase::In makes later calls stop here, so step returns true once.
    if (phase_ != Phase::Out || sceneLink == nullptr || sceneLink->isShiftEffectRunning()) {
        return false;
    }
    phase_ = Phase::In;
    sceneLink->setShiftEffect(std::move(inEffect_));
    return true;
}

bool EffectMapShifter::isFinished() const
{
    // The layer is also idle between the out-effect's end and the next step, hence the phase test.
    return phase_ == Phase::In && sceneLink != nullptr && !sceneLink->isShiftEffectRunning();
}

}  // namespace morva::action::stage::shift
