#include "action/obj/ObjectManager.h"
#include "action/obj/Slash.h"
#include "action/scene/ActionScene.h"
#include "action/stage/AsibaCode.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "action/stage/TileGrid.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/event/InputRepeat.h"
#include "classlib/security/DataFileKey.h"
#include "classlib/sound/SoundManager.h"
#include "game/GameRegistries.h"
#include "game/StageSceneMakers.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"
#include "shell/GameMain.h"
#include "shell/scene/SceneTable.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SharedDataSet.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace ev = kolt::dxt::event;
namespace obj = morva::action::obj;
namespace stage = morva::action::stage;
using morva::action::ActionScene;

constexpr int32_t TILE = 32;
// A frame's button word, as the keyboard would give it.
constexpr int32_t UP = ev::BUTTON_UP;
constexpr int32_t LEFT = ev::BUTTON_LEFT;
constexpr int32_t RIGHT = ev::BUTTON_RIGHT;
// Frames the heroine may take to reach an exit (a covered change of room
// takes some fifty before the room changes), and frames of play she stands
// still after a change: a flip back would come in the first of them.
constexpr int kApproachFrames = 180;
constexpr int kSettleFrames = 45;
// The strike of a slime as it lands: five updates of five pixels away from
// it and one up.
constexpr int32_t STRIKE_POWER = 3;
constexpr int32_t STRIKE_PUSH_X = 5;
constexpr int32_t STRIKE_PUSH_Y = -1;
constexpr int32_t STRIKE_UPDATES = 5;

// The keys a frame holds; pushes and releases come from the button repeat
// of the game's own input.
class HeldKeys : public ev::InputRepeat {
public:
    bool setup(platform::InputDevices*, platform::Window*) override { return true; }
    int poll() override { return word; }
    int word = 0;
};

// One way out of a room: a run of exit cells along an edge, or a door.
enum class Way { Right, Left, Floor, Ceiling, Door };

struct Exit {
    int32_t room = 0;
    Way way = Way::Right;
    int32_t first = 0;  // the run's first row (edges) or column (floor, ceiling), the door's column
    int32_t last = 0;   // the run's last row or column, the door's lowest row
    int32_t target = 0;
};

std::string nameOf(const Exit& exit)
{
    static const char* const ways[] = {"right edge", "left edge", "floor", "ceiling", "door"};
    std::ostringstream out;
    out << "room " << exit.room << ", " << ways[static_cast<int>(exit.way)] << " " << exit.first << ".." << exit.last
        << " to room " << exit.target;
    return out.str();
}

// The runs of equal exit cells along one edge of a room, as (first, last,
// value); `at` reads the edge's cell i.
std::vector<std::array<int32_t, 3>> runsAlong(int32_t count, const std::function<int32_t(int32_t)>& at)
{
    std::vector<std::array<int32_t, 3>> runs;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t value = at(i);
        if (value <= 0) {
            continue;
        }
        if (!runs.empty() && runs.back()[1] == i - 1 && runs.back()[2] == value) {
            runs.back()[1] = i;
        } else {
            runs.push_back({i, i, value});
        }
    }
    return runs;
}

std::vector<Exit> exitsOf(const stage::StageMap& map)
{
    std::vector<Exit> exits;
    const int32_t columns = map.getColumns();
    const int32_t rows = map.getRows();
    const int32_t id = map.getMapId();
    for (const auto& [first, last, value] : runsAlong(rows, [&](int32_t r) { return map.event(columns - 1, r); })) {
        exits.push_back({id, Way::Right, first, last, value});
    }
    for (const auto& [first, last, value] : runsAlong(rows, [&](int32_t r) { return map.event(0, r); })) {
        exits.push_back({id, Way::Left, first, last, value});
    }
    for (const auto& [first, last, value] : runsAlong(columns, [&](int32_t c) { return map.event(c, rows - 1); })) {
        exits.push_back({id, Way::Floor, first, last, value});
    }
    for (const auto& [first, last, value] : runsAlong(columns, [&](int32_t c) { return map.event(c, 0); })) {
        exits.push_back({id, Way::Ceiling, first, last, value});
    }
    for (int32_t c = 1; c < columns - 1; ++c) {
        for (int32_t r = rows - 2; r > 0; --r) {
            if (map.event(c, r) > 0) {
                exits.push_back({id, Way::Door, c, r, map.event(c, r)});
                break;
            }
        }
    }
    return exits;
}

bool isFooting(int32_t code) { return code == stage::ASIBA_FOOTHOLD || code == stage::ASIBA_SOLID; }
bool isOpen(int32_t code) { return code == stage::ASIBA_EMPTY || code == stage::ASIBA_WATER; }

// Ways the game never lets the heroine take from a room she stands in: the
// stages shut the way into an arena (stage 4) or a rush room (stage 6) as
// soon as the walk in is over, and never restart her in one; the ways into
// four arenas hold the ids the stage converts to, no room's.
struct NeverOpen {
    const char* stage;
    int32_t room;
    Way way;
};
constexpr NeverOpen NEVER_OPEN[] = {
    {"morva::action::ActionSceneStage4", 5, Way::Left}, {"morva::action::ActionSceneStage4", 7, Way::Left},
    {"morva::action::ActionSceneStage4", 8, Way::Left}, {"morva::action::ActionSceneStage4", 11, Way::Left},
    {"morva::action::ActionSceneStage4", 13, Way::Left}, {"morva::action::ActionSceneStage4", 20, Way::Left},
    {"morva::action::ActionSceneStage6", 3, Way::Left}, {"morva::action::ActionSceneStage6", 5, Way::Left},
    {"morva::action::ActionSceneStage6", 7, Way::Left}, {"morva::action::ActionSceneStage6", 9, Way::Left},
    {"morva::action::ActionSceneStage6", 11, Way::Left},
};

bool neverOpen(const std::string& stageClass, const Exit& exit)
{
    return std::any_of(std::begin(NEVER_OPEN), std::end(NEVER_OPEN), [&](const NeverOpen& shut) {
        return stageClass == shut.stage && exit.room == shut.room && exit.way == shut.way;
    });
}

// The generated set, written once for the whole program.
// Every exit of every room of one stage, crossed by the program's own
// heroine in the stage's own scene on the generated rooms, headless. Each
// crossing starts from a restart in the room, a few steps from the exit,
// and is played by the keys alone: she walks out through an edge, walks
// into a hole in the floor, jumps up through one in the ceiling, or stands
// in a door holding up. Through an edge she then stands where she came
// in, and a slime's strike from inside the room knocks her back out. Each
// crossing must change the room exactly once.
class RoomCrossings : public morva::test::ScratchFolder, public ::testing::WithParamInterface<const char*> {
protected:
    static void SetUpTestSuite() { morva::test::SharedDataSet::generate("crossings"); }
    static void TearDownTestSuite() { morva::test::SharedDataSet::remove(); }

    RoomCrossings()
    {
        kolt::security::registerDataFileKeys();
        morva::test::SharedDataSet::layOut(root(), false);
        device_ = morva::test::makeDevice(headless().graphicsBackend());
        control_.setDevice(device_.get());
        sounds_.createAudio(nullptr);
        registries_.bindSceneControl(&control_);
    }
    ~RoomCrossings() override { scene_.reset(); }

    void open(const char* className)
    {
        const morva::SceneRow* row = nullptr;
        for (const morva::SceneRow& candidate : morva::SceneTable::rows()) {
            if (candidate.className != nullptr && std::string(candidate.className) == className) {
                row = &candidate;
            }
        }
        ASSERT_NE(row, nullptr) << className;
        const morva::SceneServices services{control_, settings_, progress_};
        scene_ = morva::game::StageSceneMakers::standard().make(*row, services);
        ASSERT_NE(scene_, nullptr) << className;
        scene_->setWorldFactories(&registries_.world());
        scene_->setHudFactories(&registries_.hud());
        scene_->setSoundManager(&sounds_);
        scene_->init();
        scene_->setKeys(&keys_);
        ASSERT_TRUE(scene_->create(nullptr, device_.get()));
    }

    // The stage's scene, whose rooms' own foes are left out of this world:
    // the only blow the heroine takes is the test's.
    void openWithoutFoes()
    {
        ASSERT_NO_FATAL_FAILURE(open(GetParam()));
        for (const auto& map : data().getMaps()) {
            if (stage::TileGrid* enemies = map->getEnemy()) {
                for (int32_t c = 0; c < map->getColumns(); ++c) {
                    for (int32_t r = 0; r < map->getRows(); ++r) {
                        enemies->set(c, r, 0);
                    }
                }
            }
        }
    }

    stage::StageData& data() { return *scene_->getStageData(); }
    obj::ObjectManager& world() { return *scene_->getObjectManager(); }
    obj::CharaObject& heroine() { return *world().getPlayerChara(); }
    int32_t room() { return data().getCurrentMapId(); }

    // One frame holding `word`; the rooms it was in are noted.
    void frame(int32_t word)
    {
        keys_.word = word;
        keys_.update();
        scene_->update(&keys_);
        if (rooms_.empty() || room() != rooms_.back()) {
            rooms_.push_back(room());
        }
    }
    bool playing() const
    {
        return (scene_->stateFlags & ~ActionScene::ACTION_TALK) == ActionScene::ACTION_PLAY &&
               scene_->getStageData()->getShifter() == nullptr;
    }
    // Frames holding `word` until the room changes (at most `limit`).
    bool leaveHolding(int32_t word, int limit = kApproachFrames)
    {
        const size_t before = rooms_.size();
        for (int i = 0; i < limit && rooms_.size() == before && !stageOver(); ++i) {
            frame(word);
        }
        return rooms_.size() > before || stageOver();
    }
    // Frames holding `word` until `settle` of them have been played with
    // no change of room running (a change that runs is waited for).
    void settleHolding(int32_t word, int settle = kSettleFrames)
    {
        for (int played = 0, guard = 0; played < settle && guard < 1000; ++guard) {
            frame(word);
            played += playing() ? 1 : 0;
        }
    }
    // Frames holding `word` until the change of room that runs has finished.
    void finishChange(int32_t word)
    {
        for (int guard = 0; guard < 1000 && !playing(); ++guard) {
            frame(word);
        }
    }

    // The stage restarted in `room` with the heroine standing at (x, y),
    // as a restart after a fall puts her there; played until the fade-in
    // is over.
    bool restartAt(int32_t room, int32_t x, int32_t y)
    {
        // A change of room still running ends first.
        finishChange(0);
        data().restartMapId = room;
        data().restartX = x;
        data().restartY = y;
        scene_->restart();
        rooms_ = {this->room()};
        for (int i = 0; i < 200 && !playing(); ++i) {
            frame(0);
        }
        rooms_ = {this->room()};
        return playing() && !stageOver() && !world().halted;
    }
    // The stage ends in the room (its goal): the scene fades out.
    bool stageOver() const { return (scene_->stateFlags & ActionScene::ACTION_FADE_OUT) != 0; }

    // Where the heroine stands to walk out through an edge run: on the
    // footing under its lowest cell, a few columns in. None when the stage
    // keeps the run shut.
    std::optional<std::pair<int32_t, int32_t>> edgeStart(const stage::StageMap& map, const Exit& exit) const
    {
        const bool right = exit.way == Way::Right;
        const int32_t edge = right ? map.getColumns() - 1 : 0;
        if (map.cell(edge, exit.last) == stage::ASIBA_SOLID) {
            return std::nullopt;
        }
        const int32_t ground = exit.last + 1;
        for (int32_t in = 2; in <= 6; ++in) {
            const int32_t column = right ? edge - in : edge + in;
            bool clear = true;
            for (int32_t k = 0; k <= in && clear; ++k) {
                const int32_t c = right ? edge - k : edge + k;
                clear = isOpen(map.cell(c, exit.last)) && isOpen(map.cell(c, exit.last - 1));
            }
            if (clear && isFooting(map.cell(column, ground))) {
                return std::pair{column * TILE + TILE / 2, ground * TILE - 50};
            }
        }
        return std::nullopt;
    }

    // A slime's strike landing on the heroine from `fromX`.
    void strikeFrom(int32_t fromX)
    {
        auto strike = std::make_unique<obj::Slash>(obj::KIND_ENEMY_ATTACK, 0);
        strike->x = fromX;
        strike->y = heroine().y;
        strike->power = STRIKE_POWER;
        strike->knockbackX = STRIKE_PUSH_X;
        strike->knockbackY = STRIKE_PUSH_Y;
        strike->stunFrames = STRIKE_UPDATES;
        strike->hitRects = {obj::HitRect{0, 0, -24, 24, -40, 60}};
        strike->owner = &world();
        world().addAttack(std::move(strike));
    }

    std::string roomsSeen() const
    {
        std::string text;
        for (const int32_t r : rooms_) {
            text += (text.empty() ? "" : " > ") + std::to_string(r);
        }
        return text;
    }

    void crossEdge(const stage::StageMap& map, const Exit& exit);
    void crossFloor(const stage::StageMap& map, const Exit& exit);
    void crossCeiling(const stage::StageMap& map, const Exit& exit);
    void crossDoor(const stage::StageMap& map, const Exit& exit);

    std::vector<int32_t> rooms_;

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

void RoomCrossings::crossEdge(const stage::StageMap& map, const Exit& exit)
{
    const auto start = edgeStart(map, exit);
    if (!start || !restartAt(exit.room, start->first, start->second)) {
        // The stage keeps this way shut, or ends in this room.
        return;
    }
    const int32_t out = exit.way == Way::Right ? RIGHT : LEFT;
    ASSERT_TRUE(leaveHolding(out)) << "never left, stopped at " << heroine().x << "," << heroine().y;
    if (rooms_.size() == 1) {
        // The stage ended before she reached the way out.
        return;
    }
    finishChange(0);
    // Where the stage walks her in under script, no blow moves her.
    const bool walkedIn = world().state == obj::STATE_SCRIPTED_WALK;
    settleHolding(0);
    ASSERT_EQ(rooms_, (std::vector<int32_t>{exit.room, exit.target})) << "walking out: " << roomsSeen();
    if (walkedIn || stageOver()) {
        for (int guard = 0; guard < 600 && world().state == obj::STATE_SCRIPTED_WALK; ++guard) {
            frame(0);
        }
        return;
    }
    // Standing where she came in, she is struck from inside the room and
    // knocked back out by the exit she stands by (which a stage may lead
    // elsewhere than where she came from).
    const stage::StageMap& here = *data().currentMap();
    const int32_t back = here.event(exit.way == Way::Right ? 0 : here.getColumns() - 1, heroine().y / TILE);
    const int32_t inside = exit.way == Way::Right ? 1 : -1;
    strikeFrom(heroine().x + inside * 20);
    if (back == 0) {
        // A way in one way only (stage 1's scroll room is left by its
        // door): the edge she came in by holds her in the room.
        settleHolding(0);
        EXPECT_EQ(rooms_, (std::vector<int32_t>{exit.room, exit.target})) << "knocked against the edge: " << roomsSeen();
        return;
    }
    ASSERT_TRUE(leaveHolding(0)) << "not knocked out, at " << heroine().x << "," << heroine().y;
    finishChange(0);
    settleHolding(0);
    EXPECT_EQ(rooms_, (std::vector<int32_t>{exit.room, exit.target, back})) << "knocked back: " << roomsSeen();
}

void RoomCrossings::crossFloor(const stage::StageMap& map, const Exit& exit)
{
    // From the floor beside the hole, walking into it.
    const int32_t floor = map.getRows() - 1;
    const bool fromLeft = exit.first >= 2 && isFooting(map.cell(exit.first - 2, floor));
    const int32_t column = fromLeft ? exit.first - 2 : exit.last + 2;
    if (!restartAt(exit.room, column * TILE + TILE / 2, floor * TILE - 50)) {
        return;
    }
    ASSERT_TRUE(leaveHolding(fromLeft ? RIGHT : LEFT)) << "never fell in, stopped at " << heroine().x;
    finishChange(0);
    // She falls on faster than any blow lifts her: no knock-back here.
    settleHolding(0);
    EXPECT_EQ(rooms_, (std::vector<int32_t>{exit.room, exit.target})) << "falling in: " << roomsSeen();
}

void RoomCrossings::crossCeiling(const stage::StageMap& map, const Exit& exit)
{
    // From the highest footing under the opening, jumping up and steering
    // for the nearer side of the hole in the room above.
    const int32_t middle = (exit.first + exit.last) / 2;
    int32_t from = -1;
    int32_t standOn = -1;
    for (int32_t r = 1; r < map.getRows() && standOn < 0; ++r) {
        for (int32_t c = exit.first; c <= exit.last && standOn < 0; ++c) {
            if (isFooting(map.cell(c, r))) {
                from = c;
                standOn = r;
            }
        }
    }
    ASSERT_GE(standOn, 0) << "nothing to jump from";
    const int32_t x = from * TILE + TILE / 2;
    if (!restartAt(exit.room, x, standOn * TILE - 50)) {
        return;
    }
    // Once up she steers for the floor beside the hole; she is in flight
    // through it, so no blow is dealt (one that throws her back down is the
    // way she came).
    const int32_t steer = from <= middle ? LEFT : RIGHT;
    const int32_t jump = scene_->getSettings()->getButton(morva::config::SettingData::ACTION_JUMP);
    ASSERT_TRUE(leaveHolding(jump, 60)) << "never rose through, highest " << heroine().y;
    settleHolding(jump | steer, 60);
    settleHolding(0);
    EXPECT_EQ(rooms_, (std::vector<int32_t>{exit.room, exit.target})) << "jumping up: " << roomsSeen();
}

void RoomCrossings::crossDoor(const stage::StageMap& /*map*/, const Exit& exit)
{
    // Standing in the door and holding up, as long as a player keeps it
    // held.
    if (!restartAt(exit.room, exit.first * TILE + TILE / 2, (exit.last + 2) * TILE - 50)) {
        return;
    }
    ASSERT_TRUE(leaveHolding(UP, 120)) << "the door never opened";
    finishChange(UP);
    settleHolding(UP, 2 * kSettleFrames);
    EXPECT_EQ(rooms_, (std::vector<int32_t>{exit.room, exit.target})) << "through the door: " << roomsSeen();
}

TEST_P(RoomCrossings, EachCrossingChangesTheRoomOnce)
{
    ASSERT_NO_FATAL_FAILURE(openWithoutFoes());
    std::vector<Exit> exits;
    for (const auto& map : data().getMaps()) {
        const std::vector<Exit> own = exitsOf(*map);
        exits.insert(exits.end(), own.begin(), own.end());
    }
    int crossed = 0;
    for (const Exit& exit : exits) {
        if (neverOpen(GetParam(), exit)) {
            continue;
        }
        SCOPED_TRACE(nameOf(exit));
        // A crossing the stage ended (a room before left it cleared) is
        // played again on the stage started anew; one that ends it again
        // leads to its goal.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (stageOver() || world().halted) {
                ASSERT_NO_FATAL_FAILURE(openWithoutFoes());
            }
            const stage::StageMap& map = *data().findMap(exit.room);
            switch (exit.way) {
            case Way::Right:
            case Way::Left: crossEdge(map, exit); break;
            case Way::Floor: crossFloor(map, exit); break;
            case Way::Ceiling: crossCeiling(map, exit); break;
            case Way::Door: crossDoor(map, exit); break;
            }
            if (!stageOver()) {
                break;
            }
        }
        ++crossed;
    }
    RecordProperty("exits", crossed);
}

INSTANTIATE_TEST_SUITE_P(Stages, RoomCrossings,
                         ::testing::Values("morva::action::NavigateScene", "morva::action::ActionSceneStageS1",
                                           "morva::action::ActionSceneStageEX2", "morva::action::ActionSceneStageEX3",
                                           "morva::action::ActionSceneStageEX4", "morva::action::ActionSceneStage1",
                                           "morva::action::ActionSceneStage2", "morva::action::ActionSceneStage3",
                                           "morva::action::ActionSceneStage4", "morva::action::ActionSceneStage5",
                                           "morva::action::ActionSceneStage6", "morva::action::ActionSceneStage7"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name = name.substr(name.rfind(':') + 1);
                             return name.rfind("ActionScene", 0) == 0 ? name.substr(11) : name;
                         });

}  // namespace
