#pragma once
#include "action/obj/Item.h"

namespace morva::action::data {
class PlayerData;
}

namespace morva::action::obj {

// A scroll, an amulet or a memory fragment: picked up once, it sets the
// progress flag of its code. One a stage places is marked kept: the stage
// data owns it, so the world never deletes it when it is picked up or
// leaves the map. Each class only names its picture.
class SpecialItem : public Item {
public:
    SpecialItem(int32_t code, bool kept);

    // No picture of its own.
    const char16_t* getImage() override { return nullptr; }
    // Reads the picture unless the class has none.
    void loadTexture() override;
    // Whether the progress record already holds the flag of this code.
    bool isOwnedIn(const data::PlayerData& progress) const;
};

}  // namespace morva::action::obj
