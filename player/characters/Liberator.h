#pragma once
#include "action/obj/CharaObject.h"

#include <cstdint>
#include <memory>

namespace morva::action::obj {

class ObjectManager;

// The base of the player characters: a character that can be liberated.
// Liberation opens with a short pose in which nothing hits the character,
// sends an elliptic shock wave over the screen from where it stood, then
// keeps an aura around it until the timer runs out (or it dies); meanwhile
// its attacks run at a faster tempo. The class draws the shock wave, the
// aura and the aura centre itself; the pose picture and the reactions to the
// start and end of liberation are the subclass's.
class Liberator : public CharaObject {
public:
    static constexpr const char16_t* SHOCK_WAVE_IMAGE = u"image\\action\\common\\liberate_shougekiha.kte";
    static constexpr const char16_t* LIBERATION_AURA_IMAGE = u"image\\action\\common\\aura.kte";
    static constexpr const char16_t* AURA_CENTRE_IMAGE = u"image\\action\\common\\aura_central.kte";
    // The aura sheet: 128 x 128 cells, 6 frames.
    static constexpr int32_t LIBERATION_AURA_CELL = 128;
    static constexpr int32_t LIBERATION_AURA_FRAMES = 6;
    static constexpr int32_t LIBERATION_DURATION = 1000;
    static constexpr int32_t NO_SHOCK_WAVE = -1000;
    static constexpr int32_t AURA_ALPHA_MAX = 80;

    Liberator();
    ~Liberator() override;

    // --- ActionObject / CharaObject ----------------------------------------
    bool checkHit(const ActionObject& other) override;
    void onAnimationEnd() override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    void loadAnimations() override;
    void loadAll() override;
    bool jump() override;
    void die() override;
    bool selectAnimation(int32_t& flags) override;
    void onReset() override;
    void preUpdate() override;

    // --- the liberation hooks, in their order --------------------------------
    virtual void resetState() = 0;
    virtual const char16_t* getShockWaveImage() { return SHOCK_WAVE_IMAGE; }
    virtual const char16_t* getLiberationAuraImage() { return LIBERATION_AURA_IMAGE; }
    virtual const char16_t* getAuraCentreImage() { return AURA_CENTRE_IMAGE; }
    virtual const char16_t* getLiberatePoseImage() = 0;
    // Reads the pose picture into the owner's texture map.
    virtual void loadLiberatePoseTexture() = 0;
    virtual void onLiberationStart() = 0;
    virtual void onLiberationEnd() = 0;
    // The subclass's work of the update, first in preUpdate.
    virtual bool onLiberatorUpdate() = 0;

    void startLiberation();
    void endLiberation();

    int32_t shockWaveX = NO_SHOCK_WAVE;
    int32_t shockWaveY = NO_SHOCK_WAVE;
    int32_t liberationTimer = 0;
    int32_t liberationDuration = LIBERATION_DURATION;
    // The attack tempo: the period of attack animations and the delay of
    // attack hits; one less while liberated.
    int32_t attackPeriod = 0;
    int32_t savedAttackFrames = 0;
    int32_t savedAttackPeriod = 0;
    int32_t liberatePosePeriod = 0;
    int32_t auraAlpha = 0;
    int32_t shockCounter = -1;
    int32_t auraCounter = -1;
    int32_t auraAngle = 0;
    int32_t liberatePoseFrames = 0;
    float auraCentreScale = 0.0F;
    float shockWaveScale = 0.0F;
    std::unique_ptr<Animation> shockWaveAnimation;
    std::unique_ptr<Animation> liberationAuraAnimation;
    std::unique_ptr<Animation> auraCentreAnimation;
    std::unique_ptr<Animation> liberatePoseAnimation;

protected:
    // The object manager that owns the character, or null (a bare world).
    ObjectManager* world() const;
    // Reads a picture into the texture map unless its path is there already.
    void registerPicture(const char16_t* path, int32_t cellWidth = 0, int32_t cellHeight = 0, int32_t frames = -1);
    // A fresh own view over the registered picture of a path (null without one).
    std::unique_ptr<Animation> remakeAnimation(const char16_t* path);

private:
    void updateAura();
    void updateShockWave();
    void drawLiberation(kolt::dxt::DirectGraphics* dxg);
};

}  // namespace morva::action::obj
