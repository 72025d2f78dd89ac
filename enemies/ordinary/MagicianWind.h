/*
 * Declares a Magician whose pair of tornadoes is tuned by level: setupSpell picks the row of
 * SPELLS, spell holds the copy, and magic reads it when casting.
 */
#pragma once
#include "enemies/ordinary/Magician.h"

namespace morva::action::obj::enemy {

// Raises a tornado on each side that travels away from it.
class MagicianWind : public Magician {
public:
    struct Spell {
        int32_t tornadoFadeStep = 0;
        int32_t tornadoSpeed = 0;
        int32_t tornadoDuration = 0;
        int32_t tornadoPower = 0;
    };
    static const EnemyDefinition DEFINITION;
    static const MagicianLook LOOK;
    static const LevelTable<Spell> SPELLS;

    explicit MagicianWind(int32_t level) : Magician(level, DEFINITION, LOOK) {}

    void setupSpell(int32_t level) override
    {
        // Only a found row is copied; otherwise spell stays as it was, zeroes at first.
        if (const Spell* values = SPELLS.find(level)) {
            spell = *values;
        }
    }
    int32_t magic() override;

    Spell spell;
};

}  // namespace morva::action::obj::enemy
