#include "action/obj/WorldFactories.h"
#include "action/obj/enemy/Enemy.h"
#include "enemies/EnemyRegistry.h"
#include "records/config/DifficultyLevel.h"
#include "tests/action/FakeWorld.h"
#include "tools/datagen/EnemyBody.h"

#include <gtest/gtest.h>

namespace {

namespace obj = morva::action::obj;
using morva::datagen::BodyRect;

BodyRect asBody(const obj::HitRect& rect)
{
    return {rect.offsetX, rect.offsetY, rect.left, rect.right, rect.top, rect.bottom};
}

// The generator places enemies by the bodies it knows; each is the body,
// the feet and the fall of the class the game makes for that number, so a
// class whose body changes shows here.
TEST(EnemyBodies, AreTheBodiesOfTheGamesClasses)
{
    obj::WorldFactories factories;
    obj::enemy::registerEnemies(factories);
    ASSERT_FALSE(factories.enemies.empty());
    for (const auto& [id, maker] : factories.enemies) {
        SCOPED_TRACE(id);
        const morva::datagen::EnemyBody* known = morva::datagen::enemyBody(id);
        ASSERT_NE(known, nullptr);
        const std::unique_ptr<obj::enemy::Enemy> enemy = maker(morva::LEVEL_NORMAL);
        EXPECT_EQ(known->body, asBody(enemy->getBodyRect(true)));
        EXPECT_EQ(known->foot, asBody(enemy->getFootRect(true)));
        EXPECT_EQ(known->falls, enemy->gravity > 0 && !enemy->gravitySuspended);
    }
    for (const morva::datagen::EnemyBody& body : morva::datagen::enemyBodies()) {
        EXPECT_EQ(factories.enemies.count(body.id), 1u) << "no class for " << body.id;
    }
}

// The generator weighs a stage's spirit by what each class releases when
// beaten: all the spirits a class drops, together.
TEST(EnemyBodies, KnowTheSpiritEachClassReleases)
{
    obj::WorldFactories factories;
    obj::enemy::registerEnemies(factories);
    for (const auto& [id, maker] : factories.enemies) {
        SCOPED_TRACE(id);
        morva::test::FakeWorld world;
        const std::unique_ptr<obj::enemy::Enemy> enemy = maker(morva::LEVEL_NORMAL);
        enemy->owner = &world;
        enemy->dropSpirit();
        int32_t units = 0;
        for (const auto& spirit : world.spirits) {
            units += spirit->value;
        }
        EXPECT_EQ(morva::datagen::enemySpirit(id), units);
    }
}

}  // namespace
