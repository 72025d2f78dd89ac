/*
 * Turns item codes into special-item objects, either one at a time or as a list of makers for the
 * world. Both ways go through makeSpecialItem, so its switch is the one place that binds a code to
 * a class. The code table only decides which classes get a maker in the list. A new item therefore
 * needs an entry in both: with the switch alone it can be built but is not in the list, and with
 * the table alone its maker returns null.
 */
#include "action/obj/SpecialItemRegistry.h"

#include "action/obj/AngeNoSho.h"
#include "action/obj/AngelAmulet.h"
#include "action/obj/DangeNoSho.h"
#include "action/obj/EarthAmulet.h"
#include "action/obj/FireAmulet.h"
#include "action/obj/GekkaNoSho.h"
#include "action/obj/HuugeNoSho.h"
#include "action/obj/KyokugeNoSho.h"
#include "action/obj/OmoideNoKakera1.h"
#include "action/obj/OmoideNoKakera2.h"
#include "action/obj/OmoideNoKakera3.h"
#include "action/obj/RengeNoSho.h"
#include "action/obj/SougeNoSho.h"
#include "action/obj/TengeNoSho.h"
#include "action/obj/WaterAmulet.h"
#include "action/obj/WindAmulet.h"
#include "action/obj/WorldFactories.h"

namespace morva::action::obj {

namespace {

// Every code with a class, in code order (0x5600E has none).
constexpr int32_t SPECIAL_ITEM_CODES[] = {
    ITEM_RENGE_NO_SHO,      ITEM_KYOKUGE_NO_SHO,    ITEM_HUUGE_NO_SHO,      ITEM_SOUGE_NO_SHO,
    ITEM_TENGE_NO_SHO,      ITEM_GEKKA_NO_SHO,      ITEM_ANGE_NO_SHO,       ITEM_DANGE_NO_SHO,
    ITEM_WIND_AMULET,       ITEM_WATER_AMULET,      ITEM_EARTH_AMULET,      ITEM_FIRE_AMULET,
    ITEM_ANGEL_AMULET,      ITEM_OMOIDE_NO_KAKERA1, ITEM_OMOIDE_NO_KAKERA2, ITEM_OMOIDE_NO_KAKERA3,
};

}  // namespace

std::unique_ptr<SpecialItem> makeSpecialItem(int32_t code, bool kept)
{
    // The caller owns the new item. An unknown code gives null rather than an exception, so the
    // result has to be tested before use.
    switch (code) {
    case ITEM_RENGE_NO_SHO: return std::make_unique<RengeNoSho>(kept);
    case ITEM_KYOKUGE_NO_SHO: return std::make_unique<KyokugeNoSho>(kept);
    case ITEM_HUUGE_NO_SHO: return std::make_unique<HuugeNoSho>(kept);
    case ITEM_SOUGE_NO_SHO: return std::make_unique<SougeNoSho>(kept);
    case ITEM_TENGE_NO_SHO: return std::make_unique<TengeNoSho>(kept);
    case ITEM_GEKKA_NO_SHO: return std::make_unique<GekkaNoSho>(kept);
    case ITEM_ANGE_NO_SHO: return std::make_unique<AngeNoSho>(kept);
    case ITEM_DANGE_NO_SHO: return std::make_unique<DangeNoSho>(kept);
    case ITEM_WIND_AMULET: return std::make_unique<WindAmulet>(kept);
    case ITEM_WATER_AMULET: return std::make_unique<WaterAmulet>(kept);
    case ITEM_EARTH_AMULET: return std::make_unique<EarthAmulet>(kept);
    case ITEM_FIRE_AMULET: return std::make_unique<FireAmulet>(kept);
    case ITEM_ANGEL_AMULET: return std::make_unique<AngelAmulet>(kept);
    case ITEM_OMOIDE_NO_KAKERA1: return std::make_unique<OmoideNoKakera1>(kept);
    case ITEM_OMOIDE_NO_KAKERA2: return std::make_unique<OmoideNoKakera2>(kept);
    case ITEM_OMOIDE_NO_KAKERA3: return std::make_unique<OmoideNoKakera3>(kept);
    default: return nullptr;
    }
}

void registerSpecialItems(WorldFactories& factories)
{
    for (const int32_t code : SPECIAL_ITEM_CODES) {
        // The code is captured by value because the maker outlives this loop. Nothing is built
        // here; each call of a maker builds a fresh item, not marked kept. Makers are appended, so
        // a second registration on the same factories would list every class twice.
        factories.specialItems.push_back([code]() -> std::unique_ptr<Item> { return makeSpecialItem(code, false); });
    }
}

}  // namespace morva::action::obj
