#pragma once
#include "action/obj/ObjectHandle.h"
#include "enemies/attacks/ChaseObject.h"
#include "enemies/common/DefinedEnemy.h"
#include "enemies/common/FixEnemy.h"

namespace morva::action::obj::enemy {

// A strip of needles: it lays an unseen strike of overwhelming power on
// itself that hits whatever touches its square, every update. The strip
// itself can be hit and destroyed. It is always built at the normal level.
class NeedleStrip : public DefinedEnemy<FixEnemy> {
public:
    static constexpr int32_t STRIKE_POWER = 999999;
    static constexpr int32_t STRIKE_HALF_SIZE = 32;
    static constexpr int32_t COUNT_LIMIT = 100000;

    // --- FixEnemy: a strip waits for ever --------------------------------------
    void beginAttack() override {}
    void finishAttack() override {}
    const char16_t* getDormantImage() override { return pictures().stand.path; }
    void loadDormantTexture() override { loadTexture(kolt::KString(getDormantImage())); }
    void onFixStart() override;
    void fixFrameHook() override;

    // --- Enemy ----------------------------------------------------------------
    bool wait(int32_t targetX, int32_t targetY) override
    {
        (void)targetX, (void)targetY;
        return false;
    }
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    void die() override;
    void loadExtraAnimation1() override;

    std::unique_ptr<Animation> needleSpark;
    // The strike lives in the enemy-attack list; this only points at it.
    ObjectHandle<attack::ChaseObject> needleStrike;

protected:
    // The strike's box sits this far below the strip (above when negative).
    NeedleStrip(const EnemyDefinition& definition, int32_t strikeOffsetY);

private:
    void layStrike();
    void endStrike();

    int32_t strikeOffsetY_;
};

}  // namespace morva::action::obj::enemy
