#include "enemies/ordinary/SlimeRed.h"

#include "enemies/ordinary/SlimeDefinitions.h"

namespace morva::action::obj::enemy {

SlimeRed::SlimeRed(int32_t level) : Slime1(level, SLIME_RED_DEFINITION) {}

void SlimeRed::onLeapUpdate()
{
    // The cool-down's counter doubles as the leap's clock and is not reset
    // when the leap ends, which shortens the cool-down that follows.
    coolDownCounter += 1;
    if (coolDownCounter > COUNTER_WRAP) {
        coolDownCounter = 0;
    }
    if (coolDownCounter % 2 == 1) {
        createAttack(strike(-7, 5, 0));
    }
    if (!leaping) {
        leapDirection = facingRight;
        leaping = true;
    }
}

}  // namespace morva::action::obj::enemy
