#pragma once
#include "action/obj/ActionObject.h"

namespace morva::action::obj {

// The base of what the player collects by touching it: healing items and
// the special items. It drifts under its own gravity and speeds, lasts
// `life` updates (forever when 0 or less) and blinks through the last 40 %
// of its life.
class Item : public ActionObject {
public:
    Item() : ActionObject(KIND_ITEM) {}

    bool update() override;
    // The picture file of the item.
    virtual const char16_t* getImage() = 0;
    // Reads the picture of getImage (top-left see-through) and registers it
    // in the owner's texture map.
    virtual void loadTexture();
    // Shows the registered picture of getImage through a state of its own.
    void setupImage();

    int32_t lifeCounter = 0;
    int32_t life = 0;
    Animation* itemState = nullptr;
    int32_t value = 0;
    int32_t code = 0;
};

}  // namespace morva::action::obj
