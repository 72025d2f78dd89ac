#pragma once
#include "action/obj/enemy/ApproachEnemy.h"
#include "enemies/common/DefinedEnemy.h"

namespace morva::action::obj::enemy {

// Never moves and never attacks: it only takes hits, and its spirit fills
// the gauge.
class Slime2 : public DefinedEnemy<ApproachEnemy> {
public:
    explicit Slime2(int32_t level);

    bool preThink(int32_t, int32_t) override { return false; }
    void onStart() override {}
    void approachHook() override {}
};

}  // namespace morva::action::obj::enemy
