/*
 * Declares a Magician whose bolt is tuned by level: setupSpell copies a row of SPELLS into spell,
 * and magic later reads it from there.
 */
#pragma once
#include "enemies/ordinary/Magician.h"

namespace morva::action::obj::enemy {

// Stands a great lightning bolt over itself.
class MagicianLight : public Magician {
public:
    struct Spell {
        int32_t boltDuration = 0;
        int32_t boltHitInterval = 0;
        int32_t boltPower = 0;
    };
    static const EnemyDefinition DEFINITION;
    static const MagicianLook LOOK;
    static const LevelTable<Spell> SPELLS;

    explicit MagicianLight(int32_t level) : Magician(level, DEFINITION, LOOK) {}

    void setupSpell(int32_t level) override
    {
        // A level with no row gives null, and spell keeps what it held: zeroes on a new object.
        if (const Spell* values = SPELLS.find(level)) {
            spell = *values;
        }
    }
    int32_t magic() override;

    Spell spell;
};

}  // namespace morva::action::obj::enemy
