#pragma once
#include "player/characters/Player.h"
#include "player/characters/RuziMoves.h"
#include "player/characters/RuziPictures.h"

#include <array>
#include <memory>

namespace kolt::dxt::effect2D {
class MultiRandomParticle;
}
namespace kolt::sound {
class ISound;
}

namespace morva::action::obj {

class Slash;

// The heroine the game plays. Her body, her parameters and what the amulets
// add to them, every picture and sound she loads, how she picks her poses,
// and her moves: the ground and air attacks, the neutral and forward combos,
// the dash attack and the eight skills, with what each of them keeps doing
// update after update and the overlays some of them draw.
class Ruzi : public Player {
public:
    using Attack = RuziPictures::Attack;
    using Effect = RuziPictures::Effect;

    Ruzi();
    ~Ruzi() override;

    // --- pictures -------------------------------------------------------------
    const char16_t* getStandImage() override { return RuziPictures::POSES.stand.path; }
    const char16_t* getWalkImage() override { return RuziPictures::POSES.walk.path; }
    const char16_t* getJumpUpImage() override { return RuziPictures::POSES.jumpUp.path; }
    const char16_t* getJumpDownImage() override { return RuziPictures::POSES.jumpDown.path; }
    const char16_t* getDamageImage() override { return RuziPictures::POSES.damage.path; }
    const char16_t* getDeadImage() override { return RuziPictures::POSES.dead.path; }
    const char16_t* getLiberatePoseImage() override { return RuziPictures::LIBERATE_POSE.path; }
    const char16_t* getDashImage() override { return RuziPictures::DASH.path; }
    const char16_t* getDashAttackImage() override { return RuziPictures::DASH_ATTACK.path; }
    const char16_t* getSoakImage() override { return RuziPictures::SOAK.path; }
    const char16_t* getSkillNameImageN() override { return RuziPictures::SKILL_NAMES[NAME_N]; }
    const char16_t* getSkillNameImageF() override { return RuziPictures::SKILL_NAMES[NAME_F]; }
    const char16_t* getSkillNameImageD() override { return RuziPictures::SKILL_NAMES[NAME_D]; }
    const char16_t* getSkillNameImageU() override { return RuziPictures::SKILL_NAMES[NAME_U]; }
    const char16_t* getSkillNameImageJN() override { return RuziPictures::SKILL_NAMES[NAME_JN]; }
    const char16_t* getSkillNameImageJF() override { return RuziPictures::SKILL_NAMES[NAME_JF]; }
    const char16_t* getSkillNameImageJD() override { return RuziPictures::SKILL_NAMES[NAME_JD]; }
    const char16_t* getSkillNameImageJU() override { return RuziPictures::SKILL_NAMES[NAME_JU]; }

    void loadStandTexture() override { load(RuziPictures::POSES.stand); }
    void loadWalkTexture() override { load(RuziPictures::POSES.walk); }
    void loadJumpUpTexture() override { load(RuziPictures::POSES.jumpUp); }
    void loadJumpDownTexture() override { load(RuziPictures::POSES.jumpDown); }
    void loadDamageTexture() override { load(RuziPictures::POSES.damage); }
    void loadDeadTexture() override { load(RuziPictures::POSES.dead); }
    // She has no magic pose, no aura sheet and no magic circle.
    void loadMagicTexture() override {}
    // The effect pictures, each into a record of her own.
    void loadExtraTexture1() override { loadEffectTextures(); }
    // The rush picture of skill N, with its record.
    void loadExtraTexture2() override;
    void loadLiberatePoseTexture() override { load(RuziPictures::LIBERATE_POSE); }
    void loadDashTexture() override { load(RuziPictures::DASH); }
    void loadDashAttackTexture() override { load(RuziPictures::DASH_ATTACK); }
    void loadSoakTexture() override { load(RuziPictures::SOAK); }
    // The attack and skill pictures, each into a record of her own that owns
    // its picture.
    void loadAttackTextures() override;
    void loadEffectTextures();
    void loadAttackSounds() override;

    // --- poses ----------------------------------------------------------------
    bool selectAnimation(int32_t& flags) override;
    void keepDashAttackAnimation() override;
    void selectGroundAttackAnimation() override;
    void selectGroundSkillAnimation() override {}
    void selectAirAttackAnimation() override;
    void selectAirSkillAnimation() override;

    // --- parameters -----------------------------------------------------------
    void applyParameters() override;

    // --- moves ----------------------------------------------------------------
    bool attackGroundNeutral() override;
    bool attackGroundForward() override;
    bool attackGroundUp() override;
    bool attackGroundDown() override;
    bool attackDash() override;
    bool attackAirNeutral() override;
    bool attackAirForward() override;
    bool attackAirUp() override;
    bool attackAirDown() override;
    bool skillN() override;
    bool skillF() override;
    bool skillU() override;
    bool skillD() override;
    bool skillJN() override;
    bool skillJF() override;
    bool skillJU() override;
    bool skillJD() override;
    bool runSkillScript() override;
    void onInputButtons(int32_t buttons) override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;

    // The power base of her hits.
    int32_t currentPower() const;

    // The record of an attack or skill picture, and of an effect picture.
    Animation* attackAnimation(Attack which) const;
    Animation* effectAnimation(Effect which) const;

    int32_t dashAttackCounter = -1;
    std::unique_ptr<Animation> skillNEffectAnimation;
    // The attack and skill records, each over a picture of her own.
    std::unique_ptr<Animation> atkN1Animation;
    std::unique_ptr<Animation> atkN2Animation;
    std::unique_ptr<Animation> atkN3Animation;
    std::unique_ptr<Animation> atkFAnimation;
    std::unique_ptr<Animation> atkUAnimation;
    std::unique_ptr<Animation> atkDAnimation;
    std::unique_ptr<Animation> dashAtkAnimation;
    std::unique_ptr<Animation> jumpAtk1Animation;
    std::unique_ptr<Animation> jumpAtk2Animation;
    std::unique_ptr<Animation> atkJumpFAnimation;
    std::unique_ptr<Animation> atkJumpUAnimation;
    std::unique_ptr<Animation> atkJumpDAnimation;
    std::unique_ptr<Animation> skill1Animation;
    std::unique_ptr<Animation> skillFAnimation;
    std::unique_ptr<Animation> skillDAnimation;
    std::unique_ptr<Animation> skillUAnimation;
    std::unique_ptr<Animation> skillJNAnimation;
    std::unique_ptr<Animation> skillJFAnimation;
    std::unique_ptr<Animation> skillJDAnimation;
    std::unique_ptr<Animation> skillJUAnimation;
    // The effect records, each over a picture of her own.
    std::unique_ptr<Animation> sparkAnimation;
    std::unique_ptr<Animation> spark2Animation;
    std::unique_ptr<Animation> fireSparkAnimation;
    std::unique_ptr<Animation> crossFireSparkAnimation;
    std::unique_ptr<Animation> darkSparkAnimation;
    std::unique_ptr<Animation> attackDownEffectAnimation;
    std::unique_ptr<Animation> forwardEffect1Animation;
    std::unique_ptr<Animation> forwardEffect2Animation;
    std::array<std::unique_ptr<Animation>, RuziPictures::SKILL_D_EFFECT_COUNT> skillDEffectAnimations;
    std::unique_ptr<Animation> skillUEffectAnimation;
    std::unique_ptr<Animation> skillJFEffectAnimation;
    std::unique_ptr<Animation> plasmaEffectAnimation;
    std::unique_ptr<Animation> skillJDEffect1Animation;
    std::unique_ptr<Animation> skillJDEffect2Animation;
    std::unique_ptr<kolt::dxt::effect2D::MultiRandomParticle> skillJDParticles;
    std::array<kolt::sound::ISound*, 5> zanSounds{};

private:
    std::unique_ptr<Animation>& attackRecord(Attack which);
    std::unique_ptr<Animation>& effectRecord(Effect which);
    void load(const PictureFile& file);
    // Reads a picture into a record of her own.
    std::unique_ptr<Animation> readOwned(const PictureFile& file, std::unique_ptr<IPicture>& holder);
    ObjectHandle<Slash> strike(const RuziHit& hit);
    // Pays a skill's points outside liberation; false when they are short.
    bool pay(int32_t skill);
    // A speed in her facing direction.
    float ahead(float speed) const { return facingRight ? speed : -speed; }
    void showFromFrame(Attack which, int32_t frame, int32_t animationPeriod);
    void restartAnimation();
    void dashAttackStep();
    void diveStep();
    void skillFStep(int32_t c);
    void skillUStep(int32_t c);
    void skillDStep(int32_t c);
    void skillJNStep(int32_t c);
    void skillJFStep(int32_t c);
    void skillJUStep(int32_t c);
    void skillJDStep(int32_t c);
    void drawSkillOverlay(kolt::dxt::DirectGraphics* dxg);
    void drawOverlay(kolt::dxt::DirectGraphics* dxg, Effect which, int32_t atX, int32_t atY, int32_t alpha,
                     int32_t mode);
    int32_t& moveCount(int32_t id) { return moveUse[id]; }
    int32_t moveLimitOf(int32_t id) { return moveLimit[id]; }

    std::array<std::unique_ptr<IPicture>, RuziPictures::ATTACK_COUNT> attackPictures_;
    std::array<std::unique_ptr<IPicture>, RuziPictures::EFFECT_COUNT> effectPictures_;
};

}  // namespace morva::action::obj
