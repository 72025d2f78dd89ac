/*
 * Fills one world registry with enemies, special items and partners, and adds makers for the
 * player and the enemy life display that look up the graphics device each time they run.
 */
#include "game/GameRegistries.h"

#include "action/obj/SpecialItemRegistry.h"
#include "classlib/dxt/SceneControl.h"
#include "enemies/EnemyRegistry.h"
#include "player/PlayerRegistry.h"
#include "player/adapt/EnemyLifeBarPart.h"
#include "player/adapt/HudMakers.h"
#include "player/characters/Ruzi.h"

namespace morva::game {

namespace obj = action::obj;

GameRegistries::GameRegistries() : hud_(player::adapt::makeHudFactories())
{
    obj::enemy::registerEnemies(world_);
    obj::registerSpecialItems(world_);
    obj::registerPartners(world_);
    // Captures this, so the registries object must stay at its address and outlive any use of the
    // maker.
    world_.player = [this]() -> std::unique_ptr<obj::IWorldPlayer> {
        auto ruzi = std::make_unique<obj::Ruzi>();
        ruzi->device = device();
        return ruzi;
    };
    world_.lifeDisplay = [this]() -> std::unique_ptr<obj::IEnemyLifeDisplay> {
        return std::make_unique<player::adapt::EnemyLifeBarPart>(device());
    };
}

platform::gfx::Device* GameRegistries::device() const
{
    // With no scene control the result is null, and a player or life display made then is handed
    // that null.
    return sceneControl_ != nullptr ? sceneControl_->getDevice() : nullptr;
}

}  // namespace morva::game
