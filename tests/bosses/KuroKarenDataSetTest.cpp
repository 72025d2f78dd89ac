/*
 * Checks that the boss registry builds a KuroKaren and that she can load her pictures from the
 * generated set. The test takes her from the registry, gives her a world that reads files, runs
 * loadAll(), then compares the sheets with their expected cuts and looks at each record and
 * texture she keeps.
 */
#include "action/obj/ObjectIds.h"
#include "action/obj/WorldFactories.h"
#include "enemies/EnemyRegistry.h"
#include "enemies/bosses/KuroKaren.h"
#include "tests/bosses/PictureSetTest.h"
#include "tests/support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace morva::test {
namespace {

using namespace morva::action::obj;

class KuroKarenDataSetTest : public PictureSetTest {
protected:
    // The predicate limits the set to her own pictures and the common ones.
    KuroKarenDataSetTest()
        : PictureSetTest([](std::string_view path) {
              return path.starts_with("image/action/karen/") || path.starts_with("image/action/common/");
          })
    {
    }
};

// The boss registry makes her, and over the generated set she reads every
// picture she names, cut as her sheets say.
TEST_F(KuroKarenDataSetTest, TheRegistryMakesKuroKarenWhoLoadsEveryPictureOfTheGeneratedSet)
{
    WorldFactories factories;
    enemy::registerBosses(factories);
    const auto maker = factories.bosses.find(BOSS_KURO_KAREN);
    ASSERT_NE(maker, factories.bosses.end());
    BossBuild built = maker->second(LEVEL_NORMAL);
    ASSERT_NE(built.boss, nullptr);
    // Asserted, not merely expected, because the static_cast below relies on the exact type.
    ASSERT_EQ(typeid(*built.boss), typeid(KuroKaren));

    const auto device = makeDevice(headless().graphicsBackend());
    FileWorld world(device.get());
    auto& karen = static_cast<KuroKaren&>(*built.boss);
    karen.owner = &world;
    ASSERT_NO_THROW(karen.loadAll());
    using namespace kuro_karen_pictures;
    // A fatal failure inside a helper only leaves that helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(expectSheets(
        world, {Sheet{STAND, 128, 128, 2}, Sheet{SKILL, 128, 128, 8}, Sheet{ATTACK, 128, 128, 2},
                Sheet{DEAD, 128, 128, -1}, Sheet{PLASMA_FIRE_SPARK, 64, 64, 16}, Sheet{PLASMA_EARTH_SPARK, 64, 64, 16},
                Sheet{FIRE, 32, 32, 8}, Sheet{FIRE_WHEEL, 32, 32, 100}, Sheet{WIND, 128, 128, 3},
                Sheet{RAIKOUHA, 64, 64, 32}}));
    // Eleven records for ten sheets: windSlashSpark has none of its own in the list above.
    for (const Animation* record :
         {karen.standAnimation.get(), karen.magicAnimation.get(), karen.attackAnimation.get(),
          karen.deadAnimation.get(), karen.plasmaFireSpark.get(), karen.plasmaEarthSpark.get(),
          karen.windSlashSpark.get(), karen.fireAnimation.get(), karen.fireWheelAnimation.get(),
          karen.windAnimation.get(), karen.raikouhaAnimation.get()}) {
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->getPicture(), nullptr);
    }
    // Checked first, since two null pointers would also compare equal.
    EXPECT_NE(karen.flareTexture, nullptr);
    EXPECT_EQ(karen.flareTexture, world.findTexture(kolt::KString(FLARE)));
    EXPECT_NE(karen.lazerTexture, nullptr);
    EXPECT_EQ(karen.lazerTexture, world.findTexture(kolt::KString(LAZER)));
    expectNoBox();
}

}  // namespace
}  // namespace morva::test
