/*
 * Makes each enemy class in the registry at normal level, loads its pictures through a FileWorld
 * and checks that the pictures it names are there. The fixture limits the picture set to paths
 * under image/action/.
 */
#include "action/obj/WorldFactories.h"
#include "action/obj/enemy/Enemy.h"
#include "enemies/EnemyRegistry.h"
#include "records/config/DifficultyLevel.h"
#include "tests/bosses/PictureSetTest.h"
#include "tests/support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// Every class the registry makes reads every picture it names from the
// generated set, cut as its sheets say; its poses all find their pictures.
class EnemyDataSetTest : public PictureSetTest {
protected:
    EnemyDataSetTest() : PictureSetTest([](std::string_view path) { return path.starts_with("image/action/"); }) {}
};

TEST_F(EnemyDataSetTest, EveryRegisteredClassLoadsAllItsPictures)
{
    const auto device = makeDevice(headless().graphicsBackend());
    WorldFactories factories;
    enemy::registerEnemies(factories);
    for (const auto& [id, maker] : factories.enemies) {
        SCOPED_TRACE(id);
        // A new world for each class, so a picture loaded for an earlier one cannot hide a missing
        // one. It is declared before the enemy, which points to it as owner, and so outlives it.
        FileWorld world(device.get());
        std::unique_ptr<enemy::Enemy> made = maker(LEVEL_NORMAL);
        made->owner = &world;
        ASSERT_NO_THROW(made->loadAll()) << typeid(*made).name();
        made->loadAnimations();
        for (const char16_t* path : {made->getStandImage(), made->getWalkImage(), made->getJumpUpImage(),
                                     made->getJumpDownImage(), made->getDamageImage(), made->getDeadImage(),
                                     made->getAttackImage()}) {
            // A null path means the class names no picture for that pose, which is allowed; the
            // stand animation below is required of every class.
            if (path != nullptr) {
                EXPECT_NE(world.findTexture(kolt::KString(path)), nullptr) << kolt::KString(path).toUtf8();
            }
        }
        EXPECT_NE(made->standAnimation, nullptr);
    }
    expectNoBox();
}

}  // namespace
}  // namespace morva::test
