#pragma once
#include "action/obj/IWorldPartner.h"

#include <cstdint>
#include <memory>

namespace kolt::dxt::event {
class InputInterface;
}

namespace morva::action::obj {

class EvilSpiritReceiver;

// What the object manager asks of the player beyond being a character: its
// input step, the parameter refresh after an amulet, the breath under
// water, and its links to the receiver, the progress record and the
// partner it owns. The player class implements it.
class IWorldPlayer {
public:
    virtual ~IWorldPlayer() = default;
    virtual CharaObject& chara() = 0;
    // The frame's reaction to the buttons.
    virtual bool input(kolt::dxt::event::InputInterface* input) = 0;
    virtual void applyParameters() = 0;
    virtual void updateBreath(bool inWater) = 0;
    virtual void setReceiver(EvilSpiritReceiver* receiver) = 0;
    virtual void setProgress(data::PlayerData* progress) = 0;
    virtual IWorldPartner* getPartner() = 0;
    // The player owns its partner; null deletes the one it had.
    virtual void setPartner(std::unique_ptr<IWorldPartner> partner) = 0;
    virtual int32_t getSkillPoints() const = 0;
};

}  // namespace morva::action::obj
