/*
 * Holds the frame loop to its rate by sleeping at the end of a frame until its planned time;
 * beginFrame must run first, as endFrame uses the times it takes.
 */
#include "classlib/awt/FrameTimer.h"

#include "platform/core/Clock.h"
#include "platform/core/Platform.h"

namespace kolt::awt {

FrameTimer::FrameTimer()
{
    platform::current().clock().beginPeriod(1);
    base_ = platform::current().clock().nowMs();
}

FrameTimer::~FrameTimer()
{
    platform::current().clock().endPeriod(1);
}

void FrameTimer::beginFrame()
{
    now_ = platform::current().clock().nowMs();
    elapsed_ = now_ - base_;
    // Multiplying by the count keeps rounding from piling up: at 60 frames a second, frame 10 is
    // due at 166 ms, while ten steps of 16 would give 160.
    target_ = static_cast<uint32_t>((1000.0 / frameRate_) * frameCount_);
}

void FrameTimer::endFrame()
{
    if (target_ >= elapsed_) {
        platform::current().clock().sleepMs(target_ - elapsed_);
    }
    if (elapsed_ > 999) {
        base_ = now_;
        frameCount_ = 0;
    }
    frameCount_ += 1;
}

}  // namespace kolt::awt
