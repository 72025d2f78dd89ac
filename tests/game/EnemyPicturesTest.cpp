#include "action/obj/WorldFactories.h"
#include "action/obj/enemy/Enemy.h"
#include "enemies/bosses/ShadowBerferm.h"
#include "enemies/bosses/ShadowBlood.h"
#include "enemies/bosses/ShadowIrene.h"
#include "enemies/bosses/ShadowMelfy.h"
#include "enemies/bosses/ShadowMilfy.h"
#include "enemies/bosses/ShadowRenis.h"
#include "enemies/ordinary/Centipede.h"
#include "enemies/ordinary/CentipedeBlue.h"
#include "enemies/ordinary/DummyFlower.h"
#include "enemies/ordinary/KillerBee.h"
#include "enemies/ordinary/KillerBeePurple.h"
#include "enemies/ordinary/KillerBeeRed.h"
#include "enemies/ordinary/MagicianDark.h"
#include "enemies/ordinary/MagicianFire.h"
#include "enemies/ordinary/MagicianIce.h"
#include "enemies/ordinary/MagicianLight.h"
#include "enemies/ordinary/MagicianWind.h"
#include "enemies/ordinary/MudMan.h"
#include "enemies/ordinary/MudManBlue.h"
#include "enemies/ordinary/MudManTypeS.h"
#include "enemies/ordinary/MudManTypeS2.h"
#include "enemies/ordinary/RedSnake.h"
#include "enemies/ordinary/Slime1.h"
#include "enemies/ordinary/Slime2.h"
#include "enemies/ordinary/SlimeRed.h"
#include "enemies/ordinary/SlimeYellow.h"
#include "enemies/ordinary/Snake.h"
#include "enemies/ordinary/TrapGenerator.h"
#include "enemies/ordinary/TrapNeedle.h"
#include "enemies/ordinary/TrapNeedleR.h"
#include "enemies/ordinary/Wolf.h"
#include "enemies/ordinary/WolfDark.h"
#include "game/GameRegistries.h"
#include "records/config/DifficultyLevel.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

namespace obj = morva::action::obj;
namespace enemy = morva::action::obj::enemy;

// The 32 enemy classes in the order every stage preloads them. The order
// shows in play: a picture two classes read differently keeps the reading of
// the first to register it, so the dark slash spark is ShadowBlood's sixteen
// cells rather than ShadowBerferm's one picture, and the dark and fire plasma
// sparks are read plain, as the magicians read them, not see-through as the
// shadows do.
const std::vector<std::string>& preloadOrder()
{
    static const std::vector<std::string> order{typeid(enemy::Slime1).name(), typeid(enemy::Slime2).name(),
                                                typeid(enemy::SlimeYellow).name(), typeid(enemy::SlimeRed).name(),
                                                typeid(enemy::KillerBee).name(), typeid(enemy::KillerBeePurple).name(),
                                                typeid(enemy::KillerBeeRed).name(), typeid(enemy::Snake).name(),
                                                typeid(enemy::RedSnake).name(), typeid(enemy::Centipede).name(),
                                                typeid(enemy::CentipedeBlue).name(), typeid(enemy::Wolf).name(),
                                                typeid(enemy::WolfDark).name(), typeid(enemy::DummyFlower).name(),
                                                typeid(enemy::MagicianWind).name(), typeid(enemy::MagicianIce).name(),
                                                typeid(enemy::MagicianFire).name(), typeid(enemy::MagicianLight).name(),
                                                typeid(enemy::MagicianDark).name(),
                                                typeid(enemy::MudManTypeS).name(), typeid(enemy::MudManTypeS2).name(),
                                                typeid(enemy::MudMan).name(), typeid(enemy::MudManBlue).name(),
                                                typeid(enemy::TrapGenerator).name(), typeid(enemy::TrapNeedle).name(),
                                                typeid(enemy::TrapNeedleR).name(),
                                                typeid(obj::ShadowRenis).name(), typeid(obj::ShadowMelfy).name(),
                                                typeid(obj::ShadowMilfy).name(), typeid(obj::ShadowIrene).name(),
                                                typeid(obj::ShadowBlood).name(), typeid(obj::ShadowBerferm).name()};
    return order;
}

std::string classOf(const obj::WorldFactories::EnemyMaker& maker)
{
    const std::unique_ptr<enemy::Enemy> made = maker(morva::LEVEL_NORMAL);
    return typeid(*made).name();
}

class ProgramEnemies : public morva::test::ScratchFolder {
protected:
    morva::game::GameRegistries registries;
};

// A class registered without its preload spawns without pictures: the
// world finds none in its texture map. The stages' run (tests/e2e) checks
// every enemy their rooms place on the generated data set.
TEST_F(ProgramEnemies, EveryRegisteredClassPreloadsOnceInTheGamesOrder)
{
    const obj::WorldFactories& world = registries.world();
    std::vector<std::string> preloaded;
    for (const auto& maker : world.preloads) {
        preloaded.push_back(classOf(maker));
    }
    EXPECT_EQ(preloaded, preloadOrder());
    for (const auto& [id, maker] : world.enemies) {
        EXPECT_EQ(std::count(preloaded.begin(), preloaded.end(), classOf(maker)), 1) << "enemy number " << id;
    }
}

}  // namespace
