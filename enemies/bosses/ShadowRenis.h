#pragma once
#include "enemies/bosses/RenisFight.h"

namespace morva::action::obj {

// Renis's dark copy, placed in stage 6 as an ordinary enemy: her fight with
// her own table and shadow pictures under the shadow rules. Every picture
// she uses is in the world's texture map, so a copy spawned after the
// preload finds them there.
class ShadowRenis : public RenisFight<ShadowEnemy> {
public:
    static const enemy::EnemyDefinition DEFINITION;
    static const enemy::LevelTable<RenisParameters> LEVELS;
    static constexpr PictureFile SWEEP_PICTURE{u"image\\action\\shadow\\renis_atk_harai.kte", 128, 128, 4};
    static constexpr PictureFile THRUST_PICTURE{u"image\\action\\shadow\\renis_atk_tuki.kte", 128, 128, 3};
    static constexpr const char16_t* CIRCLE_IN = u"image\\action\\common\\magic_square_arm_wind_in.kte";
    static constexpr const char16_t* CIRCLE_OUT = u"image\\action\\common\\magic_square_arm_wind_out.kte";

    explicit ShadowRenis(int32_t level);
    ~ShadowRenis() override;

    void loadAttackTexture() override;
    void loadAttackAnimation() override;
    void loadEffectTextures() override;
    // The effect records from the texture map.
    void loadExtraAnimation1() override;
    std::unique_ptr<magic::IMagicalCircle> createMagicalCircle() override;
    void loadCircleImage() override;
};

}  // namespace morva::action::obj
