#pragma once
#include "enemies/common/DefinedEnemy.h"
#include "enemies/common/FlyingEnemy.h"

namespace morva::action::obj::attack {
class Needle;
}

namespace morva::action::obj::enemy {

// Patrols in the air; near the player it stings below itself once and
// shoots one needle at the player per attack.
class KillerBee : public DefinedEnemy<FlyingEnemy> {
public:
    // The update of the attack picture that releases the sting and needles.
    static constexpr int32_t SHOT_UPDATE = 16;

    explicit KillerBee(int32_t level);
    KillerBee(int32_t level, const EnemyDefinition& definition) : DefinedEnemy(level, definition) {}

    void loadExtraTextures() override;
    void loadExtraAnimation1() override;
    bool attack(int32_t targetX, int32_t targetY) override;

    std::unique_ptr<Animation> stingSparkAnimation;
    std::unique_ptr<Animation> needleSparkAnimation;
    std::unique_ptr<Animation> needleAnimation;

protected:
    // The unseen sting under the bee.
    void sting();
    // A needle below the bee toward the target's body.
    void aimedNeedle(int32_t targetX, int32_t targetY);
    // A needle below the bee, not yet aimed or released.
    std::unique_ptr<attack::Needle> needle() const;
    void release(std::unique_ptr<attack::Needle> made);
};

}  // namespace morva::action::obj::enemy
