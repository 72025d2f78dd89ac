#pragma once
#include "enemies/bosses/RenisFight.h"
#include "enemies/common/EffectPictures.h"

namespace morva::action::obj {

// The first boss, the sword fighter of stage 1. She keeps her slash and
// effect pictures herself; her poses are in the world's texture map.
class Renis : public RenisFight<Boss> {
public:
    static const enemy::EnemyDefinition DEFINITION;
    static const enemy::LevelTable<RenisParameters> LEVELS;
    static constexpr PictureFile SWEEP_PICTURE{u"image\\action\\renis\\renis_atk_harai.kte", 128, 128, 4};
    static constexpr PictureFile THRUST_PICTURE{u"image\\action\\renis\\renis_atk_tuki.kte", 128, 128, 3};
    static constexpr const char16_t* CIRCLE_IN = u"image\\action\\renis\\magic_square_wind_in.kte";
    static constexpr const char16_t* CIRCLE_OUT = u"image\\action\\renis\\magic_square_wind_out.kte";

    explicit Renis(int32_t level);
    ~Renis() override;

    void loadAttackTexture() override;
    void loadEffectTextures() override;
    std::unique_ptr<magic::IMagicalCircle> createMagicalCircle() override;

private:
    enemy::OwnedPictures ownedPictures_;
};

}  // namespace morva::action::obj
