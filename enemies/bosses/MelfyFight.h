#pragma once
#include "enemies/bosses/BaseHarton.h"
#include "enemies/bosses/ShadowBaseHarton.h"

#include <memory>

namespace morva::action::obj {

// Melfy's way of fighting, over the story base or the shadow one: ice
// spikes at range, the weapon thrown only within 70 px, a blizzard in a
// pinch (with the ice spikes too once she is alone), and ice spikes cast
// quickly to answer a hit on her sister. After a spell or an attack that
// ends within 30 px of her sister she turns at once instead of going round.
template <typename Base>
class MelfyFight : public Base {
public:
    enum Spell : int32_t {
        SPELL_ICE_SPIKES = 1,
        SPELL_BLIZZARD = 4,
    };
    static constexpr int32_t CHANT = 120;
    static constexpr int32_t COUNTER_CHANT = 60;
    static constexpr int32_t THROW_DISTANCE = 70;
    static constexpr int32_t ICE_SPIKE_LINGER = 120;
    static constexpr int32_t BLIZZARD_LINGER = 180;
    // The two waves of the blizzard start 30 and 170 updates into the spell.
    static constexpr int32_t FIRST_WAVE = 30;
    static constexpr int32_t SECOND_WAVE = 170;

    static constexpr const char16_t* ROLL_FREEZE_IMAGE = u"image\\action\\melmil\\roll_freeze.kte";
    static constexpr const char16_t* FREEZE1_IMAGE = u"image\\action\\melmil\\freeze1.kte";
    static constexpr const char16_t* FREEZE2_IMAGE = u"image\\action\\melmil\\freeze2.kte";
    static constexpr const char16_t* FREEZE3_IMAGE = u"image\\action\\melmil\\freeze3.kte";
    static constexpr const char16_t* SNOW_IMAGE = u"image\\action\\melmil\\snow.kte";

    MelfyFight(int32_t level, const HartonData& data) : Base(level, data) {}
    ~MelfyFight() override;

    void applyLevelValues(const HartonLevel& values) override;
    void loadMagicTextures() override;
    void loadMagicAnimations() override;
    void chooseAttack(int32_t targetX) override;
    int32_t magic() override;
    void counterAttack() override;
    void stopMagic() override;
    void endAttack() override;

    void castBlizzard();

    int32_t iceSpikePower = 0;
    int32_t blizzardPower = 0;
    std::unique_ptr<Animation> iceSpikeAnimation;
    std::unique_ptr<Animation> snowAnimation;
    std::unique_ptr<Animation> freeze1Animation;
    std::unique_ptr<Animation> freeze2Animation;
    std::unique_ptr<Animation> freeze3Animation;

private:
    void noteCloseness();
    Animation* freezeAnimation(int32_t which) const;
};

// Melfy's pictures and values, her poses in her pair's folder (the story
// pair's or the shadows'). Per level: hp, ice-spike power, blizzard power,
// -, weapon spin, weapon hit period.
template <enemy::PathPart Folder>
constexpr HartonData melfyData()
{
    HartonData d;
    setSisterPoses<Folder, u"melfy">(d);
    d.scythe = u"image\\action\\melmil\\melfy_dragon_break.kte";
    d.scytheHover = 150;
    d.scytheFlightTime = 180;
    d.scytheRange = 70;
    d.levels = {{{
        {300, 1, 1, 0, 10, 30},
        {500, 1, 2, 0, 15, 20},
        {1000, 1, 3, 0, 15, 15},
        {2000, 2, 4, 0, 15, 10},
        {3500, 3, 5, 0, 15, 5},
    }}};
    return d;
}

extern template class MelfyFight<BaseHarton>;
extern template class MelfyFight<ShadowBaseHarton>;

}  // namespace morva::action::obj
