#pragma once
#include "action/obj/CharaPictures.h"
#include "enemies/common/BossFight.h"
#include "enemies/common/DefinedEnemy.h"
#include "enemies/common/LevelTable.h"
#include "enemies/common/SlashSounds.h"

#include <array>
#include <memory>

namespace morva::action::obj {

// What one difficulty level sets for Renis and her shadow.
struct RenisParameters {
    int32_t hp = 0;
    int32_t waveSpeed = 0;
    int32_t magicRange = 0;
    int32_t windFadeStep = 0;
    int32_t tornadoSpeed = 0;
    int32_t tornadoMoveFrames = 0;
    int32_t tornadoPower = 0;
    int32_t cycloneFrames = 0;
    int32_t cycloneHitInterval = 0;
    int32_t cyclonePower = 0;
    int32_t magicCooldownFrames = 0;
};

// The sword fighter's whole fight, shared by Renis and ShadowRenis: she
// leaps at the heroine, slashes twice at close range, sends sword waves from
// middle range and, once her spell has cooled down, raises a pair of
// tornadoes or a wall of five cyclones. The classes give the parameter
// table, the pictures and how they are kept; the base gives the boss or the
// shadow rules (spirits, the killing blow, the fade).
template <typename Base>
class RenisFight : public enemy::DefinedEnemy<BossFight<Base>> {
public:
    enum ActionState : int32_t { NOT_STARTED = 0, CHOOSING = 1, LEAPING = 2, ATTACKING = 3 };
    enum AttackKind : int32_t { ATTACK_NONE = 1, ATTACK_COMBO = 2, ATTACK_WAVE = 3 };

    static constexpr int32_t CLOSE_RANGE = 70;
    static constexpr int32_t LEAP_FRAMES = 20;
    static constexpr int32_t LEAP_JUMP_FRAMES = 8;
    static constexpr int32_t LEAP_PERIOD = 5;
    static constexpr int32_t DECIDE_FRAMES = 30;
    static constexpr int32_t PINCH_LEAP_DISTANCE = 600;
    static constexpr int32_t FAR_LEAP_DISTANCE = 200;
    static constexpr int32_t WAVES_BEFORE_SPELL = 3;
    static constexpr int32_t TORNADO_CHANT = 90;
    static constexpr int32_t CYCLONE_CHANT = 180;
    static constexpr int32_t CYCLONE_COUNT = 7;
    static constexpr int32_t MAGIC_READY = -1;
    static constexpr float CIRCLE_GROW = 0.05F;
    static constexpr float CIRCLE_SHRINK = 0.1F;

    // The effect pictures both read, in the order of the records below.
    static const std::array<PictureFile, 7> EFFECT_PICTURES;

    RenisFight(int32_t level, const enemy::EnemyDefinition& definition, const enemy::LevelTable<RenisParameters>& table);
    ~RenisFight() override;

    // --- the bases' hooks ---------------------------------------------------
    void applyLevel(int32_t level) override;
    void startFight() override;
    // The spell's cool-down, counted while no circle is up.
    bool fightFrame() override;
    void approach(int32_t targetX, int32_t targetY) override;
    bool attack(int32_t targetX, int32_t targetY) override;
    int32_t magic() override;
    void endAttack() override;
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    void stopMagic() override;
    // The character's own picture chooser, which leaves a slash alone.
    bool selectAnimation(int32_t& flags) override
    {
        (void)flags;
        return false;
    }
    void selectGroundAttackAnimation() override {}
    void onAnimationEnd() override;
    void dropItem() override {}
    void dropSpirit() override {}
    void loadSounds() override { slashSounds.load(this->owner); }

    // --- her own steps ----------------------------------------------------------
    void decide(int32_t targetX);
    void startLeap(int32_t destinationX);
    void sendSwordWave();
    void castTornado(bool right);
    void castCyclone(bool facing, int32_t distance);
    // The first slash of the combo (also with every wave) and the second.
    void sweep();
    void thrust();

    // The leap's jump power for a distance: d / 400 in single precision, then
    // times 25 and cut to a whole number, as the leap has always measured it.
    static int32_t leapJumpPower(int32_t distance);

    int32_t actionState = NOT_STARTED;
    bool leapRight = false;
    int32_t leapFrames = 0;
    int32_t leapJumpFrames = 0;
    int32_t decideCounter = 0;
    bool attackReady = true;
    int32_t attackKind = ATTACK_NONE;
    int32_t comboStep = 0;
    int32_t waveCount = 0;
    bool cycloneNext = false;
    int32_t magicCooldown = 0;
    RenisParameters parameters;

    // Views of the pictures; the classes point them at owned or registered ones.
    std::unique_ptr<Animation> sweepAnimation;
    std::unique_ptr<Animation> thrustAnimation;
    std::unique_ptr<Animation> slashSpark;
    std::unique_ptr<Animation> windSpark;
    std::unique_ptr<Animation> shockSpark;
    std::unique_ptr<Animation> waveAnimation;
    std::unique_ptr<Animation> tornadoAnimation;
    std::unique_ptr<Animation> cycloneChargeAnimation;
    std::unique_ptr<Animation> cycloneAnimation;
    enemy::SlashSounds slashSounds;

protected:
    // The effect records over pictures, in EFFECT_PICTURES' order.
    void setEffectRecords(const std::array<IPicture*, 7>& pictures);

private:
    void slash(int32_t offsetX, int32_t offsetY, int32_t halfWidth, int32_t halfHeight, int32_t power,
               int32_t knockX, int32_t knockY, int32_t stun, Animation* pose, int32_t zan);
    void backToChoosing();

    const enemy::LevelTable<RenisParameters>& table_;
};

extern template class RenisFight<Boss>;
extern template class RenisFight<ShadowEnemy>;

}  // namespace morva::action::obj
