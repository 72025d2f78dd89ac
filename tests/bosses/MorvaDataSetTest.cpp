#include "action/obj/ObjectIds.h"
#include "action/obj/WorldFactories.h"
#include "enemies/EnemyRegistry.h"
#include "enemies/attacks/ShotFlare.h"
#include "enemies/bosses/MorvaNoShoujo.h"
#include "tests/bosses/PictureSetTest.h"
#include "tests/support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace morva::test {
namespace {

using namespace morva::action::obj;

class MorvaDataSetTest : public PictureSetTest {
protected:
    MorvaDataSetTest()
        : PictureSetTest([](std::string_view path) {
              return path.starts_with("image/action/morva/") || path.starts_with("image/action/common/");
          })
    {
    }
};

// The boss registry makes her for BossId 10, and over the generated set she
// reads every picture she names, cut as her loaders cut them.
TEST_F(MorvaDataSetTest, TheRegistryMakesHerAndSheLoadsEveryPictureOfTheGeneratedSet)
{
    WorldFactories factories;
    enemy::registerBosses(factories);
    const auto maker = factories.bosses.find(BOSS_MORVA_NO_SHOUJO);
    ASSERT_NE(maker, factories.bosses.end());
    BossBuild built = maker->second(LEVEL_HARD);
    ASSERT_NE(built.boss, nullptr);
    EXPECT_EQ(built.group, nullptr);
    ASSERT_EQ(typeid(*built.boss), typeid(MorvaNoShoujo));
    auto& girl = static_cast<MorvaNoShoujo&>(*built.boss);
    EXPECT_EQ(girl.level, LEVEL_HARD);

    const auto device = makeDevice(headless().graphicsBackend());
    FileWorld world(device.get());
    girl.owner = &world;
    ASSERT_NO_THROW(girl.loadAll());
    for (const Animation* record : {girl.standAnimation.get(), girl.damageAnimation.get(),
                                    girl.magicAnimation.get(), girl.attackAnimation.get(),
                                    girl.plasmaFireSpark.get(), girl.shockSpark.get()}) {
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->getPicture(), nullptr);
    }
    for (const auto& ball : girl.ballAnimations) {
        ASSERT_NE(ball, nullptr);
        EXPECT_NE(ball->getPicture(), nullptr);
    }
    ASSERT_NE(girl.flareTexture, nullptr);
    EXPECT_NE(girl.flareTexture->getTexture(), nullptr);

    for (const char16_t* sheet : {morva_pictures::STAND, morva_pictures::ATTACK}) {
        IPicture* picture = world.findTexture(kolt::KString(sheet));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getCellWidth(), 128);
        EXPECT_EQ(picture->getCellHeight(), 128);
        EXPECT_EQ(picture->getFrameCount(), 2);
    }
    IPicture* spark = world.findTexture(kolt::KString(morva_pictures::PLASMA_FIRE_SPARK));
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->getCellWidth(), 64);
    EXPECT_EQ(spark->getFrameCount(), 16);

    // Drawn as they are shown (a ball at twice its size, the flare pulsing
    // up to 1.5), the generated pictures stay about as big as their boxes.
    for (const auto& ball : girl.ballAnimations) {
        EXPECT_LE(ball->getCellWidth() * 2, 2 * 20) << "a ball's box is 20 wide";
    }
    EXPECT_LE(girl.flareTexture->getCellWidth() * 3 / 2, 2 * 30) << "the flare's box is 30 wide";

    // Her flare's trail takes the real picture and the values the emitter accepts.
    girl.setupByLevel();
    girl.x = 400;
    girl.y = 300;
    ASSERT_NO_THROW(girl.shootFlare(100, 500));
    ASSERT_EQ(world.enemyAttacks.size(), 1U);
    const auto* flare = dynamic_cast<const attack::rns::ShotFlare*>(world.enemyAttacks.front().get());
    ASSERT_NE(flare, nullptr);
    EXPECT_EQ(flare->emitter->getTexture(), girl.flareTexture->getTexture());
    expectNoBox();
}

}  // namespace
}  // namespace morva::test
