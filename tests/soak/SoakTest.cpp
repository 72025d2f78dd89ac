#include "shell/scene/SceneLabel.h"
#include "tests/soak/SoakGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>

namespace morva::test {
namespace {

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

class Soak : public SoakGame {
protected:
    // Plays, prints the report and checks what every soak must hold.
    void soak(uint32_t seed, int64_t frames)
    {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(generateData());
        const auto generated = std::chrono::steady_clock::now();
        play(seed, frames, scenesWithStandInStages);
        const auto played = std::chrono::steady_clock::now();
        std::cout << "data set in " << seconds(generated - start) << " s, played in " << seconds(played - generated)
                  << " s\n"
                  << report();
        EXPECT_EQ(this->frames(), frames);
        EXPECT_EQ(faults(), std::vector<std::string>{});
        EXPECT_EQ(visits().growth(), std::vector<std::string>{});
    }

    bool visited(int label) const
    {
        const std::vector<int> labels = visits().labels();
        return std::find(labels.begin(), labels.end(), label) != labels.end();
    }
};

TEST_F(Soak, FiveThousandFramesOfRandomKeysLeaveNothingBehind)
{
    soak(20261219, 5000);
    for (int label : {LABEL_LOGO, LABEL_MENU, LABEL_PROLOGUE, LABEL_STAGE_SELECT}) {
        EXPECT_TRUE(visited(label)) << "scene " << label;
    }
}

// By hand: ctest -C soak -L soak (a quarter of an hour or so under the
// sanitizers).
TEST_F(Soak, HundredThousandFrames)
{
    soak(19, 100000);
}

}  // namespace
}  // namespace morva::test
