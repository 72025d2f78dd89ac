/*
 * Checks that a freshly built GameRegistries offers the makers a stage needs, reached through
 * hud() for the display parts and world() for characters, items and bosses. Some makers are run
 * and their products tested with dynamic_cast, while most numbered entries are only looked up by
 * key. The last test also binds a scene control, and there the order counts: bind, set the device,
 * then make the parts.
 */
#include "action/obj/ObjectIds.h"
#include "enemies/bosses/Irene.h"
#include "enemies/bosses/Renis.h"
#include "classlib/dxt/SceneControl.h"
#include "player/adapt/BoardWindowPart.h"
#include "player/adapt/EnemyLifeBarPart.h"
#include "player/adapt/ItemAreaPart.h"
#include "player/characters/Ruzi.h"
#include "game/GameRegistries.h"
#include "tests/support/DataSetCheck.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

namespace obj = morva::action::obj;

class GameRegistriesTest : public morva::test::ScratchFolder {
protected:
    // GoogleTest builds a new fixture for every test, so a scene control bound in one test does
    // not carry over to the next.
    morva::game::GameRegistries registries;
};

// A stage's create fails on any display maker left empty.
TEST_F(GameRegistriesTest, EveryDisplayMakerIsFilled)
{
    const morva::action::cmp::hud::HudFactories& hud = registries.hud();
    EXPECT_TRUE(hud.lifeGauge && hud.skillGauge && hud.flowerGauge && hud.gaugeFrame && hud.bossGaugeFrame &&
                hud.comboCounter && hud.skillNameBanner && hud.boardWindow && hud.skillBackdrop && hud.banner &&
                hud.itemArea);
    // The made part is a temporary that lives until the end of the statement, long enough for the
    // cast to look at it.
    EXPECT_NE(dynamic_cast<morva::player::adapt::BoardWindowPart*>(hud.boardWindow(800, 600).get()), nullptr);
    EXPECT_NE(dynamic_cast<morva::player::adapt::ItemAreaPart*>(hud.itemArea().get()), nullptr);
}

TEST_F(GameRegistriesTest, TheWorldMakesRuziTheEnemiesThePartnerAndTheSpecialItems)
{
    const obj::WorldFactories& world = registries.world();
    // An ASSERT, because the next line runs this maker.
    ASSERT_TRUE(world.player);
    EXPECT_NE(dynamic_cast<obj::Ruzi*>(world.player().get()), nullptr);
    // Only the key is looked up and no enemy is made, so a wrong class under a right number would
    // pass here.
    for (int32_t id : {obj::SLIME1, obj::SLIME2, obj::SLIME_YELLOW, obj::SLIME_RED, obj::KILLER_BEE,
                       obj::KILLER_BEE_PURPLE, obj::KILLER_BEE_RED, obj::SNAKE, obj::SNAKE_RED, obj::CENTIPEDE,
                       obj::CENTIPEDE_BLUE, obj::WOLF, obj::WOLF_DARK, obj::MAGICIAN_MUD_MAN, obj::MAGICIAN_MUD_MAN2,
                       obj::MAGICIAN_MUD_MAN_small, obj::MAGICIAN_MUD_MAN_small_BLUE}) {
        EXPECT_EQ(world.enemies.count(id), 1u) << id;
    }
    for (int32_t id : {obj::DUMMY_FLOWER, obj::EID_TRAP_LU, obj::EID_TRAP_U, obj::EID_TRAP_RU, obj::EID_TRAP_L,
                       obj::EID_TRAP_, obj::EID_TRAP_D, obj::EID_TRAP_NEEDLE, obj::EID_TRAP_NEEDLE_REVERSE}) {
        EXPECT_EQ(world.enemies.count(id), 1u) << id;
    }
    for (int32_t code : {obj::PARTNER_RUZI, obj::PARTNER_KAREN, obj::PARTNER_ARMNADA}) {
        EXPECT_EQ(world.partners.count(code), 1u) << code;
    }
    // The size is exact: adding or dropping a special item fails here until the number is changed
    // as well.
    EXPECT_EQ(world.specialItems.size(), 16u) << "one of each special-item class";
    for (int32_t id : {obj::MAGICIAN_WIND, obj::MAGICIAN_ICE, obj::MAGICIAN_FIRE, obj::MAGICIAN_LIGHT,
                       obj::MAGICIAN_DARK, obj::EID_SHADOW_RENIS, obj::EID_SHADOW_IRENE}) {
        EXPECT_EQ(world.enemies.count(id), 1u) << id;
    }
    // Stops the test before at(), which throws for a missing key.
    ASSERT_EQ(world.bosses.count(obj::BOSS_RENIS), 1u);
    // Kept in a local because both the boss and the group are examined; Renis comes alone, so her
    // group is null.
    const obj::BossBuild renis = world.bosses.at(obj::BOSS_RENIS)(morva::LEVEL_NORMAL);
    EXPECT_NE(dynamic_cast<obj::Renis*>(renis.boss.get()), nullptr);
    EXPECT_EQ(renis.group, nullptr);
    ASSERT_EQ(world.bosses.count(obj::BOSS_IRENE), 1u);
    EXPECT_NE(dynamic_cast<obj::Irene*>(world.bosses.at(obj::BOSS_IRENE)(morva::LEVEL_NORMAL).boss.get()), nullptr);
    ASSERT_TRUE(world.lifeDisplay);
}

// The parts that make textures at once take the scene control's device as
// it is when the stage builds them, not as it was when the registries were
// filled.
TEST_F(GameRegistriesTest, RuziAndTheLifeBarGetTheSceneControlsDevice)
{
    kolt::dxt::SceneControl control;
    // Bound before setDevice, so a maker that copied the device at binding time would miss the one
    // set below.
    registries.bindSceneControl(&control);
    const auto device = morva::test::makeDevice(headless().graphicsBackend());
    control.setDevice(device.get());
    auto player = registries.world().player();
    // The static_cast checks nothing at run time; it relies on the player being a Ruzi, which the
    // test above establishes.
    EXPECT_EQ(static_cast<obj::Ruzi*>(player.get())->device, device.get());
    auto bar = registries.world().lifeDisplay();
    auto* part = dynamic_cast<morva::player::adapt::EnemyLifeBarPart*>(bar.get());
    ASSERT_NE(part, nullptr);
    EXPECT_NE(part->bar().getHpTexture(), nullptr);
    EXPECT_NE(part->bar().getBackTexture(), nullptr);
}

}  // namespace
