#pragma once
#include "player/partners/PicturedPartner.h"

#include <cstdint>
#include <memory>

namespace kolt::sound {
class ISound;
}

namespace morva::action::obj {
struct AttackSpawn;
}

namespace morva::action::obj::attack {
struct KarenSpell;
}

namespace morva::action::obj::help {

// Karen, the partner of most stages: she answers the help key with magic, a
// ring of fire (neutral), a thunder wave (forward), a rising wind (up) and a
// guardian circle (down). Her melee strikes only knock back and stun. Some
// helps grow as the story goes on: each extra reads one cleared story stage
// of the progress record at the moment the help is performed.
class PartnerKaren : public PicturedPartner {
public:
    static constexpr const char16_t* STAND_IMAGE = u"image\\action\\karen\\karen_stand.kte";
    static constexpr const char16_t* HELP_NEUTRAL_IMAGE = u"image\\action\\karen\\karen_helpN.kte";
    static constexpr const char16_t* HELP_FORWARD_IMAGE = u"image\\action\\karen\\karen_helpF.kte";
    static constexpr const char16_t* HELP_UP_IMAGE = u"image\\action\\karen\\karen_helpU.kte";
    static constexpr const char16_t* HELP_DOWN_IMAGE = u"image\\action\\karen\\karen_helpD.kte";
    static constexpr const char16_t* SHOCK_IMAGE = u"image\\action\\common\\effect_shock.kte";
    static constexpr const char16_t* SHOCK_FIRE_IMAGE = u"image\\action\\common\\effect_shock_fire.kte";
    static constexpr const char16_t* SHOCK_WIND_IMAGE = u"image\\action\\common\\effect_shock_wind.kte";
    static constexpr const char16_t* SHOCK_EARTH_IMAGE = u"image\\action\\common\\effect_shock_earth.kte";
    static constexpr const char16_t* SHOCK_LIGHT_IMAGE = u"image\\action\\common\\effect_shock_light.kte";
    static constexpr const char16_t* GUARD_CIRCLE_IMAGE = u"image/action/karen/effect_karenD.kte";
    static constexpr const char16_t* FIRE_IMAGE = u"image\\action\\karen\\fire.kte";
    static constexpr const char16_t* FIRE_WHEEL_IMAGE = u"image\\action\\karen\\fire_wheel.ksf";
    static constexpr const char16_t* WIND_IMAGE = u"image\\action\\karen\\wind.ksf";
    static constexpr const char16_t* RAIKOUHA_IMAGE = u"image\\action\\karen\\raikouha.ksf";
    static constexpr const char16_t* HELP_HIT_SOUND = u"sound/dageki.wav";

    static constexpr int32_t KAREN_CELL = 128;
    static constexpr int32_t STAND_FRAMES = 2;
    static constexpr int32_t HELP_NEUTRAL_FRAMES = 32;
    static constexpr int32_t HELP_FORWARD_FRAMES = 16;
    static constexpr int32_t HELP_UP_FRAMES = 10;
    static constexpr int32_t HELP_DOWN_FRAMES = 16;

    // Waiting frames before each help.
    static constexpr int32_t NEUTRAL_WAIT = 20;
    static constexpr int32_t FORWARD_WAIT = 15;
    static constexpr int32_t UP_WAIT = 5;
    static constexpr int32_t DOWN_WAIT = 30;

    // The ticks per frame of the forward help picture.
    static constexpr int32_t HELP_FORWARD_PERIOD = 10;
    static constexpr int32_t THUNDER_DISTANCE = 50;

    PartnerKaren();
    ~PartnerKaren() override;

    // --- CharaObject -------------------------------------------------------
    // The five shock sparks (shared) and the guardian circle (kept).
    void loadExtraTexture1() override;
    // The fire, fire-wheel, wind and thunder-wave sheets (kept).
    void loadExtraTexture2() override;
    // The five shock records over the shared pictures.
    void loadExtraAnimation1() override;

    // --- Partner -------------------------------------------------------------
    void helpNeutral() override;
    void helpForward() override;
    void helpUp() override;
    void helpDown() override;
    void loadHelpSounds() override;

    std::unique_ptr<Animation> shockSpark;
    std::unique_ptr<Animation> shockFireSpark;
    std::unique_ptr<Animation> shockWindSpark;
    std::unique_ptr<Animation> shockEarthSpark;
    std::unique_ptr<Animation> shockLightSpark;
    // These five show pictures Karen keeps for herself.
    std::unique_ptr<Animation> guardCircleAnimation;
    std::unique_ptr<Animation> fireAnimation;
    std::unique_ptr<Animation> fireWheelAnimation;
    std::unique_ptr<Animation> windAnimation;
    std::unique_ptr<Animation> raikouhaAnimation;
    kolt::sound::ISound* helpHitSound = nullptr;

private:
    // Reads a picture into a record of her own, once: the attacks she
    // released show it, so a later load keeps the first copy.
    void loadOwnPicture(std::unique_ptr<IPicture>& picture, std::unique_ptr<Animation>& record,
                        const char16_t* path, int32_t cellWidth, int32_t cellHeight, int32_t frames);
    std::unique_ptr<Animation> sharedRecord(const char16_t* path) const;

    // Whether the progress record has the story stage cleared.
    bool cleared(bool data::PlayerData::*stage) const;
    // The x that lies this far in front of her (behind for a negative one).
    int32_t inFront(int32_t distance) const { return x + (facingRight ? distance : -distance); }
    // A knock-back strike of hers: power 0, her hit sound, added sparks.
    AttackSpawn strike(int32_t attribute, int32_t offsetX, int32_t offsetY, int32_t halfWidth,
                       int32_t halfHeight, int32_t knockbackX, int32_t knockbackY, int32_t stun,
                       int32_t delay, Animation* spark) const;
    // One of her spells as she casts it: her record of its picture, her hit
    // sound, her facing, into the player-attack list.
    attack::KarenSpell spell(Animation* picture, Animation* spark, int32_t atX, int32_t atY, int32_t power) const;
    void releaseThunderWave(int32_t distance);
    void releaseGuardCircle();

    std::unique_ptr<IPicture> guardCircleTexture_;
    std::unique_ptr<IPicture> fireTexture_;
    std::unique_ptr<IPicture> fireWheelTexture_;
    std::unique_ptr<IPicture> windTexture_;
    std::unique_ptr<IPicture> raikouhaTexture_;
};

}  // namespace morva::action::obj::help
