#pragma once
#include "action/obj/AttackSpawn.h"
#include "action/obj/Slash.h"
#include "classlib/dxt/event/InputRepeat.h"
#include "player/characters/Player.h"
#include "player/partners/Partner.h"
#include "records/config/SettingData.h"
#include "tests/action/WorldDoubles.h"

#include <string>
#include <vector>

namespace morva::test {

// A pad whose held buttons the test sets, with the repeat rules of the real
// devices and the action scene's key set-up: directions, attack, skill and
// soak once per press, jump every frame while held.
class ScriptedPad : public kolt::dxt::event::InputRepeat {
public:
    explicit ScriptedPad(const morva::config::SettingData& settings)
    {
        using morva::config::SettingData;
        for (int bit : {1, 2, 4, 8}) {
            setRepeat(bit, 0, 0, 0, 0);
        }
        for (auto action : {SettingData::ACTION_ATTACK, SettingData::ACTION_SKILL, SettingData::ACTION_SOAK,
                            SettingData::ACTION_PAUSE}) {
            setRepeat(settings.getButton(action), 0, 0, 0, 0);
        }
        setRepeat(settings.getButton(SettingData::ACTION_JUMP), 4, 0, 0, 0);
    }
    bool setup(platform::InputDevices*, platform::Window*) override { return true; }
    int poll() override { return word; }

    int word = 0;
};

// A heroine with the parameters of the game's own and scripts that record
// what they were asked: each attack script releases one slash of the power
// base, each skill script pays its cost (20 points) the way every skill does.
class TestHeroine : public morva::action::obj::Player {
public:
    static constexpr int32_t SKILL_COST = 20;
    static constexpr const char16_t* POSE_IMAGE = u"image/test/heroine_liberate.kte";

    TestHeroine()
    {
        setHitRect(-1, 14, -11, 11, -34, 34);
        bodyRect = {0, 15, -14, 14, -34, 34};
        footRect = {0, 50, -14, 14, 0, 0};
        receiverOffsetX = -29;
        receiverOffsetY = 18;
        gravity = 5;
        period = 5;
        liberatePoseFrames = 5;
        liberatePosePeriod = 3;
        applyParameters();
    }

    std::vector<std::string> calls;
    bool refuseSkills = false;

    // The power base: half as strong again while liberated.
    int32_t currentPower() const
    {
        return has(morva::action::obj::MS_LIBERATION) ? static_cast<int32_t>(attackPower * 1.5) : attackPower;
    }

    const char16_t* getStandImage() override { return u"image/test/heroine_stand.kte"; }
    const char16_t* getWalkImage() override { return u"image/test/heroine_walk.kte"; }
    const char16_t* getJumpUpImage() override { return u"image/test/heroine_up.kte"; }
    const char16_t* getJumpDownImage() override { return u"image/test/heroine_down.kte"; }
    const char16_t* getDamageImage() override { return u"image/test/heroine_damage.kte"; }
    const char16_t* getDeadImage() override { return u"image/test/heroine_dead.kte"; }
    void loadStandTexture() override { loadTexture(getStandImage(), 64, 64, 4); }
    void loadWalkTexture() override { loadTexture(getWalkImage(), 64, 64, 4); }
    void loadJumpUpTexture() override { loadTexture(getJumpUpImage()); }
    void loadJumpDownTexture() override { loadTexture(getJumpDownImage()); }
    void loadDamageTexture() override { loadTexture(getDamageImage()); }
    void loadDeadTexture() override { loadTexture(getDeadImage()); }
    void loadMagicTexture() override {}
    void selectGroundAttackAnimation() override {}
    void selectGroundSkillAnimation() override {}
    void selectAirAttackAnimation() override {}
    void selectAirSkillAnimation() override {}

    const char16_t* getLiberatePoseImage() override { return POSE_IMAGE; }
    void loadLiberatePoseTexture() override { loadTexture(POSE_IMAGE, 64, 64, 5); }

    const char16_t* getDashImage() override { return u"image/test/heroine_dash.kte"; }
    const char16_t* getDashAttackImage() override { return u"image/test/heroine_dash_attack.kte"; }
    const char16_t* getSoakImage() override { return u"image/test/heroine_soak.kte"; }
    const char16_t* getSkillNameImageN() override { return u"image/test/name_n.kte"; }
    const char16_t* getSkillNameImageF() override { return u"image/test/name_f.kte"; }
    const char16_t* getSkillNameImageD() override { return u"image/test/name_d.kte"; }
    const char16_t* getSkillNameImageU() override { return u"image/test/name_u.kte"; }
    const char16_t* getSkillNameImageJN() override { return u"image/test/name_jn.kte"; }
    const char16_t* getSkillNameImageJF() override { return u"image/test/name_jf.kte"; }
    const char16_t* getSkillNameImageJD() override { return u"image/test/name_jd.kte"; }
    const char16_t* getSkillNameImageJU() override { return u"image/test/name_ju.kte"; }
    void keepDashAttackAnimation() override {}
    void loadAttackTextures() override { loadTexture(u"image/test/heroine_attack.kte", 64, 64, 4); }
    void loadDashTexture() override { loadTexture(getDashImage(), 64, 64, 4); }
    void loadDashAttackTexture() override { loadTexture(getDashAttackImage(), 64, 64, 4); }
    void loadSoakTexture() override { loadTexture(getSoakImage(), 64, 64, 4); }

    bool attackGroundNeutral() override { return strike("ground-neutral", 0); }
    bool attackGroundForward() override { return strike("ground-forward", 4); }
    bool attackGroundUp() override { return strike("ground-up", 1); }
    bool attackGroundDown() override { return strike("ground-down", 2); }
    bool attackDash() override { return strike("dash", -1); }
    bool attackAirNeutral() override { return strike("air-neutral", AIR_MOVE | 0); }
    bool attackAirForward() override { return strike("air-forward", AIR_MOVE | 4); }
    bool attackAirUp() override { return strike("air-up", AIR_MOVE | 1); }
    bool attackAirDown() override { return strike("air-down", AIR_MOVE | 2); }
    bool skillN() override { return skill("N"); }
    bool skillF() override { return skill("F"); }
    bool skillU() override { return skill("U"); }
    bool skillD() override { return skill("D"); }
    bool skillJN() override { return skill("JN"); }
    bool skillJF() override { return skill("JF"); }
    bool skillJU() override { return skill("JU"); }
    bool skillJD() override { return skill("JD"); }

    void applyParameters() override
    {
        walkSpeed = 3;
        hp = maxHp = 100;
        defence = 0;
        jumpPower = 4;
        jumpHoldFrames = 5;
        invincibleFrames = 120;
        skillPoints = maxSkillPoints = 100;
        spRefillDelaySteps = 20;
        spRefillAmount = 1;
        attackLength = 23;
        attackPeriod = 4;
        attackPower = 5;
        initMoveTables();
    }
    bool runSkillScript() override { return false; }

private:
    // Each strike counts as a use of its move, as a combo's steps do.
    bool strike(const char* name, int32_t move)
    {
        calls.emplace_back(name);
        if (move >= 0) {
            countMoveUse(move);
        }
        morva::action::obj::AttackSpawn spawn;
        spawn.kind = morva::action::obj::KIND_PLAYER_ATTACK;
        spawn.attribute = 1;
        spawn.offsetX = -20;
        spawn.halfWidth = 20;
        spawn.halfHeight = 20;
        spawn.power = currentPower();
        spawn.delay = attackPeriod;
        spawn.period = attackPeriod;
        createAttack(spawn);
        return true;
    }
    bool skill(const char* name)
    {
        if (refuseSkills) {
            return false;
        }
        if (!has(morva::action::obj::MS_LIBERATION)) {
            if (skillPoints < SKILL_COST) {
                return false;
            }
            skillPoints -= SKILL_COST;
            spRefillStep = 0;
        }
        calls.push_back(std::string("skill-") + name);
        return true;
    }
};

// A partner whose four help attacks write their names; the help pictures
// are sheets of 4 frames.
class TestPartner : public morva::action::obj::help::Partner {
public:
    TestPartner()
    {
        setBodyMeasurements();
        forwardWaitFrames = 10;
        upWaitFrames = 20;
        downWaitFrames = 30;
    }

    std::vector<std::string> helps;

    const char16_t* getStandImage() override { return u"image/test/partner_stand.kte"; }
    const char16_t* getWalkImage() override { return u"image/test/partner_walk.kte"; }
    const char16_t* getJumpUpImage() override { return u"image/test/partner_up.kte"; }
    const char16_t* getJumpDownImage() override { return u"image/test/partner_down.kte"; }
    const char16_t* getDamageImage() override { return u"image/test/partner_damage.kte"; }
    void loadStandTexture() override { loadTexture(getStandImage(), 64, 64, 4); }
    void loadWalkTexture() override { loadTexture(getWalkImage(), 64, 64, 4); }
    void loadJumpUpTexture() override { loadTexture(getJumpUpImage()); }
    void loadJumpDownTexture() override { loadTexture(getJumpDownImage()); }
    void loadDamageTexture() override { loadTexture(getDamageImage()); }

    void helpNeutral() override { help("neutral", helpNeutralAnimation.get()); }
    void helpForward() override { help("forward", helpForwardAnimation.get()); }
    void helpUp() override { help("up", helpUpAnimation.get()); }
    void helpDown() override { help("down", helpDownAnimation.get()); }
    const char16_t* getHelpNeutralImage() override { return u"image/test/help_n.kte"; }
    const char16_t* getHelpForwardImage() override { return u"image/test/help_f.kte"; }
    const char16_t* getHelpUpImage() override { return u"image/test/help_u.kte"; }
    const char16_t* getHelpDownImage() override { return u"image/test/help_d.kte"; }
    void loadHelpNeutralTexture() override { loadHelpSheet(getHelpNeutralImage(), 64, 64, 4); }
    void loadHelpForwardTexture() override { loadHelpSheet(getHelpForwardImage(), 64, 64, 4); }
    void loadHelpUpTexture() override { loadHelpSheet(getHelpUpImage(), 64, 64, 4); }
    void loadHelpDownTexture() override { loadHelpSheet(getHelpDownImage(), 64, 64, 4); }
    void loadHelpSounds() override { helps.emplace_back("sounds"); }

private:
    void help(const char* name, morva::action::obj::Animation* picture)
    {
        helps.emplace_back(name);
        showHelp(picture);
    }
};

// One room with a floor under the real object manager and the default keys,
// with a heroine of the given class made by the player factory. A rig built
// on it registers what else its stage needs, then places her.
template <class Hero>
struct HeroRig {
    Trace trace;
    FakeStageData stage{trace};
    FakeSceneLink link;
    morva::action::Camera camera;
    morva::action::data::PlayerData progress;
    morva::config::SettingData settings;
    morva::action::obj::WorldFactories factories;
    morva::action::obj::ObjectManager world;
    ScriptedPad pad{settings};
    Hero* hero = nullptr;

    static constexpr int32_t FLOOR_Y = 448;

    HeroRig(const HeroRig&) = delete;
    HeroRig& operator=(const HeroRig&) = delete;

    int32_t key(morva::config::SettingData::ButtonAction action) const { return settings.getButton(action); }

    // One frame with these buttons held.
    void frame(int word)
    {
        pad.word = word;
        pad.update();
        world.update(&pad);
    }
    void frames(int count, int word)
    {
        for (int i = 0; i < count; ++i) {
            frame(word);
        }
    }
    // A press of a key (with these others held), then a frame with it let go.
    void press(int32_t keyMask, int32_t held = 0)
    {
        frame(keyMask | held);
        frame(held);
    }
    // Frames with nothing held until the heroine stands on the floor.
    void settle()
    {
        for (int i = 0; i < 60 && !(hero->has(morva::action::obj::MS_STAND) && hero->vy == 0.0F); ++i) {
            frame(0);
        }
    }

protected:
    // The room, the camera over it and the world wired to them; the heroine
    // is made but neither loaded nor placed.
    HeroRig()
    {
        stage.room = roomFromArt({
            "....................", "....................", "....................", "....................",
            "....................", "....................", "....................", "....................",
            "....................", "....................", "....................", "....................",
            "....................", "....................", "####################",
        });
        stage.restartX = 300;
        stage.restartY = FLOOR_Y - 50;
        camera.screenWidth = 800;
        camera.screenHeight = 600;
        camera.mapWidth = stage.getMapWidth();
        camera.mapHeight = stage.getMapHeight();
        factories.player = [this] {
            auto made = std::make_unique<Hero>();
            hero = made.get();
            return made;
        };
        world.camera = &camera;
        world.stageData = &stage;
        world.sceneLink = &link;
        world.playerData = &progress;
        world.settings = &settings;
        world.factories = &factories;
        world.pictureReader = [](const kolt::KString&, int32_t w, int32_t h, int32_t frames) {
            return std::unique_ptr<morva::action::obj::IPicture>(
                std::make_unique<FakePicture>(w > 0 ? w : 64, h > 0 ? h : 64, frames));
        };
        world.createPlayer();
    }
    ~HeroRig() = default;

    // Loads her (and the partner she was handed), places her at the restart
    // point and lets her come to stand.
    void place()
    {
        hero->loadAll();
        hero->loadSounds();
        world.resetPlayer();
        settle();
    }
};

// The test heroine placed on the floor with a partner (unless told not to)
// and one kind of enemy the tests can spawn.
struct PlayerRig : HeroRig<TestHeroine> {
    TestHeroine*& heroine = hero;
    TestPartner* partner = nullptr;

    explicit PlayerRig(bool withPartner = true)
    {
        factories.registerPartner(0x90000, [this] {
            auto made = std::make_unique<TestPartner>();
            partner = made.get();
            return made;
        });
        factories.registerEnemy(1, [](int32_t level) { return std::make_unique<TestEnemy>(nullptr, "enemy", level); });
        if (withPartner) {
            world.getPartner(0x90000);
        }
        place();
    }

    // An enemy taken straight into the active list at a point.
    TestEnemy* activeEnemy(int32_t x, int32_t y)
    {
        auto* e = static_cast<TestEnemy*>(world.spawnEnemy(1, x, y));
        world.activeEnemyList.push_back(std::move(world.enemyList.back()));
        world.enemyList.pop_back();
        return e;
    }
};

}  // namespace morva::test
