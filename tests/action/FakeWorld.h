/*
 * Stands in for the game's object world in tests. Objects reach it through their owner pointer;
 * what they hand over is moved into public lists, and plain requests are kept as a count or as the
 * last value, so a test acts first and then reads the members. Pictures are fakes with a size but
 * no texture, kept by path like the real ones. roomFromArt builds a real StageMap from a few
 * strings, which a test may put into map; without it getMap returns null.
 */
#pragma once
#include "action/obj/AttackEffect.h"
#include "action/obj/AttackObject.h"
#include "action/obj/EvilSpirit.h"
#include "action/obj/Item.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/IPicture.h"
#include "action/stage/StageMap.h"
#include "classlib/excp/FileNotFoundException.h"
#include "tests/action/MemoryLines.h"
#include "tools/datagen/MapFile.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace morva::test {

// A picture of a given cell size and frame count, with no texture behind it.
class FakePicture : public morva::action::obj::IPicture {
public:
    FakePicture(int32_t cellWidth, int32_t cellHeight, int32_t frameCount)
        : cellWidth_(cellWidth), cellHeight_(cellHeight), frameCount_(frameCount)
    {
    }
    int32_t getCellWidth() const override { return cellWidth_; }
    int32_t getCellHeight() const override { return cellHeight_; }
    int32_t getFrameCount() const override { return frameCount_; }
    // Null here means that only the size and frame count can be used; tests that need pixels
    // supply a picture class with a texture.
    kolt::dxt::material::Texture* getTexture() const override { return nullptr; }

private:
    int32_t cellWidth_;
    int32_t cellHeight_;
    int32_t frameCount_;
};

// A room of 32 x 32 tiles from a picture of its collision grid.
inline std::unique_ptr<morva::action::stage::StageMap> roomFromArt(std::initializer_list<const char*> art)
{
    // Each string is a row and each character a tile. At least one row is needed, because the
    // column count is taken from the first.
    auto grid = morva::datagen::gridFromArt(art);
    const auto columns = static_cast<int32_t>(grid.front().size());
    const auto rows = static_cast<int32_t>(grid.size());
    auto map = std::make_unique<morva::action::stage::StageMap>(800, 600);
    // The grid is moved away here, so its columns and rows have to be read before. The room passes
    // through the text form of a map file and the normal loader, from lines held in memory.
    MemoryLines lines(morva::datagen::mapFileLines(morva::datagen::roomWithLayers(columns, rows, std::move(grid), {})));
    map->load(lines, kolt::KString(u"data/test.txt"));
    return map;
}

// The world as the objects see it, keeping what they hand over so tests can
// look at it. Pictures are read as fake ones of the size the caller asks
// (whole pictures 64 x 64), except the paths listed as missing.
class FakeWorld : public morva::action::obj::IObjectWorld {
public:
    using ActionObject = morva::action::obj::ActionObject;
    using AttackObject = morva::action::obj::AttackObject;
    using AttackEffect = morva::action::obj::AttackEffect;
    using IPicture = morva::action::obj::IPicture;

    std::unique_ptr<morva::action::stage::StageMap> map;
    std::vector<std::unique_ptr<AttackObject>> playerAttacks;
    std::vector<std::unique_ptr<AttackObject>> enemyAttacks;
    std::vector<std::unique_ptr<AttackEffect>> effects;
    std::map<kolt::KString, std::unique_ptr<IPicture>> textures;
    // Paths listed here make readPicture throw, for tests of a file that cannot be found.
    std::set<kolt::KString> missing;
    // The successful reads in order, repeats included, which shows whether a picture was read
    // again or reused.
    std::vector<kolt::KString> reads;
    int32_t soakInterruptions = 0;
    // Used by isInsideMap alone and not taken from map, so a test with its own room size has to
    // set both.
    int32_t mapWidth = 640;
    int32_t mapHeight = 480;

    const morva::action::stage::StageMap* getMap() const override { return map.get(); }
    bool isInsideMap(const ActionObject& attack) const override
    {
        const int32_t w = attack.animation != nullptr ? attack.animation->getCellWidth() : 0;
        const int32_t h = attack.animation != nullptr ? attack.animation->getCellHeight() : 0;
        // The right and bottom limits allow one cell more, the left and top ones none. A cell 16
        // wide is inside from 0 up to 640 + 16 = 656, both included; without an animation the
        // margin is 0.
        return attack.x >= 0 && attack.x <= mapWidth + w && attack.y >= 0 && attack.y <= mapHeight + h;
    }
    void addAttack(std::unique_ptr<AttackObject> attack) override
    {
        // Any kind other than the player's goes to the enemy list.
        auto& list = attack->kind == morva::action::obj::KIND_PLAYER_ATTACK ? playerAttacks : enemyAttacks;
        list.push_back(std::move(attack));
    }
    void addAttackEffect(std::unique_ptr<AttackEffect> effect) override { effects.push_back(std::move(effect)); }
    void removeAttackEffectsByTexture(const IPicture* picture) override
    {
        // Compares picture addresses and destroys the matching effects; the picture itself stays
        // registered.
        std::erase_if(effects, [picture](const auto& effect) { return effect->currentPicture() == picture; });
    }
    IPicture* findTexture(const kolt::KString& path) override
    {
        const auto found = textures.find(path);
        return found != textures.end() ? found->second.get() : nullptr;
    }
    IPicture* registerTexture(const kolt::KString& path, std::unique_ptr<IPicture> picture) override
    {
        // The first picture of a path stays, and a later one is destroyed on return. Callers
        // therefore have to go on with the returned pointer and not with the one they passed in.
        auto& slot = textures[path];
        if (slot == nullptr) {
            slot = std::move(picture);
        }
        return slot.get();
    }
    std::unique_ptr<IPicture> readPicture(const kolt::KString& path, int32_t cellWidth, int32_t cellHeight,
                                          int32_t frameCount) override
    {
        // Checked before the path is noted, so a failed read does not appear in reads.
        if (missing.count(path) != 0) {
            throw kolt::excp::FileNotFoundException(path);
        }
        reads.push_back(path);
        // The width alone decides: 0 or less asks for the whole picture, whose frame count is -1.
        // Nothing is registered here; that is left to the caller.
        return cellWidth > 0 ? std::make_unique<FakePicture>(cellWidth, cellHeight, frameCount)
                             : std::make_unique<FakePicture>(64, 64, -1);
    }
    void keepScreenEffectsReady(const morva::action::obj::ActionObject& /*asker*/, int32_t screens) override
    {
        screenEffectsKept = screens;
    }
    void interruptSoak() override { soakInterruptions += 1; }
    void addHealItem(std::unique_ptr<morva::action::obj::Item> item) override { healItems.push_back(std::move(item)); }
    void addSpirit(std::unique_ptr<morva::action::obj::EvilSpirit> spirit) override
    {
        spirits.push_back(std::move(spirit));
    }
    void addSpecialItem(std::unique_ptr<morva::action::obj::Item> item) override
    {
        specialItems.push_back(std::move(item));
    }
    const morva::action::data::PlayerData* getProgress() const override { return progress; }
    void startSlowMotion(int32_t divisor) override { slowDivisor = divisor; }
    void clearAttacks() override
    {
        // Empties both attack lists but leaves the effects, which are no attacks.
        playerAttacks.clear();
        enemyAttacks.clear();
    }

    // The enemy attacks of one class, in the order they were added.
    template <typename T>
    std::vector<T*> enemyAttacksOf() const
    {
        std::vector<T*> found;
        for (const auto& attack : enemyAttacks) {
            // Classes derived from T match as well. The pointers stay owned by the world and are
            // valid only until the attack is removed.
            if (auto* typed = dynamic_cast<T*>(attack.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }

    std::vector<std::unique_ptr<morva::action::obj::Item>> healItems;
    std::vector<std::unique_ptr<morva::action::obj::EvilSpirit>> spirits;
    std::vector<std::unique_ptr<morva::action::obj::Item>> specialItems;
    // Not owned; a test that sets it has to keep the data alive. Until then objects see null as
    // the progress.
    const morva::action::data::PlayerData* progress = nullptr;
    // Holds the last divisor asked for; 0 is the state before any request.
    int32_t slowDivisor = 0;
    int32_t screenEffectsKept = 0;

    // Removes an effect as the world's list does: its handles read null.
    void removeEffect(size_t index) { effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(index)); }
};

}  // namespace morva::test
