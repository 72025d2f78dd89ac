#pragma once
#include "action/obj/ActionObject.h"
#include "action/obj/AttackSpawn.h"
#include "action/obj/magic/IMagicalCircle.h"
#include "action/stage/BodyRect.h"
#include "classlib/util/KString.h"

#include <map>
#include <memory>

namespace kolt::sound {
class ISound;
}

namespace morva::action::stage {
class StageMap;
}

namespace morva::action::obj {

class Slash;

// The base of every character of a stage: the player, the partners, enemies,
// traps and bosses. It carries health and defence, the stun, invulnerability,
// attack, knock-back and magic timers, the held jump, walking against walls,
// hovering, the combo move tables, eight picture states, a magic circle, and
// the whole per-update step. A character class gives its pictures (the
// image getters and texture loaders), its death and its attack poses; the
// rest is here.
class CharaObject : public ActionObject {
public:
    // The pictures every character has, in loading order.
    enum Pose : int32_t {
        POSE_STAND,
        POSE_WALK,
        POSE_JUMP_UP,
        POSE_JUMP_DOWN,
        POSE_DAMAGE,
        POSE_DEAD,
        POSE_MAGIC,
        POSE_AURA,
    };

    // A character's aura sheet: cells 64 wide and 128 high, 32 frames.
    static constexpr int32_t AURA_CELL_WIDTH = 64;
    static constexpr int32_t AURA_CELL_HEIGHT = 128;
    static constexpr int32_t AURA_FRAMES = 32;
    static constexpr int32_t AIR_MOVE = 0x10000000;

    explicit CharaObject(int32_t kind);
    ~CharaObject() override;

    // --- the step -------------------------------------------------------
    bool update() final { return updateObject(); }
    virtual bool updateObject();
    void onAnimationEnd() override;
    void reset() override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    virtual void onRecover() {}
    virtual int32_t getHp() { return hp; }

    // --- pictures ---------------------------------------------------------
    // Paths of the character's pictures; null where it has none.
    virtual const char16_t* getStandImage() = 0;
    virtual const char16_t* getWalkImage() = 0;
    virtual const char16_t* getJumpUpImage() = 0;
    virtual const char16_t* getJumpDownImage() = 0;
    virtual const char16_t* getDamageImage() = 0;
    virtual const char16_t* getDeadImage() = 0;
    virtual const char16_t* getMagicImage() { return nullptr; }
    virtual const char16_t* getAuraImage() { return nullptr; }
    virtual void endAttack();
    virtual void loadExtraAnimation1() {}
    virtual void loadExtraAnimation2() {}
    virtual void loadAuraAnimation();
    virtual void loadCircleImage();
    virtual void loadAnimations();
    // Each reads its pictures and registers them in the owner's texture map.
    virtual void loadStandTexture() = 0;
    virtual void loadWalkTexture() = 0;
    virtual void loadJumpUpTexture() {}
    virtual void loadJumpDownTexture() {}
    virtual void loadDamageTexture() = 0;
    virtual void loadDeadTexture() {}
    virtual void loadMagicTexture() = 0;
    virtual void loadExtraTexture1() {}
    virtual void loadExtraTexture2() {}
    virtual void loadAuraSheet();
    virtual std::unique_ptr<magic::IMagicalCircle> createMagicalCircle() { return nullptr; }
    // Every texture loader, the aura sheet, the magic circle, then the states.
    virtual void loadAll();
    virtual void loadSounds() {}

    // --- motion -----------------------------------------------------------
    // Starts a jump from the ground, or holds its rise in the air; true when
    // the rise is over.
    virtual bool jump();
    virtual void hitCeiling();
    virtual void onLanded() {}
    virtual void damage(int32_t power, int32_t attackerX, int32_t knockbackX, int32_t knockbackY, int32_t stun);
    virtual void onInvincibleEnd() {}
    virtual void die() = 0;
    virtual bool isDead() = 0;
    virtual bool updateDeath() = 0;
    virtual void startMagic(int32_t dx, int32_t dy, int32_t rotationSpeed, int32_t chant);
    virtual void stopMagic();
    // Fires the spell at the end of the chant; the updates it lingers.
    virtual int32_t magic() { return 0; }
    // The class's own choice of picture; true when it made it.
    virtual bool selectAnimation(int32_t& flags) { (void)flags; return false; }
    virtual void selectGroundAttackAnimation() = 0;
    virtual void selectGroundSkillAnimation() = 0;
    virtual void selectAirAttackAnimation() = 0;
    virtual void selectAirSkillAnimation() = 0;
    virtual void onReset() {}
    virtual void preUpdate() = 0;

    // --- plain operations -------------------------------------------------
    // Reads a picture (top-left see-through unless told otherwise), cut into
    // cells when a cell size is given, and registers it under its path.
    IPicture* loadTexture(const kolt::KString& path, int32_t cellWidth = 0, int32_t cellHeight = 0,
                          int32_t frameCount = -1, bool seeThrough = true);
    // Whether the character's sprite sheets take their top-left pixel as
    // see-through (the heroine's and the partners' do, an enemy's do not).
    virtual bool sheetsSeeThrough() const { return true; }
    void loadStandAnimation() { loadPose(POSE_STAND, getStandImage()); }
    void loadWalkAnimation() { loadPose(POSE_WALK, getWalkImage()); }
    void loadJumpUpAnimation() { loadPose(POSE_JUMP_UP, getJumpUpImage()); }
    void loadJumpDownAnimation() { loadPose(POSE_JUMP_DOWN, getJumpDownImage()); }
    void loadDamageAnimation() { loadPose(POSE_DAMAGE, getDamageImage()); }
    void loadDeadAnimation() { loadPose(POSE_DEAD, getDeadImage()); }
    void loadMagicAnimation() { loadPose(POSE_MAGIC, getMagicImage()); }
    Animation* pose(Pose which) const { return const_cast<CharaObject*>(this)->slot(which).get(); }
    // Gives a pose a state over a picture (what the loaders do from a path).
    void setPose(Pose which, IPicture* picture);

    // The rectangle as facing places it; in world coordinates unless relative.
    HitRect getBodyRect(bool relative = false) const;
    HitRect getFootRect(bool relative = false) const;
    // The body as the room's collision queries take it, at this position.
    stage::BodyRect bodyAt(int32_t atX, int32_t atY) const;
    bool canExtendJump() const;
    void initMoveTables();
    void countMoveUse(int32_t id) { moveUse[id] += 1; }
    void clearMoveUse();
    int32_t findUsedMove() const;
    void stand();
    void walk(int32_t dx);
    void stopWalking();
    void fall(bool drop);
    void land();
    void applyKnockback();
    void startHover(bool stop);
    void endHover();
    void updateDrift();
    void keepFlags(int32_t oldFlags);
    // Releases a melee strike into the owner's list for its kind.
    ObjectHandle<Slash> createAttack(const AttackSpawn& spawn);
    void createAlphaChaseEffect(IPicture* picture, int32_t startAlpha, int32_t offsetX, int32_t delay,
                                int32_t drawMode, kolt::sound::ISound* sound = nullptr);
    // Picks the picture for the motion state (the world runs it after the
    // ground step).
    void chooseAnimation();
    const stage::StageMap* map() const;

    bool invulnerableAfterStun = false;
    int32_t frameCounter = 0;
    int32_t walkSpeed = 1;
    int32_t jumpPower = 0;
    int32_t jumpHoldFrames = 8;
    int32_t jumpHoldCounter = -1;
    int32_t stunFrames = 30;
    int32_t stunCounter = -1;
    int32_t invincibleFrames = 30;
    int32_t invincibleCounter = -1;
    int32_t attackTimer = -1;
    int32_t attackLength = 0;
    int32_t wallColumn = -1;
    int32_t driftDirX = 0;
    int32_t driftDirY = 0;
    int32_t driftIntervalX = 0;
    int32_t driftIntervalY = 0;
    int32_t keptVy = 0;
    std::map<int32_t, int32_t> moveUse;
    std::map<int32_t, int32_t> moveLimit;
    int32_t hp = 0;
    int32_t maxHp = 0;
    int32_t defence = 0;
    int32_t hitCounter = 0;
    int32_t bounceState = 0;  // 2 bounce pending, 1 bouncing
    int32_t knockbackX = 0;
    int32_t knockbackY = 0;
    int32_t knockbackTimer = -1;
    int32_t magicCounter = 0;
    int32_t chantFrames = -1;
    int32_t lingerTime = -1;
    int32_t auraOffsetY = 0;
    int32_t receiverOffsetX = 0;
    int32_t receiverOffsetY = 0;
    HitRect footRect;
    HitRect bodyRect;
    // The pose pictures, each an own view over a registered picture.
    std::unique_ptr<Animation> standAnimation;
    std::unique_ptr<Animation> walkAnimation;
    std::unique_ptr<Animation> jumpUpAnimation;
    std::unique_ptr<Animation> jumpDownAnimation;
    std::unique_ptr<Animation> damageAnimation;
    std::unique_ptr<Animation> deadAnimation;
    std::unique_ptr<Animation> magicAnimation;
    std::unique_ptr<Animation> auraAnimation;
    std::unique_ptr<magic::IMagicalCircle> magicCircle;

    static constexpr int32_t HOVER_HELD = 999;

protected:
    // How far a step of dx may go before a wall point: dx itself when the
    // point it reaches is free, else one pixel short of the first wall point.
    int32_t stepBeforeWall(int32_t dx) const;
    void showPose(Pose which);
    bool magicPhase();
    void updateWallColumn();
    void countStun();

private:
    void loadPose(Pose which, const char16_t* path);
    std::unique_ptr<Animation>& slot(Pose which);

};

}  // namespace morva::action::obj
