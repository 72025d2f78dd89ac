#pragma once
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/stage/StageData.h"
#include "classlib/sound/SoundManager.h"
#include "tests/action/ActionSceneFixture.h"

#include <functional>
#include <string>

namespace morva::test {

using SceneMaker = std::function<std::unique_ptr<morva::action::ActionScene>(
    const char16_t* stageList, const char16_t* board, morva::config::SettingData*, morva::action::data::PlayerData*)>;

// A stage scene as the game main constructs it: its label, class, files
// (the game's scene table's row).
struct StageSceneRow {
    int32_t label;
    std::string name;
    const char16_t* stageList;
    const char16_t* board;
    SceneMaker make;
};

// Every stage scene, in the game's label order.
const std::vector<StageSceneRow>& stageSceneRows();
const StageSceneRow& stageSceneRow(const std::string& name);

// A partner that stands still.
class StillPartner : public TestChara, public morva::action::obj::IWorldPartner {
public:
    StillPartner() : TestChara(morva::action::obj::KIND_PARTNER) {}
    CharaObject& chara() override { return *this; }
    const CharaObject& chara() const override { return *this; }
    bool isAbsent() const override { return false; }
    void setProgress(morva::action::data::PlayerData*) override {}
};

// The generator's stage lists, rooms, boards, talks, pause pictures and
// music, made once for the whole program and shared by every test's scratch
// folder; a scene is entered as the scene control does it, with the world's
// and the display's doubles: a still player, a still partner of each code
// and a test boss of every stage number.
class StageSceneFixture : public ScratchFolder {
protected:
    static constexpr int32_t BOSS_HP = 300;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    StageSceneFixture();
    ~StageSceneFixture() override;

    morva::action::ActionScene& open(const std::string& name);
    template <typename Scene>
    Scene& as()
    {
        return dynamic_cast<Scene&>(*scene_);
    }
    bool enter();
    // Into pure play: the fade-in runs its 51 frames.
    void play();
    void frame(std::set<int> pushed = {});
    void frames(int count);
    // The player put into a room as a restart puts him there, standing.
    void moveTo(int32_t room, int32_t x, int32_t y = 526);
    void setStanding(bool standing);
    // The boss (or group) gone from the world as when it is beaten.
    void beatBoss();
    // An ordinary enemy left in the room, or none.
    void addEnemy();
    void clearEnemies();
    morva::action::stage::StageData& stage() { return *scene_->getStageData(); }
    morva::action::obj::ObjectManager& world() { return *scene_->getObjectManager(); }
    kolt::sound::ISound* music(const char16_t* path) { return sounds_->getBGM(path); }
    std::vector<std::u16string> boxTexts();

    SceneInput input;
    HudRig hud;
    ScenePlayer* player = nullptr;
    morva::action::data::PlayerData progress;
    morva::action::obj::WorldFactories factories;
    std::vector<int32_t> partnerCodes;
    std::unique_ptr<kolt::sound::SoundManager> sounds_;

private:
    Trace trace_;
    std::unique_ptr<platform::gfx::Device> device_;
    std::unique_ptr<morva::config::SettingData> settings_;
    std::unique_ptr<morva::action::ActionScene> scene_;
};

}  // namespace morva::test
