#pragma once

namespace morva::action::obj::enemy {

class Enemy;

// An enemy that fights beside a twin and must know it: the stage script
// spawns both and links each to the other.
class IPairedEnemy {
public:
    virtual ~IPairedEnemy() = default;
    // The twin, not owned.
    virtual void setPartnerEnemy(Enemy* partner) = 0;
};

}  // namespace morva::action::obj::enemy
