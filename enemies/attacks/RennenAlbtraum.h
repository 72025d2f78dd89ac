#pragma once
#include "action/obj/AttackObject.h"
#include "action/obj/CharaObject.h"

namespace morva::action::obj::attack::arfild {

// A nightmare orb: once released it aims at where its target is and flies
// that way from its start point, leaving after-images on two updates out of
// three. Its first hit uses it up.
class RennenAlbtraum : public AttackObject {
public:
    static constexpr int32_t IMAGE_GAP = 3;

    RennenAlbtraum(float speed, CharaObject* target);

    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    int32_t counter = 0;
    int32_t delay = 0;
    int32_t startX = 0;
    int32_t startY = 0;
    float speed;
    // Its own flight, pixels an update (see FriesCutter).
    float velocityX = 0.0F;
    float velocityY = 0.0F;
    // Reads null once the character has left the world: an orb released
    // then flies straight ahead.
    ObjectHandle<CharaObject> target;

private:
    void aim();
    void fly();
    void leaveImage();
};

}  // namespace morva::action::obj::attack::arfild
