#pragma once
#include "enemies/ordinary/MudMan.h"

namespace morva::action::obj::enemy {

// The mud man that keeps the tenge scroll: it leaves it while the progress
// record does not hold it yet.
class MudManTypeS : public MudMan {
public:
    explicit MudManTypeS(int32_t level);

    void dropItem() override;
};

}  // namespace morva::action::obj::enemy
