#pragma once
#include "enemies/bosses/HartonFight.h"

namespace morva::action::obj {

// The story twins' base, fought as the group HartonSister: each sister
// knows the other through `sister`, set once by the group, which owns both,
// so the link stays valid for the whole fight. A sister whose sister's HP
// is 0 fights alone.
//
// Damage: while the sister fights, every hit only wounds (even one that
// takes the last HP); the last sister's lethal hit is the pair's killing
// blow, which slows the world and clears both attack lists.
class BaseHarton : public HartonFight<Boss> {
public:
    BaseHarton(int32_t level, const HartonData& data);
    ~BaseHarton() override;

    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    void onAnimationEnd() override;
    // The throwing pose, as a record of its own.
    void loadAttackTexture() override;

    HartonFight* fightingSister() override;
    HartonFight* linkedSister() override { return sister; }
    void releaseWoundSpirit() override { dropDamageSpirit(); }

    // The other sister, not owned.
    BaseHarton* sister = nullptr;

private:
    void killingBlow(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun);
};

}  // namespace morva::action::obj
