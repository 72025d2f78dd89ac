/*
 * Builds the boss through the registry's own maker, has her load her pictures from a FileWorld on
 * a headless graphics device, and then looks pictures up by path to check how they were cut. The
 * prefixes handed to the base fixture name the three picture directories involved. The checks go
 * from the registry entry to the built object, then to the pictures, and last to her animation
 * records and texture pointers, each stage resting on the one before.
 */
#include "action/obj/ObjectIds.h"
#include "action/obj/WorldFactories.h"
#include "enemies/EnemyRegistry.h"
#include "enemies/bosses/Grachia.h"
#include "tests/bosses/PictureSetTest.h"
#include "tests/support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace morva::test {
namespace {

using namespace morva::action::obj;

class GrachiaDataSetTest : public PictureSetTest {
protected:
    GrachiaDataSetTest()
        : PictureSetTest([](std::string_view path) {
              return path.starts_with("image/action/grachia/") || path.starts_with("image/action/arfild/") ||
                     path.starts_with("image/action/common/");
          })
    {
    }
};

// The boss registry makes her, and over the generated set she reads every
// picture she names, cut as her sheets say.
TEST_F(GrachiaDataSetTest, TheRegistryMakesGrachiaWhoLoadsEveryPictureOfTheGeneratedSet)
{
    WorldFactories factories;
    enemy::registerBosses(factories);
    // find adds nothing when the key is missing, so the comparison with end() stops the test
    // before the maker is dereferenced.
    const auto maker = factories.bosses.find(BOSS_GRACHIA);
    ASSERT_NE(maker, factories.bosses.end());
    BossBuild built = maker->second(LEVEL_HARD);
    ASSERT_NE(built.boss, nullptr);
    EXPECT_EQ(built.group, nullptr);
    // typeid looks at the object behind the pointer, so even a subclass would fail here. The check
    // is fatal because the static_cast further down relies on this exact type.
    ASSERT_EQ(typeid(*built.boss), typeid(Grachia));
    EXPECT_EQ(built.boss->level, LEVEL_HARD);

    const auto device = makeDevice(headless().graphicsBackend());
    FileWorld world(device.get());
    auto& grachia = static_cast<Grachia&>(*built.boss);
    grachia.owner = &world;
    ASSERT_NO_THROW(grachia.loadAll());
    using namespace grachia_pictures;
    // A fatal failure inside expectSheets ends only that helper; the wrapper passes it on and
    // stops the test.
    ASSERT_NO_FATAL_FAILURE(expectSheets(
        world, {Sheet{STAND, 128, 128, 2}, Sheet{JUMP, 128, 128, 2}, Sheet{ATTACK, 128, 128, 2},
                Sheet{MAGIC, 128, 128, 2}, Sheet{DAMAGE, 128, 128, -1}, Sheet{PLASMA_DARK_SPARK, 64, 64, 16},
                Sheet{BAT, 32, 32, 6}}));
    for (const char16_t* single : {SLASH_DARK_SPARK, JEWEL_DEATH, SCYTHE, ALBTRAUM}) {
        IPicture* picture = world.findTexture(kolt::KString(single));
        ASSERT_NE(picture, nullptr) << kolt::KString(single).toUtf8();
        EXPECT_EQ(picture->getFrameCount(), -1) << kolt::KString(single).toUtf8();
    }
    for (const Animation* record : {grachia.standAnimation.get(), grachia.jumpUpAnimation.get(),
                                    grachia.attackAnimation.get(), grachia.magicAnimation.get(),
                                    grachia.damageAnimation.get(), grachia.slashDarkSpark.get(),
                                    grachia.plasmaDarkSpark.get(), grachia.albtraumAnimation.get()}) {
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->getPicture(), nullptr);
    }
    EXPECT_EQ(grachia.batTexture, world.findTexture(kolt::KString(BAT)));
    EXPECT_EQ(grachia.scytheTexture, world.findTexture(kolt::KString(SCYTHE)));
    EXPECT_EQ(grachia.jewelDeathTexture, world.findTexture(kolt::KString(JEWEL_DEATH)));
    expectNoBox();
}

}  // namespace
}  // namespace morva::test
