#pragma once
#include "action/obj/AttackEffect.h"

namespace morva::action::obj {

// A picture that grows while it fades out: every attack's hit spark.
class ExpandEffect : public AttackEffect {
public:
    ExpandEffect(int32_t drawMode, int32_t frames, float endScale, float startScale);

    bool updateEffect() override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;

    int32_t drawMode;
    int32_t frames;
    int32_t counter = 0;
    int32_t delay = 0;
    int32_t alpha = 255;
    int32_t alphaStep;
    float scaleStep;
};

}  // namespace morva::action::obj
