#pragma once
#include "action/obj/Boss.h"
#include "action/obj/MultiBoss.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/Camera.h"
#include "action/scene/SceneLink.h"
#include "action/stage/IStageData.h"
#include "action/stage/StageMap.h"
#include "records/config/DifficultyLevel.h"
#include "records/data/PlayerData.h"
#include "tests/action/FakeWorld.h"
#include "tests/action/TestChara.h"

#include <string>
#include <vector>

namespace morva::test {

using Trace = std::vector<std::string>;

// The stage as the world sees it: one room, every query written to the trace.
class FakeStageData : public morva::action::stage::IStageData {
public:
    explicit FakeStageData(Trace& trace) : trace_(trace) {}

    // May be null; the size queries then answer 640 x 480, which is also the size of a 20 x 15
    // room of 32 pixel tiles.
    std::unique_ptr<morva::action::stage::StageMap> room;
    int32_t restartX = 100;
    int32_t restartY = 100;
    bool water = false;
    bool foothold = false;
    bool exitHere = false;
    bool doorExit = false;
    int32_t moveEventChecks = 0;
    int32_t eventEnds = 0;

    morva::action::stage::StageMap* currentMap() const override { return room.get(); }
    int32_t getMapWidth() const override { return room != nullptr ? room->getMapWidth() : 640; }
    int32_t getMapHeight() const override { return room != nullptr ? room->getMapHeight() : 480; }
    int32_t getRestartX() const override { return restartX; }
    int32_t getRestartY() const override { return restartY; }
    bool isFootholdCell(int32_t, int32_t) const override { return foothold; }
    // Noted under the name of the step that asks it. The method can be const and still write,
    // because the trace is held by reference.
    bool isWater(int32_t, int32_t) const override
    {
        trace_.push_back("breath-query");
        return water;
    }
    float gravityFactorAt(int32_t, int32_t) const override { return water ? 1.5F : 2.0F; }
    morva::action::stage::data::TalkData* findTalkAt(int32_t, int32_t) override
    {
        trace_.push_back("talk");
        return nullptr;
    }
    morva::action::stage::data::BoardData* findBoardAt(int32_t, int32_t) override { return nullptr; }
    bool checkHitMoveEvent(int32_t, int32_t, bool) override
    {
        trace_.push_back("move-event");
        return exitHere;
    }
    bool isDoorChange() const override { return doorExit; }
    void onEventEnd() override { eventEnds += 1; }

private:
    Trace& trace_;
};

class FakeSceneLink : public morva::action::SceneLink {
public:
    int32_t eventEnds = 0;
    int32_t bannerResets = 0;
    morva::action::obj::IPicture* skillName = nullptr;

    void startTalk(morva::action::stage::data::TalkData*) override {}
    void openBoard(morva::action::stage::data::BoardData*) override {}
    bool hasStartBanner() const override { return true; }
    void resetStartBanners() override { bannerResets += 1; }
    void showSkillName(morva::action::obj::IPicture* picture) override { skillName = picture; }
    void onEventEnd() override { eventEnds += 1; }
};

// The player: a test character that writes its steps to the trace.
class FakePlayer : public TestChara, public morva::action::obj::IWorldPlayer {
public:
    explicit FakePlayer(Trace& trace) : TestChara(morva::action::obj::KIND_PLAYER), trace_(trace)
    {
        // The callback captures this, so the player must stay at one address for as long as it can
        // be stepped.
        think = [this](TestChara&) { trace_.push_back("player-step"); };
    }

    CharaObject& chara() override { return *this; }
    bool input(kolt::dxt::event::InputInterface*) override
    {
        trace_.push_back("input");
        return false;
    }
    void applyParameters() override { parameterRefreshes += 1; }
    void updateBreath(bool) override { trace_.push_back("breath"); }
    void setReceiver(morva::action::obj::EvilSpiritReceiver* r) override { receiver = r; }
    void setProgress(morva::action::data::PlayerData* p) override { progress = p; }
    morva::action::obj::IWorldPartner* getPartner() override { return partner.get(); }
    // The player owns its partner: setting a new one destroys the old one, and setting null
    // removes it. Raw pointers from getPartner end there.
    void setPartner(std::unique_ptr<morva::action::obj::IWorldPartner> p) override { partner = std::move(p); }
    int32_t getSkillPoints() const override { return 0; }

    morva::action::obj::EvilSpiritReceiver* receiver = nullptr;
    morva::action::data::PlayerData* progress = nullptr;
    std::unique_ptr<morva::action::obj::IWorldPartner> partner;
    int32_t parameterRefreshes = 0;

private:
    Trace& trace_;
};

// The pictures and hooks every test enemy shares.
template <typename Base>
class Scripted : public Base {
public:
    Scripted(int32_t level, Trace* trace, std::string name) : Base(level), trace_(trace), name_(std::move(name))
    {
        // The base is a template parameter, so its members need this-> to be found. The foot box
        // reaches down to 20, one past the body's 19, so an enemy's feet are 20 below its point.
        this->gravity = 5;
        this->walkSpeed = 2;
        this->bodyRect = {0, 0, -10, 10, -20, 19};
        this->footRect = {0, 0, -10, 10, 16, 20};
        this->setHitRect(0, 0, -10, 10, -20, 19);
    }
    const char16_t* getStandImage() override { return u"image/test/enemy.kte"; }
    const char16_t* getWalkImage() override { return u"image/test/enemy.kte"; }
    const char16_t* getDamageImage() override { return u"image/test/enemy_damage.kte"; }
    const char16_t* getAttackImage() override { return nullptr; }
    void loadStandTexture() override { this->loadTexture(getStandImage()); }
    void loadWalkTexture() override {}
    void loadDamageTexture() override { this->loadTexture(getDamageImage()); }
    void loadMagicTexture() override {}
    void selectGroundAttackAnimation() override {}
    // The level makes no difference to health here. With 100 to start from, one StillAttack of
    // power 10 leaves 90, the figure the attack tests look for.
    void applyLevel(int32_t) override { this->hp = this->maxHp = hpAtSetup; }
    void think(int32_t tx, int32_t ty) override
    {
        // Noted before the base class runs, so that "think" comes ahead of the "step" written by
        // the hook the base calls.
        note("think");
        Base::think(tx, ty);
    }

    int32_t hpAtSetup = 100;

protected:
    // A null trace is allowed and makes the enemy silent, which suits tests that look only at its
    // state.
    void note(const char* what)
    {
        if (trace_ != nullptr) {
            trace_->push_back(name_ + "-" + what);
        }
    }

private:
    Trace* trace_;
    std::string name_;
};

class TestEnemy : public Scripted<morva::action::obj::enemy::ApproachEnemy> {
public:
    explicit TestEnemy(Trace* trace = nullptr, std::string name = "enemy", int32_t level = morva::LEVEL_NORMAL)
        : Scripted(level, trace, std::move(name))
    {
    }
    void onStart() override {}
    void approachHook() override { note("step"); }
};

class TestBoss : public Scripted<morva::action::obj::Boss> {
public:
    explicit TestBoss(Trace* trace = nullptr, std::string name = "boss", int32_t level = morva::LEVEL_NORMAL)
        : Scripted(level, trace, std::move(name))
    {
    }
    void onBossStart() override {}
    void updateBoss() override { note("step"); }
    void dropDamageSpirit() override { damageSpirits += 1; }
    int32_t damageSpirits = 0;
};

class TestGroup : public morva::action::obj::MultiBoss {
public:
    void notifyRemoveBoss(morva::action::obj::Boss*) override {}
};

// A world over one open room 20 x 15 tiles with a floor, a fake player
// standing at (100, 100), the camera 800 x 600 with the wake margins, and
// makers for enemy number 1 (TestEnemy) and boss numbers 1 and 2.
struct WorldRig {
    // The order of the members matters. The stage takes a reference to the trace, so the trace
    // must be built first, and the world comes after the objects it points to, so it is destroyed
    // before them.
    Trace trace;
    FakeStageData stage{trace};
    FakeSceneLink link;
    morva::action::Camera camera;
    morva::action::data::PlayerData progress;
    morva::action::obj::WorldFactories factories;
    morva::action::obj::ObjectManager world;
    // Not owned: the player factory fills it in when the world asks for its player.
    FakePlayer* player = nullptr;

    WorldRig()
    {
        // Set before the camera is sized, since the map size is read from this room. The floor is
        // row 14, whose top lies at 14 x 32 = 448.
        stage.room = roomFromArt({
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "....................",
            "####################",
        });
        camera.screenWidth = 800;
        camera.screenHeight = 600;
        camera.mapWidth = stage.getMapWidth();
        camera.mapHeight = stage.getMapHeight();
        camera.marginX = camera.marginY = morva::action::Camera::WAKE_MARGIN;
        // The factories capture this, so a rig must not be copied or moved once it is built.
        factories.player = [this] {
            auto made = std::make_unique<FakePlayer>(trace);
            player = made.get();
            return made;
        };
        factories.registerEnemy(1, [this](int32_t level) { return std::make_unique<TestEnemy>(&trace, "enemy", level); });
        world.camera = &camera;
        world.stageData = &stage;
        world.sceneLink = &link;
        world.playerData = &progress;
        world.factories = &factories;
        // Makes a picture without reading a file. A width or height of 0 or less becomes 64.
        world.pictureReader = [](const kolt::KString&, int32_t w, int32_t h, int32_t frames) {
            return std::unique_ptr<morva::action::obj::IPicture>(
                std::make_unique<FakePicture>(w > 0 ? w : 64, h > 0 ? h : 64, frames));
        };
        // Needs the factories and the stage in place already: the first call builds the player
        // through the factory, and the second puts it at the stage's restart point.
        world.createPlayer();
        world.resetPlayer();
        player->hitRects = {morva::action::obj::HitRect{0, 0, -10, 10, -20, 19}};
        player->setFlags(morva::action::obj::MS_STAND);
    }

    // An enemy taken straight into the active list at a point.
    TestEnemy* activeEnemy(int32_t x, int32_t y)
    {
        // Skips the wake test by moving the newest slot from the waiting list to the active one.
        // The cast holds because number 1 is registered as TestEnemy. Only the slot moves, so the
        // returned pointer stays good until the world drops the enemy.
        auto* e = static_cast<TestEnemy*>(world.spawnEnemy(1, x, y));
        world.activeEnemyList.push_back(std::move(world.enemyList.back()));
        world.enemyList.pop_back();
        return e;
    }
};

// An attack with one box around its point that lives until it is taken away.
class StillAttack : public morva::action::obj::AttackObject {
public:
    StillAttack(int32_t kind, int32_t x0, int32_t y0, bool keeps) : AttackObject(kind)
    {
        x = x0;
        y = y0;
        // Decides whether a hit uses the attack up: false means it is gone after the first one,
        // true means it stays in its list and can hit others.
        persistent = keeps;
        power = 10;
        gravitySuspended = true;
        setHitRect(0, 0, -8, 8, -8, 8);
    }
    bool updateAttack() override { return false; }
    bool isOutOfMap() override { return false; }
};

}  // namespace morva::test
