#pragma once
#include "enemies/ordinary/Magician.h"

namespace morva::action::obj::enemy {

// Throws four fire balls in a column, or (half the time) three fast ones
// one after another, straight ahead.
class MagicianDark : public Magician {
public:
    struct Spell {
        float fireSpeed = 0.0F;
        int32_t firePower = 0;
    };
    static const EnemyDefinition DEFINITION;
    static const MagicianLook LOOK;
    static const LevelTable<Spell> SPELLS;

    explicit MagicianDark(int32_t level) : Magician(level, DEFINITION, LOOK) {}

    void setupSpell(int32_t level) override
    {
        if (const Spell* values = SPELLS.find(level)) {
            spell = *values;
        }
    }
    int32_t magic() override;

    Spell spell;
};

}  // namespace morva::action::obj::enemy
