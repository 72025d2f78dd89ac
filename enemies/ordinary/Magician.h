#pragma once
#include "enemies/common/DefinedEnemy.h"
#include "enemies/common/FixEnemy.h"

#include <array>
#include <memory>

namespace morva::action::obj::enemy {

// What a magician's class decides besides its spell: its pictures, its wait
// and its circle, the pictures its spell shows (the hit spark first).
struct MagicianLook {
    const char16_t* body = nullptr;
    const char16_t* damage = nullptr;
    const char16_t* aura = nullptr;
    const char16_t* circleIn = nullptr;
    const char16_t* circleOut = nullptr;
    int32_t waitFrames = 180;
    // The hit spark, then the spell's own pictures; null ends the list.
    std::array<PictureFile, 3> effects{};
    // Which of the effects are read with their top-left pixel see-through.
    std::array<bool, 3> effectSeeThrough{};
};

// A stationary caster of one spell: it waits, turns to a heroine within
// 300 by 250 pixels, chants for 70 updates behind its circle and aura (hits
// take HP but do not stop it), casts, lingers, and waits again. It drops a
// cherry half the time and a spirit of 30. Each class gives its spell.
class Magician : public DefinedEnemy<FixEnemy> {
public:
    static constexpr int32_t CHANT = 70;
    static constexpr int32_t CIRCLE_SPIN = 1;
    static constexpr int32_t ATTACK_PERIOD = 3;
    static constexpr int32_t CHANT_PERIOD = 10;

    Magician(int32_t level, const EnemyDefinition& definition, const MagicianLook& look);
    ~Magician() override;

    // --- FixEnemy ---------------------------------------------------------------
    void beginAttack() override;
    void finishAttack() override;
    const char16_t* getDormantImage() override { return nullptr; }
    void loadDormantTexture() override {}
    void onFixStart() override { mode = MODE_WAIT; }
    void fixFrameHook() override {}
    void onWaitEnd(int32_t targetX, int32_t targetY) override;
    bool attack(int32_t targetX, int32_t targetY) override;

    // --- pictures ---------------------------------------------------------------
    void loadEffectTextures() override;
    // The effect records from the texture map (a magician spawned after the
    // preload finds them there).
    void loadExtraAnimation1() override;
    std::unique_ptr<magic::IMagicalCircle> createMagicalCircle() override;
    void loadCircleImage() override;

    // The class's spell values of a level; a level outside the five sets none.
    virtual void setupSpell(int32_t level) = 0;

    // The hit spark and the spell's pictures, in the look's order.
    std::array<std::unique_ptr<Animation>, 3> effects;

    Animation* hitSpark() const { return effects[0].get(); }

    // Every magician's definition: its body, its pictures, its HP and drops.
    static EnemyDefinition definitionOf(const char16_t* body, const char16_t* damage, const char16_t* aura);

protected:
    // The level's spell values, after its hit points.
    void applyLevelRow(int32_t level) override { setupSpell(level); }

private:

    const MagicianLook& look_;
};

}  // namespace morva::action::obj::enemy
