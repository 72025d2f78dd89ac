#pragma once
#include "action/obj/Animation.h"
#include "enemies/bosses/HartonData.h"
#include "enemies/common/BossFight.h"

#include <memory>

namespace morva::action::obj {

// What the twin sisters share, written once over either fighting base (the
// story pair over Boss, the shadow pair over ShadowEnemy): the body, the
// round of the room in five phases with its geometry as data, the wait for
// the other sister, the thrown weapon, the shared ice spikes, the pictures
// and the level values. Each base adds its own damage rule and its own
// sister link; the sisters add their choice of attack and their spells.
//
// A sister whose rules see no sister (none linked, or one already down)
// fights as the last of the pair: she never waits and is never answered.
template <typename Base>
class HartonFight : public BossFight<Base> {
public:
    enum Phase : int32_t {
        PHASE_WAIT = 1,
        PHASE_WALK = 2,
        PHASE_JUMP = 3,
        PHASE_FACE = 4,
        PHASE_ATTACK = 5,
    };
    enum AttackStep : int32_t {
        STEP_CHOOSE = 1,
        STEP_SCYTHE_OUT = 2,
        STEP_CASTING = 4,
    };
    // A waiting sister leaves on the 6th update, a facing one attacks on the 61st.
    static constexpr int32_t WAIT_UPDATES = 5;
    static constexpr int32_t FACE_UPDATES = 60;
    static constexpr int32_t JUMP_HOLD_UPDATES = 15;
    static constexpr int32_t JUMP_MOVE_UPDATES = 10;
    static constexpr int32_t CLOSE_TO_SISTER = 30;
    static constexpr int32_t SPIRIT_EVERY = 100;
    static constexpr int32_t ICE_SPIKES = 20;
    static constexpr int32_t ICE_SPIKE_STEP = 30;
    static constexpr int32_t ICE_SPIKE_DELAY = 7;
    static constexpr int32_t ICE_SPIKE_DROP = 65;

    static constexpr const char16_t* SLASH_SPARK = u"image\\action\\common\\effect_slash.kte";
    static constexpr const char16_t* CROSS_WATER_SPARK = u"image\\action\\common\\effect_slash_cross_water.kte";
    static constexpr const char16_t* WATER_SPARK = u"image\\action\\common\\effect_slash_water.kte";
    static constexpr const char16_t* SMALL_CROSS_WATER_SPARK = u"image\\action\\common\\effect_slash_cross_water_s.kte";
    static constexpr const char16_t* AURA_IMAGE = u"image\\action\\common\\effect_magic_aura_water.kte";
    static constexpr const char16_t* CIRCLE_IN = u"image\\action\\common\\magic_square_arm_water_in.kte";
    static constexpr const char16_t* CIRCLE_OUT = u"image\\action\\common\\magic_square_arm_water_out.kte";
    static constexpr const char16_t* ICE_SPIKE_IMAGE = u"image\\action\\melmil\\ice_spike.kte";

    HartonFight(int32_t level, const HartonData& data, const HartonGeometry& round);
    ~HartonFight() override;

    // --- pictures ---------------------------------------------------------
    const char16_t* getStandImage() override { return data_.stand.path; }
    const char16_t* getWalkImage() override { return data_.walk.path; }
    const char16_t* getJumpUpImage() override { return data_.jump.path; }
    const char16_t* getJumpDownImage() override { return data_.jump.path; }
    const char16_t* getDamageImage() override { return data_.damage.path; }
    const char16_t* getDeadImage() override { return data_.dead.path; }
    const char16_t* getMagicImage() override { return data_.magic.path; }
    const char16_t* getAuraImage() override { return AURA_IMAGE; }
    const char16_t* getAttackImage() override { return nullptr; }
    void loadStandTexture() override { loadFile(data_.stand); }
    void loadWalkTexture() override { loadFile(data_.walk); }
    void loadJumpUpTexture() override { loadFile(data_.jump); }
    void loadJumpDownTexture() override {}
    void loadDamageTexture() override { loadFile(data_.damage); }
    void loadDeadTexture() override { loadFile(data_.dead); }
    void loadMagicTexture() override { loadFile(data_.magic); }
    // The sparks and the weapon, then the spells' pictures.
    void loadEffectTextures() override;
    // Their records, each replacing an older one, then the spells' records.
    void loadExtraAnimation1() override;
    std::unique_ptr<magic::IMagicalCircle> createMagicalCircle() override;
    void selectGroundAttackAnimation() override {}
    // The throwing pose stays up while the weapon flies; otherwise the
    // common choice (the magic pose while casting).
    bool selectAnimation(int32_t& flags) override;

    // --- levels -----------------------------------------------------------
    void applyLevel(int32_t level) override;

    // --- the fight --------------------------------------------------------
    void startFight() override;
    bool fightFrame() override { return false; }
    // On the ground only: while her weapon is out she waits for it (true on
    // the update it is back), otherwise she faces the target and chooses.
    bool attack(int32_t targetX, int32_t targetY) override;
    // The round of the room, once an update while the sister is not
    // flinching, down or casting.
    void approach(int32_t targetX, int32_t targetY) override;
    void onLanded() override;
    void endAttack() override { attackStep = STEP_CHOOSE; }
    void stopMagic() override;

    virtual const char16_t* getRollImage() { return data_.roll.path; }
    virtual void loadMagicAnimations() = 0;
    virtual void loadMagicTextures() = 0;
    virtual const char16_t* getScytheImage() { return data_.scythe; }
    virtual void onHartonStart() = 0;
    virtual void counterAttack() = 0;
    // The sister's own choice of attack: the weapon thrown in turn or her
    // spells cast.
    virtual void chooseAttack(int32_t targetX) = 0;
    // The sister's own values of a level (her spells' powers).
    virtual void applyLevelValues(const HartonLevel& values) { (void)values; }
    // The sister the rules wait for, share a pinch with and answer: null
    // when this one fights alone.
    virtual HartonFight* fightingSister() = 0;
    // The sister as linked, whatever her HP; null when none is.
    virtual HartonFight* linkedSister() = 0;
    // One spirit released for a wound (the base's own kind of release).
    virtual void releaseWoundSpirit() = 0;

    // The jump back across the room, its height from the distance.
    void startJump();
    // The weapon out along the facing, the throwing pose shown.
    void throwScythe();
    // Twenty spikes ahead along the facing, 30 px apart, 7 updates apart.
    void castIceSpikes(int32_t power, Animation* picture);
    // This sister low on HP, or the sister she fights beside.
    bool inPinch();
    // The other sister's answer to a hit on this one, when she waits
    // standing (not casting): she stops being ready and counters.
    void letSisterAnswer();
    // A hit that leaves HP: one spirit for every multiple of 100 passed,
    // the value before the hit and the one after included.
    void woundingHit(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun);
    // The hit's damage after defence (half the defence while casting).
    int32_t effectiveDamage(int32_t power) const;
    // Whether this sister's x lies within 30 px of her linked sister's.
    bool closeToLinkedSister();
    const HartonGeometry& round() const { return round_; }
    const HartonData& data() const { return data_; }

    bool ready = false;
    bool closeToSister = false;
    int32_t phaseCounter = 0;
    int32_t jumpMoveFrames = 0;
    int32_t jumpHoldCount = 0;
    int32_t phase = 0;
    int32_t attackStep = 0;
    int32_t scytheSpin = 0;
    int32_t scytheHover = 0;
    int32_t scytheFlightTime = 0;
    int32_t scytheHitPeriod = 0;
    int32_t scytheRange = 0;
    // Updates the thrown weapon has been out.
    int32_t throwWait = 0;
    // The sister's chosen spells, a word of her own spell bits.
    int32_t spells = 0;
    std::unique_ptr<Animation> slashSpark;
    std::unique_ptr<Animation> crossWaterSpark;
    std::unique_ptr<Animation> waterSpark;
    std::unique_ptr<Animation> smallCrossWaterSpark;
    std::unique_ptr<Animation> throwAnimation;
    std::unique_ptr<Animation> scytheAnimation;

protected:
    // A record over a picture of the texture map, opaque on its first
    // frame; none when the picture is not there.
    std::unique_ptr<Animation> recordOf(const char16_t* path);
    IPicture* loadFile(const PictureFile& file);
    // The weapon thrown as her attack of the round; she waits for it back.
    void throwInTurn();
    // These spells chosen and their chant begun.
    void castSpells(int32_t chosen, int32_t chant);

private:
    void waitForSister();
    void walkToEdge();
    void jumpAcross();
    void faceTarget(int32_t targetX);
    void attackInTurn(int32_t targetX, int32_t targetY);
    bool waitForWeapon();
    void choose(int32_t targetX);
    void turnAtEdge();

    const HartonData& data_;
    const HartonGeometry& round_;
};

extern template class HartonFight<Boss>;
extern template class HartonFight<ShadowEnemy>;

}  // namespace morva::action::obj
