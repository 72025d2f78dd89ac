#pragma once
#include "action/stage/shift/Shifter.h"

#include <memory>

namespace kado::adv::effect {
class ShiftEffect;
}

namespace morva::action::stage::shift {

// A change of room under cover: the out-effect covers the screen, the rooms
// are switched, the in-effect uncovers it. The effects go to the scene's
// transition layer, which deletes them; the shifter keeps only its phase and
// asks the layer whether an effect still runs.
class EffectMapShifter : public Shifter {
public:
    enum class Phase { Created, Out, In };

    EffectMapShifter(StageMap* oldMap, StageMap* newMap, std::unique_ptr<kado::adv::effect::ShiftEffect> outEffect,
                     std::unique_ptr<kado::adv::effect::ShiftEffect> inEffect);
    ~EffectMapShifter() override;

    void begin(ShiftLink* link) override;
    bool step() override;
    // The scene draws the current room itself.
    void drawBack(kolt::dxt::DirectGraphics&) override {}
    void drawFront(kolt::dxt::DirectGraphics&) override {}
    bool isFinished() const override;

    Phase getPhase() const { return phase_; }

private:
    Phase phase_ = Phase::Created;
    std::unique_ptr<kado::adv::effect::ShiftEffect> outEffect_;
    std::unique_ptr<kado::adv::effect::ShiftEffect> inEffect_;
};

}  // namespace morva::action::stage::shift
