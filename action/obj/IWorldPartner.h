#pragma once

namespace morva::action::data {
class PlayerData;
}

namespace morva::action::obj {

class CharaObject;

// What the object manager asks of the stage's partner beyond being a
// character: whether it is away (it is then neither stepped nor shifted)
// and its link to the progress record. The partner base class implements it.
class IWorldPartner {
public:
    virtual ~IWorldPartner() = default;
    virtual CharaObject& chara() = 0;
    virtual const CharaObject& chara() const = 0;
    // The partner's state is HELP_ABSENT.
    virtual bool isAbsent() const = 0;
    virtual void setProgress(data::PlayerData* progress) = 0;
};

}  // namespace morva::action::obj
