/*
 * Builds the two ghosts through the boss registry and loads them from picture files instead of a
 * fake world. Each ghost gets a FileWorld of its own on one shared device; the test then checks
 * that its animation records exist and have pictures, and that the registered textures have the
 * expected cell sizes and frame counts.
 */
#include "action/obj/ObjectIds.h"
#include "action/obj/WorldFactories.h"
#include "enemies/EnemyRegistry.h"
#include "enemies/bosses/GhostBlack.h"
#include "enemies/bosses/GhostWhite.h"
#include "tests/bosses/PictureSetTest.h"
#include "tests/support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <utility>
#include <typeinfo>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// Hands its base a predicate that accepts the ghost pictures and the common and item directories.
// Paths are matched by prefix with forward slashes, so a ghost picture moved elsewhere needs its
// prefix added here.
class GhostDataSetTest : public PictureSetTest {
protected:
    GhostDataSetTest()
        : PictureSetTest([](std::string_view path) {
              return path.starts_with("image/action/enemy/ghost_") || path.starts_with("image/action/common/") ||
                     path.starts_with("image/action/item/");
          })
    {
    }

    // The returned reference points into built, which the caller owns. The caller must keep built
    // alive and unassigned while it uses the ghost.
    template <typename Ghost>
    Ghost& make(WorldFactories& factories, int32_t bossId, BossBuild& built)
    {
        const auto maker = factories.bosses.find(bossId);
        EXPECT_NE(maker, factories.bosses.end());
        built = maker->second(LEVEL_HARD);
        EXPECT_EQ(built.group, nullptr);
        // Checks the exact class first, because the static_cast below does no check at run time.
        EXPECT_EQ(typeid(*built.boss), typeid(Ghost));
        EXPECT_EQ(built.boss->level, LEVEL_HARD);
        return static_cast<Ghost&>(*built.boss);
    }
};

// The boss registry makes both ghosts, and over the generated set each
// reads every picture it names and builds its records.
TEST_F(GhostDataSetTest, TheRegistryMakesBothGhostsWhoLoadEveryPictureOfTheGeneratedSet)
{
    WorldFactories factories;
    enemy::registerBosses(factories);
    // Both worlds hold a raw pointer to the device, so it is declared before them and destroyed
    // after them.
    const auto device = makeDevice(headless().graphicsBackend());

    BossBuild whiteBuild;
    GhostWhite& white = make<GhostWhite>(factories, BOSS_GHOST_WHITE, whiteBuild);
    FileWorld whiteWorld(device.get());
    white.owner = &whiteWorld;
    // An exception ends the test here, since the records examined next are filled by this load.
    ASSERT_NO_THROW(white.loadAll());
    for (const Animation* record : {white.standAnimation.get(), white.magicAnimation.get(),
                                    white.flareSpark.get(), white.chaseSpark.get(), white.ghostFlareRecord.get()}) {
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->getPicture(), nullptr);
    }

    BossBuild blackBuild;
    GhostBlack& black = make<GhostBlack>(factories, BOSS_GHOST_BLACK, blackBuild);
    // A separate world keeps the lookups honest: a picture registered by the white ghost cannot
    // stand in for one the black ghost failed to register.
    FileWorld blackWorld(device.get());
    black.owner = &blackWorld;
    ASSERT_NO_THROW(black.loadAll());
    for (const Animation* record : {black.standAnimation.get(), black.magicAnimation.get(), black.flareSpark.get(),
                                    black.ghostSlashSpark.get(), black.ghostFlareRecord.get(),
                                    black.fanRecord.get(), black.slashRecord.get()}) {
        // Stops at a null record before getPicture is called on it.
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->getPicture(), nullptr);
    }
    // Each body picture is one ghost, not a strip of them.
    using namespace ghost_pictures;
    // The first pair spells out its type so that the bare braces after it can be converted to the
    // same one. Each path is looked up in the world of the ghost that loads it.
    for (const auto& [world, path] : {std::pair<FileWorld*, const char16_t*>{&blackWorld, BLACK},
                                      {&blackWorld, BLACK_DAMAGE},
                                      {&blackWorld, BLACK_ATTACK},
                                      {&whiteWorld, WHITE},
                                      {&whiteWorld, WHITE_DAMAGE},
                                      {&whiteWorld, WHITE_ATTACK},
                                      {&whiteWorld, WHITE_TACKLE}}) {
        IPicture* body = world->findTexture(kolt::KString(path));
        ASSERT_NE(body, nullptr) << kolt::KString(path).toUtf8();
        // An upper bound, not an equality: 1 passes, and so would 0 or -1, while a strip of two or
        // more frames fails.
        EXPECT_LE(body->getFrameCount(), 1) << kolt::KString(path).toUtf8();
        EXPECT_EQ(body->getCellWidth(), 128) << kolt::KString(path).toUtf8();
        EXPECT_EQ(body->getCellHeight(), 128) << kolt::KString(path).toUtf8();
    }
    IPicture* fan = blackWorld.findTexture(kolt::KString(ghost_pictures::FAN));
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->getCellWidth(), 128);
    // The fan is a strip, unlike the bodies: eight frames in cells of the same 128 width.
    EXPECT_EQ(fan->getFrameCount(), 8);
    IPicture* spark = blackWorld.findTexture(kolt::KString(ghost_pictures::FLARE_SPARK));
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->getCellWidth(), 64);
    EXPECT_EQ(spark->getFrameCount(), 16);
    expectNoBox();
}

}  // namespace
}  // namespace morva::test
