/*
 * Runs the whole game on the headless platform for a set number of frames, start after start, and
 * gathers faults, scene visits and counts of what happened in play. runOnce() enters the game and
 * returns when its loop ends; in between, control comes back through onPump() at each poll of the
 * window events. There the frame is measured, the deeds are counted by comparison with the frame
 * before, the next keys are scripted and, at the end of a run, the termination is sent. control_
 * is set only while a start is running, and the last... members hold state of the current visit or
 * start.
 */
#include "tests/soak/SoakGame.h"

#include "action/obj/ObjectManager.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "action/cmp/hud/IBossGaugeFrame.h"
#include "action/stage/StageData.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/sound/SoundManager.h"
#include "records/data/PlayerData.h"
#include "shell/data/SaveFiles.h"
#include "shell/save/FileAccessScene.h"
#include "shell/scene/SceneLabel.h"
#include "shell/scene/SceneTable.h"
#include "tools/datagen/Commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
// One compiler announces the sanitizer by a macro, another through __has_feature. The test of the
// latter is nested because a preprocessor without it could not parse the call on the same line.
#define MORVA_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVA_SOAK_ASAN 1
#endif
#endif
#ifdef MORVA_SOAK_ASAN
// The sanitizer's allocator keeps the heap; its own count (GCC ships no
// header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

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

// Each start of an every-scene soak plays at least this many frames.
constexpr int64_t kShortestStart = 120;
// How often an every-scene soak goes round the scene table.
constexpr int64_t kRounds = 3;
// A start in an action stage gets this many shares of the frames, one in
// any other scene one share: the stages are where the game's state lives,
// and a start elsewhere mostly goes on into one.
constexpr int64_t kStageShares = 3;

// A label that is not in the scene table counts as one share.
int64_t sharesOf(int label)
{
    const SceneRow* row = SceneTable::find(label);
    return row != nullptr && row->kind == SceneKind::ActionStage ? kStageShares : 1;
}

int heapKiB()
{
#ifdef MORVA_SOAK_ASAN
    return static_cast<int>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return static_cast<int>(mallinfo2().uordblks / 1024);
#endif
}

// A file that cannot be opened reads as empty, so a save slot written for the first time differs
// from what was there before.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string describe(const SoakDeeds& deeds)
{
    std::ostringstream out;
    out << deeds.roomsChanged << " rooms changed, " << deeds.deaths << " deaths, " << deeds.restarts << " restarts, "
        << deeds.bossFights << " boss fights, " << deeds.bossesBeaten << " bosses beaten, " << deeds.hitsTaken
        << " hits taken, " << deeds.hitsDealt << " hits dealt";
    return out.str();
}

std::vector<std::string> saveFiles()
{
    std::vector<std::string> files;
    for (int slot = 0; slot < 3; ++slot) {
        files.push_back(fileBytes("data/morva" + std::to_string(slot + 1) + ".sav"));
    }
    return files;
}

}  // namespace

SoakGame::SoakGame()
{
    // Each sprite drawn would otherwise be described and kept, and every
    // frame hashed twice; no picture is looked at here.
    headless().graphicsBackend().setRecordDraws(false);
    headless().graphicsBackend().setKeepFrames(false);
    headless().windowBackend().setKeepShown(false);
    // Every poll of the events passes through onPump(), which is how the soak gets a turn between
    // the game's frames. The hook holds `this`, so the object must stay in place while the game
    // runs.
    headless().windowBackend().setPollHook([this](std::vector<WindowEvent>& events) { onPump(events); });
}

// Writes the data into the working directory, where saveFiles() also looks for its paths. A
// failure marks the test as failed and is returned as well, so that the caller can stop.
bool SoakGame::generateData()
{
    std::ostringstream out, err;
    const int result = datagen::runCommandLine({"generate", "--font", "pixel", "."}, out, err);
    EXPECT_EQ(result, 0) << err.str();
    return result == 0;
}

// Fills the first two slots, one with everything unlocked and one part of the way through the
// story; the third is not touched.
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

// Starts the game again and again until the frames are used up, as a start may end on its own
// before that. frames_ is not set back here, so `frames` is a total that includes what this object
// has already played.
void SoakGame::play(uint32_t seed, int64_t frames, const SceneBuilder& buildScenes)
{
    player_.emplace(seed);
    guide_.emplace(seed);
    budget_ = frames;
    while (frames_ < budget_) {
        const int64_t before = frames_;
        runOnce(buildScenes);
        // A start that plays no frame would leave the loop condition as it was and repeat for
        // ever, so it is recorded as a fault and ends the soak.
        if (frames_ == before) {
            faults_.push_back("start " + std::to_string(runs_) + " ended before its first frame");
            return;
        }
    }
}

// Makes up a progress that fits a point in the story: stage 3 sets Stage1 to Stage3, and the
// extras are drawn by coin. At stage 0 the extras all stay off and no coin is drawn. Everything
// random comes from the generator passed in, so a seed gives the same progress again.
void SoakGame::writeProgressOf(int stage, std::mt19937& random, action::data::PlayerData& progress)
{
    using action::data::PlayerData;
    progress.reset();
    bool* const stages[] = {&progress.Stage1, &progress.Stage2, &progress.Stage3, &progress.Stage4,
                            &progress.Stage5, &progress.Stage6, &progress.Stage7};
    for (int i = 0; i < stage && i < 7; ++i) {
        *stages[i] = true;
    }
    auto coin = [&random] { return random() % 2 == 0; };
    for (bool* flag : {&progress.StageEx1, &progress.StageEx2, &progress.StageEx3, &progress.StageEx4,
                       &progress.RuziSkillN, &progress.RuziSkillF, &progress.RuziSkillU, &progress.RuziSkillD,
                       &progress.RuziSkillJN, &progress.RuziSkillJF, &progress.RuziSkillJU, &progress.RuziSkillJD,
                       &progress.FireAmulet, &progress.WaterAmulet, &progress.EarthAmulet, &progress.WindAmulet,
                       &progress.AngelAmulet, &progress.Kakera1, &progress.Kakera2, &progress.Kakera3}) {
        *flag = stage > 0 && coin();
    }
    // The other player kind turns up from stage 3 on, in about one of three draws.
    progress.PlayerKind = stage >= 3 && random() % 3 == 0 ? PlayerData::PLAYER_KIND_KAREN : PlayerData::PLAYER_KIND_RUZI;
    progress.MaxCombo = static_cast<int32_t>(random() % 2000);
    progress.NowStage = stage;
}

// The fewest frames that give each row of the table one start of full length; 10 rows need 1200.
int64_t SoakGame::framesOfOneRound()
{
    return kShortestStart * static_cast<int64_t>(SceneTable::rows().size());
}

// Starts the game in each scene of the table in turn, with random saves and progress, in a new
// random order for each round. The scenes' order and the progress are drawn from a generator of
// their own, apart from the player and the guide, so the seed alone decides them.
void SoakGame::playEveryScene(uint32_t seed, int64_t frames, const SceneBuilder& buildScenes)
{
    player_.emplace(seed);
    guide_.emplace(seed);
    std::mt19937 random(seed);
    budget_ = frames;
    std::vector<int> labels;
    for (const SceneRow& row : SceneTable::rows()) {
        labels.push_back(row.label);
    }
    // With 4 stages among 10 scenes a round has 4 * 3 + 6 = 18 shares and three rounds have 54. Of
    // 54000 frames a share is then 1000, so a stage start gets 3000 and any other 1000. Of 5400
    // frames a share is 100, which the minimum raises to 120 for the other scenes.
    int64_t shares = 0;
    for (int label : labels) {
        shares += kRounds * sharesOf(label);
    }
    // A round takes a third of the frames, or kShortestStart a scene where
    // the shares are shorter: framesOfOneRound() always holds one.
    const int64_t perShare = frames / shares;
    std::vector<int> order;
    while (frames_ < budget_) {
        // The order is used up before it is shuffled again, so no scene comes a second time before
        // all have had a start.
        if (order.empty()) {
            order = labels;
            std::shuffle(order.begin(), order.end(), random);
        }
        const int label = order.back();
        order.pop_back();
        // A stage of the story, 0 (the training) to 7, for the progress and
        // each save slot.
        const int stage = static_cast<int>(random() % 8);
        // The first slot gets the same stage as the progress of this start, though its extras are
        // drawn separately; the other two get stages of their own.
        for (int slot = 0; slot < 3; ++slot) {
            action::data::PlayerData save;
            writeProgressOf(slot == 0 ? stage : static_cast<int>(random() % 8), random, save);
            save.save(action::data::saveFilePath(slot));
        }
        action::data::PlayerData start;
        writeProgressOf(stage, random, start);
        // runEnd_ counts in frames of the whole soak, like frames_, and is cut at the budget so
        // that the last start does not run past it.
        runEnd_ = std::min(budget_, frames_ + std::max(kShortestStart, perShare * sharesOf(label)));
        const int64_t before = frames_;
        runOnce([&](const SceneServices& services) {
            // The progress is copied in before the scenes are built, so that whatever the builder
            // reads from it is already this start's.
            action::data::PlayerData::copy(start, services.progress);
            SceneList scenes = buildScenes(services);
            auto first = std::find_if(scenes.begin(), scenes.end(),
                                      [label](const SceneEntry& entry) { return entry.label == label; });
            // The game's own order from there on, so that a scene that
            // leads to the next in order still does.
            std::rotate(scenes.begin(), first != scenes.end() ? first : scenes.begin(), scenes.end());
            return scenes;
        });
        if (frames_ == before) {
            faults_.push_back("start " + std::to_string(runs_) + " in scene " + std::to_string(label) +
                              " ended before its first frame");
            return;
        }
    }
    // No frame has this number, so a later play() ends its runs by the budget alone.
    runEnd_ = -1;
}

// Compares the game with what the previous frame left in the last... members and counts the
// changes. It has to run once a frame, since an event is seen only as a difference between two
// frames.
void SoakGame::countDeeds()
{
    // A new visit forgets the old values, so that the change from one scene to the next is not
    // counted as a hit, a death or a new room. The -1 stands for no earlier value.
    if (control_->getVisitCount() != deedsVisit_) {
        deedsVisit_ = control_->getVisitCount();
        lastMapId_ = -1;
        lastPlayerHp_ = -1;
        dead_ = false;
        bossGauge_ = false;
        lastBossHp_ = -1;
        lastEnemyHp_ = -1;
        lastLoadMode_ = 0;
        lastSaves_ = saveFiles();
    }
    const int label = control_->getNowLabel();
    if (label == LABEL_SAVE) {
        // A save is seen by the bytes of its file changing, so writing the same contents again
        // does not count.
        std::vector<std::string> now = saveFiles();
        for (size_t slot = 0; slot < now.size(); ++slot) {
            if (now[slot] != lastSaves_[slot]) {
                ++deeds_.saves;
            }
        }
        lastSaves_ = std::move(now);
    }
    if (const auto* load = dynamic_cast<const save::FileAccessScene*>(control_->getNowScene());
        load != nullptr && label == LABEL_LOAD) {
        // The confirmation answered yes fades straight out; a cancel
        // leaves from the slots themselves.
        const int mode = load->getMode();
        // The dialog is tested as a bit, since it may be set along with others, while the fade
        // must be the whole mode. Only the frame that goes from one to the other counts, so a long
        // fade is still one load.
        if ((lastLoadMode_ & save::FileAccessScene::MODE_DIALOG) != 0 && mode == save::FileAccessScene::MODE_FADE_OUT) {
            ++deeds_.loads;
        }
        lastLoadMode_ = mode;
    }
    const auto* stage = dynamic_cast<const action::ActionScene*>(control_->getNowScene());
    // A stage without its data or its object manager has nothing to read yet; the frame is not
    // counted as one in a stage.
    if (stage == nullptr || stage->getStageData() == nullptr || stage->getObjectManager() == nullptr) {
        return;
    }
    // The frame is counted for its stage first and the difference is then added to the totals, so
    // both come from a single count. A new field in Deeds that countStageDeeds() fills needs a
    // line below as well.
    Deeds& inStage = stageDeeds_[label];
    const Deeds before = inStage;
    countStageDeeds(inStage);
    deeds_.frames += inStage.frames - before.frames;
    deeds_.roomsChanged += inStage.roomsChanged - before.roomsChanged;
    deeds_.deaths += inStage.deaths - before.deaths;
    deeds_.restarts += inStage.restarts - before.restarts;
    deeds_.bossFights += inStage.bossFights - before.bossFights;
    deeds_.bossesBeaten += inStage.bossesBeaten - before.bossesBeaten;
    deeds_.hitsTaken += inStage.hitsTaken - before.hitsTaken;
    deeds_.hitsDealt += inStage.hitsDealt - before.hitsDealt;
}

// Needs the current scene to be an ActionScene with stage data and an object manager, which
// countDeeds() has checked: the cast to a reference throws otherwise, and the pointers are
// followed without a test.
void SoakGame::countStageDeeds(Deeds& deeds)
{
    const auto& stage = dynamic_cast<const action::ActionScene&>(*control_->getNowScene());
    ++deeds.frames;
    const int mapId = stage.getStageData()->getCurrentMapId();
    if (lastMapId_ >= 0 && mapId != lastMapId_) {
        ++deeds.roomsChanged;
    }
    lastMapId_ = mapId;
    const action::obj::ObjectManager& objects = *stage.getObjectManager();
    const int playerHp = objects.getPlayerHp();
    // However much is lost within a frame, it counts as one hit: 10 to 7 adds one, and so does 10
    // to 2.
    if (lastPlayerHp_ >= 0 && playerHp < lastPlayerHp_) {
        ++deeds.hitsTaken;
    }
    lastPlayerHp_ = playerHp;
    const bool dead = playerHp <= 0;
    // Only the change counts, so a player lying dead for many frames is one death, and health
    // above zero again within the same visit is one restart.
    if (dead && !dead_) {
        ++deeds.deaths;
    } else if (!dead && dead_) {
        ++deeds.restarts;
    }
    dead_ = dead;
    const bool gauge = stage.getBossGaugeFrame() != nullptr && stage.getBossGaugeFrame()->isVisible();
    if (gauge && !bossGauge_) {
        ++deeds.bossFights;
    }
    const int bossHp = objects.getBossHp();
    // The last health must have been above zero, so a gauge that shows before the boss has any
    // health is not a victory.
    if (gauge && lastBossHp_ > 0 && bossHp <= 0) {
        ++deeds.bossesBeaten;
    }
    bossGauge_ = gauge;
    lastBossHp_ = bossHp;
    // The health of all enemies in both lists is added up, and a fall of the sum from one frame to
    // the next counts as one hit. Health below zero is taken as zero, so that an enemy at -5
    // beside one at 20 gives 20 and not 15.
    int64_t enemyHp = 0;
    for (const auto* list : {&objects.enemyList, &objects.activeEnemyList}) {
        for (const auto& slot : *list) {
            if (slot.enemy != nullptr) {
                enemyHp += std::max(0, slot.enemy->getHp());
            }
        }
    }
    if (lastEnemyHp_ >= 0 && enemyHp < lastEnemyHp_) {
        ++deeds.hitsDealt;
    }
    lastEnemyHp_ = enemyHp;
}

// Plays one start from the game's entry to its shut-down. What belongs to a single start is reset
// first, while the frames, visits, deeds and faults go on adding up over all of them.
void SoakGame::runOnce(const SceneBuilder& buildScenes)
{
    ++runs_;
    // A new start counts its visits from one again.
    seenVisits_ = 0;
    deedsVisit_ = -1;
    lastLabel_ = -1;
    stopping_ = false;
    // The builder is called from inside the game, which is the first chance to get hold of its
    // scene control; until then onPump() finds none and counts nothing.
    gameEntry([this, &buildScenes](const SceneServices& services) {
        control_ = &services.sceneControl;
        return buildScenes(services);
    });
    // Cleared before the check, because liveCounts() would otherwise ask the scene control of a
    // game that has ended for its sound manager.
    control_ = nullptr;
    checkShutDown();
    // Takes the boxes shown after the last counted frame, during the shut-down too, so that they
    // are not put down to the next start.
    takeBoxes(lastLabel_);
}

// Does the work of one frame between two steps of the game: measure, record, then choose the keys
// for the step to come. Polls before the first scene is entered are not frames.
void SoakGame::onPump(std::vector<WindowEvent>& events)
{
    // The frame that takes the termination runs on; the pump after it ends
    // the loop and is no frame.
    if (control_ == nullptr || control_->getVisitCount() == 0 || stopping_) {
        return;
    }
    ++frames_;
    const LiveCounts now = liveCounts();
    // The visit count is compared and not the label, so that entering the same scene again begins
    // a new visit.
    if (control_->getVisitCount() != seenVisits_) {
        seenVisits_ = control_->getVisitCount();
        sceneFrames_ = 0;
        // lastLabel_ still names the scene just left, or is -1 at a start, so it may only be
        // updated after this call.
        visits_.begin(control_->getNowLabel(), lastLabel_, runs_, frames_, now);
        lastLabel_ = control_->getNowLabel();
    }
    visits_.frame(now);
    // A box shown while the scene was made or stepped since the last pump.
    takeBoxes(lastLabel_);
    countDeeds();
    if (frames_ % kTrimEvery == 0) {
        trimRecords();
    }
    // Soaks of fewer than 20000 frames print no progress.
    if (budget_ >= kProgressEvery * 2 && frames_ % kProgressEvery == 0) {
        std::cout << "frame " << frames_ << ", start " << runs_ << ", scene " << lastLabel_ << ", "
                  << visits_.visits().size() << " visits so far" << std::endl;
    }
    // The keys are chosen before sceneFrames_ goes up, so the guide sees 0 on the first frame of a
    // visit.
    headless().input().script(nextKeys());
    ++sceneFrames_;
    // The termination joins the events of this very poll, and stopping_ keeps the polls after it
    // from being counted as frames.
    if (frames_ == budget_ || frames_ == runEnd_) {
        events.push_back({WindowEvent::Type::Terminate});
        stopping_ = true;
    }
}

// Asks the guide what it would hold at this moment and hands that to the random player, which
// decides what is really pressed. The guide gets the frame number counted from 0, while frames_ is
// already at 1 on the first.
platform::headless::InputFrame SoakGame::nextKeys()
{
    const kolt::dxt::Scene* scene = control_->getNowScene();
    const Hold guided =
        (*guide_)(Moment{control_->getNowLabel(), scene, sceneFrames_, static_cast<int>(frames_ - 1)});
    platform::KeyboardState keys;
    for (platform::Key key : guided.keys) {
        keys.press(key);
    }
    player_->setInStage(dynamic_cast<const action::ActionScene*>(scene) != nullptr);
    return player_->next(keys);
}

// Also called after a shut-down, when control_ is null; the cached sounds then stay 0 and the
// other counts come from the platform itself.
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
    counts.heapKiB = heapKiB();
    return counts;
}

// Holds the counts after a start against all zeros. The heap is left out, since the test program
// keeps memory of its own between starts.
void SoakGame::checkShutDown()
{
    const LiveCounts left = liveCounts().objects();
    if (!(left == LiveCounts{})) {
        faults_.push_back("after start " + std::to_string(runs_) + " shut down: " + left.above(LiveCounts{}));
    }
}

// Lets a box pass if caption and text both match exactly, in the scenes given or, with an empty
// set, in any. A second call for the same box replaces its scenes.
void SoakGame::tolerateBox(const std::u16string& caption, const std::u16string& text, std::set<int> labels)
{
    tolerated_[{caption, text}] = std::move(labels);
}

// Sorts the boxes shown since the last call into tolerated ones and faults, booked under `label`,
// and then clears them so that each is judged once.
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

// The box records are not among those emptied here, since takeBoxes() has to judge them before
// they go.
void SoakGame::trimRecords()
{
    headless().log().clear();
    headless().audioRecorder().clearRecords();
    headless().input().clearRecords();
    headless().scheduler().clearSleeps();
}

// Growth is worked out afresh from the visits and printed beside the faults, but it is not added
// to faults_.
std::string SoakGame::report() const
{
    std::ostringstream out;
    out << frames_ << " frames, " << runs_ << " starts, " << visits_.visits().size() << " scene visits, "
        << visits_.labels().size() << " scenes, " << toleratedBoxes_ << " tolerated boxes\n"
        << deeds_.frames << " frames in stages, " << guidedFrames() << " frames guided\n"
        << describe(deeds_) << ", " << deeds_.saves << " saves, " << deeds_.loads << " loads\n";
    for (const auto& [label, stage] : stageDeeds_) {
        out << "stage " << label << ": " << stage.frames << " frames, " << describe(stage) << "\n";
    }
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
