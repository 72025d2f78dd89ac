#pragma once
#include "enemies/bosses/IreneFight.h"
#include "enemies/common/EffectPictures.h"

namespace morva::action::obj {

// The third boss, the sorceress of stage 3. She keeps her effect pictures
// herself; her poses are in the world's texture map.
class Irene : public IreneFight<Boss> {
public:
    static const enemy::EnemyDefinition DEFINITION;
    static const enemy::LevelTable<IreneParameters> LEVELS;
    static const TeleportTiles TELEPORT_TILES;

    explicit Irene(int32_t level);
    ~Irene() override;

    // Her start also makes her hittable again.
    void startFight() override;
    void loadEffectTextures() override;
    std::unique_ptr<magic::IMagicalCircle> createMagicalCircle() override;

private:
    enemy::OwnedPictures ownedPictures_;
};

}  // namespace morva::action::obj
