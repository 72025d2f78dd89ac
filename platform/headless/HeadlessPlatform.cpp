#include "platform/headless/HeadlessPlatform.h"

namespace platform::headless {

HeadlessPlatform::HeadlessPlatform(const Options& options)
    : scheduler_(options.startMs), boxes_(scheduler_), audio_(scheduler_)
{
}

}  // namespace platform::headless
