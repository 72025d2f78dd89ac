#pragma once
#include "action/obj/AttackObject.h"
#include "player/PlayerRegistry.h"
#include "player/partners/Partner.h"
#include "tests/player/PlayerRig.h"

#include <string>
#include <vector>

namespace morva::test {

// The test heroine's room with one of the program's partners, her pictures
// read through a reader that notes every read.
template <class P>
struct PartnerRig {
    struct Read {
        std::string path;
        int32_t cellWidth;
        int32_t cellHeight;
        int32_t frames;
        bool operator==(const Read&) const = default;
    };

    PlayerRig rig{false};
    std::vector<Read> reads;
    P* partner = nullptr;

    explicit PartnerRig(int32_t code)
    {
        morva::action::obj::registerPartners(rig.factories);
        rig.world.pictureReader = [this](const kolt::KString& path, int32_t w, int32_t h, int32_t frames) {
            reads.push_back({path.toUtf8(), w, h, frames});
            return std::unique_ptr<morva::action::obj::IPicture>(
                std::make_unique<FakePicture>(w > 0 ? w : 64, h > 0 ? h : 64, frames));
        };
        rig.world.getPartner(code);
        partner = dynamic_cast<P*>(rig.heroine->getPartner());
        partner->loadAll();
        partner->loadSounds();
        rig.world.resetPlayer();
        rig.settle();
    }

    // The partner placed on her own, facing as asked, performing one help;
    // the attacks it handed to the player-attack list.
    std::vector<morva::action::obj::AttackObject*> perform(int32_t direction, bool facingRight, int32_t atX = 300,
                                                           int32_t atY = 300)
    {
        using namespace morva::action::obj::help;
        rig.world.playerAttackList.clear();
        rig.world.attackEffectList.clear();
        partner->x = atX;
        partner->y = atY;
        partner->facingRight = facingRight;
        switch (direction) {
        case HELP_NEUTRAL: partner->helpNeutral(); break;
        case HELP_FORWARD: partner->helpForward(); break;
        case HELP_UP: partner->helpUp(); break;
        case HELP_DOWN: partner->helpDown(); break;
        default: break;
        }
        std::vector<morva::action::obj::AttackObject*> made;
        for (auto& attack : rig.world.playerAttackList) {
            made.push_back(attack.get());
        }
        return made;
    }

    // Called by the help key with these directions: how many updates each
    // state ran, in order, until the partner is absent again.
    std::vector<std::pair<int32_t, int>> helpRuns(int directions)
    {
        rig.frame(rig.key(morva::config::SettingData::ACTION_HELP) | directions);
        std::vector<std::pair<int32_t, int>> runs;
        for (int i = 0; i < 600 && !partner->isAbsent(); ++i) {
            if (runs.empty() || runs.back().first != partner->state) {
                runs.emplace_back(partner->state, 0);
            }
            runs.back().second += 1;
            rig.frame(0);
        }
        return runs;
    }
};

}  // namespace morva::test
