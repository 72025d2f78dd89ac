#include "tests/e2e/common/MusicWatch.h"

#include "action/cmp/hud/IBossGaugeFrame.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/ActionSceneStage6.h"
#include "adventure/AdventureScene.h"
#include "classlib/dxt/scene/LogoScene.h"
#include "classlib/util/KString.h"
#include "records/data/PlayerData.h"
#include "shell/config/ConfigScene.h"
#include "shell/ending/EndingScene.h"
#include "shell/menu/MenuScene.h"
#include "shell/save/FileAccessScene.h"
#include "shell/scene/SceneLabel.h"
#include "shell/scene/SceneTable.h"
#include "shell/stgselect/SelectStageScene.h"
#include "tools/datagen/StoryScripts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <sstream>
#include <utility>

namespace morva::test {

namespace {

constexpr const char* kMenuMusic = "sound/lrpd_menu.ogg";
constexpr const char* kMapMusic = "sound/select_stage.ogg";
constexpr const char* kLastMapMusic = "sound/select_stage_last.ogg";
constexpr const char* kEndingSong = "sound/tvbn.ogg";
// The world's jingle for a find, streamed over whatever music plays.
constexpr const char* kDiscovery = "sound/discover.wav";

// Each stage's music and its boss's.
struct StageMusic {
    int label;
    const char* stage;
    const char* boss;
};
constexpr std::array<StageMusic, 17> kStageMusic{{
    {LABEL_TRAINING, "sound/title.mid", nullptr},
    {LABEL_STAGE1, "sound/bgm_stage1.mid", "sound/bgm_battle.mid"},
    {LABEL_STAGE2, "sound/bgm_stage2.mid", "sound/bgm_boss2.mid"},
    {LABEL_STAGE3, "sound/bgm_stage3.mid", "sound/bgm_boss3.ogg"},
    {LABEL_STAGE4, "sound/bgm_stage4.mid", "sound/bgm_boss4.ogg"},
    {LABEL_STAGE5, "sound/bgm_stage5.mid", "sound/bgm_boss5.ogg"},
    {LABEL_STAGE5_BOSS, "sound/bgm_boss5.ogg", "sound/bgm_boss5.ogg"},
    {LABEL_STAGE6, "sound/bgm_stage6.mid", "sound/bgm_boss6-1.ogg"},
    {LABEL_STAGE6_BOSS, "sound/bgm_boss6-1.ogg", "sound/bgm_boss6-1.ogg"},
    {LABEL_STAGE6_LAST_BOSS, "sound/bgm_boss6-2.ogg", "sound/bgm_boss6-2.ogg"},
    {LABEL_STAGE7, "sound/bgm_stage7.mid", "sound/bgm_boss-karen.ogg"},
    {LABEL_STAGE7_BOSS, "sound/bgm_boss-karen.ogg", "sound/bgm_boss-karen.ogg"},
    {LABEL_STAGE7_LAST, "sound/bgm_grachia.ogg", "sound/bgm_grachia.ogg"},
    {LABEL_STAGE_EX2, "sound/herb_stage.mid", "sound/bgm_boss-ex.mid"},
    {LABEL_STAGE_EX3, "sound/herb_stage.mid", "sound/bgm_boss-ex.mid"},
    {LABEL_STAGE_EX4, "sound/bgm_stageEX4.mid", "sound/bgm_boss-morva.ogg"},
    {LABEL_STAGE_S1, "sound/herb_stage.mid", "sound/bgm_battle.mid"},
}};
// Chapter 6's rush rooms, by its rush music's number.
constexpr std::array<const char*, 5> kRushMusic{"sound/bgm_boss1.mid", "sound/bgm_boss2.mid", "sound/bgm_boss3.ogg",
                                                "sound/bgm_boss4.ogg", "sound/bgm_boss5.ogg"};

const StageMusic* stageMusic(int label)
{
    const auto* found = std::find_if(kStageMusic.begin(), kStageMusic.end(),
                                     [label](const StageMusic& music) { return music.label == label; });
    return found != kStageMusic.end() ? found : nullptr;
}

// The music the story scene's script names, read from the generated script
// the scene table gives the label.
const std::set<std::string>& scriptMusic(int label)
{
    static std::map<int, std::set<std::string>> byLabel;
    if (auto known = byLabel.find(label); known != byLabel.end()) {
        return known->second;
    }
    std::set<std::string>& music = byLabel[label];
    const SceneRow* row = SceneTable::find(label);
    if (row == nullptr || row->kind != SceneKind::Adventure || row->file == nullptr) {
        return music;
    }
    std::string script = kolt::KString(row->file).toUtf8();
    std::replace(script.begin(), script.end(), '\\', '/');
    const std::u16string statement = u"bgm:";
    for (const std::u16string& line : datagen::storyScript(script)) {
        if (line.rfind(statement, 0) != 0) {
            continue;
        }
        std::u16string name = line.substr(statement.size());
        name.erase(0, name.find_first_not_of(u' '));
        if (name != u"stop") {
            music.insert(MusicWatch::fileName(kolt::KString(name.c_str()).toUtf8()));
        }
    }
    return music;
}

std::set<std::string> only(const char* file)
{
    return file != nullptr ? std::set<std::string>{MusicWatch::fileName(file)} : std::set<std::string>{};
}

std::string listed(const std::set<std::string>& files)
{
    std::ostringstream text;
    text << '{';
    const char* between = "";
    for (const std::string& file : files) {
        text << between << file;
        between = ", ";
    }
    text << '}';
    return text.str();
}

// Frames a story may last and play no music: the skip key ends it at once.
constexpr int kSkippedStory = 30;

bool panelScene(int label)
{
    return label == LABEL_SAVE || label == LABEL_LOAD || label == LABEL_CONFIG;
}

}  // namespace

MusicWatch::MusicWatch(std::function<size_t(uint32_t)> stopsOf) : stopsOf_(std::move(stopsOf)) {}

std::string MusicWatch::fileName(const std::string& source)
{
    std::string name = source;
    std::replace(name.begin(), name.end(), '\\', '/');
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    while (name.rfind("./", 0) == 0) {
        name.erase(0, 2);
    }
    return name;
}

void MusicWatch::operator()(const Moment& moment, const std::vector<Playing>& now,
                            const action::data::PlayerData* progress)
{
    Heard heard;
    for (const Playing& sound : now) {
        if (sound.kind == Playing::Kind::Effect) {
            continue;
        }
        const std::string file = fileName(sound.source);
        heard.files.insert(file);
        if (sound.kind == Playing::Kind::Stream) {
            heard.streams.emplace(file, sound.buffer);
        }
    }
    if (moment.sceneFrames == 0 || visits_.empty()) {
        beginVisit(moment, heard);
    }
    Visit& visit = visits_.back();
    visit.frames = moment.sceneFrames + 1;
    for (const std::string& file : heard.files) {
        if (std::find(visit.heard.begin(), visit.heard.end(), file) == visit.heard.end()) {
            visit.heard.push_back(file);
        }
    }
    if (const std::optional<Expected> rule = expected(moment, progress)) {
        const bool allowed = std::includes(rule->allowed.begin(), rule->allowed.end(), heard.files.begin(),
                                           heard.files.end());
        const bool needed = std::includes(heard.files.begin(), heard.files.end(), rule->needed.begin(),
                                          rule->needed.end());
        if (!allowed || !needed) {
            fault(moment, "music",
                  "heard " + listed(heard.files) + " where " + listed(rule->needed) + " should play" +
                      (rule->allowed != rule->needed ? " (" + listed(rule->allowed) + " at most)" : ""));
        }
    }
    if (panelScene(moment.label) && kept_ && heard.streams != kept_->music.streams) {
        fault(moment, "kept", "the caller's music is not the one that plays on");
    }
    checkReturn(moment, heard);
    last_ = std::move(heard);
}

void MusicWatch::beginVisit(const Moment& moment, const Heard& heard)
{
    const int previous = visits_.empty() ? -1 : visits_.back().label;
    // A story skipped at once plays nothing; one read plays what its
    // script names from its opening on.
    if (!visits_.empty() && visits_.back().frames > kSkippedStory && visits_.back().heard.empty() &&
        !scriptMusic(previous).empty()) {
        faults_.push_back("scene " + std::to_string(previous) + ", visit " + std::to_string(visits_.size()) +
                          ": none of the music its script names, " + listed(scriptMusic(previous)) + ", played");
    }
    visits_.push_back({moment.label, 0, {}});
    faultsOfVisit_.clear();
    if (panelScene(moment.label)) {
        // A panel scene called from another comes back to the caller with
        // its music; from one panel scene to the next (a completed load goes
        // to the map) the first caller is forgotten.
        if (!panelScene(previous)) {
            kept_ = Kept{previous, last_, stopsNow(last_)};
        } else {
            kept_.reset();
        }
        returning_.reset();
        return;
    }
    returning_.reset();
    if (kept_ && moment.label == kept_->caller) {
        const bool loadCompleted = previous == LABEL_LOAD && heard.files.empty();
        if (!loadCompleted) {
            returning_ = kept_;
        }
    }
    kept_.reset();
}

std::optional<MusicWatch::Expected> MusicWatch::expected(const Moment& moment,
                                                         const action::data::PlayerData* progress) const
{
    const kolt::dxt::Scene* scene = moment.scene;
    if (dynamic_cast<const kolt::dxt::scene::LogoScene*>(scene) != nullptr) {
        return Expected{};
    }
    if (const auto* menu = dynamic_cast<const menu::MenuScene*>(scene)) {
        const int phase = menu->getPhase();
        const std::set<std::string> music = only(kMenuMusic);
        if (phase == menu::MenuScene::PHASE_PICTURES || phase == menu::MenuScene::PHASE_MENU) {
            return Expected{music, music};
        }
        if (phase == menu::MenuScene::PHASE_FADE_OUT) {
            return Expected{music, {}};
        }
        // Its opening is silent until the scroll ends; back from the load or
        // the config, its music plays on.
        return menu->isReentered() ? Expected{music, music} : Expected{};
    }
    if (panelScene(moment.label)) {
        const std::set<std::string> music = kept_ ? kept_->music.files : std::set<std::string>{};
        return Expected{music, music};
    }
    if (const auto* map = dynamic_cast<const stgselect::SelectStageScene*>(scene)) {
        const std::set<std::string> music = only(progress != nullptr && progress->Stage6 ? kLastMapMusic : kMapMusic);
        const int mode = map->getMode();
        if (mode == stgselect::SelectStageScene::MODE_FADE_IN || mode == stgselect::SelectStageScene::MODE_FADE_OUT) {
            return Expected{music, {}};
        }
        return Expected{music, music};
    }
    if (dynamic_cast<const kado::adv::AdventureScene*>(scene) != nullptr) {
        return Expected{scriptMusic(moment.label), {}};
    }
    if (dynamic_cast<const ending::EndingScene*>(scene) != nullptr) {
        // Its song plays once, from the start of the first picture.
        const std::set<std::string> song = only(kEndingSong);
        return Expected{song, moment.sceneFrames == 0 ? song : std::set<std::string>{}};
    }
    const auto* stage = dynamic_cast<const action::ActionScene*>(scene);
    const StageMusic* music = stage != nullptr ? stageMusic(moment.label) : nullptr;
    if (music == nullptr) {
        return std::nullopt;
    }
    if ((stage->stateFlags & action::ActionScene::ACTION_FADE_IN) != 0) {
        return Expected{};
    }
    const char* playing = music->stage;
    const auto* frame = stage->getBossGaugeFrame();
    if (frame != nullptr && frame->isVisible()) {
        playing = music->boss;
    }
    if (const auto* rush = dynamic_cast<const action::ActionSceneStage6*>(stage); rush != nullptr && rush->rushMusic > 0) {
        playing = kRushMusic.at(static_cast<size_t>(rush->rushMusic - 1));
    }
    Expected rule{only(playing), only(playing)};
    rule.allowed.insert(fileName(kDiscovery));
    return rule;
}

// Back from a panel scene, the caller's music plays on: the same buffers at
// its first frame, and none of them stopped (and started again) by the time
// the caller takes input.
void MusicWatch::checkReturn(const Moment& moment, const Heard& heard)
{
    if (!returning_) {
        return;
    }
    if (moment.sceneFrames == 0 && heard.streams != returning_->music.streams) {
        fault(moment, "return", "back from the panel scene, " + listed(heard.files) + " plays instead of " +
                                    listed(returning_->music.files));
        returning_.reset();
        return;
    }
    bool takesInput = false;
    if (const auto* menu = dynamic_cast<const menu::MenuScene*>(moment.scene)) {
        takesInput = menu->getPhase() == menu::MenuScene::PHASE_MENU;
    } else if (const auto* map = dynamic_cast<const stgselect::SelectStageScene*>(moment.scene)) {
        takesInput = map->getMode() == stgselect::SelectStageScene::MODE_CHOOSING;
    } else {
        takesInput = moment.sceneFrames > 0;
    }
    if (!takesInput) {
        return;
    }
    if (stopsNow(returning_->music) != returning_->stops) {
        fault(moment, "return", "the caller's music " + listed(returning_->music.files) + " was started again");
    }
    returning_.reset();
}

std::vector<size_t> MusicWatch::stopsNow(const Heard& heard) const
{
    std::vector<size_t> stops;
    for (const auto& stream : heard.streams) {
        stops.push_back(stopsOf_(stream.second));
    }
    return stops;
}

void MusicWatch::fault(const Moment& moment, const std::string& rule, const std::string& what)
{
    // One line a visit and rule: a scene that plays the wrong music does so
    // for many frames.
    if (!faultsOfVisit_.insert(rule).second) {
        return;
    }
    faults_.push_back("scene " + std::to_string(moment.label) + ", visit " + std::to_string(visits_.size()) +
                      ", frame " + std::to_string(moment.sceneFrames) + " of it (" + std::to_string(moment.frame) +
                      " of the game): " + what);
}

}  // namespace morva::test
