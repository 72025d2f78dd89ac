/*
 * Makes the sister bosses and their shadow twins through the program's own registries, looking up
 * each maker by its id and calling it at normal level, then checks the classes and links of what
 * comes out.
 */
#include "action/obj/ObjectIds.h"
#include "action/obj/WorldFactories.h"
#include "enemies/bosses/HartonSister.h"
#include "enemies/bosses/Melfy.h"
#include "enemies/bosses/Milfy.h"
#include "enemies/bosses/ShadowMelfy.h"
#include "enemies/bosses/ShadowMilfy.h"
#include "game/GameRegistries.h"
#include "records/config/DifficultyLevel.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

namespace obj = morva::action::obj;

class ProgramSisters : public morva::test::ScratchFolder {
protected:
    morva::game::GameRegistries registries;
};

// Boss number 2 is a group, Melfy then Milfy, linked to each other; the
// shadow twins are enemies 51 and 52.
TEST_F(ProgramSisters, BossTwoIsTheSisterGroupAndTheShadowTwinsAreEnemies)
{
    const obj::WorldFactories& world = registries.world();
    const auto boss = world.bosses.find(obj::BOSS_HARTON_SISTER);
    ASSERT_NE(boss, world.bosses.end());
    obj::BossBuild built = boss->second(morva::LEVEL_NORMAL);
    // A build can carry a single boss or a group; this one must fill only the group.
    EXPECT_EQ(built.boss, nullptr);
    auto* group = dynamic_cast<obj::HartonSister*>(built.group.get());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->bossList.size(), 2U);
    // The group's named pointers must point to the very objects its list owns, in this order, not
    // to other sisters of the same class.
    EXPECT_EQ(group->bossList[0].get(), group->melfy);
    EXPECT_EQ(group->bossList[1].get(), group->milfy);
    EXPECT_EQ(group->melfy->sister, group->milfy);
    EXPECT_EQ(group->milfy->sister, group->melfy);

    // An unknown id gives null, which fails the cast below as a wrong class does, instead of
    // calling through end().
    auto make = [&world](int32_t id) -> std::unique_ptr<obj::enemy::Enemy> {
        const auto maker = world.enemies.find(id);
        return maker != world.enemies.end() ? maker->second(morva::LEVEL_NORMAL) : nullptr;
    };
    EXPECT_NE(dynamic_cast<obj::ShadowMelfy*>(make(obj::EID_SHADOW_MELFY).get()), nullptr);
    EXPECT_NE(dynamic_cast<obj::ShadowMilfy*>(make(obj::EID_SHADOW_MILFY).get()), nullptr);
}

}  // namespace
