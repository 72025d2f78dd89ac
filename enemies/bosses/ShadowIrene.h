#pragma once
#include "enemies/bosses/IreneFight.h"

namespace morva::action::obj {

// Irene's dark copy, placed in stage 6 as an ordinary enemy: her fight with
// her own table, points and shadow pictures under the shadow rules (low at
// one half). Every picture she uses is in the world's texture map.
class ShadowIrene : public IreneFight<ShadowEnemy> {
public:
    static const enemy::EnemyDefinition DEFINITION;
    static const enemy::LevelTable<IreneParameters> LEVELS;
    static const TeleportTiles TELEPORT_TILES;

    explicit ShadowIrene(int32_t level);
    ~ShadowIrene() override;

    void loadEffectTextures() override;
    // The effect records from the texture map.
    void loadExtraAnimation1() override;
    std::unique_ptr<magic::IMagicalCircle> createMagicalCircle() override;
    void loadCircleImage() override;
};

}  // namespace morva::action::obj
