#pragma once
#include "action/obj/AttackEffect.h"

namespace morva::action::obj {

class CharaObject;

// A one-pass animation that follows a character, beginning 16 updates late.
class AnimationChaseEffect : public AttackEffect {
public:
    AnimationChaseEffect(CharaObject* chara, float scale);

    // Ends at once when the character has left the world.
    bool updateEffect() override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;

    ObjectHandle<CharaObject> chara;
    int32_t frameStep = 1;
    int32_t offsetX = 45;
    int32_t offsetY = 0;
    int32_t drawMode = DRAW_SUBTRACT;
    int32_t counter = -16;
};

}  // namespace morva::action::obj
