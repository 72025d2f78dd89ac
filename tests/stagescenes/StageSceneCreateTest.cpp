/*
 * Enters each stage scene on generated stage data and checks that it starts in room 1, at its own
 * start point, with its own partner and without a message box. The expected values stand in one
 * table, a row per scene.
 */
#include "tests/stagescenes/StageSceneFixture.h"

using morva::test::StageSceneFixture;
using morva::test::stageSceneRow;

namespace {

struct StartCase {
    const char* scene;
    int32_t x;
    int32_t y;
    int32_t partner;
};

// Names the scene in failure output instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const StartCase& c) { return out << c.scene; }

class StageSceneStartTest : public StageSceneFixture, public ::testing::WithParamInterface<StartCase> {};

// Each scene reads the generator's files under its own names and puts the
// player at its start point with its partner.
TEST_P(StageSceneStartTest, CreatesOnTheGeneratedDataAtItsStartPoint)
{
    const StartCase& c = GetParam();
    open(c.scene);
    // Entering can fail without a box, so the message looks before it takes the first text.
    ASSERT_TRUE(enter()) << (boxTexts().empty() ? "" : kolt::KString(boxTexts()[0]).toUtf8());
    // The message is evaluated only when the check fails, and then there is a first box to read.
    EXPECT_TRUE(boxTexts().empty()) << kolt::KString(boxTexts()[0]).toUtf8();
    EXPECT_EQ(stage().getCurrentMapId(), 1);
    EXPECT_EQ(player->x, c.x);
    EXPECT_EQ(player->y, c.y);
    // Comparing the whole list also proves that the partner was created once.
    EXPECT_EQ(partnerCodes, std::vector<int32_t>{c.partner});
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, StageSceneStartTest,
    ::testing::Values(StartCase{"NavigateScene", 32, 526, 0x90001}, StartCase{"Stage1", 32, 526, 0x90001},
                      StartCase{"Stage2", 32, 526, 0x90001}, StartCase{"Stage3", 32, 526, 0x90001},
                      StartCase{"Stage4", 32, 526, 0x90001}, StartCase{"Stage5", 32, 526, 0x90001},
                      StartCase{"Stage5Boss", 96, 526, 0x90001}, StartCase{"Stage6", 32, 526, 0x90001},
                      StartCase{"Stage6Boss", 96, 526, 0x90001}, StartCase{"Stage6LastBoss", 480, 526, 0x90001},
                      StartCase{"Stage7", 1344, 526, 0x90002}, StartCase{"Stage7Boss", 640, 526, 0x90002},
                      StartCase{"Stage7Last", 640, 526, 0x90000}, StartCase{"StageEX2", 96, 526, 0x90001},
                      StartCase{"StageEX3", 96, 526, 0x90001}, StartCase{"StageEX4", 96, 526, 0x90001},
                      StartCase{"StageS1", 32, 334, 0x90001}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
