#pragma once
#include "action/obj/CharaObject.h"
#include "tests/action/FakeWorld.h"

#include <functional>

namespace morva::test {

// A character with one-cell pictures and a scripted will: `think` runs as
// its per-update hook. Its body is 20 wide and 40 high around the point
// (x, y), its feet a 20-wide strip ending 20 below it.
class TestChara : public morva::action::obj::CharaObject {
public:
    explicit TestChara(int32_t kind = morva::action::obj::KIND_ENEMY) : CharaObject(kind)
    {
        gravity = 5;
        hp = maxHp = 100;
        walkSpeed = 3;
        jumpPower = 4;
        bodyRect = {0, 0, -10, 10, -20, 19};
        footRect = {0, 0, -10, 10, 16, 20};
    }

    std::function<void(TestChara&)> think;
    int32_t deaths = 0;
    int32_t landings = 0;
    int32_t groundAttackPoses = 0;

    const char16_t* getStandImage() override { return u"image/test/stand.kte"; }
    const char16_t* getWalkImage() override { return u"image/test/walk.kte"; }
    const char16_t* getJumpUpImage() override { return u"image/test/up.kte"; }
    const char16_t* getJumpDownImage() override { return u"image/test/down.kte"; }
    const char16_t* getDamageImage() override { return u"image/test/damage.kte"; }
    const char16_t* getDeadImage() override { return u"image/test/dead.kte"; }
    const char16_t* getAuraImage() override { return aura ? u"image/test/aura.kte" : nullptr; }
    void loadStandTexture() override { loadTexture(getStandImage(), 64, 64, 4); }
    void loadWalkTexture() override { loadTexture(getWalkImage(), 64, 64, 4); }
    void loadJumpUpTexture() override { loadTexture(getJumpUpImage()); }
    void loadJumpDownTexture() override { loadTexture(getJumpDownImage()); }
    void loadDamageTexture() override { loadTexture(getDamageImage()); }
    void loadDeadTexture() override { loadTexture(getDeadImage()); }
    void loadMagicTexture() override {}
    void die() override
    {
        deaths += 1;
        setFlags(morva::action::obj::MS_DEAD);
    }
    bool isDead() override { return false; }
    bool updateDeath() override { return true; }
    void selectGroundAttackAnimation() override { groundAttackPoses += 1; }
    void selectGroundSkillAnimation() override {}
    void selectAirAttackAnimation() override {}
    void selectAirSkillAnimation() override {}
    void preUpdate() override
    {
        if (think) {
            think(*this);
        }
    }
    void onLanded() override { landings += 1; }

    bool aura = false;

    // The debug rooms' walk: right at 3 pixels an update, jumping on update
    // `jumpAt` when standing and holding the jump as long as it can extend.
    void walkAndJumpAt(int32_t jumpAt)
    {
        think = [jumpAt, frame = 0](TestChara& c) mutable {
            frame += 1;
            if (frame == jumpAt && c.has(morva::action::obj::MS_STAND)) {
                c.jump();
            } else if (c.has(morva::action::obj::MS_JUMP) && c.canExtendJump()) {
                c.jump();
            }
            c.walk(3);
        };
    }
};

}  // namespace morva::test
