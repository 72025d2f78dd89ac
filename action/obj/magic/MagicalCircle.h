#pragma once
#include "action/obj/ActionObject.h"
#include "classlib/util/KString.h"

namespace morva::action::obj::magic {

// One circle picture that grows, turns and shrinks; the circles of a caster's
// IMagicalCircle are made of these. It is not kept in any list of the world:
// its IMagicalCircle owns, steps and draws it.
class MagicalCircle : public ActionObject {
public:
    enum Phase : int32_t { OFF = 0, GROWING = 1, HOLDING = 2, SHRINKING = 4 };

    MagicalCircle(float growStep, float shrinkStep);

    bool update() override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    virtual bool isActive() { return phase != OFF; }
    // Shows the registered picture of imagePath.
    virtual void loadImage();
    // Queued as a blended quad, added.
    virtual void drawAdditive(kolt::dxt::DirectGraphics* dxg);

    // Reads the circle picture (top-left see-through), registers it in the
    // owner's texture map and shows it.
    void setImage(const kolt::KString& path);
    void stop();
    void start(int32_t screenX, int32_t screenY, int32_t speed);
    void end(int32_t linger);

    bool hasImage = false;
    int32_t circleCounter = 0;
    int32_t hold = -1;  // -1: until end is called
    int32_t rotationSpeed = 1;
    int32_t circleAngle = 0;
    float growStep;
    float shrinkStep;
    float circleScale = 0.0F;
    kolt::KString imagePath;
    int32_t phase = OFF;

private:
    DrawRequest circleRequest() const;
};

}  // namespace morva::action::obj::magic
