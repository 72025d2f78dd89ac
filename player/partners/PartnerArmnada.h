#pragma once
#include "player/partners/PicturedPartner.h"

#include <cstdint>
#include <memory>

namespace morva::action::obj::help {

// Armnada, the partner of the last chapter's first stages: she sends an
// ally for each direction, whose picture she comes in and whose magic she
// casts: Berferm a black hole (neutral), Renis a gust of five frost blades
// (forward), Blood a fire pillar (up) and Irene thunder and lightning on
// both sides (down). Her attacks play no hit sound.
class PartnerArmnada : public PicturedPartner {
public:
    // The base poses: the ally of each direction.
    static constexpr const char16_t* BERFERM_IMAGE = u"image\\action\\berferm\\berferm_stand.kte";
    static constexpr const char16_t* RENIS_IMAGE = u"image\\action\\renis\\renis_help.kte";
    static constexpr const char16_t* BLOOD_IMAGE = u"image\\action\\blood\\blood_stand.kte";
    static constexpr const char16_t* IRENE_IMAGE = u"image\\action\\irene\\irene_stand.kte";
    static constexpr const char16_t* DAMAGE_IMAGE = u"image\\action\\karen\\karen_stand.kte";
    static constexpr const char16_t* HELP_NEUTRAL_IMAGE = u"image\\action\\berferm\\berferm_magic.kte";
    static constexpr const char16_t* HELP_FORWARD_IMAGE = u"image\\action\\renis\\renis_help_magic.kte";
    static constexpr const char16_t* HELP_UP_IMAGE = u"image\\action\\blood\\blood_magic.kte";
    static constexpr const char16_t* HELP_DOWN_IMAGE = u"image\\action\\irene\\irene_magic2.kte";
    static constexpr const char16_t* PLASMA_EARTH_IMAGE = u"image\\action\\common\\effect_plasma_earth.kte";
    static constexpr const char16_t* PLASMA_FIRE_IMAGE = u"image\\action\\common\\effect_plasma_fire.kte";
    static constexpr const char16_t* WATER_SLASH_IMAGE = u"image\\action\\common\\effect_slash_water.kte";
    static constexpr const char16_t* FLAME_TOWER_IMAGE = u"image\\action\\blood\\flameTower.kte";
    static constexpr const char16_t* LIGHTNING_IMAGE = u"image\\action\\irene\\lightning.ksf";
    static constexpr const char16_t* THUNDER_IMAGE = u"image\\action\\irene\\thunder3.ksf";
    static constexpr const char16_t* FREEZE_IMAGE = u"image\\action\\melmil\\freeze2.kte";
    static constexpr const char16_t* HELP_WIND_IMAGE = u"image\\action\\renis\\help_wind.kte";
    static constexpr const char16_t* BLACK_HOLE_IMAGE = u"image\\action\\berferm\\blackHoll.ksf";

    static constexpr int32_t ALLY_CELL = 128;
    static constexpr int32_t ALLY_FRAMES = 2;
    static constexpr int32_t DAMAGE_FRAMES = 1;
    static constexpr int32_t HELP_NEUTRAL_FRAMES = 6;
    static constexpr int32_t HELP_FORWARD_FRAMES = 6;
    static constexpr int32_t HELP_UP_FRAMES = 4;
    static constexpr int32_t HELP_DOWN_FRAMES = 8;

    // Waiting frames before each help.
    static constexpr int32_t NEUTRAL_WAIT = 25;
    static constexpr int32_t FORWARD_WAIT = 5;
    static constexpr int32_t UP_WAIT = 10;
    static constexpr int32_t DOWN_WAIT = 20;

    // The five blades of the gust: how far below her and how late each.
    struct Blade {
        int32_t dy;
        int32_t delay;
    };
    static constexpr Blade BLADES[] = {{-30, 0}, {30, 10}, {-10, 20}, {-20, 30}, {0, 40}};
    static constexpr float BLADE_SPEED = 9.5F;
    // Irene strikes this far on either side of her, from this high above.
    static constexpr int32_t STRIKE_DISTANCE = 100;
    static constexpr int32_t STRIKE_HEIGHT = 150;
    // The screens' worth of memory made ready at her load for her helps'
    // pictures larger than a third of the screen: each new picture of her
    // thunder (eight a strike) or of her black hole is a new kept entry,
    // all of them held at once, two screens' worth between them, and one
    // more for the rows each is filtered in.
    static constexpr int32_t HELP_SCREENS = 3;

    PartnerArmnada();
    ~PartnerArmnada() override;

    // --- CharaObject -------------------------------------------------------
    // The three hit sparks (shared).
    void loadExtraTexture1() override;
    // The pictures of the allies' magic (shared).
    void loadExtraTexture2() override;
    // The nine records over the shared pictures.
    void loadExtraAnimation1() override;

    // --- Partner -------------------------------------------------------------
    void helpNeutral() override;
    void helpForward() override;
    void helpUp() override;
    void helpDown() override;
    void loadHelpSounds() override {}

    std::unique_ptr<Animation> plasmaEarthSpark;
    std::unique_ptr<Animation> plasmaFireSpark;
    std::unique_ptr<Animation> waterSlashSpark;
    std::unique_ptr<Animation> flameTowerAnimation;
    std::unique_ptr<Animation> lightningAnimation;
    std::unique_ptr<Animation> thunderAnimation;
    std::unique_ptr<Animation> freezeAnimation;
    std::unique_ptr<Animation> helpWindAnimation;
    std::unique_ptr<Animation> blackHoleAnimation;

private:
    std::unique_ptr<Animation> sharedRecord(const char16_t* path) const;
    // The x that lies this far in front of her (behind for a negative one).
    int32_t inFront(int32_t distance) const { return x + (facingRight ? distance : -distance); }
    void releaseBlackHole();
    void releaseGust(int32_t atX);
    void releaseBlade(int32_t atX, const Blade& blade);
    void releaseFlameTower();
    // Irene's thunder and lightning at a distance in front (behind for a
    // negative one).
    void strike(int32_t distance);
};

}  // namespace morva::action::obj::help
