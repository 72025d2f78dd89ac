#pragma once
#include "action/obj/MultiBoss.h"

namespace morva::action::obj {

class Melfy;
class Milfy;

// The twins of stage 2 as one boss group: Melfy then Milfy, each linked to
// the other. The group owns both, so the link between them holds until
// the group is deleted with its members.
class HartonSister : public MultiBoss {
public:
    explicit HartonSister(int32_t level);
    ~HartonSister() override;

    // Nothing for a member; any other boss is a caller's fault, told in a
    // box, and changes nothing.
    void notifyRemoveBoss(Boss* boss) override;

    Melfy* melfy = nullptr;
    Milfy* milfy = nullptr;
};

}  // namespace morva::action::obj
