#pragma once
#include "action/obj/magic/IMagicalCircle.h"
#include "action/obj/magic/MagicalCircle.h"

#include <memory>

namespace morva::action::obj {
class CharaObject;
class IObjectWorld;
}  // namespace morva::action::obj

namespace morva::action::obj::magic {

// The casters' magic circle: an inner and an outer picture that grow, turn
// the opposite way at the same rate and shrink together; every call goes to
// both, so the two are always in one state.
class ArmnadaCircle : public IMagicalCircle {
public:
    // The casters' usual steps: full size in 20 updates, gone 10 after end.
    static constexpr float GROW_STEP = 0.05F;
    static constexpr float SHRINK_STEP = 0.1F;

    ArmnadaCircle(IObjectWorld* owner, float growStep, float shrinkStep);
    ~ArmnadaCircle() override;

    // A circle over two pictures read now and registered in the owner's
    // texture map (FileNotFoundException when one cannot be read): what a
    // caster's createMagicalCircle makes.
    static std::unique_ptr<ArmnadaCircle> load(IObjectWorld* owner, const char16_t* innerPath,
                                               const char16_t* outerPath);
    // A circle over two pictures already in the texture map, read by the
    // preloaded caster of the class.
    static std::unique_ptr<ArmnadaCircle> registered(IObjectWorld* owner, const char16_t* innerPath,
                                                     const char16_t* outerPath);
    // A caster's initMagicCircle: a caster that was placed without loading
    // its pictures (one spawned after its class's preload) builds its circle
    // from the texture map; one that has a circle shows its pictures again.
    static void initFor(CharaObject& caster, const char16_t* innerPath, const char16_t* outerPath);

    bool isActive() override;
    void loadImage() override;
    void setPosition(int32_t screenX, int32_t screenY) override;
    void stop() override;
    // The inner circle turns by -spin, the outer by +spin degrees an update.
    void start(int32_t screenX, int32_t screenY, int32_t spin) override;
    void end(int32_t linger) override;
    // True only when both circles shrank away in this update.
    bool update() override;
    // Both as added quads, the inner first.
    void draw(kolt::dxt::DirectGraphics* dxg) override;
    // Both as sprites at once, the inner first.
    void drawNormal(kolt::dxt::DirectGraphics* dxg) override;

    std::unique_ptr<MagicalCircle> innerCircle;
    std::unique_ptr<MagicalCircle> outerCircle;
};

}  // namespace morva::action::obj::magic
