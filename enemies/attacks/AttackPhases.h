#pragma once
#include "action/obj/AttackObject.h"

#include <cstdint>

namespace morva::action::obj::attack {

// The steps the attack objects' phases are made of: the wait before a
// phase, the beat an attack may hit on, alpha fades, stepping a picture by
// hand, and the box for a phase word no step expects. Each attack class is
// then its motion and its constants.
class AttackPhases {
public:
    static constexpr const char16_t* GUARD_TEXT = u"通っちゃダメな箇所を取ってるよ！";

    // Counts one update; true when the count before it had reached the delay
    // (every update from then on).
    static bool countPastDelay(int32_t& counter, int32_t delay) { return counter++ >= delay; }
    // Counts one update; true on the one update whose count before it was
    // the delay.
    static bool countOntoDelay(int32_t& counter, int32_t delay) { return counter++ == delay; }

    // Whether a count falls on the beat of an interval. An interval below 1
    // (a per-level value left unset) beats on every count.
    static bool onBeat(int32_t count, int32_t interval) { return interval <= 1 || count % interval == 0; }
    // The attack takes part in the hit tests on the beat only.
    static void hitOnBeat(AttackObject& attack, int32_t count, int32_t interval)
    {
        attack.noHit = !onBeat(count, interval);
    }

    // The animation's alpha changed by delta, kept within 0..255; the alpha
    // it has now (0 without an animation, which has nothing left to fade).
    static int32_t shiftAlpha(Animation* animation, int32_t delta);
    // Starts the object's own animation ticking from the current frame.
    static void startAnimation(ActionObject& object);

    // One frame on, wrapping after the last; true when it wrapped.
    static bool advanceFrame(Animation* animation);
    // One frame back; true once the first frame shows.
    static bool stepBack(Animation* animation);
    // The frame before the first, so that the next advance shows frame 0.
    static void rewind(Animation* animation);
    static bool showsLastFrame(const Animation* animation);
    static void showLastFrame(Animation* animation);

    // The box of a phase no step expects: shown once per visit of a scene
    // under the method's name, its repeats written to standard error.
    static void guardPhase(const char16_t* caption);
};

}  // namespace morva::action::obj::attack
