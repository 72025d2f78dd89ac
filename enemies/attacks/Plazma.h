#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj {

// The plasma family's base: a hit plays the spark's sheet once instead of
// the expanding spark. Only its subclasses are made.
class Plazma : public AttackObject {
public:
    std::unique_ptr<AttackEffect> createHitSpark() override;

protected:
    explicit Plazma(int32_t kind) : AttackObject(kind) {}
};

}  // namespace morva::action::obj
