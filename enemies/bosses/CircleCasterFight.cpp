#include "enemies/bosses/CircleCasterFight.h"

#include "action/obj/Animation.h"
#include "action/obj/ObjectManager.h"
#include "enemies/attacks/ArmnadaCircle.h"
#include "enemies/bosses/BerfermData.h"
#include "enemies/bosses/BloodData.h"
#include "enemies/common/WorldSounds.h"

namespace morva::action::obj {

namespace {

constexpr const char16_t* SLASH_SOUND_FILES[] = {u"sound/zan1.wav", u"sound/zan2.wav", u"sound/zan3.wav",
                                                 u"sound/zan4.wav", u"sound/zan5.wav"};

}  // namespace

// One placed after its class's preload has no circle yet: it builds one
// over the pictures the preload registered.
template <typename Base, typename Level>
void CircleCasterFight<Base, Level>::loadCircleImage()
{
    magic::ArmnadaCircle::initFor(*this, circle_.inner, circle_.outer);
}

template <typename Base, typename Level>
std::unique_ptr<magic::IMagicalCircle> CircleCasterFight<Base, Level>::createMagicalCircle()
{
    return magic::ArmnadaCircle::load(this->owner, circle_.inner, circle_.outer);
}

// A class placed after the stage's preload gets no call of its own, so the
// animations load takes the sounds too; the manager hands out one copy.
template <typename Base, typename Level>
void CircleCasterFight<Base, Level>::loadSounds()
{
    enemy::fetchSounds(this->owner, slashSounds, SLASH_SOUND_FILES);
}

template <typename Base, typename Level>
CharaObject* CircleCasterFight<Base, Level>::heroine() const
{
    auto* world = dynamic_cast<ObjectManager*>(this->owner);
    return world != nullptr ? world->getPlayerChara() : nullptr;
}

template <typename Base, typename Level>
void CircleCasterFight<Base, Level>::restart(Animation* shown, int32_t animationPeriod)
{
    if (shown != nullptr) {
        shown->setFrame(-1);
        this->setAnimation(shown);
    }
    this->period = animationPeriod;
}

template <typename Base, typename Level>
void CircleCasterFight<Base, Level>::applyLevel(int32_t level)
{
    if (const Level* row = levels_.find(level)) {
        values = *row;
        this->hp = this->maxHp = row->hp;
        this->defence = 0;
    }
}

template class CircleCasterFight<Boss, BloodLevel>;
template class CircleCasterFight<ShadowEnemy, BloodLevel>;
template class CircleCasterFight<Boss, BerfermLevel>;
template class CircleCasterFight<ShadowEnemy, BerfermLevel>;

}  // namespace morva::action::obj
