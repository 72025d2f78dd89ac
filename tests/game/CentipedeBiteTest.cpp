#include "action/obj/MotionState.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/stage/StageData.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/event/InputRepeat.h"
#include "classlib/security/DataFileKey.h"
#include "classlib/sound/SoundManager.h"
#include "enemies/ordinary/Centipede.h"
#include "game/GameRegistries.h"
#include "game/StageSceneMakers.h"
#include "player/characters/Player.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"
#include "shell/scene/SceneTable.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/DataFiles.h"
#include "tests/support/SharedDataSet.h"
#include "tools/datagen/DataSet.h"
#include "tools/datagen/StageLayouts.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <string>

namespace {

namespace ev = kolt::dxt::event;
namespace obj = morva::action::obj;
using morva::action::ActionScene;

// Where the centipede stands in the room made over, in reach of the start.
constexpr int32_t CENTIPEDE_COLUMN = 4;
constexpr int32_t CENTIPEDE_ID = 4;

class HeldKeys : public ev::InputRepeat {
public:
    bool setup(platform::InputDevices*, platform::Window*) override { return true; }
    int poll() override { return word; }
    int word = 0;
};

// The second extra stage on the generated set, its first room made over into
// a flat room with one centipede a few steps from where she starts; she
// stands still and is bitten.
struct PoolCase {
    const char* name;
    bool pool;
    // Frames a body update takes: every second frame in water, where a
    // bite also lies two frames and so bites her twice.
    int frames;
};

class CentipedeBite : public morva::test::ScratchFolder, public ::testing::WithParamInterface<PoolCase> {
protected:
    static void SetUpTestSuite() { morva::test::SharedDataSet::generate("centipede"); }
    static void TearDownTestSuite() { morva::test::SharedDataSet::remove(); }

    CentipedeBite()
    {
        kolt::security::registerDataFileKeys();
        morva::test::SharedDataSet::layOut(root(), true);
        device_ = morva::test::makeDevice(headless().graphicsBackend());
        control_.setDevice(device_.get());
        sounds_.createAudio(nullptr);
        registries_.bindSceneControl(&control_);
    }
    ~CentipedeBite() override { scene_.reset(); }

    // The stage's first room made flat, with the centipede beside her start
    // and, when asked, a pool round it that she stays out of.
    void makeOverFirstRoom(bool pool)
    {
        const morva::datagen::StagePlan* found = morva::datagen::findStagePlan("data/stageEX1.dat");
        ASSERT_NE(found, nullptr);
        morva::datagen::StagePlan plan = *found;
        morva::datagen::RoomPlan& first = plan.rooms.front();
        first = morva::datagen::RoomPlan(first.id(), first.columns(), first.rows());
        first.setEnemy(CENTIPEDE_COLUMN, first.standingRow(), CENTIPEDE_ID);
        if (pool) {
            first.water(CENTIPEDE_COLUMN, CENTIPEDE_COLUMN + 2, first.floorRow() - 3, first.floorRow() - 1);
        }
        morva::datagen::writeDataFile((root() / plan.roomPath(0)).string(), morva::datagen::encodeRoom(plan, 0));
    }

    void open()
    {
        const morva::SceneRow* row = nullptr;
        for (const morva::SceneRow& candidate : morva::SceneTable::rows()) {
            if (candidate.className != nullptr &&
                std::string(candidate.className) == "morva::action::ActionSceneStageEX2") {
                row = &candidate;
            }
        }
        ASSERT_NE(row, nullptr);
        const morva::SceneServices services{control_, settings_, progress_};
        scene_ = morva::game::StageSceneMakers::standard().make(*row, services);
        ASSERT_NE(scene_, nullptr);
        scene_->setWorldFactories(&registries_.world());
        scene_->setHudFactories(&registries_.hud());
        scene_->setSoundManager(&sounds_);
        scene_->init();
        scene_->setKeys(&keys_);
        ASSERT_TRUE(scene_->create(nullptr, device_.get()));
    }

    obj::ObjectManager& world() { return *scene_->getObjectManager(); }
    obj::Player& heroine() { return dynamic_cast<obj::Player&>(*world().getPlayerChara()); }
    obj::enemy::Centipede* centipede()
    {
        for (const auto& slot : world().activeEnemyList) {
            if (auto* found = dynamic_cast<obj::enemy::Centipede*>(slot.enemy)) {
                return found;
            }
        }
        return nullptr;
    }
    bool playing() const { return scene_->stateFlags == ActionScene::ACTION_PLAY; }
    void frame()
    {
        keys_.word = 0;
        keys_.update();
        scene_->update(&keys_);
    }

private:
    std::unique_ptr<platform::gfx::Device> device_;
    kolt::dxt::SceneControl control_;
    kolt::sound::SoundManager sounds_;
    morva::game::GameRegistries registries_;
    morva::config::SettingData settings_;
    morva::action::data::PlayerData progress_;
    HeldKeys keys_;
    std::unique_ptr<ActionScene> scene_;
};

// She stands still in its reach, out of the water. One chew makes its 32
// bites, then the centipede rests and she can walk off. In water it chews
// at the pace its picture and body go, not on every think: that made twice
// the bites over twice the time, lying on top of each other, and held a
// heroine with full life in its jaws until she died.
TEST_P(CentipedeBite, OneChewBitesThirtyTwoTimesThenRests)
{
    ASSERT_NO_FATAL_FAILURE(makeOverFirstRoom(GetParam().pool));
    ASSERT_NO_FATAL_FAILURE(open());
    for (int i = 0; i < 300 && !playing(); ++i) {
        frame();
    }
    obj::enemy::Centipede* chewer = nullptr;
    for (int i = 0; i < 300 && (chewer == nullptr || !chewer->has(obj::MS_ATTACK)); ++i) {
        chewer = centipede();
        if (chewer == nullptr || !chewer->has(obj::MS_ATTACK)) {
            frame();
        }
    }
    ASSERT_NE(chewer, nullptr);
    ASSERT_TRUE(chewer->has(obj::MS_ATTACK)) << "it never chewed";
    ASSERT_EQ(chewer->updateInterval, GetParam().pool ? 2 : 0) << "the centipede stands in the pool or not";
    const int32_t startHp = heroine().hp + 1;  // the chew's first bite is in
    int chewing = 1;
    while (chewing < 1000 && chewer->has(obj::MS_ATTACK)) {
        frame();
        chewing += chewer->has(obj::MS_ATTACK) ? 1 : 0;
    }
    // One run of the 16-frame picture at period 4, less what the walk's
    // count left of its first frame.
    const int k = GetParam().frames;
    EXPECT_LE(chewing, 64 * k);
    EXPECT_GE(chewing, 61 * k);
    EXPECT_LE(startHp - heroine().hp, 32 * k) << "one life point a bite and frame";
    EXPECT_GE(startHp - heroine().hp, 31 * k);
    EXPECT_GT(heroine().hp, 0);
    EXPECT_EQ(heroine().updateInterval, 0) << "she stays out of the water";
    EXPECT_GE(chewer->restCounter, 0) << "it rests";
}

INSTANTIATE_TEST_SUITE_P(Ground, CentipedeBite,
                         ::testing::Values(PoolCase{"dry", false, 1}, PoolCase{"inWater", true, 2}),
                         [](const ::testing::TestParamInfo<PoolCase>& info) { return std::string(info.param.name); });

}  // namespace
