#include "player/PlayerRegistry.h"

#include "action/obj/ObjectIds.h"
#include "action/obj/WorldFactories.h"
#include "player/partners/PartnerKaren.h"

namespace morva::action::obj {
namespace {

template <typename T>
std::function<std::unique_ptr<IWorldPartner>()> partnerMaker()
{
    return []() -> std::unique_ptr<IWorldPartner> { return std::make_unique<T>(); };
}

}  // namespace

void registerPartners(WorldFactories& factories)
{
    factories.registerPartner(PARTNER_KAREN, partnerMaker<help::PartnerKaren>());
}

}  // namespace morva::action::obj
