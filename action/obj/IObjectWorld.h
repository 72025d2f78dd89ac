#pragma once
#include "classlib/util/KString.h"

#include <cstdint>
#include <memory>

namespace morva::action::stage {
class StageMap;
}

namespace morva::action::data {
class PlayerData;
}

namespace morva::action::obj {

class ActionObject;
class AttackObject;
class AttackEffect;
class IPicture;
class Item;
class EvilSpirit;

// What the objects ask of the world that owns them (the object manager):
// the room they move in, the lists they hand new attacks and effects to, the
// shared picture map and the spirit receiver. Every object reaches its world
// through its `owner`. The world owns what it is handed, and retires an
// object (ActionObject::retire) when it takes it out of a list, so the
// handles other objects hold read null from then on.
class IObjectWorld {
public:
    virtual ~IObjectWorld() = default;

    // The room in play; null before one is entered.
    virtual const stage::StageMap* getMap() const = 0;
    // Whether an attack still lies in the room (its cell size beyond the
    // right and bottom edges counts as inside).
    virtual bool isInsideMap(const ActionObject& attack) const = 0;

    // Takes the attack into the player-attack list or the enemy-attack list
    // by its kind.
    virtual void addAttack(std::unique_ptr<AttackObject> attack) = 0;
    // Plays the effect's sound (toggle, then play once) and takes it into the
    // attack-effect list.
    virtual void addAttackEffect(std::unique_ptr<AttackEffect> effect) = 0;
    // Removes and deletes every attack effect whose current picture is this one.
    virtual void removeAttackEffectsByTexture(const IPicture* picture) = 0;

    // The picture registered under a path, or null.
    virtual IPicture* findTexture(const kolt::KString& path) = 0;
    // Registers a picture under its path and returns the registered one: a
    // path already registered keeps its picture and the new copy is deleted.
    virtual IPicture* registerTexture(const kolt::KString& path, std::unique_ptr<IPicture> picture) = 0;
    // Reads a picture file, its top-left pixel see-through, cut into cells
    // (a cell size of 0 keeps the whole picture as one cell).
    // FileNotFoundException with the path when it cannot be read.
    virtual std::unique_ptr<IPicture> readPicture(const kolt::KString& path, int32_t cellWidth,
                                                  int32_t cellHeight, int32_t frameCount) = 0;
    // The same without a see-through colour, every pixel shown as the file
    // has it (an enemy's sprite sheets). A world that does not tell the two
    // apart reads it as readPicture does.
    virtual std::unique_ptr<IPicture> readPlainPicture(const kolt::KString& path, int32_t cellWidth,
                                                       int32_t cellHeight, int32_t frameCount)
    {
        return readPicture(path, cellWidth, cellHeight, frameCount);
    }
    // Makes the memory ready (touched) that `screens` screens' worth of the
    // asker's screen-sized effects, held at once, are kept in, for as long
    // as the world lives: a class that will show such effects asks at its
    // load, so that their first frames take no fresh pages. The world keeps
    // the most asked for by the heroine's side (her and her partner) and
    // the most asked for by the rest, together: a stage loads every foe it
    // may meet, and they show theirs one at a time, but the partner's help
    // may come in the middle of a boss's strike. Asking again (another of
    // the kind, or a load again) adds nothing. A world that draws nothing
    // keeps nothing.
    virtual void keepScreenEffectsReady(const ActionObject& /*asker*/, int32_t /*screens*/) {}

    // A hit on any character stops the spirit receiver soaking for the frame:
    // it loses all its flags and its particle counter.
    virtual void interruptSoak() = 0;

    // Takes a dropped healing item into the heal-item list.
    virtual void addHealItem(std::unique_ptr<Item> item) = 0;
    // Takes a released spirit into the spirit list.
    virtual void addSpirit(std::unique_ptr<EvilSpirit> spirit) = 0;
    // Takes a dropped special item (a scroll, a fragment) into the
    // special-item list; the world deletes it once it is picked up.
    virtual void addSpecialItem(std::unique_ptr<Item> item) = 0;
    // The progress record of the game in play; null when there is none.
    virtual const data::PlayerData* getProgress() const = 0;
    // From now on the world steps on every divisor-th frame only.
    virtual void startSlowMotion(int32_t divisor) = 0;
    // Deletes every player attack and every enemy attack.
    virtual void clearAttacks() = 0;
};

}  // namespace morva::action::obj
