#pragma once
#include "enemies/ordinary/Magician.h"

namespace morva::action::obj::enemy {

// Sends one burst of fire after the heroine.
class MagicianFire : public Magician {
public:
    struct Spell {
        float burstSpeed = 0.0F;
        int32_t burstStepInterval = 0;
        int32_t burstLife = 0;
        // Stored at every level; the burst's power is BURST_POWER whatever it holds.
        int32_t burstPowerByLevel = 0;
    };
    static const EnemyDefinition DEFINITION;
    static const MagicianLook LOOK;
    static const LevelTable<Spell> SPELLS;

    explicit MagicianFire(int32_t level) : Magician(level, DEFINITION, LOOK) {}

    void setupSpell(int32_t level) override
    {
        if (const Spell* values = SPELLS.find(level)) {
            spell = *values;
        }
    }
    int32_t magic() override;

    static constexpr int32_t BURST_POWER = 15;

    Spell spell;
};

}  // namespace morva::action::obj::enemy
