#pragma once
#include "action/obj/AttackEffect.h"

namespace morva::action::obj {

// One run through a picture's frames, queued as a blended quad, fading out
// over its last tenth so the picture is still visible when the run ends.
class AnimationEffect : public AttackEffect {
public:
    AnimationEffect(int32_t period, int32_t drawMode, int32_t delay);

    bool updateEffect() override;
    void setTexture(IPicture* picture) override;
    void setAnimation(Animation* state) override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    virtual void setScale(float x, float y);

    int32_t drawMode;
    int32_t delay;
    int32_t counter = 0;
    float scaleY = -1.0F;  // negative: the same as `scale`
    int32_t alpha = 255;
    int32_t alphaStep = 0;
    int32_t rest = -1;  // updates before the fade starts, from the picture

private:
    void restFromPicture();
};

}  // namespace morva::action::obj
