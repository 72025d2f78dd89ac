#include "action/obj/ObjectManager.h"
#include "action/obj/Slash.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/NavigateScene.h"
#include "enemies/attacks/FlameTower.h"
#include "enemies/attacks/FriesCutter.h"
#include "enemies/attacks/Lightning.h"
#include "enemies/attacks/MiniBlackHoll.h"
#include "enemies/attacks/Thunder.h"
#include "enemies/attacks/ZanWave.h"
#include "game/WholeGame.h"
#include "player/characters/Ruzi.h"
#include "player/partners/PartnerArmnada.h"
#include "player/partners/PartnerRuzi.h"
#include "records/data/PlayerData.h"
#include "shell/GameMain.h"
#include "shell/scene/SceneLabel.h"
#include "shell/scene/SceneTable.h"
#include "tests/e2e/common/GameRun.h"
#include "tools/runner/Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::action::obj::Ruzi;
using morva::runner::Control;
using morva::test::Hold;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

constexpr int kFrameLimit = 3000;
// The stage's fade and chapter banner before the player takes over.
constexpr int kStartFrames = 150;

// What one call of the partner showed: the picture she came in, and the
// kinds of attack object her help released.
struct Call {
    std::string came;
    std::set<std::string> released;
    bool operator==(const Call&) const = default;
};

void PrintTo(const Call& call, std::ostream* os)
{
    *os << call.came << " with {";
    for (const std::string& kind : call.released) {
        *os << " " << kind;
    }
    *os << " }";
}

std::string kindOf(obj::AttackObject& attack)
{
    namespace a = obj::attack;
    if (dynamic_cast<a::berferm::MiniBlackHoll*>(&attack) != nullptr) {
        return "black hole";
    }
    if (dynamic_cast<a::arfild::FriesCutter*>(&attack) != nullptr) {
        return "frost blade";
    }
    if (dynamic_cast<a::blood::FlameTower*>(&attack) != nullptr) {
        return "fire pillar";
    }
    if (dynamic_cast<a::melmil::Thunder*>(&attack) != nullptr) {
        return "thunder";
    }
    if (dynamic_cast<a::irene::Lightning*>(&attack) != nullptr) {
        return "lightning";
    }
    if (dynamic_cast<a::berferm::ZanWave*>(&attack) != nullptr) {
        return "slash wave";
    }
    if (dynamic_cast<obj::Slash*>(&attack) != nullptr) {
        return "slash";
    }
    return "other";
}

// The training stage with Ruzi's double as the partner: the stage whose
// partner she is has no boss yet and clears at once.
class RuziPartnerStage : public morva::action::NavigateScene {
public:
    using NavigateScene::NavigateScene;
    int32_t getPartnerCode() const override { return 0x90000; }
};

// A stage from its first frame, where the heroine calls her partner with
// the help key in the four directions, one call after the other.
class PartnerCall : public morva::test::GameRun {
protected:
    // The picture paths each direction's ally or pose may show, by name.
    std::vector<Call> callFourTimes(int label, const std::vector<std::pair<std::u16string, std::string>>& pictures)
    {
        const std::vector<std::vector<Control>> directions = {{}, {Control::Right}, {Control::Up}, {Control::Down}};
        std::vector<Call> calls;
        size_t next = 0;
        bool calling = false;
        int idle = 0;
        play(
            [&](const Moment& moment) {
                const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
                const obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
                const auto* ruzi = world != nullptr ? dynamic_cast<const Ruzi*>(world->getPlayerChara()) : nullptr;
                Hold end;
                end.quit = true;
                if (moment.label != label || ruzi == nullptr || ruzi->getPartner() == nullptr) {
                    return moment.sceneFrames > 600 ? end : Hold{};
                }
                if (moment.sceneFrames < kStartFrames) {
                    return Hold{};
                }
                const obj::IWorldPartner& partner = *ruzi->getPartner();
                if (calling) {
                    Call& call = calls.back();
                    if (call.came.empty()) {
                        for (const auto& [path, name] : pictures) {
                            if (partner.chara().currentPicture() == world->findTexture(kolt::KString(path))) {
                                call.came = name;
                            }
                        }
                    }
                    for (auto& attack : world->playerAttackList) {
                        call.released.insert(kindOf(*attack));
                    }
                    calling = !partner.isAbsent();
                    return Hold{};
                }
                if (next == directions.size() || ++idle > 600) {
                    return end;
                }
                if (!ruzi->has(obj::MS_STAND) || ruzi->has(obj::MS_DAMAGE) || !world->playerAttackList.empty()) {
                    return Hold{};
                }
                std::vector<Control> held = directions[next++];
                held.push_back(Control::Help);
                calls.emplace_back();
                calling = true;
                idle = 0;
                return morva::runner::holdOf(held, false);
            },
            kFrameLimit);
        return calls;
    }
};

// Chapter 7 from its first stage with the story before it played: the
// heroine calls Armnada, and held with the help key each direction brings
// its ally with the ally's magic; no box.
TEST_F(PartnerCall, InChapterSevenArmnadaSendsTheAllyOfTheDirectionHeld)
{
    firstLabel = morva::LABEL_STAGE7;
    prepareProgress = [](morva::action::data::PlayerData& progress) {
        progress.Stage1 = progress.Stage2 = progress.Stage3 = progress.Stage4 = true;
        progress.Stage5 = progress.Stage6 = true;
    };
    using P = obj::help::PartnerArmnada;
    const std::vector<Call> calls =
        callFourTimes(morva::LABEL_STAGE7, {{P::BERFERM_IMAGE, "Berferm"},
                                            {P::RENIS_IMAGE, "Renis"},
                                            {P::BLOOD_IMAGE, "Blood"},
                                            {P::IRENE_IMAGE, "Irene"}});
    const std::vector<Call> expected = {{"Berferm", {"black hole"}},
                                        {"Renis", {"frost blade"}},
                                        {"Blood", {"fire pillar"}},
                                        {"Irene", {"thunder", "lightning"}}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

// Ruzi's double answers the four directions with her cuts and the slash
// wave, on a stage of the program whose partner code is hers.
TEST_F(PartnerCall, RuzisDoubleCutsInEachDirectionAndSendsHerWaveDownward)
{
    firstLabel = morva::LABEL_TRAINING;
    editScenes = [](morva::SceneList& scenes, const morva::SceneServices& services, morva::game::WholeGame& game) {
        const auto rows = morva::SceneTable::rows();
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [](const morva::SceneRow& r) { return r.label == morva::LABEL_TRAINING; });
        ASSERT_NE(row, rows.end());
        for (morva::SceneEntry& entry : scenes) {
            if (entry.label == morva::LABEL_TRAINING) {
                auto stage = std::make_unique<RuziPartnerStage>(&services.sceneControl, row->file, row->board,
                                                                &services.settings, &services.progress);
                stage->setWorldFactories(&game.registries().world());
                stage->setHudFactories(&game.registries().hud());
                entry.scene = std::move(stage);
            }
        }
    };
    using P = obj::help::PartnerRuzi;
    const std::vector<Call> calls = callFourTimes(morva::LABEL_TRAINING, {{P::HELP_IMAGE, "Ruzi"}});
    const std::vector<Call> expected = {
        {"Ruzi", {"slash"}}, {"Ruzi", {"slash"}}, {"Ruzi", {"slash"}}, {"Ruzi", {"slash wave"}}};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(boxes().empty()) << boxes().front();
}

}  // namespace
