/*
 * Gives the special items their shared set-up and ties each item code to one flag of the player's
 * record. A class passes its code to the constructor, and that code alone decides which flag
 * isOwnedIn reads.
 */
#include "action/obj/SpecialItem.h"

#include "action/obj/ObjectIds.h"
#include "records/data/PlayerData.h"

namespace morva::action::obj {

SpecialItem::SpecialItem(int32_t itemCode, bool kept)
{
    code = itemCode;
    // The kept mark is carried in the item's value, 1 for kept and 0 otherwise.
    value = kept ? 1 : 0;
    gravity = 4;
    setHitRect(0, 0, -11, 11, -11, 11);
    x = -100;
    y = -100;
}

void SpecialItem::loadTexture()
{
    // getImage is virtual, so a class that names a picture gets the normal Item loading without
    // overriding this method.
    if (getImage() != nullptr) {
        Item::loadTexture();
    }
}

bool SpecialItem::isOwnedIn(const data::PlayerData& d) const
{
    switch (code) {
    case ITEM_RENGE_NO_SHO: return d.RuziSkillN;
    case ITEM_KYOKUGE_NO_SHO: return d.RuziSkillF;
    case ITEM_HUUGE_NO_SHO: return d.RuziSkillU;
    case ITEM_SOUGE_NO_SHO: return d.RuziSkillD;
    case ITEM_TENGE_NO_SHO: return d.RuziSkillJN;
    case ITEM_GEKKA_NO_SHO: return d.RuziSkillJU;
    case ITEM_ANGE_NO_SHO: return d.RuziSkillJF;
    case ITEM_DANGE_NO_SHO: return d.RuziSkillJD;
    case ITEM_WIND_AMULET: return d.WindAmulet;
    case ITEM_WATER_AMULET: return d.WaterAmulet;
    case ITEM_EARTH_AMULET: return d.EarthAmulet;
    case ITEM_FIRE_AMULET: return d.FireAmulet;
    case ITEM_ANGEL_AMULET: return d.AngelAmulet;
    case ITEM_OMOIDE_NO_KAKERA1: return d.Kakera1;
    case ITEM_OMOIDE_NO_KAKERA2: return d.Kakera2;
    case ITEM_OMOIDE_NO_KAKERA3: return d.Kakera3;
    // A code without a flag counts as not owned.
    default: return false;
    }
}

}  // namespace morva::action::obj
