#pragma once
#include "action/obj/AttackEffect.h"

namespace morva::action::obj {

// The glow around a casting character: fades in, holds for the chant, fades out.
class AuraEffect : public AttackEffect {
public:
    enum Phase : int32_t { WAITING, FADING_IN, HOLDING, FADING_OUT };

    explicit AuraEffect(int32_t holdFrames);

    bool updateEffect() override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;

    int32_t holdFrames;
    int32_t delay = 0;
    int32_t drawMode = DRAW_ADD;
    int32_t alphaStep = 15;
    int32_t alpha = 0;
    int32_t phase = WAITING;
    int32_t phaseCounter = 0;

private:
    void enter(int32_t next);
};

}  // namespace morva::action::obj
