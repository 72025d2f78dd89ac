#pragma once
#include "action/obj/CharaObject.h"
#include "action/obj/PicturedPoses.h"

namespace morva::action::obj {

// A character whose common pictures come from a table, so a character class
// gives only its table, its parameters and its behaviour (thinking, attacks,
// death). All its pictures take their top-left pixel as see-through.
class PicturedChara : public PicturedPoses<CharaObject> {
public:
    PicturedChara(int32_t kind, const CharaPictures& pictures) : PicturedPoses<CharaObject>(kind, pictures, true) {}

    using PicturedPoses<CharaObject>::pictures;
};

}  // namespace morva::action::obj
