/*
 * Implements scrolling in four directions on one base. The base counts frames and moves the
 * cameras by getDx and getDy, while each subclass returns its signed delta on one axis and zero on
 * the other. No constructor here positions a camera, so whoever creates a shifter must place the
 * new room's view before the first step.
 */
#pragma once
#include "action/stage/shift/Shifter.h"

namespace morva::action::stage::shift {

// A change of room that scrolls both rooms' views by `delta` a frame for
// `stepCount` frames, while both rooms are drawn.
class MapShifter : public Shifter {
public:
    // The counter wraps here, as it can run on without end.
    static constexpr int32_t COUNTER_WRAP = 10000;

    void begin(ShiftLink* link) override;
    bool step() override;
    void drawBack(kolt::dxt::DirectGraphics& graphics) override;
    void drawFront(kolt::dxt::DirectGraphics& graphics) override;
    // The same test as step's result, so the change is over on the very frame that asks for the
    // switch.
    bool isFinished() const override { return stepCounter >= stepCount; }
    bool isScrolling() const override { return true; }
    virtual int32_t getDx() const = 0;
    virtual int32_t getDy() const = 0;
    // Snaps the camera to the new room.
    virtual void finish();

    int32_t getStepCounter() const { return stepCounter; }
    int32_t getDelta() const { return delta; }
    int32_t getStepCount() const { return stepCount; }

protected:
    // The delta arrives already signed and divided by the same stepCount, which keeps distance and
    // duration in agreement.
    MapShifter(StageMap* oldMap, StageMap* newMap, int32_t stepCount, int32_t delta)
        : Shifter(oldMap, newMap), delta(delta), stepCount(stepCount)
    {
    }

    // A scroll takes at least one frame.
    static int32_t atLeastOne(int32_t steps) { return steps < 1 ? 1 : steps; }

    int32_t stepCounter = 0;
    int32_t delta;
    int32_t stepCount;
};

class LeftMapShifter : public MapShifter {
public:
    // Both uses of atLeastOne matter: the second keeps a step count of 0 from dividing by zero.
    // Division truncates, so a width of 640 over 30 steps gives -21 a frame and 630 in total, 10
    // short of the full screen.
    LeftMapShifter(int32_t steps, ScreenSize screen, StageMap* oldMap, StageMap* newMap)
        : MapShifter(oldMap, newMap, atLeastOne(steps), -screen.width / atLeastOne(steps))
    {
    }
    int32_t getDx() const override { return delta; }
    int32_t getDy() const override { return 0; }
};

class RightMapShifter : public MapShifter {
public:
    RightMapShifter(int32_t steps, ScreenSize screen, StageMap* oldMap, StageMap* newMap)
        : MapShifter(oldMap, newMap, atLeastOne(steps), screen.width / atLeastOne(steps))
    {
    }
    int32_t getDx() const override { return delta; }
    int32_t getDy() const override { return 0; }
};

class UpMapShifter : public MapShifter {
public:
    // A fixed count needs no guard: a height of 480 gives -24 a frame, exactly 480 after 20
    // frames.
    static constexpr int32_t STEPS = 20;
    UpMapShifter(ScreenSize screen, StageMap* oldMap, StageMap* newMap)
        : MapShifter(oldMap, newMap, STEPS, -screen.height / STEPS)
    {
    }
    int32_t getDx() const override { return 0; }
    int32_t getDy() const override { return delta; }
};

class DownMapShifter : public MapShifter {
public:
    static constexpr int32_t STEPS = 20;
    DownMapShifter(ScreenSize screen, StageMap* oldMap, StageMap* newMap)
        : MapShifter(oldMap, newMap, STEPS, screen.height / STEPS)
    {
    }
    int32_t getDx() const override { return 0; }
    int32_t getDy() const override { return delta; }
};

}  // namespace morva::action::stage::shift
