#pragma once
#include "action/obj/AttackEffect.h"

namespace morva::action::obj {

class CharaObject;

// An after-image that follows a character while it fades.
class AlphaChaseEffect : public AttackEffect {
public:
    AlphaChaseEffect(CharaObject* chara, int32_t frames, int32_t startAlpha, int32_t offsetX, int32_t offsetY,
                     int32_t delay, int32_t drawMode);

    // Ends at once when the character has left the world.
    bool updateEffect() override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;

    ObjectHandle<CharaObject> chara;
    int32_t frames;
    int32_t startAlpha;
    int32_t alpha;
    int32_t alphaStep;
    int32_t offsetX;
    int32_t offsetY;
    int32_t delay;
    int32_t drawMode;
    int32_t counter = 0;
    float scaleY = 1.0F;
};

}  // namespace morva::action::obj
