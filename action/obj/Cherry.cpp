/*
 * Fills in the numbers that make a healing item a cherry.
 */
#include "action/obj/Cherry.h"

namespace morva::action::obj {

Cherry::Cherry()
{
    gravity = 4;
    value = 20;
    life = 0;
    setHitRect(0, 2, -11, 11, -10, 10);
}

}  // namespace morva::action::obj
