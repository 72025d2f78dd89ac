#pragma once
#include "action/obj/PicturedPoses.h"

namespace morva::action::obj::enemy {

// An enemy or boss base whose common poses come from a table; made from its
// level, the table and whether its single pictures take their top-left pixel
// as see-through.
template <typename Base>
class PicturedEnemy : public PicturedPoses<Base> {
public:
    using PicturedPoses<Base>::PicturedPoses;
};

}  // namespace morva::action::obj::enemy
