#pragma once
#include "action/obj/Boss.h"

#include <memory>
#include <vector>

namespace morva::action::obj {

// A group of bosses fought together. It owns its members; the object
// manager keeps them in its enemy lists while they live and deletes the
// group once every member is dead and out of both lists.
class MultiBoss {
public:
    virtual ~MultiBoss();
    // A member has left the stage.
    virtual void notifyRemoveBoss(Boss* boss) = 0;

    bool contains(const Boss* boss) const;
    // True when every member's health is exactly 0 (an empty group is).
    bool isAllDead() const;
    int32_t getTotalHp() const;
    static constexpr int32_t MEMBER_SPACING = 50;

    // Member i at (x0 + MEMBER_SPACING * i, y).
    void placeAll(int32_t y, int32_t x0);
    // Every member's motion cleared, then its reset (which restarts it).
    void resetAll();

    std::vector<std::unique_ptr<Boss>> bossList;
};

}  // namespace morva::action::obj
