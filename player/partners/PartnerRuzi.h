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

namespace morva::action::obj::help {

// A second Ruzi, the partner of the last stage: she answers the help key
// with her sword, a triple slash in front (neutral), a long cut that reaches
// behind her too (forward), a rising cut (up) and a travelling slash wave
// (down), each with an after-image of the cut in front of her.
class PartnerRuzi : public PicturedPartner {
public:
    static constexpr const char16_t* HELP_IMAGE = u"image\\action\\ruzi\\ruzi_help.kte";
    static constexpr const char16_t* HELP_NEUTRAL_IMAGE = u"image\\action\\ruzi\\ruzi_helpN.kte";
    static constexpr const char16_t* HELP_FORWARD_IMAGE = u"image\\action\\ruzi\\ruzi_helpF.kte";
    static constexpr const char16_t* HELP_UP_IMAGE = u"image\\action\\ruzi\\ruzi_helpU.kte";
    static constexpr const char16_t* HELP_DOWN_IMAGE = u"image\\action\\ruzi\\ruzi_helpD.kte";
    static constexpr const char16_t* SLASH_SPARK_IMAGE = u"image\\action\\common\\effect_slash.kte";
    static constexpr const char16_t* HELP_NEUTRAL_EFFECT = u"image\\action\\ruzi\\ruzi_helpN_effect.kte";
    static constexpr const char16_t* HELP_FORWARD_EFFECT = u"image\\action\\ruzi\\ruzi_helpF_effect.kte";
    static constexpr const char16_t* HELP_UP_EFFECT = u"image\\action\\ruzi\\ruzi_helpU_effect.kte";
    static constexpr const char16_t* HELP_DOWN_EFFECT = u"image\\action\\ruzi\\ruzi_helpD_effect.kte";
    static constexpr const char16_t* HELP_HIT_SOUND = u"sound\\zan4.wav";

    static constexpr int32_t RUZI_CELL = 128;
    static constexpr int32_t HELP_FRAMES = 16;
    static constexpr int32_t HELP_NEUTRAL_FRAMES = 12;
    static constexpr int32_t HELP_FORWARD_FRAMES = 8;
    static constexpr int32_t HELP_UP_FRAMES = 8;
    static constexpr int32_t HELP_DOWN_FRAMES = 8;

    // Waiting frames before each help.
    static constexpr int32_t NEUTRAL_WAIT = 5;
    static constexpr int32_t FORWARD_WAIT = 5;
    static constexpr int32_t UP_WAIT = 5;
    static constexpr int32_t DOWN_WAIT = 10;

    // The after-image of each cut: 30 frames from alpha 200, 50 pixels in
    // front of her, 10 above.
    static constexpr int32_t AFTER_IMAGE_FRAMES = 30;
    static constexpr int32_t AFTER_IMAGE_ALPHA = 200;
    static constexpr int32_t AFTER_IMAGE_AHEAD = 50;
    static constexpr int32_t AFTER_IMAGE_RAISE = -10;
    static constexpr float FORWARD_IMAGE_WIDTH = 2.5F;

    // The slash wave of the down help.
    static constexpr int32_t WAVE_DELAY = 25;
    static constexpr int32_t WAVE_HIT_INTERVAL = 1;
    static constexpr float WAVE_SPEED = 2.0F;
    static constexpr int32_t WAVE_DECAY_DELAY = 50;
    static constexpr float WAVE_DECELERATION = 3.0F;
    static constexpr int32_t WAVE_RAISE = 70;

    PartnerRuzi();
    ~PartnerRuzi() override;

    // --- CharaObject -------------------------------------------------------
    // The slash spark (shared).
    void loadExtraTexture1() override;
    // The four after-image pictures (shared).
    void loadExtraTexture2() override;
    // The spark's and the after-images' records over the shared pictures.
    void loadExtraAnimation1() override;

    // --- Partner -------------------------------------------------------------
    void helpNeutral() override;
    void helpForward() override;
    void helpUp() override;
    void helpDown() override;
    void loadHelpSounds() override;

    std::unique_ptr<Animation> slashSparkAnimation;
    std::unique_ptr<Animation> helpNeutralEffect;
    std::unique_ptr<Animation> helpForwardEffect;
    std::unique_ptr<Animation> helpUpEffect;
    std::unique_ptr<Animation> helpDownEffect;
    kolt::sound::ISound* helpHitSound = nullptr;

private:
    std::unique_ptr<Animation> sharedRecord(const char16_t* path) const;
    // A cut of hers: a one-update slash of attribute 1 with her spark and
    // hit sound.
    AttackSpawn cut(int32_t offsetX, int32_t offsetY, int32_t halfWidth, int32_t halfHeight, int32_t power,
                    int32_t knockbackX, int32_t knockbackY, int32_t delay) const;
    // The after-image of a cut, following her in front from its delay on.
    void showAfterImage(Animation* effect, int32_t delay, float width);
    void releaseSlashWave();
};

}  // namespace morva::action::obj::help
