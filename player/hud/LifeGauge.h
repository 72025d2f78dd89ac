#pragma once
#include "player/hud/TwinGauge.h"

namespace morva::action::cmp::gauge {

// The life bar: a hit drops the bar at once and leaves a trail of the old
// length that waits, then shrinks; a heal raises both bars step by step.
class LifeGauge : public TwinGauge {
public:
    // The trail machine's states.
    static constexpr int TRAIL_IDLE = 0;
    static constexpr int TRAIL_WAITING = 1;
    static constexpr int TRAIL_REFILLING = 2;
    static constexpr int TRAIL_SHRINKING = 4;
    static constexpr int TRAIL_WAIT_FRAMES = 30;
    static constexpr int REFILL_STEP = 2;

    LifeGauge(int maximum, int initial);

    void decrease(int n) override;
    void increase(int n) override;

    // No trail; both bars show the value (after a change of the maximum too).
    void resetTrail();
    // One frame of the trail.
    void update();

    // Sets the range for a new owner of the bar, as a boss battle does; the
    // value is clamped into it. IllegalArgumentException as the constructor.
    void setRange(int value, int maximum);

    int getTrailValue() const { return trailValue_; }
    int getTrailStep() const { return trailStep_; }

private:
    static constexpr int COUNTER_WRAP = 1000000;

    // Units the trail shrinks a frame: 1 % of the maximum at the normal width.
    static int stepFor(int barWidth, float scale);

    void updateWaiting();
    void updateShrinking();
    void updateRefilling();
    void endTrail();

    int trailValue_ = -1;
    int trailStep_ = 0;
};

}  // namespace morva::action::cmp::gauge
