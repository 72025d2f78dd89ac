#pragma once
#include "action/obj/enemy/ApproachEnemy.h"
#include "enemies/common/DefinedEnemy.h"

namespace morva::action::obj::enemy {

// Crawls toward the player in bursts and lunges at it with a bite in each
// update of the lunge's rise; rests after each lunge.
class Snake : public DefinedEnemy<ApproachEnemy> {
public:
    static constexpr int32_t REST_UPDATES = 30;
    static constexpr int32_t CRAWL_UPDATES = 30;
    static constexpr int32_t CRAWL_CYCLE = 80;
    static constexpr int32_t COUNTER_LIMIT = 100000;

    // The bite's size and strength.
    struct Bite {
        int32_t halfWidth;
        int32_t halfHeight;
        int32_t power;
    };

    explicit Snake(int32_t level);

    void loadExtraAnimation1() override;
    void approach(int32_t targetX, int32_t targetY) override;
    bool attack(int32_t targetX, int32_t targetY) override;
    void onStart() override {}
    void approachHook() override {}

    bool lungeDirection = false;
    bool lunging = false;
    int32_t restCounter = -1;
    std::unique_ptr<Animation> slashAnimation;

protected:
    Snake(int32_t level, const EnemyDefinition& definition, Bite bite);

private:
    void bite();
    bool endLunge();

    Bite bite_;
};

}  // namespace morva::action::obj::enemy
