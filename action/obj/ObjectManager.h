#pragma once
#include "action/obj/AttackEffect.h"
#include "action/obj/AttackObject.h"
#include "action/obj/EvilSpirit.h"
#include "action/obj/EvilSpiritReceiver.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/Item.h"
#include "action/obj/WorldFactories.h"
#include "classlib/util/KString.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kolt::dxt {
class DirectGraphics;
}
namespace kolt::dxt::event {
class InputInterface;
}
namespace kolt::sound {
class ISound;
class SoundManager;
}  // namespace kolt::sound
namespace morva::config {
class SettingData;
}
namespace morva::action {
class Camera;
class SceneLink;
}  // namespace morva::action
namespace morva::action::stage {
class IStageData;
}

namespace morva::action::obj {

enum ObjectManagerState : int32_t {
    STATE_PLAY = 0x6801,          // input drives the player
    STATE_SCRIPTED_WALK = 0x6802, // the event queue drives the player
};

// The world of one action stage: it owns every object of the stage in its
// lists, steps them once per frame in a fixed order, wakes enemies as the
// camera reaches them, pushes bodies apart, resolves attacks, pick-ups and
// absorption, follows the player with the camera, and carries the scripted
// walks, the sign-board and talk triggers and the end-of-fight slow motion.
// The action scene creates it, sets its shared records and calls update and
// draw every frame.
class ObjectManager : public IObjectWorld {
public:
    using TextureMap = std::map<kolt::KString, std::unique_ptr<IPicture>>;
    using PictureReader =
        std::function<std::unique_ptr<IPicture>(const kolt::KString& path, int32_t cellWidth, int32_t cellHeight,
                                                int32_t frameCount)>;

    // An enemy in one of the enemy lists: ordinary enemies belong to the
    // list; bosses and group members are only referred to.
    struct EnemySlot {
        enemy::Enemy* enemy = nullptr;
        std::unique_ptr<enemy::Enemy> owned;
    };

    ObjectManager();
    virtual ~ObjectManager();
    ObjectManager(const ObjectManager&) = delete;
    ObjectManager& operator=(const ObjectManager&) = delete;

    // --- the frame ---------------------------------------------------------
    // One frame; true when the player is finished (dead and gone, or fallen
    // out of the room). A null input skips the input step.
    bool update(kolt::dxt::event::InputInterface* input);
    void draw(kolt::dxt::DirectGraphics* dxg);
    // A scripted walk of count steps; a count below 1 is ignored.
    void queueEvents(int32_t count, int32_t code, int32_t value);
    void resetPlayer();
    // What a restart clears: attacks, effects, heal items, the special items
    // on the map (forgotten, the stage data owns them), ordinary enemies and
    // spirits, and the slow motion.
    void clearForRestart();
    void shiftAll(int32_t dx, int32_t dy);
    void showSkillName(IPicture* picture);
    void releaseEnemys();
    bool areEnemyListsEmpty() const { return enemyList.empty() && activeEnemyList.empty(); }
    int32_t getPlayerHp() const;
    int32_t getBossHp() const;
    int32_t cameraTopFor(int32_t y, int32_t mapHeight) const;
    CharaObject* getPlayerChara() { return player != nullptr ? &player->chara() : nullptr; }
    const CharaObject* getPlayerChara() const { return player != nullptr ? &player->chara() : nullptr; }

    // --- factories -----------------------------------------------------------
    void createPlayer();
    void getPartner(int32_t code);
    // The enemy of a number, or null for 0; IllegalArgumentException for a
    // number that names no enemy.
    std::unique_ptr<enemy::Enemy> getEnemy(int32_t id);
    enemy::Enemy* spawnEnemy(int32_t id, int32_t x, int32_t y);
    // As spawnEnemy for a map's enemy grid: a number that names no enemy is
    // skipped and reported once.
    enemy::Enemy* spawnGridEnemy(int32_t id, int32_t x, int32_t y);
    virtual void addPreloaded(std::unique_ptr<enemy::Enemy> enemy);
    // One of every class the factories preload, at the settings' level.
    virtual void preloadAllEnemies();
    virtual void registBoss(int32_t stageNumber);
    // Lists the boss (or every member of the group) at the point, in the
    // room in play, which becomes the boss's room.
    void placeBoss(int32_t x, int32_t y);
    // Takes the boss, or every member of the group, out of both lists and
    // keeps it for the next placeBoss.
    void unlistBoss();
    // A boss fights only in her own room: in any other room in play she is
    // taken from the lists until the stage places her again.
    void unlistBossOutsideItsRoom();
    // Every picture and sound the stage needs; a picture that cannot be read
    // raises, so the stage never runs without it.
    void loadResources();

    // --- resolution (run by update) ---------------------------------------
    void checkAttacks();
    void pickUpItems();
    void absorbSpirits();
    int32_t countCombo();

    // --- IObjectWorld -------------------------------------------------------
    const stage::StageMap* getMap() const override;
    bool isInsideMap(const ActionObject& attack) const override;
    void addAttack(std::unique_ptr<AttackObject> attack) override;
    void addAttackEffect(std::unique_ptr<AttackEffect> effect) override;
    void removeAttackEffectsByTexture(const IPicture* picture) override;
    IPicture* findTexture(const kolt::KString& path) override;
    const IPicture* findTexture(const kolt::KString& path) const;
    IPicture* registerTexture(const kolt::KString& path, std::unique_ptr<IPicture> picture) override;
    void keepScreenEffectsReady(const ActionObject& asker, int32_t screens) override;
    // The screens kept ready for the classes that asked (keepScreenEffectsReady).
    int32_t screenEffectsKept() const { return heroineSideScreens_ + foesScreens_; }
    std::unique_ptr<IPicture> readPlainPicture(const kolt::KString& path, int32_t cellWidth, int32_t cellHeight,
                                               int32_t frameCount) override;
    std::unique_ptr<IPicture> readPicture(const kolt::KString& path, int32_t cellWidth, int32_t cellHeight,
                                          int32_t frameCount) override;
    void interruptSoak() override;
    void addHealItem(std::unique_ptr<Item> item) override;
    void addSpirit(std::unique_ptr<EvilSpirit> spirit) override;
    void startSlowMotion(int32_t divisor) override;
    void clearAttacks() override;

    // --- fields, set by the scene or read by it ------------------------------
    bool multiBossMode = false;
    bool halted = false;
    int32_t combo = 0;
    int32_t slowCounter = -1;
    int32_t slowDivisor = 1;
    int32_t state = STATE_PLAY;
    std::unique_ptr<IWorldPlayer> player;
    std::unique_ptr<Boss> boss;
    std::unique_ptr<MultiBoss> multiBoss;
    TextureMap* textureMap = nullptr;
    Camera* camera = nullptr;
    config::SettingData* settings = nullptr;
    data::PlayerData* playerData = nullptr;
    stage::IStageData* stageData = nullptr;
    std::unique_ptr<EvilSpiritReceiver> receiver;
    std::unique_ptr<IEnemyLifeDisplay> enemyLifeDisplay;
    std::vector<EnemySlot> enemyList;
    std::vector<EnemySlot> activeEnemyList;
    std::vector<std::unique_ptr<enemy::Enemy>> preloadList;
    std::vector<std::unique_ptr<AttackObject>> playerAttackList;
    std::vector<std::unique_ptr<AttackObject>> enemyAttackList;
    std::vector<std::unique_ptr<AttackEffect>> attackEffectList;
    std::vector<std::unique_ptr<Item>> healItemList;
    // Items marked kept (value non-zero) belong to the stage data.
    std::vector<Item*> specialItemList;
    std::vector<std::unique_ptr<EvilSpirit>> spiritsList;
    std::deque<std::pair<int32_t, int32_t>> eventQueue;
    SceneLink* sceneLink = nullptr;
    kolt::sound::ISound* healSound = nullptr;
    kolt::sound::ISound* specialSound = nullptr;
    kolt::sound::ISound* discoverSound = nullptr;
    kolt::sound::SoundManager* soundManager = nullptr;
    const WorldFactories* factories = nullptr;
    PictureReader pictureReader;
    // The reader of pictures without a see-through colour; pictureReader
    // reads them when it is empty.
    PictureReader plainPictureReader;
    // Keeps memory ready for that many screen-sized effects (0: none); the
    // world asks it for 0 again when it goes.
    std::function<void(int32_t)> screenEffectsKeeper;

    // Takes a special item onto the map that the world deletes when it is
    // picked up or removed.
    void addSpecialItem(std::unique_ptr<Item> item) override;
    const data::PlayerData* getProgress() const override { return playerData; }
    // Takes a special item onto the map that stays the stage data's.
    void addKeptSpecialItem(Item* item);
    void removeSpecialItems();

private:
    int32_t level() const;
    IPicture* registered(const kolt::KString& path) const;
    bool frameReady();
    void checkTalk();
    void playInput(kolt::dxt::event::InputInterface* input, int32_t& buttons);
    void runEventQueue();
    void placeReceiver();
    void followCamera();
    void activateEnemies();
    void stepEnemies();
    // Takes the enemy from the active list; a boss or a group member goes
    // from the world only when it was struck down.
    void leaveEnemyList(size_t index, bool struckDown);
    void deleteEnemyIfDone(enemy::Enemy* gone);
    void listOnce(enemy::Enemy* placed);
    // One boss (or member) reset and listed at a point.
    void placeOne(Boss& placed, int32_t x, int32_t y);
    // A boss or member that left the lists without being struck down goes
    // back to her place when her room is in play.
    void placeAgain(Boss& lost);
    Boss* bossOf(const enemy::Enemy* listed) const;
    void stepAttacks(std::vector<std::unique_ptr<AttackObject>>& list);
    void stepSpirits();
    void checkMoveEvent(bool upHeld);
    void pushBodies();
    void correctAfterPush(CharaObject& chara, int32_t direction);
    void updateScreenPositions();
    void applyItemCode(int32_t code);
    void discardSpecialItem(Item* item);
    bool playerAttacksHitEnemies();
    void enemyAttacksHitPlayer();
    template <typename List>
    void cancelAttacks(List& attackers, List& targets);
    CharaObject& playerChara() const { return player->chara(); }

    TextureMap ownTextures_;
    std::vector<std::unique_ptr<Item>> ownSpecialItems_;
    bool attacksCleared_ = false;
    // Up has been held since it took the player through a door: she comes
    // out standing in the door back, which opens only to a new press.
    bool upHeldThroughDoor_ = false;
    // The most the heroine's side and the rest asked for (keepScreenEffectsReady).
    int32_t heroineSideScreens_ = 0;
    int32_t foesScreens_ = 0;
    // Where the boss was last placed, and the room she was placed in.
    int32_t bossX_ = 0;
    int32_t bossY_ = 0;
    const stage::StageMap* bossRoom_ = nullptr;
    bool bossPlaced_ = false;
};

}  // namespace morva::action::obj
