#pragma once
#include "classlib/manager/GlobalObject.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morva::test {

// A test on the headless platform: virtual time, scripted random values and
// box answers. Every singleton made during the test is released afterwards.
//
// A box nobody scripted an answer for fails the test unless the test named
// it with expectBox(): an error box on a tested path is a fault, not noise.
class HeadlessTest : public ::testing::Test {
protected:
    explicit HeadlessTest(platform::headless::HeadlessPlatform::Options options = {})
        : platform_(options), install_(platform_)
    {
    }
    ~HeadlessTest() override { kolt::manager::GlobalObject::releaseAll(); }

    // Fixtures that tear down more must call this too.
    void TearDown() override { failOnUnexpectedBoxes(); }

    platform::headless::HeadlessPlatform& headless() { return platform_; }
    platform::headless::VirtualScheduler& scheduler() { return platform_.scheduler(); }

    // The test means to show unscripted boxes with this caption (and, when
    // given, this text); however many there are, they pass.
    void expectBox(std::u16string caption, std::u16string text = {});

    // Every unscripted box the test did not name, each as a failure. Call
    // it before dropping the records (boxRecorder().clear()) to keep them
    // checked.
    void failOnUnexpectedBoxes();

private:
    struct ExpectedBox {
        std::u16string caption;
        std::u16string text;
    };

    bool isExpected(const platform::BoxRequest& request) const;

    platform::headless::HeadlessPlatform platform_;
    platform::PlatformInstall install_;
    std::vector<ExpectedBox> expected_;
};

}  // namespace morva::test
