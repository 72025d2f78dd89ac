/*
 * Chooses bites from the count that the inherited attackUpdate returns.
 */
#include "enemies/ordinary/CentipedeBlue.h"

#include "enemies/ordinary/LoopEnemyDefinitions.h"

namespace morva::action::obj::enemy {

CentipedeBlue::CentipedeBlue(int32_t level) : Centipede(level, CENTIPEDE_BLUE_DEFINITION) {}

bool CentipedeBlue::attack(int32_t targetX, int32_t targetY)
{
    (void)targetY;
    const int32_t n = attackUpdate(targetX);
    // Counts 15, 17, 19, 21, 23 and 25 pass this test; the 0 returned while resting matches
    // neither branch.
    if (n >= FIRST_BITE && n <= LAST_SMALL_BITE && n % 2 == 1) {
        smallBite();
    } else if (n == STRONG_BITE) {
        strongBite();
    }
    return false;
}

}  // namespace morva::action::obj::enemy
