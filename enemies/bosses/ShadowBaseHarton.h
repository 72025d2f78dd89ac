#pragma once
#include "action/obj/ObjectHandle.h"
#include "action/obj/enemy/IPairedEnemy.h"
#include "enemies/bosses/HartonFight.h"

namespace morva::action::obj {

// The shadow twins' base: ordinary enemies of stage 6 that the stage links
// after spawning both. The link is a handle, so a sister whose sister has
// left the world has no sister and fights as the last of the pair, as one
// spawned alone does; a lethal hit on one while the other lives drops her
// out of the other's link.
//
// Their round is the story pair's mirrored: they walk left to x 150 and
// jump right toward x 680 at a constant walking speed of 10.
class ShadowBaseHarton : public HartonFight<ShadowEnemy>, public enemy::IPairedEnemy {
public:
    // A pose both shadows load and never show.
    static constexpr const char16_t* SWEEP_IMAGE = u"image\\action\\shadow\\milfy_attack_harai.kte";

    ShadowBaseHarton(int32_t level, const HartonData& data);
    ~ShadowBaseHarton() override;

    // The partner, when it is a shadow sister; anything else unlinks.
    void setPartnerEnemy(enemy::Enemy* partner) override;

    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    // The sweep and the throwing pose into the texture map, and their
    // records over it (a shadow spawned after the preload finds them there).
    void loadAttackTexture() override;
    void loadAttackAnimation() override;
    // A shadow spawned after its class's preload builds its circle from the
    // texture map.
    void loadCircleImage() override;

    virtual const char16_t* getSweepImage() { return SWEEP_IMAGE; }

    HartonFight* fightingSister() override { return sister.get(); }
    HartonFight* linkedSister() override { return sister.get(); }
    void releaseWoundSpirit() override { Enemy::dropSpirit(); }

    ObjectHandle<ShadowBaseHarton> sister;
    // Made with the other records; no step shows it.
    std::unique_ptr<Animation> sweepAnimation;
};

}  // namespace morva::action::obj
