#include "platform/headless/HeadlessPlatform.h"

namespace platform::headless {

HeadlessPlatform::HeadlessPlatform(const Options& options)
    : scheduler_(options.startMs), boxes_(scheduler_, &scheduler_), audio_(scheduler_)
{
    // Each pump takes the next scripted input frame, as a player's pump
    // samples the devices.
    windowSystem_.setInput(&input_);
}

}  // namespace platform::headless
