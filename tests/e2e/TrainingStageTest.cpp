#include "action/cmp/hud/IBoardWindow.h"
#include "action/cmp/pause/PausePanel.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "player/characters/Ruzi.h"
#include "player/partners/PartnerKaren.h"
#include "records/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/StagePlayer.h"
#include "tools/runner/Controls.h"
#include "tools/runner/StageRunner.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

using morva::action::ActionScene;
using morva::action::obj::Ruzi;
using morva::runner::Control;
using morva::test::Hold;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

constexpr int kFrameLimit = 4000;
// What the stage does before the player takes over: the fade and the
// chapter banner.
constexpr int kStartFrames = 150;
// How long the player may take from the third room's way in to its scroll.
constexpr int kFetchFrames = 900;
constexpr uint64_t kPauseHash = 0xbc2c56b6be5a433b;
constexpr uint64_t kBoardHash = 0x706e4fc3080c346c;

// One step of a script played in the stage: the frame's hold, or nothing
// once the step is done (the next step then plays the same frame).
using Step = std::function<std::optional<Hold>(const ActionScene&, const Ruzi&)>;

// The training stage from its first frame (the scene list starts with it),
// played by a script of steps on the keyboard or on the pad.
class TrainingStage : public morva::test::GameRun, public ::testing::WithParamInterface<bool> {
protected:
    TrainingStage()
    {
        firstLabel = morva::LABEL_TRAINING;
        drawFrames = true;
    }

    bool pad() const { return GetParam(); }
    Hold holding(std::vector<Control> controls) const { return morva::runner::holdOf(controls, pad()); }

    // Runs the steps, then ends the game.
    void playSteps(std::deque<Step> steps)
    {
        play(
            [&](const Moment& moment) {
                const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
                const Ruzi* ruzi = stage != nullptr && stage->getObjectManager() != nullptr
                                 ? dynamic_cast<const Ruzi*>(stage->getObjectManager()->getPlayerChara())
                                 : nullptr;
                if (moment.label != morva::LABEL_TRAINING || ruzi == nullptr || moment.sceneFrames < kStartFrames) {
                    return Hold{};
                }
                while (!steps.empty()) {
                    if (std::optional<Hold> hold = steps.front()(*stage, *ruzi)) {
                        return *hold;
                    }
                    steps.pop_front();
                }
                Hold end;
                end.quit = true;
                return end;
            },
            kFrameLimit, pad() ? 1 : 0);
        EXPECT_TRUE(steps.empty()) << steps.size() << " steps did not end";
        EXPECT_TRUE(run().boxRecorder().records().empty());
    }

    // Holds the controls for a number of frames, noting each frame.
    Step holdFor(std::vector<Control> controls, int frames, std::function<void(const Ruzi&)> note = {})
    {
        auto left = std::make_shared<int>(frames);
        return [this, controls, left, note](const ActionScene&, const Ruzi& ruzi) -> std::optional<Hold> {
            if (note) {
                note(ruzi);
            }
            if ((*left)-- <= 0) {
                return std::nullopt;
            }
            return holding(controls);
        };
    }

    // Holds nothing until the condition holds (at most `limit` frames).
    Step waitUntil(std::function<bool(const ActionScene&, const Ruzi&)> done, int limit = 600)
    {
        auto left = std::make_shared<int>(limit);
        return [done, left](const ActionScene& stage, const Ruzi& ruzi) -> std::optional<Hold> {
            if (done(stage, ruzi) || (*left)-- <= 0) {
                return std::nullopt;
            }
            return Hold{};
        };
    }

    // A push of the controls: one frame held, one let go.
    std::vector<Step> push(std::vector<Control> controls) { return {holdFor(controls, 1), holdFor({}, 1)}; }
};

// Walking, the dash of a double tap, a jump and a slash, then the scroll of
// skill N in the third room: the skill is refused before it and runs after.
TEST_P(TrainingStage, TheHeroineRunsJumpsSlashesAndLearnsSkillNFromItsScroll)
{
    int startX = 0, walkedTo = 0, dashFrom = 0, dashTo = 0, groundY = 0, highest = 100000;
    bool dashed = false, jumped = false, slashed = false, slashReleased = false;
    int skillBeforeScroll = -1, skillAfterScroll = -1;
    bool partnerIsKaren = false;
    morva::runner::StageRunner runner(pad());
    std::deque<Step> steps;
    steps.push_back([&](const ActionScene& stage, const Ruzi& ruzi) -> std::optional<Hold> {
        startX = ruzi.x;
        groundY = ruzi.y;
        partnerIsKaren = stage.getPartnerCode() == ActionScene::PARTNER_KAREN && ruzi.getPartner() != nullptr &&
                         dynamic_cast<const obj::help::PartnerKaren*>(&ruzi.getPartner()->chara()) != nullptr;
        return std::nullopt;
    });
    steps.push_back(holdFor({Control::Right}, 20, [&](const Ruzi& ruzi) { walkedTo = ruzi.x; }));
    steps.push_back(holdFor({}, 1));
    steps.push_back(holdFor({Control::Right}, 10, [&](const Ruzi& ruzi) {
        dashed = dashed || ruzi.has(obj::MS_DASH);
        dashFrom = dashFrom == 0 ? ruzi.x : dashFrom;
        dashTo = ruzi.x;
    }));
    steps.push_back(holdFor({}, 20));
    steps.push_back(holdFor({Control::Jump}, 20, [&](const Ruzi& ruzi) {
        jumped = jumped || ruzi.has(obj::MS_JUMP);
        highest = std::min(highest, ruzi.y);
    }));
    steps.push_back(waitUntil([](const ActionScene&, const Ruzi& ruzi) { return !ruzi.has(obj::MS_JUMP); }));
    for (Step& step : push({Control::Attack})) {
        steps.push_back(step);
    }
    steps.push_back(waitUntil(
        [&](const ActionScene& stage, const Ruzi& ruzi) {
            slashed = slashed || ruzi.has(obj::MS_ATTACK);
            slashReleased = slashReleased || !stage.getObjectManager()->playerAttackList.empty();
            return slashed && slashReleased;
        },
        30));
    steps.push_back(waitUntil([](const ActionScene&, const Ruzi& ruzi) { return !ruzi.has(obj::MS_ATTACK); }));
    // Without the scroll the skill key does nothing.
    for (Step& step : push({Control::Skill})) {
        steps.push_back(step);
    }
    steps.push_back([&](const ActionScene&, const Ruzi& ruzi) -> std::optional<Hold> {
        skillBeforeScroll = ruzi.currentSkill;
        return std::nullopt;
    });
    // To the third room, where the scroll lies on a foothold, and up to it
    // as the chain's test player goes for an item it sees.
    steps.push_back([&](const ActionScene& stage, const Ruzi&) -> std::optional<Hold> {
        if (morva::action::stages::currentRoom(stage) == 3) {
            return std::nullopt;
        }
        return runner(stage);
    });
    std::set<std::pair<int, int>> boardsRead;
    std::unique_ptr<morva::test::StagePlayer> fetcher;
    auto fetchLeft = std::make_shared<int>(kFetchFrames);
    steps.push_back([&, fetchLeft](const ActionScene& stage, const Ruzi&) -> std::optional<Hold> {
        if (progress->RuziSkillN || (*fetchLeft)-- <= 0) {
            return std::nullopt;
        }
        if (fetcher == nullptr) {
            fetcher = std::make_unique<morva::test::StagePlayer>(stage, morva::test::StagePlan{}, &boardsRead);
        }
        const Hold hold = (*fetcher)(stage);
        return pad() ? morva::runner::onPad(hold) : hold;
    });
    steps.push_back(waitUntil([](const ActionScene&, const Ruzi& ruzi) { return ruzi.has(obj::MS_STAND); }, 120));
    for (Step& step : push({Control::Skill})) {
        steps.push_back(step);
    }
    steps.push_back([&](const ActionScene&, const Ruzi& ruzi) -> std::optional<Hold> {
        skillAfterScroll = ruzi.currentSkill;
        return std::nullopt;
    });
    playSteps(steps);

    EXPECT_TRUE(partnerIsKaren) << "the training starts with Karen";
    EXPECT_GE(walkedTo - startX, 20 * 3 - 6) << "walking, about three a frame";
    EXPECT_TRUE(dashed);
    EXPECT_GE(dashTo - dashFrom, 9 * 6 - 6) << "a dash runs at twice the walking speed";
    EXPECT_TRUE(jumped);
    EXPECT_LT(highest, groundY - 40);
    EXPECT_TRUE(slashed);
    EXPECT_TRUE(slashReleased) << "the slash is an attack in the world";
    EXPECT_EQ(skillBeforeScroll, Ruzi::SKILL_NONE);
    EXPECT_EQ(skillAfterScroll, Ruzi::SKILL_N);
}

// A save whose scroll flags are all set, written by the game's own save
// writer and read at the start: each of the other seven skills runs under
// its direction, on the ground or in the air.
TEST_P(TrainingStage, TheOtherSkillsRunFromASaveWithTheirScrolls)
{
    {
        morva::action::data::PlayerData saved;
        saved.RuziSkillF = saved.RuziSkillU = saved.RuziSkillD = true;
        saved.RuziSkillJN = saved.RuziSkillJF = saved.RuziSkillJU = saved.RuziSkillJD = true;
        saved.save(kolt::KString(u"data\\morva1.sav"));
    }
    prepareProgress = [](morva::action::data::PlayerData& progress) {
        ASSERT_EQ(progress.load(kolt::KString(u"data\\morva1.sav")),
                  morva::action::data::PlayerData::LoadResult::Loaded);
    };
    struct Use {
        int skill;
        Control direction;  // Jump for none
        bool air;
    };
    const std::vector<Use> uses{{Ruzi::SKILL_U, Control::Up, false},   {Ruzi::SKILL_D, Control::Down, false},
                                {Ruzi::SKILL_F, Control::Right, false}, {Ruzi::SKILL_JN, Control::Jump, true},
                                {Ruzi::SKILL_JU, Control::Up, true},    {Ruzi::SKILL_JD, Control::Down, true},
                                {Ruzi::SKILL_JF, Control::Right, true}};
    std::vector<int> ran(uses.size(), Ruzi::SKILL_NONE);
    std::deque<Step> steps;
    for (size_t i = 0; i < uses.size(); ++i) {
        const Use use = uses[i];
        // Back at the left wall, standing, with the points refilled.
        steps.push_back([this](const ActionScene&, const Ruzi& ruzi) -> std::optional<Hold> {
            if (ruzi.x > 48) {
                return holding({Control::Left});
            }
            return std::nullopt;
        });
        steps.push_back(waitUntil(
            [](const ActionScene&, const Ruzi& ruzi) {
                return ruzi.has(obj::MS_STAND) && !ruzi.has(obj::MS_SKILL) &&
                       ruzi.skillPoints == ruzi.maxSkillPoints;
            },
            2000));
        if (use.air) {
            steps.push_back(holdFor({Control::Jump}, 8));
        }
        std::vector<Control> controls{Control::Skill};
        if (use.direction != Control::Jump) {
            controls.push_back(use.direction);
        }
        if (use.air) {
            controls.push_back(Control::Jump);
        }
        steps.push_back(holdFor(controls, 1));
        steps.push_back([&ran, i](const ActionScene&, const Ruzi& ruzi) -> std::optional<Hold> {
            ran[i] = ruzi.currentSkill;
            return std::nullopt;
        });
        steps.push_back(holdFor({}, 1));
        steps.push_back(waitUntil([](const ActionScene&, const Ruzi& ruzi) { return !ruzi.has(obj::MS_SKILL); }));
    }
    playSteps(steps);
    for (size_t i = 0; i < uses.size(); ++i) {
        EXPECT_EQ(ran[i], uses[i].skill) << "use " << i;
    }
}

// The pause menu opens over the stage with the item panel, and the first
// sign board opens when the heroine stands before it and presses up.
TEST_P(TrainingStage, ThePauseMenuShowsTheItemPanelAndASignBoardOpens)
{
    int panelState = -1;
    bool itemPanel = false;
    int boardState = -1;
    std::deque<Step> steps;
    // Once the chapter banner has gone.
    steps.push_back(holdFor({}, 200));
    steps.push_back(holdFor({Control::Pause}, 1));
    steps.push_back(waitUntil([](const ActionScene& stage, const Ruzi&) {
        return stage.getPausePanel()->state == morva::action::cmp::pause::PausePanel::PANEL_OPEN;
    }));
    steps.push_back(holdFor({}, 10));
    steps.push_back([&](const ActionScene& stage, const Ruzi&) -> std::optional<Hold> {
        panelState = stage.getPausePanel()->state;
        itemPanel = stage.getPausePanel()->getItemPanel() != nullptr;
        keep("pause");
        return std::nullopt;
    });
    steps.push_back(holdFor({Control::Pause}, 1));
    steps.push_back(waitUntil([](const ActionScene& stage, const Ruzi&) {
        return stage.getPausePanel()->state == morva::action::cmp::pause::PausePanel::PANEL_CLOSED;
    }));
    steps.push_back(holdFor({}, 10));
    // The board stands a few steps to the right of the start.
    steps.push_back([this](const ActionScene&, const Ruzi& ruzi) -> std::optional<Hold> {
        if (ruzi.x < 130) {
            return holding({Control::Right});
        }
        return std::nullopt;
    });
    steps.push_back(holdFor({}, 10));
    steps.push_back(holdFor({Control::Up}, 1));
    steps.push_back(waitUntil(
        [](const ActionScene& stage, const Ruzi&) {
            return stage.getBoardWindow()->getState() == morva::action::cmp::hud::IBoardWindow::BOARD_PAGE;
        },
        120));
    steps.push_back(holdFor({}, 10));
    steps.push_back([&](const ActionScene& stage, const Ruzi&) -> std::optional<Hold> {
        boardState = stage.getBoardWindow()->getState();
        keep("board");
        return std::nullopt;
    });
    playSteps(steps);
    EXPECT_EQ(panelState, morva::action::cmp::pause::PausePanel::PANEL_OPEN);
    EXPECT_TRUE(itemPanel);
    EXPECT_EQ(boardState, morva::action::cmp::hud::IBoardWindow::BOARD_PAGE);
    if (!pad()) {
        expectGolden("pause", kPauseHash);
        expectGolden("board", kBoardHash);
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, TrainingStage, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Pad" : "Keyboard");
                         });

}  // namespace
