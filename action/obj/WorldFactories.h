#pragma once
#include "action/obj/IEnemyLifeDisplay.h"
#include "action/obj/IWorldPlayer.h"
#include "action/obj/Item.h"
#include "action/obj/MultiBoss.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace morva::action::obj {

// What a boss number builds: one boss or a group.
struct BossBuild {
    std::unique_ptr<Boss> boss;
    std::unique_ptr<MultiBoss> group;
};

// The makers of every class the object manager builds but that lives above
// it (the player side, the enemies, the bosses, the HUD's life bar, the
// special items): the program fills one at start-up and hands it to every
// object manager; tests fill their own.
struct WorldFactories {
    using EnemyMaker = std::function<std::unique_ptr<enemy::Enemy>(int32_t level)>;
    using BossMaker = std::function<BossBuild(int32_t level)>;

    // The makers of an enemy number; the enemy is built at the given level.
    void registerEnemy(int32_t id, EnemyMaker maker) { enemies[id] = std::move(maker); }
    // One instance of the class is built and loaded at stage start, in the
    // order the classes were added.
    void addPreload(EnemyMaker maker) { preloads.push_back(std::move(maker)); }
    // An enemy class in one step: its maker under its number, and its
    // preload, so no class the maps place can go without its pictures.
    void registerEnemyClass(int32_t id, EnemyMaker maker)
    {
        addPreload(maker);
        registerEnemy(id, std::move(maker));
    }
    void registerBoss(int32_t id, BossMaker maker) { bosses[id] = std::move(maker); }
    void registerPartner(int32_t code, std::function<std::unique_ptr<IWorldPartner>()> maker)
    {
        partners[code] = std::move(maker);
    }

    std::function<std::unique_ptr<IWorldPlayer>()> player;
    std::map<int32_t, std::function<std::unique_ptr<IWorldPartner>()>> partners;
    std::map<int32_t, EnemyMaker> enemies;
    std::vector<EnemyMaker> preloads;
    std::map<int32_t, BossMaker> bosses;
    std::function<std::unique_ptr<IEnemyLifeDisplay>()> lifeDisplay;
    // One of each special-item class, whose pictures load at stage start.
    std::vector<std::function<std::unique_ptr<Item>()>> specialItems;
};

}  // namespace morva::action::obj
