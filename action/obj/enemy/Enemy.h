#pragma once
#include "action/obj/CharaObject.h"
#include "action/obj/enemy/ApproachMode.h"

namespace morva::action::obj {
class IEnemyLifeDisplay;
}

namespace morva::action::obj::enemy {

// The base of every enemy, trap and boss: the parameter set of the
// difficulty level, the mode machine of waiting, attacking, recovering and
// cooling down, the death with its item and spirit drops and the fade, and
// the life bar while stunned. A class gives its pictures, its set-up, its
// start and its per-update step.
class Enemy : public CharaObject {
public:
    static constexpr int32_t COOL_DOWN_CALLS = 30;
    static constexpr int32_t ITEM_DROP_PERCENT = 30;
    static constexpr int32_t SPIRIT_VALUE = 100;

    explicit Enemy(int32_t level);
    ~Enemy() override;

    // --- CharaObject ------------------------------------------------------
    bool checkHit(const ActionObject& other) override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    const char16_t* getJumpUpImage() override { return nullptr; }
    const char16_t* getJumpDownImage() override { return nullptr; }
    const char16_t* getDeadImage() override { return nullptr; }
    const char16_t* getMagicImage() override { return nullptr; }
    const char16_t* getAuraImage() override { return nullptr; }
    void loadAnimations() override;
    void loadAll() override;
    // An enemy's sheets show every pixel; only its single effect pictures
    // take their top-left pixel as see-through.
    bool sheetsSeeThrough() const override { return false; }
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    void die() override;
    bool isDead() override { return dead; }
    bool updateDeath() override;
    bool selectAnimation(int32_t& flags) override;
    void selectGroundSkillAnimation() override {}
    void selectAirAttackAnimation() override {}
    void selectAirSkillAnimation() override {}
    void onReset() override;
    void preUpdate() override { updateEnemy(); }

    // --- its own ----------------------------------------------------------
    // The class's parameter set for one of the five difficulty levels; the
    // only set-up a level runs.
    virtual void applyLevel(int32_t level) = 0;
    // How far the corpse has faded (255 is gone).
    virtual int32_t deathFade() { return (stunCounter - stunFrames) * 8; }
    virtual const char16_t* getAttackImage() = 0;
    virtual void loadAttackAnimation();
    virtual void loadAttackTexture() {}
    virtual void loadEffectTextures() {}
    virtual void loadExtraTextures() {}
    virtual bool wait(int32_t targetX, int32_t targetY);
    virtual void onWaitEnd(int32_t targetX, int32_t targetY) { (void)targetX, (void)targetY; }
    virtual bool recover() { return true; }
    virtual void dropItem();
    virtual void dropSpirit();
    // The default leap at the target; true once the rise is over.
    virtual bool attack(int32_t targetX, int32_t targetY);
    virtual void start() = 0;
    // Once per frame in play, before the character step.
    virtual void think(int32_t targetX, int32_t targetY);
    virtual void updateEnemy() = 0;
    // True when the class handled this frame's thinking itself.
    virtual bool preThink(int32_t targetX, int32_t targetY) = 0;

    // Runs the set-up of the difficulty level; a level outside the five runs none.
    void setupByLevel();
    bool inSearchRange(int32_t targetX, int32_t targetY) const;

    bool dead = false;
    int32_t coolDownCounter = 0;
    int32_t searchRangeX = -1;
    int32_t searchRangeY = -1;
    int32_t waitCounter = 0;
    int32_t waitFrames = 30;
    int32_t level;
    std::unique_ptr<Animation> attackAnimation;
    int32_t mode = MODE_IDLE;
    IEnemyLifeDisplay* lifeDisplay = nullptr;

protected:
    // The common start of a death: stunned for good, the drops, no circle.
    void beginDeath();
};

}  // namespace morva::action::obj::enemy
