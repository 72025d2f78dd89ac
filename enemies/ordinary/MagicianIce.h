#pragma once
#include "enemies/ordinary/Magician.h"

namespace morva::action::obj::enemy {

// Raises fifteen ice spikes in a row ahead of it, one after another.
class MagicianIce : public Magician {
public:
    struct Spell {
        int32_t spikePower = 0;
    };
    static const EnemyDefinition DEFINITION;
    static const MagicianLook LOOK;
    static const LevelTable<Spell> SPELLS;

    explicit MagicianIce(int32_t level) : Magician(level, DEFINITION, LOOK) { period = 4; }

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
