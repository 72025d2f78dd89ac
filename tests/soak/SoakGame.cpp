#include "tests/soak/SoakGame.h"

#include "classlib/dxt/SceneControl.h"
#include "classlib/sound/SoundManager.h"
#include "shell/data/PlayerData.h"
#include "shell/data/SaveFiles.h"
#include "tools/datagen/Commands.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace morva::test {

using platform::WindowEvent;
using platform::gfx::Resource;

namespace {

// The logs the headless back end keeps grow with every frame; a long soak
// empties them now and then so that only the game's own memory is measured.
constexpr int64_t kTrimEvery = 600;
// A long soak says how far it has come.
constexpr int64_t kProgressEvery = 10000;

std::string utf8(const std::u16string& text)
{
    return kolt::KString(text.c_str()).toUtf8();
}

}  // namespace

SoakGame::SoakGame()
{
    // Each sprite drawn would otherwise be described and kept, and every
    // frame hashed twice; no picture is looked at here.
    headless().graphicsBackend().setRecordDraws(false);
    headless().graphicsBackend().setKeepFrames(false);
    headless().windowBackend().setKeepShown(false);
    headless().windowBackend().setPollHook([this](std::vector<WindowEvent>& events) { onPump(events); });
}

bool SoakGame::generateData()
{
    std::ostringstream out, err;
    const int result = datagen::runCommandLine({"generate", "--font", "pixel", "."}, out, err);
    EXPECT_EQ(result, 0) << err.str();
    return result == 0;
}

void SoakGame::writeSaves()
{
    using action::data::PlayerData;
    PlayerData everything;
    for (bool* flag : {&everything.RuziSkillN, &everything.RuziSkillF, &everything.RuziSkillU, &everything.RuziSkillD,
                       &everything.RuziSkillJN, &everything.RuziSkillJF, &everything.RuziSkillJU,
                       &everything.RuziSkillJD, &everything.StageEx1, &everything.StageEx2, &everything.StageEx3,
                       &everything.StageEx4, &everything.Stage1, &everything.Stage2, &everything.Stage3,
                       &everything.Stage4, &everything.Stage5, &everything.Stage6, &everything.Stage7,
                       &everything.FireAmulet, &everything.WaterAmulet, &everything.EarthAmulet,
                       &everything.WindAmulet, &everything.AngelAmulet, &everything.Kakera1, &everything.Kakera2,
                       &everything.Kakera3}) {
        *flag = true;
    }
    everything.NowStage = 5;
    everything.save(action::data::saveFilePath(0));

    PlayerData halfWay;
    halfWay.Stage1 = halfWay.Stage2 = halfWay.Stage3 = halfWay.StageEx1 = true;
    halfWay.RuziSkillN = halfWay.RuziSkillJN = true;
    halfWay.PlayerKind = PlayerData::PLAYER_KIND_KAREN;
    halfWay.NowStage = 3;
    halfWay.save(action::data::saveFilePath(1));
}

void SoakGame::play(uint32_t seed, int64_t frames, const SceneBuilder& buildScenes)
{
    player_.emplace(seed);
    budget_ = frames;
    while (frames_ < budget_) {
        const int64_t before = frames_;
        runOnce(buildScenes);
        if (frames_ == before) {
            faults_.push_back("start " + std::to_string(runs_) + " ended before its first frame");
            return;
        }
    }
}

void SoakGame::runOnce(const SceneBuilder& buildScenes)
{
    ++runs_;
    seenVisits_ = 0;
    lastLabel_ = -1;
    stopping_ = false;
    gameEntry([this, &buildScenes](const SceneServices& services) {
        control_ = &services.sceneControl;
        return buildScenes(services);
    });
    control_ = nullptr;
    checkShutDown();
    takeBoxes(lastLabel_);
}

void SoakGame::onPump(std::vector<WindowEvent>& events)
{
    // The frame that takes the termination runs on; the pump after it ends
    // the loop and is no frame.
    if (control_ == nullptr || control_->getVisitCount() == 0 || stopping_) {
        return;
    }
    ++frames_;
    const LiveCounts now = liveCounts();
    if (control_->getVisitCount() != seenVisits_) {
        seenVisits_ = control_->getVisitCount();
        visits_.begin(control_->getNowLabel(), lastLabel_, runs_, frames_, now);
        lastLabel_ = control_->getNowLabel();
    }
    visits_.frame(now);
    // A box shown while the scene was made or stepped since the last pump.
    takeBoxes(lastLabel_);
    if (frames_ % kTrimEvery == 0) {
        trimRecords();
    }
    if (budget_ >= kProgressEvery * 2 && frames_ % kProgressEvery == 0) {
        std::cout << "frame " << frames_ << ", start " << runs_ << ", scene " << lastLabel_ << ", "
                  << visits_.visits().size() << " visits so far" << std::endl;
    }
    headless().input().script(player_->next());
    if (frames_ == budget_) {
        events.push_back({WindowEvent::Type::Terminate});
        stopping_ = true;
    }
}

LiveCounts SoakGame::liveCounts()
{
    platform::headless::HeadlessPlatform& platform = headless();
    LiveCounts counts;
    counts.textures = platform.graphicsBackend().live(Resource::Texture);
    counts.surfaces = platform.graphicsBackend().live(Resource::Surface);
    counts.vertexBuffers = platform.graphicsBackend().live(Resource::VertexBuffer);
    counts.soundBuffers = static_cast<int>(platform.audioRecorder().engine().liveBuffers());
    counts.midiSegments = platform.audioRecorder().engine().liveSegments();
    if (control_ != nullptr && control_->getSoundManager() != nullptr) {
        const kolt::sound::SoundManager& sounds = *control_->getSoundManager();
        counts.cachedSounds = static_cast<int>(sounds.cachedSE() + sounds.cachedBGM());
    }
    return counts;
}

void SoakGame::checkShutDown()
{
    const LiveCounts left = liveCounts();
    if (!(left == LiveCounts{})) {
        faults_.push_back("after start " + std::to_string(runs_) + " shut down: " + left.above(LiveCounts{}));
    }
}

void SoakGame::tolerateBox(const std::u16string& caption, const std::u16string& text, std::set<int> labels)
{
    tolerated_[{caption, text}] = std::move(labels);
}

void SoakGame::takeBoxes(int label)
{
    const std::vector<platform::headless::BoxRecord> records = headless().boxRecorder().records();
    if (records.empty()) {
        return;
    }
    for (const auto& box : records) {
        const auto tolerated = tolerated_.find({box.request.caption, box.request.text});
        if (tolerated != tolerated_.end() && (tolerated->second.empty() || tolerated->second.count(label) != 0)) {
            ++toleratedBoxes_;
            continue;
        }
        faults_.push_back("start " + std::to_string(runs_) + " showed a box in scene " + std::to_string(label) + ": " +
                          utf8(box.request.caption) + " / " + utf8(box.request.text));
    }
    headless().boxRecorder().clear();
}

void SoakGame::trimRecords()
{
    headless().log().clear();
    headless().audioRecorder().clearRecords();
    headless().input().clearRecords();
    headless().scheduler().clearSleeps();
}

std::string SoakGame::report() const
{
    std::ostringstream out;
    out << frames_ << " frames, " << runs_ << " starts, " << visits_.visits().size() << " scene visits, "
        << visits_.labels().size() << " scenes, " << toleratedBoxes_ << " tolerated boxes\n";
    for (const std::string& fault : faults_) {
        out << "fault: " << fault << "\n";
    }
    for (const std::string& line : visits_.growth()) {
        out << "growth: " << line << "\n";
    }
    out << visits_.summary();
    return out.str();
}

}  // namespace morva::test
