#include "tests/stagescenes/StageSceneFixture.h"

#include "action/obj/MotionState.h"
#include "action/scene/stages/ActionSceneStage1.h"
#include "action/scene/stages/ActionSceneStage2.h"
#include "action/scene/stages/ActionSceneStage3.h"
#include "action/scene/stages/ActionSceneStage4.h"
#include "action/scene/stages/ActionSceneStage5.h"
#include "action/scene/stages/ActionSceneStage5Boss.h"
#include "action/scene/stages/ActionSceneStage6.h"
#include "action/scene/stages/ActionSceneStage6Boss.h"
#include "action/scene/stages/ActionSceneStage6LastBoss.h"
#include "action/scene/stages/ActionSceneStage7.h"
#include "action/scene/stages/ActionSceneStage7Boss.h"
#include "action/scene/stages/ActionSceneStage7Last.h"
#include "action/scene/stages/ActionSceneStageEX2.h"
#include "action/scene/stages/ActionSceneStageEX3.h"
#include "action/scene/stages/ActionSceneStageEX4.h"
#include "action/scene/stages/ActionSceneStageS1.h"
#include "action/scene/stages/NavigateScene.h"
#include "tools/datagen/DataSet.h"

#include <unistd.h>

namespace morva::test {

using morva::action::ActionScene;

namespace {

template <typename Scene>
SceneMaker maker()
{
    return [](const char16_t* list, const char16_t* board, morva::config::SettingData* settings,
              morva::action::data::PlayerData* progress) -> std::unique_ptr<ActionScene> {
        return std::make_unique<Scene>(nullptr, list, board, settings, progress);
    };
}

std::filesystem::path& generated()
{
    static std::filesystem::path folder;
    return folder;
}

bool isNeeded(std::string_view path)
{
    for (std::string_view prefix : {"data/", "image/map/", "image/talk/", "image/action/cmp/", "sound/", "image/icon_pause.kte"}) {
        if (path.substr(0, prefix.size()) == prefix) {
            return true;
        }
    }
    return false;
}

}  // namespace

const std::vector<StageSceneRow>& stageSceneRows()
{
    using namespace morva::action;
    static const std::vector<StageSceneRow> rows{
        {13, "NavigateScene", u"data\\stage_navi.dat", u"data\\stage_navi_board.dat", maker<NavigateScene>()},
        {15, "Stage1", u"data\\stage1.dat", u"data\\stage1_board.dat", maker<ActionSceneStage1>()},
        {16, "Stage2", u"data\\stage2.dat", u"data\\stage2_board.dat", maker<ActionSceneStage2>()},
        {17, "Stage3", u"data\\stage3.dat", u"data\\stage3_board.dat", maker<ActionSceneStage3>()},
        {18, "Stage4", u"data\\stage4.dat", u"data\\stage4_board.dat", maker<ActionSceneStage4>()},
        {19, "Stage5", u"data\\stage5.dat", u"data\\stage5_board.dat", maker<ActionSceneStage5>()},
        {20, "Stage5Boss", u"data\\stage5_boss.dat", u"data\\stage5_board.dat", maker<ActionSceneStage5Boss>()},
        {21, "Stage6", u"data\\stage6.dat", u"data\\stage6_board.dat", maker<ActionSceneStage6>()},
        {22, "Stage6Boss", u"data\\stage6_boss.dat", u"data\\stage6_board.dat", maker<ActionSceneStage6Boss>()},
        {23, "Stage6LastBoss", u"data\\stage6_last.dat", u"data\\stage6_board.dat", maker<ActionSceneStage6LastBoss>()},
        {32, "StageS1", u"data\\stageS1.dat", u"data\\stageS1_board.dat", maker<ActionSceneStageS1>()},
        {33, "StageEX2", u"data\\stageEX1.dat", u"data\\empty.dat", maker<ActionSceneStageEX2>()},
        {35, "StageEX3", u"data\\stageEX3.dat", u"data\\empty.dat", maker<ActionSceneStageEX3>()},
        {37, "StageEX4", u"data\\stageEX4.dat", u"data\\empty.dat", maker<ActionSceneStageEX4>()},
        {44, "Stage7", u"data\\stage7.dat", u"data\\empty_board.dat", maker<ActionSceneStage7>()},
        {47, "Stage7Boss", u"data\\stage7_boss.dat", u"data\\empty_board.dat", maker<ActionSceneStage7Boss>()},
        {49, "Stage7Last", u"data\\stage7_boss.dat", u"data\\empty_board.dat", maker<ActionSceneStage7Last>()},
    };
    return rows;
}

const StageSceneRow& stageSceneRow(const std::string& name)
{
    for (const auto& row : stageSceneRows()) {
        if (row.name == name) {
            return row;
        }
    }
    throw std::out_of_range(name);
}

void StageSceneFixture::SetUpTestSuite()
{
    generated() = std::filesystem::temp_directory_path() / ("morva-stagescenes-" + std::to_string(getpid()));
    std::filesystem::remove_all(generated());
    morva::datagen::DataSetOptions options;
    options.systemFont = false;
    options.only = isNeeded;
    morva::datagen::generateDataSet(generated().string(), options);
}

void StageSceneFixture::TearDownTestSuite()
{
    std::error_code ignored;
    std::filesystem::remove_all(generated(), ignored);
}

StageSceneFixture::StageSceneFixture()
{
    platform::gfx::PresentParams params;
    params.backBufferWidth = 800;
    params.backBufferHeight = 600;
    params.windowed = true;
    device_ = std::make_unique<platform::gfx::Device>(headless().graphicsBackend(), platform::gfx::DeviceType::Hal,
                                                      platform::gfx::VertexProcessing::Hardware, nullptr, params);
    kolt::security::registerDataFileKeys();
    for (const char* folder : {"data", "image", "sound"}) {
        std::filesystem::create_directory_symlink(generated() / folder, root() / folder);
    }
    settings_ = std::make_unique<morva::config::SettingData>();
    factories.player = [this] {
        auto made = std::make_unique<ScenePlayer>(trace_);
        player = made.get();
        return made;
    };
    for (int32_t code : {0x90000, 0x90001, 0x90002}) {
        factories.registerPartner(code, [this, code] {
            partnerCodes.push_back(code);
            return std::make_unique<StillPartner>();
        });
    }
    for (int32_t number = 1; number <= 12; ++number) {
        factories.registerBoss(number, [](int32_t level) {
            morva::action::obj::BossBuild built;
            auto boss = std::make_unique<TestBoss>(nullptr, "boss", level);
            boss->hpAtSetup = BOSS_HP;
            boss->hp = boss->maxHp = BOSS_HP;
            built.boss = std::move(boss);
            return built;
        });
    }
    sounds_ = std::make_unique<kolt::sound::SoundManager>();
    sounds_->createAudio(nullptr);
}

StageSceneFixture::~StageSceneFixture()
{
    // The scene's world refers to the sounds.
    scene_.reset();
    sounds_.reset();
}

ActionScene& StageSceneFixture::open(const std::string& name)
{
    const StageSceneRow& row = stageSceneRow(name);
    scene_ = row.make(row.stageList, row.board, settings_.get(), &progress);
    scene_->setWorldFactories(&factories);
    scene_->setHudFactories(&hud.factories);
    scene_->setSoundManager(sounds_.get());
    scene_->setPictureReader([](const kolt::KString&, int32_t w, int32_t h, int32_t frames) {
        return std::unique_ptr<morva::action::obj::IPicture>(
            std::make_unique<FakePicture>(w > 0 ? w : 64, h > 0 ? h : 64, frames));
    });
    return *scene_;
}

bool StageSceneFixture::enter()
{
    scene_->release();
    scene_->init();
    scene_->setKeys(&input);
    hud.forget();
    partnerCodes.clear();
    return scene_->create(nullptr, device_.get());
}

void StageSceneFixture::play()
{
    ASSERT_TRUE(enter()) << (boxTexts().empty() ? std::string() : kolt::KString(boxTexts()[0]).toUtf8());
    frames(51);
    ASSERT_EQ(scene_->stateFlags, ActionScene::ACTION_PLAY);
}

void StageSceneFixture::frame(std::set<int> pushed)
{
    input.pushed = std::move(pushed);
    scene_->update(&input);
    input.pushed.clear();
}

void StageSceneFixture::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        frame();
    }
}

void StageSceneFixture::moveTo(int32_t room, int32_t x, int32_t y)
{
    stage().restartMapId = room;
    stage().restartX = x;
    stage().restartY = y;
    stage().enterMap();
    world().resetPlayer();
    player->x = x;
    player->y = y;
    setStanding(true);
}

void StageSceneFixture::setStanding(bool standing)
{
    player->motionFlags = standing ? morva::action::obj::MS_STAND : morva::action::obj::MS_MOVE;
}

void StageSceneFixture::beatBoss()
{
    auto refersToBoss = [this](const morva::action::obj::ObjectManager::EnemySlot& slot) {
        return slot.owned == nullptr;
    };
    std::erase_if(world().enemyList, refersToBoss);
    std::erase_if(world().activeEnemyList, refersToBoss);
    world().boss.reset();
    world().multiBoss.reset();
}

void StageSceneFixture::addEnemy()
{
    auto enemy = std::make_unique<TestEnemy>();
    morva::action::obj::enemy::Enemy* raw = enemy.get();
    world().enemyList.push_back({raw, std::move(enemy)});
}

void StageSceneFixture::clearEnemies()
{
    world().enemyList.clear();
    world().activeEnemyList.clear();
}

std::vector<std::u16string> StageSceneFixture::boxTexts()
{
    std::vector<std::u16string> texts;
    for (const auto& record : headless().boxRecorder().records()) {
        texts.push_back(record.request.caption + u" / " + record.request.text);
    }
    return texts;
}

}  // namespace morva::test
