#pragma once
#include "action/obj/CharaPictures.h"
#include "enemies/common/BossFight.h"
#include "enemies/common/LevelTable.h"
#include "enemies/common/PicturedEnemy.h"

#include <array>
#include <memory>

namespace kolt::sound {
class ISound;
}

namespace morva::action::obj {

class Animation;
class CharaObject;

// The loaders Blood's and Berferm's fights have in common, each for the story
// boss and its shadow: the poses from a table, the circle they cast from, the
// five slash sounds and the level's row. Each fight keeps its own attack and
// effect pictures, since one boss keeps some of them to itself.
template <typename Base, typename Level>
class CircleCasterFight : public enemy::PicturedEnemy<BossFight<Base>> {
public:
    static constexpr int32_t SLASH_SOUNDS = 5;

    // The two pictures of the circle the fight casts from.
    struct Circle {
        const char16_t* inner;
        const char16_t* outer;
    };

    CircleCasterFight(int32_t level, const CharaPictures& poses, Circle circle, const enemy::LevelTable<Level>& levels)
        : enemy::PicturedEnemy<BossFight<Base>>(level, poses, false), circle_(circle), levels_(levels)
    {
    }

    void loadExtraAnimation2() override { loadSounds(); }
    void loadCircleImage() override;
    void loadSounds() override;
    std::unique_ptr<magic::IMagicalCircle> createMagicalCircle() override;
    void selectGroundAttackAnimation() override {}

    void applyLevel(int32_t level) override;

    Level values;
    std::array<kolt::sound::ISound*, SLASH_SOUNDS> slashSounds{};

protected:
    // The heroine the fight aims at; none outside a stage's world.
    CharaObject* heroine() const;
    // Shows the pose from its first frame at the given period.
    void restart(Animation* shown, int32_t animationPeriod);

private:

    Circle circle_;
    const enemy::LevelTable<Level>& levels_;
};

}  // namespace morva::action::obj
