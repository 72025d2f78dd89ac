/*
 * Builds the boss and his true form through the boss registry and has each load his pictures from
 * the generated set on a headless device. Both tests take the same path: registerBosses fills the
 * factories, the maker found under the boss id builds him for a level, a FileWorld on a fresh
 * device becomes his owner, and then loadAll runs. The world's textures are then checked against
 * the expected sheets, and the boss's own records and texture pointers must be filled. The owner
 * comes first because the pictures loadAll reads end up in that world.
 */
#include "action/obj/ObjectIds.h"
#include "action/obj/WorldFactories.h"
#include "enemies/EnemyRegistry.h"
#include "enemies/bosses/Arfild.h"
#include "enemies/bosses/ArfildTrue.h"
#include "tests/bosses/PictureSetTest.h"
#include "tests/support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// Narrows the shared picture test to the paths these two bosses use; a picture outside the
// predicate's two folders needs adding there.
class ArfildDataSetTest : public PictureSetTest {
protected:
    ArfildDataSetTest()
        : PictureSetTest([](std::string_view path) {
              // The last path is matched whole, not by prefix, so the rest of the melmil folder
              // stays out of the set.
              return path.starts_with("image/action/arfild/") || path.starts_with("image/action/common/") ||
                     path == "image/action/melmil/freeze3.kte";
          })
    {
    }
};

// The boss registry makes him, and over the generated set he reads every
// picture he names, cut as his sheets say.
TEST_F(ArfildDataSetTest, TheRegistryMakesArfildWhoLoadsEveryPictureOfTheGeneratedSet)
{
    WorldFactories factories;
    enemy::registerBosses(factories);
    const auto maker = factories.bosses.find(BOSS_ARFILD);
    // A missing entry has to end the test here, since the next step calls through the iterator.
    ASSERT_NE(maker, factories.bosses.end());
    BossBuild built = maker->second(LEVEL_HARD);
    ASSERT_NE(built.boss, nullptr);
    EXPECT_EQ(built.group, nullptr);
    // typeid of the dereferenced pointer gives the dynamic type, which is what makes the
    // static_cast further down valid.
    ASSERT_EQ(typeid(*built.boss), typeid(Arfild));
    EXPECT_EQ(built.boss->level, LEVEL_HARD);

    // Declared before the world, which keeps only the raw pointer, so the device is destroyed
    // after it.
    const auto device = makeDevice(headless().graphicsBackend());
    FileWorld world(device.get());
    auto& arfild = static_cast<Arfild&>(*built.boss);
    arfild.owner = &world;
    ASSERT_NO_THROW(arfild.loadAll());
    using namespace arfild_pictures;
    // A fatal failure inside a helper returns from the helper alone; the wrapper stops the test
    // too, before the records are read.
    ASSERT_NO_FATAL_FAILURE(expectSheets(
        world, {Sheet{STAND, 128, 128, 6}, Sheet{MAGIC, 128, 128, 6}, Sheet{DAMAGE, 128, 128, -1},
                Sheet{PLASMA_FIRE_SPARK, 64, 64, 16}, Sheet{PLASMA_EARTH_SPARK, 64, 64, 16},
                Sheet{PLASMA_DARK_SPARK, 64, 64, 16}, Sheet{FLY_FIRE, 32, 32, 2}, Sheet{WIND, 128, 128, 8},
                Sheet{LIGHT, 32, 32, 10}, Sheet{BLITZ, 128, 64, 14}, Sheet{FLAME, 64, 64, 8}}));
    EXPECT_NE(world.findTexture(kolt::KString(SLASH_WIND_SPARK)), nullptr);
    EXPECT_NE(arfild.standAnimation, nullptr);
    EXPECT_NE(arfild.magicAnimation, nullptr);
    for (const Animation* record : {arfild.slashWindSpark.get(), arfild.plasmaFireSpark.get(),
                                    arfild.plasmaEarthSpark.get(), arfild.plasmaDarkSpark.get(),
                                    arfild.flyFireAnimation.get(), arfild.windAnimation.get(),
                                    arfild.flameAnimation.get()}) {
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->getPicture(), nullptr);
    }
    // Compares pointers, so the boss must hold the very texture the world hands out under that
    // name, not an equal copy.
    EXPECT_EQ(arfild.lightTexture, world.findTexture(kolt::KString(LIGHT)));
    EXPECT_EQ(arfild.blitzTexture, world.findTexture(kolt::KString(BLITZ)));
    expectNoBox();
}

// His true form too: every sheet of 128 x 256 and 256 x 256 cells, the
// jewels, the lightning bars, the wind cutter and the nightmare orb.
TEST_F(ArfildDataSetTest, TheRegistryMakesArfildTrueWhoLoadsEveryPictureOfTheGeneratedSet)
{
    WorldFactories factories;
    enemy::registerBosses(factories);
    const auto maker = factories.bosses.find(BOSS_ARFILD_TRUE);
    ASSERT_NE(maker, factories.bosses.end());
    BossBuild built = maker->second(LEVEL_NIGHTMARE);
    ASSERT_NE(built.boss, nullptr);
    EXPECT_EQ(built.group, nullptr);
    ASSERT_EQ(typeid(*built.boss), typeid(ArfildTrue));

    const auto device = makeDevice(headless().graphicsBackend());
    FileWorld world(device.get());
    auto& boss = static_cast<ArfildTrue&>(*built.boss);
    boss.owner = &world;
    ASSERT_NO_THROW(boss.loadAll());
    using namespace arfild_pictures;
    using namespace arfild_true_pictures;
    // STAND, MAGIC and DAMAGE exist in both picture namespaces opened above, so the bare names
    // would be ambiguous; the qualified ones pick the true form's sheets.
    const std::initializer_list<Sheet> sheets{
        Sheet{arfild_true_pictures::STAND, 128, 256, 12}, Sheet{COMBO2, 256, 256, 4}, Sheet{SLASH, 128, 256, 8},
        Sheet{THRUST, 256, 256, 8}, Sheet{arfild_true_pictures::MAGIC, 128, 256, 6}, Sheet{COMBO1, 128, 256, 4},
        Sheet{arfild_true_pictures::DAMAGE, 128, 256, -1}, Sheet{PLASMA_FIRE_SPARK, 64, 64, 16},
        Sheet{PLASMA_EARTH_SPARK, 64, 64, 16}, Sheet{PLASMA_DARK_SPARK, 64, 64, 16}, Sheet{FLY_FIRE, 32, 32, 2},
        Sheet{LIGHT, 32, 32, 10}, Sheet{BLITZ, 128, 64, 14}, Sheet{BLITZ_V, 64, 128, 14}, Sheet{FLAME, 64, 64, 8}};
    ASSERT_NO_FATAL_FAILURE(expectSheets(world, sheets));
    // These pictures have no expected cell size here: each must be found and have a cell width
    // above 0. The name goes into the message because one loop covers them all.
    for (const char16_t* single : {SLASH_WIND_SPARK, SLASH_WATER_SPARK, SLASH_DARK_SPARK, SLASH1, SLASH2, ATTACK1,
                                   ATTACK2, WIND_CUTTER, FREEZE, ALBTRAUM, JEWEL_FIRE, JEWEL_WIND, JEWEL_WATER,
                                   JEWEL_EARTH, JEWEL_DEATH}) {
        IPicture* picture = world.findTexture(kolt::KString(single));
        ASSERT_NE(picture, nullptr) << kolt::KString(single).toUtf8();
        EXPECT_GT(picture->getCellWidth(), 0) << kolt::KString(single).toUtf8();
    }
    for (const Animation* record :
         {boss.slashWindSpark.get(), boss.slashWaterSpark.get(), boss.slashDarkSpark.get(), boss.plasmaFireSpark.get(),
          boss.plasmaEarthSpark.get(), boss.plasmaDarkSpark.get(), boss.slash1Animation.get(),
          boss.slash2Animation.get(), boss.flyFireAnimation.get(), boss.windCutterAnimation.get(),
          boss.flameAnimation.get(), boss.albtraumAnimation.get()}) {
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->getPicture(), nullptr);
    }
    for (const IPicture* texture : {boss.attack1Texture, boss.attack2Texture, boss.freezeTexture, boss.lightTexture,
                                    boss.blitzHTexture, boss.blitzVTexture, boss.jewelFireTexture,
                                    boss.jewelWindTexture, boss.jewelWaterTexture, boss.jewelEarthTexture,
                                    boss.jewelDeathTexture}) {
        EXPECT_NE(texture, nullptr);
    }
    // The horizontal and vertical bars have separate fields, so a non-null check alone would not
    // notice one holding the other's picture.
    EXPECT_EQ(boss.blitzVTexture, world.findTexture(kolt::KString(BLITZ_V)));
    expectNoBox();
}

}  // namespace
}  // namespace morva::test
