/*
 * Runs the life bar's trail as a small state machine. decrease and increase change the value and
 * choose the state, then update carries it on by one frame. A hit goes through waiting and
 * shrinking, a heal through refilling, and both finish in endTrail.
 */
#include "player/hud/LifeGauge.h"

namespace morva::action::cmp::gauge {

LifeGauge::LifeGauge(int maximum, int initial) : TwinGauge(maximum, initial)
{
    // The shrink step as resetTrail takes it, so a bar hit before any reset
    // still drains its trail instead of holding it for good.
    trailStep_ = stepFor(barWidth_, scale_);
    trailWidth_ = width_;
}

int LifeGauge::stepFor(int barWidth, float scale)
{
    // Bar width over scale gives back the maximum, so a maximum of 1000 yields about 10 units a
    // frame; the cast drops any fraction.
    return static_cast<int>(static_cast<float>(barWidth) / scale / 100.0f);
}

void LifeGauge::decrease(int n)
{
    // A hit while the trail waits or shrinks keeps where the trail began.
    if (trailValue_ < 0 && trailState_ != TRAIL_WAITING) {
        trailValue_ = getValue();
    }
    MeterComponent::decrease(n);
    shownValue_ = getValue();
    trailState_ = TRAIL_WAITING;
    trailCounter_ = 0;
    // Only the main bar shortens here; trailWidth_ keeps the old length, which makes the trail
    // visible.
    width_ = scale_ * static_cast<float>(getValue());
}

void LifeGauge::increase(int n)
{
    // Taken before the value rises, as the refill climbs from here; width_ is left for
    // updateRefilling to raise.
    trailValue_ = getValue();
    MeterComponent::increase(n);
    shownValue_ = getValue();
    trailState_ = TRAIL_REFILLING;
}

void LifeGauge::resetTrail()
{
    trailValue_ = -1;
    shownValue_ = getValue();
    if (barWidth_ <= 0) {
        // One pixel per unit when no width is set.
        barWidth_ = getMaximum();
    }
    trailState_ = TRAIL_IDLE;
    scale_ = static_cast<float>(barWidth_) / static_cast<float>(getMaximum());
    width_ = scale_ * static_cast<float>(getValue());
    trailStep_ = stepFor(barWidth_, scale_);
    trailWidth_ = width_;
}

void LifeGauge::setRange(int value, int maximum)
{
    // The scale, widths and trail step still fit the old maximum until resetTrail recomputes them.
    initialize(value, maximum);
    shownValue_ = value;
}

void LifeGauge::update()
{
    switch (trailState_) {
    case TRAIL_WAITING: updateWaiting(); break;
    case TRAIL_SHRINKING: updateShrinking(); break;
    case TRAIL_REFILLING: updateRefilling(); break;
    default: break;
    }
}

void LifeGauge::updateWaiting()
{
    if (++trailCounter_ > COUNTER_WRAP) {
        trailCounter_ = 0;
    }
    if (trailCounter_ == TRAIL_WAIT_FRAMES) {
        trailCounter_ = 0;
        trailState_ = TRAIL_SHRINKING;
    }
}

void LifeGauge::updateShrinking()
{
    int left = trailValue_ - trailCounter_;
    if (left < 0) {
        left = getValue();
    }
    trailWidth_ = scale_ * static_cast<float>(left);
    trailCounter_ += trailStep_;
    if (trailCounter_ > COUNTER_WRAP) {
        trailCounter_ = 0;
    }
    // From 500 down to 470 with a step of 10, the trail shows 500, then 490, and the third update
    // snaps it to 470.
    if (trailCounter_ >= trailValue_ - getValue()) {
        trailWidth_ = widthOf(getValue());
        endTrail();
    }
}

void LifeGauge::updateRefilling()
{
    // A heal from 100 to 105 shows 102, then 104; 106 would pass the value, so the bars end on
    // 105.
    trailValue_ += REFILL_STEP;
    if (trailValue_ < getValue()) {
        trailWidth_ = widthOf(trailValue_);
        width_ = trailWidth_;
        return;
    }
    endTrail();
    trailWidth_ = scale_ * static_cast<float>(getValue());
    width_ = trailWidth_;
}

void LifeGauge::endTrail()
{
    trailState_ = TRAIL_IDLE;
    trailCounter_ = 0;
    // The -1 lets the next hit record a new trail start.
    trailValue_ = -1;
}

}  // namespace morva::action::cmp::gauge
