#pragma once
#include "enemies/common/RestingLoopEnemy.h"

namespace morva::action::obj::enemy {

// Paces a short beat; near the player it crouches, then lashes out with a
// claw after-image and three claw hits in three successive updates.
class Wolf : public RestingLoopEnemy {
public:
    static constexpr int32_t LASH_UPDATE = 10;
    static constexpr int32_t ATTACK_PERIOD = 5;
    static constexpr int32_t PATROL_PERIOD = 12;

    explicit Wolf(int32_t level);

    void loadExtraAnimation1() override;
    void loopFrameHook() override;
    bool attack(int32_t targetX, int32_t targetY) override;
    virtual const char16_t* getClawImage();

    int32_t clawPower = 0;
    std::unique_ptr<Animation> clawSpark;
    std::unique_ptr<Animation> clawImage;

protected:
    // How the claws differ between the two wolves.
    struct Claws {
        int32_t attribute;
        int32_t sparkDrawMode;
        bool poseOnEveryClaw;
    };

    Wolf(int32_t level, const EnemyDefinition& definition, Claws claws);
    void applyLevelRow(int32_t level) override;

private:
    void lash();

    Claws claws_;
};

}  // namespace morva::action::obj::enemy
