/*
 * Ties three partner codes to makers, so a factories object can build a partner from its code
 * without knowing the class.
 */
#include "player/PlayerRegistry.h"

#include "action/obj/ObjectIds.h"
#include "action/obj/WorldFactories.h"
#include "player/partners/PartnerArmnada.h"
#include "player/partners/PartnerKaren.h"
#include "player/partners/PartnerRuzi.h"

namespace morva::action::obj {
namespace {

// T must convert to IWorldPartner. Each call of the returned maker builds a new partner, which the
// caller then owns.
template <typename T>
std::function<std::unique_ptr<IWorldPartner>()> partnerMaker()
{
    return []() -> std::unique_ptr<IWorldPartner> { return std::make_unique<T>(); };
}

}  // namespace

void registerPartners(WorldFactories& factories)
{
    factories.registerPartner(PARTNER_RUZI, partnerMaker<help::PartnerRuzi>());
    factories.registerPartner(PARTNER_KAREN, partnerMaker<help::PartnerKaren>());
    factories.registerPartner(PARTNER_ARMNADA, partnerMaker<help::PartnerArmnada>());
}

}  // namespace morva::action::obj
