#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj {
class IObjectWorld;
class IPicture;
}  // namespace morva::action::obj

namespace morva::action::obj::attack::arfild {

// A jewel that flies along a quadratic curve in a given number of updates,
// carrying another attack to its end: there it lets the attack go (the
// attack waited there held, unseen and still), bursts and fades. It never
// hits. Its curve parameter is a single-precision sum of single-precision
// steps, so some lengths arrive an update late (60 frames on the 61st).
class MagicJewel : public AttackObject {
public:
    static constexpr int32_t BURST_FADE = 200;
    static constexpr int32_t BURST_FADE_STEP = 30;
    static constexpr float BURST_GROWTH = 0.3F;
    static constexpr int32_t FADE_STEP = 20;
    static constexpr float FADE_GROWTH = 0.5F;

    // The attack it carries (null for none) and the updates of its flight;
    // a flight of 0 updates or fewer arrives at once.
    MagicJewel(AttackObject* linkedAttack, int32_t frames);

    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    float startX = 0.0F;
    float startY = 0.0F;
    float controlX = 0.0F;
    float controlY = 0.0F;
    float endX = 0.0F;
    float endY = 0.0F;
    float t = 0.0F;
    float step;
    int32_t fadeValue = 0;
    // Reads null once the attack has left the world: then nothing is let go.
    ObjectHandle<AttackObject> linkedAttack;

private:
    void fly();
    void arrive();
    void burst();
    bool fade();
    void drawAt(kolt::dxt::DirectGraphics* dxg, int32_t alpha, float drawScale) const;
};

// Where a jewel flies: from its start through the pull of its control point
// to its end.
struct JewelPath {
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t controlX = 0;
    int32_t controlY = 0;
    int32_t endX = 0;
    int32_t endY = 0;
};

// Sends a jewel of the picture along the path into the world's enemy
// attacks, carrying the linked attack (null for none), which it holds until
// it arrives. The spells of the bosses that cast with jewels launch them
// all through here.
void launchJewel(IObjectWorld* world, IPicture* picture, AttackObject* linkedAttack, const JewelPath& path,
                 int32_t frames);

}  // namespace morva::action::obj::attack::arfild
