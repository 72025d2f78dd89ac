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
#include "shell/scene/SceneTable.h"
#include "tests/support/HeadlessDevice.h"
#include "tools/datagen/DataSet.h"

#include <unistd.h>

namespace morva::test {

using morva::action::ActionScene;

namespace {

// Each Scene type gets its own captureless lambda, which lets one table hold constructors of
// unrelated classes. The declared return type turns the unique_ptr to Scene into one to
// ActionScene.
template <typename Scene>
SceneMaker maker()
{
    return [](const char16_t* list, const char16_t* board, morva::config::SettingData* settings,
              morva::action::data::PlayerData* progress) -> std::unique_ptr<ActionScene> {
        return std::make_unique<Scene>(nullptr, list, board, settings, progress);
    };
}

// The one path shared by suite setup, every fixture and suite teardown. It is returned by
// reference so that setup can assign it, and it stays empty until then.
std::filesystem::path& generated()
{
    static std::filesystem::path folder;
    return folder;
}

bool isNeeded(std::string_view path)
{
    // Entries match as prefixes, so folders let through whatever lies below them, while the last
    // entry names a single file. For example "image/map/a.kte" passes and "image/b.kte" does not.
    // A path shorter than a prefix just compares unequal, since substr from 0 cannot throw.
    for (std::string_view prefix : {"data/", "image/map/", "image/talk/", "image/action/cmp/", "sound/", "image/icon_pause.kte"}) {
        if (path.substr(0, prefix.size()) == prefix) {
            return true;
        }
    }
    return false;
}

}  // namespace

namespace {

// The stage's row of the game's scene table, with the class's short name
// (without the namespace and the "ActionScene" prefix).
StageSceneRow tableRow(const std::string& className, SceneMaker make)
{
    for (const morva::SceneRow& row : morva::SceneTable::rows()) {
        if (row.kind == morva::SceneKind::ActionStage && className == row.className) {
            // "morva::action::ActionSceneStage5Boss" is first cut after its last colon, then loses
            // the prefix and becomes "Stage5Boss". "NavigateScene" has no such prefix and stays
            // whole. A name without a colon also works, because npos + 1 wraps to 0.
            std::string name = className.substr(className.rfind(':') + 1);
            if (name.rfind("ActionScene", 0) == 0) {
                name = name.substr(std::string("ActionScene").size());
            }
            // The list and board are kept as bare pointers, so the table's text has to live as
            // long as the row.
            return {row.label, name, row.file, row.board, std::move(make)};
        }
    }
    // A class missing from the table, or listed there under another kind, stops the test with its
    // name instead of yielding a half-filled row.
    throw std::out_of_range(className);
}

}  // namespace

const std::vector<StageSceneRow>& stageSceneRows()
{
    using namespace morva::action;
    // Built on the first call and then shared, so references to its rows stay valid for the rest
    // of the run. If tableRow throws, the static counts as uninitialised and the next call tries
    // again. A new stage scene needs a line here, placed by its label.
    static const std::vector<StageSceneRow> rows{
        tableRow("morva::action::NavigateScene", maker<NavigateScene>()),
        tableRow("morva::action::ActionSceneStage1", maker<ActionSceneStage1>()),
        tableRow("morva::action::ActionSceneStage2", maker<ActionSceneStage2>()),
        tableRow("morva::action::ActionSceneStage3", maker<ActionSceneStage3>()),
        tableRow("morva::action::ActionSceneStage4", maker<ActionSceneStage4>()),
        tableRow("morva::action::ActionSceneStage5", maker<ActionSceneStage5>()),
        tableRow("morva::action::ActionSceneStage5Boss", maker<ActionSceneStage5Boss>()),
        tableRow("morva::action::ActionSceneStage6", maker<ActionSceneStage6>()),
        tableRow("morva::action::ActionSceneStage6Boss", maker<ActionSceneStage6Boss>()),
        tableRow("morva::action::ActionSceneStage6LastBoss", maker<ActionSceneStage6LastBoss>()),
        tableRow("morva::action::ActionSceneStageS1", maker<ActionSceneStageS1>()),
        tableRow("morva::action::ActionSceneStageEX2", maker<ActionSceneStageEX2>()),
        tableRow("morva::action::ActionSceneStageEX3", maker<ActionSceneStageEX3>()),
        tableRow("morva::action::ActionSceneStageEX4", maker<ActionSceneStageEX4>()),
        tableRow("morva::action::ActionSceneStage7", maker<ActionSceneStage7>()),
        tableRow("morva::action::ActionSceneStage7Boss", maker<ActionSceneStage7Boss>()),
        tableRow("morva::action::ActionSceneStage7Last", maker<ActionSceneStage7Last>()),
    };
    return rows;
}

const StageSceneRow& stageSceneRow(const std::string& name)
{
    // The short name must match exactly, including case; an unknown one throws rather than
    // returning a default row.
    for (const auto& row : stageSceneRows()) {
        if (row.name == name) {
            return row;
        }
    }
    throw std::out_of_range(name);
}

void StageSceneFixture::SetUpTestSuite()
{
    // The process id keeps test programs running at the same time out of each other's data. Ids
    // get reused, so anything left under the same name is removed before generating.
    generated() = std::filesystem::temp_directory_path() / ("morva-stagescenes-" + std::to_string(getpid()));
    std::filesystem::remove_all(generated());
    morva::datagen::DataSetOptions options;
    options.systemFont = false;
    options.only = isNeeded;
    morva::datagen::generateDataSet(generated().string(), options);
}

void StageSceneFixture::TearDownTestSuite()
{
    // With the error_code overload a folder that cannot be deleted does not throw out of the
    // teardown.
    std::error_code ignored;
    std::filesystem::remove_all(generated(), ignored);
}

StageSceneFixture::StageSceneFixture()
{
    // These worlds know no enemy class: every enemy a room's grid places is
    // refused with the factory's box (once a visit), and the room plays on.
    expectBox(u"ObjectManager::getEnemy", u"不正な敵IDが指定されました。");
    device_ = makeDevice(headless().graphicsBackend());
    kolt::security::registerDataFileKeys();
    for (const char* folder : {"data", "image", "sound"}) {
        // Links spare each test a copy of the data, but a write through one of them would land in
        // the folder shared with the other tests. The suite setup must have run before, or the
        // links point at nothing.
        std::filesystem::create_directory_symlink(generated() / folder, root() / folder);
    }
    settings_ = std::make_unique<morva::config::SettingData>();
    // The caller of the factory owns the player, while the fixture keeps a plain pointer to the
    // latest one made. That pointer is null before the first call and dangles once its owner is
    // destroyed.
    factories.player = [this] {
        auto made = std::make_unique<ScenePlayer>(trace_);
        player = made.get();
        return made;
    };
    // Each code is captured by value, so the factory records the code it was registered for. Tests
    // read partnerCodes to see which partners were asked for and in what order.
    for (int32_t code : {0x90000, 0x90001, 0x90002}) {
        factories.registerPartner(code, [this, code] {
            partnerCodes.push_back(code);
            return std::make_unique<StillPartner>();
        });
    }
    // The same boss stands in for every number from 1 to 12; only the level is passed on. All
    // three hit point values start at BOSS_HP, so it begins at full health, 300 of 300.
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
    // Reverse member destruction would give the same order, since scene_ is declared after
    // sounds_; the explicit resets keep it even if the members are rearranged.
    sounds_.reset();
}

ActionScene& StageSceneFixture::open(const std::string& name)
{
    const StageSceneRow& row = stageSceneRow(name);
    // This only constructs and wires the scene; enter does the rest. Opening a second one destroys
    // the first, so references obtained from it become invalid.
    scene_ = row.make(row.stageList, row.board, settings_.get(), &progress);
    scene_->setWorldFactories(&factories);
    scene_->setHudFactories(&hud.factories);
    scene_->setSoundManager(sounds_.get());
    scene_->setPictureReader([](const kolt::KString&, int32_t w, int32_t h, int32_t frames) {
        // A width or height of zero or less becomes 64, so a request for 0 by 32 gives a 64 by 32
        // picture. The frame count passes through unchanged.
        return std::unique_ptr<morva::action::obj::IPicture>(
            std::make_unique<FakePicture>(w > 0 ? w : 64, h > 0 ? h : 64, frames));
    });
    return *scene_;
}

bool StageSceneFixture::enter()
{
    // Releasing first allows the same scene to be entered again. The display records and partner
    // codes are cleared just before create, so what they hold afterwards comes from this entry
    // alone.
    scene_->release();
    scene_->init();
    scene_->setKeys(&input);
    hud.forget();
    partnerCodes.clear();
    return scene_->create(nullptr, device_.get());
}

void StageSceneFixture::play()
{
    // If entry fails, the first recorded box is shown as the reason. A failed ASSERT leaves only
    // this method, so the calling test runs on unless it checks for a fatal failure.
    ASSERT_TRUE(enter()) << (boxTexts().empty() ? std::string() : kolt::KString(boxTexts()[0]).toUtf8());
    frames(51);
    ASSERT_EQ(scene_->stateFlags, ActionScene::ACTION_PLAY);
}

void StageSceneFixture::frame(std::set<int> pushed)
{
    // Keys count for a single update and are cleared after it; holding one for three frames takes
    // three calls that each pass it.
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
    // The restart fields are written before enterMap and resetPlayer so that both run with the new
    // room and position in place. The coordinates are then set on the player directly, which makes
    // the final position exact. The scene must have been entered, or player is null.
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
    // The flags are replaced, not combined, so any other motion bit is lost.
    player->motionFlags = standing ? morva::action::obj::MS_STAND : morva::action::obj::MS_MOVE;
}

void StageSceneFixture::beatBoss()
{
    // A slot without an owner is taken as a reference to a boss that the world holds elsewhere.
    // Those slots leave both lists before the boss objects are destroyed, so no list keeps a
    // dangling pointer. Enemies from addEnemy own their object and stay.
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
    // The plain pointer is taken before ownership moves into the slot. Only enemyList receives the
    // enemy, not the active list.
    morva::action::obj::enemy::Enemy* raw = enemy.get();
    world().enemyList.push_back({raw, std::move(enemy)});
}

void StageSceneFixture::clearEnemies()
{
    // Slots that refer to a boss go as well, but the boss object itself stays in the world.
    world().enemyList.clear();
    world().activeEnemyList.clear();
}

std::vector<std::u16string> StageSceneFixture::boxTexts()
{
    std::vector<std::u16string> texts;
    for (const auto& record : headless().boxRecorder().records()) {
        // A caption "A" with the text "B" becomes "A / B", in the order the recorder holds them.
        texts.push_back(record.request.caption + u" / " + record.request.text);
    }
    return texts;
}

}  // namespace morva::test
