#pragma once
#include "enemies/bosses/BaseHarton.h"
#include "enemies/bosses/ShadowBaseHarton.h"

#include <memory>

namespace morva::action::obj {

// Milfy's way of fighting, over the story base or the shadow one: the
// weapon thrown whenever she is not in a pinch, a rain of icicles in a
// pinch (with ice spikes too once she is alone), and a throw at once to
// answer a hit on her sister. Her ice spikes are drawn with the picture
// her sister's class registered.
template <typename Base>
class MilfyFight : public Base {
public:
    enum Spell : int32_t {
        SPELL_ICICLES = 1,
        SPELL_ICE_SPIKES = 2,
    };
    static constexpr int32_t CHANT = 120;
    static constexpr int32_t ICICLE_LINGER = 180;
    static constexpr int32_t ICICLES = 11;
    static constexpr int32_t ICICLE_DELAY = 15;
    static constexpr int32_t ICICLE_Y = 150;
    // Facing left the places mirror about x 416.
    static constexpr int32_t ICICLE_MIRROR = 832;
    static constexpr int32_t ICICLE_X[ICICLES] = {672, 352, 544, 160, 480, 96, 736, 244, 416, 288, 608};

    static constexpr const char16_t* ICICLE_IMAGE = u"image\\action\\melmil\\icicle.kte";

    MilfyFight(int32_t level, const HartonData& data) : Base(level, data) {}
    ~MilfyFight() override;

    void applyLevelValues(const HartonLevel& values) override;
    void loadMagicTextures() override;
    void loadMagicAnimations() override;
    void chooseAttack(int32_t targetX) override;
    int32_t magic() override;
    void counterAttack() override;

    void castIcicles();

    int32_t iciclePower = 0;
    int32_t iceSpikePower = 0;
    std::unique_ptr<Animation> icicleAnimation;
    std::unique_ptr<Animation> iceSpikeAnimation;
};

// Milfy's pictures and values, her poses in her pair's folder (the story
// pair's or the shadows'); the pairs' levels differ in her icicles' power.
template <enemy::PathPart Folder>
constexpr HartonData milfyData(const enemy::LevelTable<HartonLevel>& levels)
{
    HartonData d;
    setSisterPoses<Folder, u"milfy">(d);
    d.scythe = u"image\\action\\melmil\\milfy_kerberos_claw.kte";
    d.scytheHover = 60;
    d.scytheFlightTime = 180;
    d.scytheRange = 500;
    d.levels = levels;
    return d;
}

extern template class MilfyFight<BaseHarton>;
extern template class MilfyFight<ShadowBaseHarton>;

}  // namespace morva::action::obj
