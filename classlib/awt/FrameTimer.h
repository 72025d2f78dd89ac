#pragma once
#include <cstdint>

namespace kolt::awt {

// Paces the frame loop: each frame's start is planned from the start of the
// current second, and the loop sleeps until it.
class FrameTimer {
public:
    FrameTimer();
    ~FrameTimer();
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    void beginFrame();
    void endFrame();

    // The schedule of the second starts from `base` with the next frame.
    void setBase(uint32_t base) { base_ = base; }
    void setFrameRate(int frameRate) { frameRate_ = frameRate; }
    int getFrameRate() const { return frameRate_; }
    int getFrameCount() const { return frameCount_; }
    uint32_t getBase() const { return base_; }
    uint32_t getElapsed() const { return elapsed_; }
    uint32_t getTarget() const { return target_; }

private:
    int frameRate_ = 60;
    int frameCount_ = 0;
    uint32_t base_ = 0;
    uint32_t now_ = 0;
    uint32_t elapsed_ = 0;
    uint32_t target_ = 0;
};

}  // namespace kolt::awt
