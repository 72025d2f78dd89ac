#pragma once
#include "action/obj/enemy/ApproachEnemy.h"
#include "enemies/common/DefinedEnemy.h"

namespace morva::action::obj::enemy {

// A large mud enemy: it punches the player up close and, when the player is
// farther away, sinks into the ground, travels under it toward the player
// and bursts out under it with an uppercut.
class MudMan : public DefinedEnemy<ApproachEnemy> {
public:
    enum BurrowState : int32_t {
        BURROW_DECIDING = 1,
        BURROW_WALKING = 2,
        BURROW_SINKING = 3,
        BURROW_TRAVELLING = 4,
        BURROW_RISING = 5,
    };
    static constexpr int32_t BURROW_FRAMES = 180;
    static constexpr int32_t BURROW_SPEED = 3;
    // Nearer than this the mud man may walk up instead of burrowing.
    static constexpr int32_t WALK_UP_DISTANCE = 100;
    static constexpr int32_t WALK_UP_PERCENT = 50;
    static constexpr int32_t PUNCH_FOLLOW_THROUGH = 5;

    explicit MudMan(int32_t level);

    bool checkHit(const ActionObject& other) override;
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    void loadExtraAnimation1() override;
    void approach(int32_t targetX, int32_t targetY) override;
    bool attack(int32_t targetX, int32_t targetY) override;
    void onStart() override {}
    void approachHook() override {}
    void dropSpirit() override {}

    int32_t burrowState = BURROW_DECIDING;
    int32_t burrowFrames = BURROW_FRAMES;
    int32_t burrowCounter = 0;
    int32_t savedY = 0;
    int32_t punchCounter = -1;
    std::unique_ptr<Animation> punchAnimation;

protected:
    // What sets the kinds apart besides pictures and drops.
    struct Rules {
        int32_t walkLimit;    // walking farther than this from the target burrows
        int32_t sinkDepth;    // the world y the sinking goes past
        bool bounded;         // travels only between the two x bounds
        bool liftedByHits;    // every hit throws it off the ground
    };
    static constexpr int32_t LEFT_BOUND = 200;
    static constexpr int32_t RIGHT_BOUND = 750;

    MudMan(int32_t level, const EnemyDefinition& definition, Rules rules);
    virtual void punch();
    virtual void uppercut();
    // An unseen strike of the mud man's punch spark.
    void strike(const AttackSpawn& spawn);

private:
    void decide(int32_t targetX, int32_t targetY);
    void walkUp(int32_t targetX, int32_t targetY);
    void beginBurrow();
    void sink();
    void travel(int32_t targetX);
    void rise();
    void startPunch();

    Rules rules_;
};

}  // namespace morva::action::obj::enemy
