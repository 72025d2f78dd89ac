#pragma once
#include "classlib/manager/GlobalObject.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

namespace morva::test {

// A test on the headless platform: virtual time, scripted random values and
// box answers. Every singleton made during the test is released afterwards.
class HeadlessTest : public ::testing::Test {
protected:
    explicit HeadlessTest(platform::headless::HeadlessPlatform::Options options = {})
        : platform_(options), install_(platform_)
    {
    }
    ~HeadlessTest() override { kolt::manager::GlobalObject::releaseAll(); }

    platform::headless::HeadlessPlatform& headless() { return platform_; }
    platform::headless::VirtualScheduler& scheduler() { return platform_.scheduler(); }

private:
    platform::headless::HeadlessPlatform platform_;
    platform::PlatformInstall install_;
};

}  // namespace morva::test
