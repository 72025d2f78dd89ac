/*
 * Checks the snake and its red variant: hit points, the rhythm of crawling, lunging and resting,
 * pictures and drops. placed() builds a snake that is loaded, reset and standing; tests then step
 * it with think() alone or with update(), which also moves it and runs its bites. The crawl and
 * the cool-down share a counter, so the number of calls before a check is part of the check.
 * Leaving the waiting mode takes one think(), which several tests spend before they count.
 */
#include "action/obj/Cherry.h"
#include "action/obj/EvilSpirit.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectSteps.h"
#include "action/obj/Slash.h"
#include "enemies/ordinary/RedSnake.h"
#include "enemies/ordinary/Snake.h"
#include "enemies/ordinary/SnakeDefinitions.h"
#include "tests/action/FakeWorld.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <functional>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using enemy::MODE_APPROACH;
using enemy::MODE_ATTACK;
using enemy::MODE_COOL_DOWN;
using enemy::MODE_WAIT;
using SnakeMaker = std::function<std::unique_ptr<enemy::Snake>(int32_t)>;

// Makers here return Snake rather than Enemy, so this works only for Snake and classes derived
// from it, RedSnake among them.
template <typename T>
SnakeMaker make()
{
    return [](int32_t level) -> std::unique_ptr<enemy::Snake> { return std::make_unique<T>(level); };
}

struct SnakeLevelCase {
    const char* name;
    SnakeMaker maker;
    int32_t level;
    int32_t hp;
};

class SnakeLevelTest : public HeadlessTest, public ::testing::WithParamInterface<SnakeLevelCase> {};

TEST_P(SnakeLevelTest, EachLevelSetsItsHitPoints)
{
    auto snake = GetParam().maker(GetParam().level);
    snake->onReset();
    EXPECT_EQ(snake->hp, GetParam().hp);
    EXPECT_EQ(snake->maxHp, GetParam().hp);
}

INSTANTIATE_TEST_SUITE_P(Snakes, SnakeLevelTest,
                         ::testing::Values(SnakeLevelCase{"oneHit", make<enemy::Snake>(), LEVEL_ONE_HIT, 1},
                                           SnakeLevelCase{"easy", make<enemy::Snake>(), LEVEL_EASY, 40},
                                           SnakeLevelCase{"normal", make<enemy::Snake>(), LEVEL_NORMAL, 70},
                                           SnakeLevelCase{"hard", make<enemy::Snake>(), LEVEL_HARD, 140},
                                           SnakeLevelCase{"nightmare", make<enemy::Snake>(), LEVEL_NIGHTMARE, 250},
                                           SnakeLevelCase{"redOneHit", make<enemy::RedSnake>(), LEVEL_ONE_HIT, 1},
                                           SnakeLevelCase{"redEasy", make<enemy::RedSnake>(), LEVEL_EASY, 60},
                                           SnakeLevelCase{"redNormal", make<enemy::RedSnake>(), LEVEL_NORMAL, 100},
                                           SnakeLevelCase{"redHard", make<enemy::RedSnake>(), LEVEL_HARD, 200},
                                           SnakeLevelCase{"redNightmare", make<enemy::RedSnake>(), LEVEL_NIGHTMARE, 300}),
                         RowName());

class SnakeTest : public HeadlessTest {
protected:
    template <typename T>
    std::unique_ptr<T> placed()
    {
        // The owner is set before loadAll(), because the pictures are registered with the world.
        // The stand flag is set after onReset(), so the reset can't undo it.
        auto snake = std::make_unique<T>(LEVEL_NORMAL);
        snake->owner = &world;
        snake->loadAll();
        snake->loadAnimations();
        snake->x = 300;
        snake->y = 200;
        snake->onReset();
        snake->setFlags(MS_STAND);
        return snake;
    }
    // One update in the world's order; the bites that could hit in it.
    int32_t update(enemy::Enemy& snake, int32_t targetX, int32_t targetY)
    {
        // think() chooses mode and speed and adds new bites, then updateChara() moves the snake,
        // then the bites are updated. A bite made in this call has therefore been updated once by
        // the time it is counted.
        snake.think(targetX, targetY);
        ObjectSteps::updateChara(snake);
        int32_t active = 0;
        std::erase_if(world.enemyAttacks, [&active](auto& attack) {
            if (attack->update()) {
                return true;
            }
            active += attack->has(MS_INVINCIBLE) ? 0 : 1;
            return false;
        });
        return active;
    }
    FakeWorld world;
};

TEST_F(SnakeTest, APlayerAHundredFiftyAsideAndSeventyAboveIsBittenOnePixelMoreIsNot)
{
    auto snake = placed<enemy::Snake>();
    snake->think(900, 200);
    ASSERT_EQ(snake->mode, MODE_APPROACH);
    // For a snake at 300, 200 the player is 151 across and 70 up, one too far. At 450 the distance
    // is exactly 150 and the attack starts, so both limits are inclusive.
    snake->think(451, 130);
    EXPECT_EQ(snake->mode, MODE_APPROACH);
    EXPECT_EQ(snake->vx, 1.0F) << "it crawls toward the player";
    snake->think(450, 130);
    EXPECT_EQ(snake->mode, MODE_ATTACK);
}

TEST_F(SnakeTest, ItCrawlsThirtyUpdatesAndLiesStillFifty)
{
    auto snake = placed<enemy::Snake>();
    snake->think(900, 200);
    int32_t crawling = 0;
    for (int32_t n = 1; n <= 80; ++n) {
        // The speed is cleared by hand, so a non-zero value after think() must come from that very
        // call.
        snake->vx = 0.0F;
        snake->think(900, 200);
        crawling += snake->vx != 0.0F ? 1 : 0;
    }
    // The other 50 updates lie still, so a full cycle is 30 + 50 = 80.
    EXPECT_EQ(crawling, 30);
    EXPECT_EQ(snake->coolDownCounter, 0) << "the eightieth update starts the next burst";
}

TEST_F(SnakeTest, AFullLungeBitesInItsFirstFiveUpdatesAndEndsInTheSixth)
{
    auto snake = placed<enemy::Snake>();
    snake->mode = MODE_ATTACK;
    std::vector<int32_t> active;
    for (int32_t n = 1; n <= 6; ++n) {
        active.push_back(update(*snake, 400, 200));
    }
    EXPECT_EQ(active, (std::vector<int32_t>{1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(snake->mode, MODE_COOL_DOWN);
    // 0 starts the rest that follows a finished lunge; a lunge cut short by the player leaving
    // keeps -1, as ALungeEndsAtOnceWhenThePlayerLeaves shows.
    EXPECT_EQ(snake->restCounter, 0);
    EXPECT_FALSE(snake->lunging);
    EXPECT_EQ(snake->period, 5);
}

TEST_F(SnakeTest, TheBitesLieAheadInTheWayTheLungeStarted)
{
    auto snake = placed<enemy::RedSnake>();
    snake->mode = MODE_ATTACK;
    snake->think(400, 200);
    snake->think(250, 200);  // the player passes behind it
    ASSERT_EQ(world.enemyAttacks.size(), 2u);
    for (const auto& attack : world.enemyAttacks) {
        // The offset is +36 for both bites. The second would lie on the left if it followed the
        // player to 250, so the side is fixed when the lunge starts.
        EXPECT_EQ(attack->hitRects[0].offsetX, 36);
        EXPECT_EQ(attack->hitRects[0].offsetY, -6);
        EXPECT_EQ(attack->hitRects[0].right, 15);
        EXPECT_EQ(attack->hitRects[0].bottom, 13);
        EXPECT_EQ(attack->power, 4);
        EXPECT_EQ(attack->knockbackY, -1);
    }
    EXPECT_TRUE(snake->lungeDirection);
    EXPECT_TRUE(snake->facingRight) << "the lunge's step turns it back the way it lunges";
}

TEST_F(SnakeTest, ALungeEndsAtOnceWhenThePlayerLeaves)
{
    auto snake = placed<enemy::Snake>();
    snake->mode = MODE_ATTACK;
    snake->think(400, 200);
    snake->think(900, 200);
    EXPECT_EQ(snake->mode, MODE_COOL_DOWN);
    EXPECT_EQ(snake->restCounter, -1) << "no rest without a finished lunge";
}

// The crawl counts in the cool-down's counter: a snake whose counter stood
// at 45 passes its cool-down at once, then rests 31 updates.
TEST_F(SnakeTest, ACrawlCounterAtFortyFiveEndsTheCoolDownAtOnce)
{
    auto snake = placed<enemy::Snake>();
    snake->think(900, 200);
    // The call above only entered the approach. These 45 bring the counter to 45, through 30
    // crawling updates and 15 still ones.
    for (int32_t n = 0; n < 45; ++n) {
        snake->think(900, 200);
    }
    ASSERT_EQ(snake->coolDownCounter, 45);
    snake->think(400, 200);
    ASSERT_EQ(snake->mode, MODE_ATTACK);
    for (int32_t n = 0; n < 6; ++n) {
        update(*snake, 400, 200);
    }
    ASSERT_EQ(snake->mode, MODE_COOL_DOWN);
    // The counter was not reset by the lunge, so at 45 the cool-down has nothing left to count and
    // its first update sets waiting.
    snake->think(400, 200);
    EXPECT_EQ(snake->mode, MODE_WAIT);
    snake->think(400, 200);
    ASSERT_EQ(snake->mode, MODE_APPROACH);
    int32_t resting = 0;
    while (snake->mode == MODE_APPROACH && resting < 100) {
        snake->think(400, 200);
        ++resting;
    }
    // The loop also counts the update that switches to the attack, hence 31 + 1 = 32.
    EXPECT_EQ(resting, 32) << "31 updates of rest, then the attack";
}

TEST_F(SnakeTest, TheStandSheetKeepsItsThreeFrames)
{
    auto snake = placed<enemy::Snake>();
    IPicture* stand = world.findTexture(kolt::KString(u"image\\action\\enemy\\snake.kte"));
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->getFrameCount(), 3);
    EXPECT_EQ(stand->getCellWidth(), 128);
    EXPECT_EQ(world.findTexture(kolt::KString(u"image\\action\\enemy\\snake_atk.kte"))->getFrameCount(), 13);
    EXPECT_EQ(snake->jumpUpAnimation->getPicture(), stand);
    ASSERT_NE(snake->slashAnimation, nullptr);
    EXPECT_EQ(snake->slashAnimation->getPicture(), world.findTexture(kolt::KString(enemy::SLASH_S_IMAGE)));
}

// The 32-bit draw whose percentage is n.
uint32_t drawFor(int32_t n) { return static_cast<uint32_t>(((uint64_t{static_cast<uint32_t>(n)} << 32) + 99) / 100); }

TEST_F(SnakeTest, AKillGivesASpiritOfFortyAndACherryBelowTwentyFive)
{
    world.registerTexture(kolt::KString(u"image\\action\\item\\cherry.kte"), std::make_unique<FakePicture>(22, 20, -1));
    world.registerTexture(kolt::KString(EvilSpirit::IMAGE), std::make_unique<FakePicture>(32, 32, 16));
    for (const auto& [draw, cherries] : {std::pair{24, 1u}, std::pair{25, 0u}}) {
        // Both passes share one world, so what the first kill left must go; otherwise the second
        // would find two spirits.
        world.healItems.clear();
        world.spirits.clear();
        // drawFor(24) is 1030792152, the smallest draw that counts as 24, and drawFor(25) is
        // exactly a quarter of 2^32, 1073741824. A cherry for the first and none for the second
        // puts the threshold at 25.
        headless().random().push(drawFor(draw));
        enemy::RedSnake snake(LEVEL_NORMAL);
        snake.owner = &world;
        snake.die();
        EXPECT_EQ(world.healItems.size(), cherries) << draw;
        ASSERT_EQ(world.spirits.size(), 1u);
        EXPECT_EQ(world.spirits[0]->value, 40);
    }
}

}  // namespace
}  // namespace morva::test
