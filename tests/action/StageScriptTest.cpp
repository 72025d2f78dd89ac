/*
 * Runs the stage classes against a fake world and checks what room changes, room entries, walk
 * ends, board readings and frames do to map cells, the restart point and the world's lists. The
 * larger checks are table driven: a case struct, a parameterised suite, its rows and an
 * instantiation stand together, and stageClass turns the name in a row into a stage object. The
 * StageScriptTest fixture writes generated rooms to a scratch folder and loads a stage from them,
 * so load or loadRooms has to run before a test uses the stage member. Tests then make a room
 * current and call the stage's hooks directly, or drive checkHitMoveEvent and update.
 */
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItemRegistry.h"
#include "action/obj/WorldFactories.h"
#include "action/obj/enemy/IPairedEnemy.h"
#include "action/stage/NavigateStage.h"
#include "action/stage/Stage1.h"
#include "action/stage/Stage2.h"
#include "action/stage/Stage3.h"
#include "action/stage/Stage4.h"
#include "action/stage/Stage5.h"
#include "action/stage/Stage5Boss.h"
#include "action/stage/Stage6.h"
#include "action/stage/Stage6Boss.h"
#include "action/stage/Stage6LastBoss.h"
#include "action/stage/Stage7.h"
#include "action/stage/Stage7Boss.h"
#include "action/stage/Stage7Last.h"
#include "action/stage/StageEX2.h"
#include "action/stage/StageEX3.h"
#include "action/stage/StageEX4.h"
#include "action/stage/StageMap.h"
#include "action/stage/StageS1.h"
#include "action/stage/shift/EffectMapShifter.h"
#include "action/stage/shift/MapShifter.h"
#include "action/stage/shift/ShiftLink.h"
#include "action/stage/shift/ShifterChoice.h"
#include "adventure/effect/AlphaShiftEffect.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/io/FileInfo.h"
#include "classlib/sound/ISound.h"
#include "tests/action/WorldDoubles.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "tools/datagen/MapFile.h"
#include "tools/datagen/StageList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

using namespace morva::action::stage;
using morva::action::obj::Item;
using morva::action::obj::MS_DEAD;
using morva::action::obj::MS_STAND;
using morva::action::obj::MS_MOVE;
using morva::action::obj::enemy::Enemy;
using morva::action::data::PlayerData;

namespace {

// A generated room is 25 x 32 = 800 pixels wide, exactly one screen, and 20 x 32 = 640 high, which
// leaves a 600 pixel view 40 pixels of vertical travel. The camera and entry positions expected
// below depend on these sizes.
constexpr int32_t COLUMNS = 25;
constexpr int32_t ROWS = 20;
constexpr int32_t TILE = 32;

// Gives the pixel in the middle of a tile, so index 5 becomes 5 * 32 + 16 = 176. It does not check
// the index against the room size.
int32_t centre(int32_t index) { return index * TILE + TILE / 2; }

using Maker = std::function<std::unique_ptr<StageData>()>;

template <typename T>
Maker make()
{
    // The factory captures nothing and builds a fresh stage on each call, so no state passes from
    // one table row to the next.
    return [] { return std::make_unique<T>(800, 600); };
}

// The stage classes by name, for the tables.
Maker stageClass(const std::string& name)
{
    // Built once, on the first call, and only read afterwards. A stage class needs an entry here
    // before a table can name it.
    static const std::map<std::string, Maker> classes{
        {"Stage1", make<Stage1>()},
        {"Stage2", make<Stage2>()},
        {"Stage3", make<Stage3>()},
        {"Stage4", make<Stage4>()},
        {"Stage5", make<Stage5>()},
        {"Stage5Boss", make<Stage5Boss>()},
        {"Stage6", make<Stage6>()},
        {"Stage6Boss", make<Stage6Boss>()},
        {"Stage6LastBoss", make<Stage6LastBoss>()},
        {"Stage7", make<Stage7>()},
        {"Stage7Boss", make<Stage7Boss>()},
        {"Stage7Last", make<Stage7Last>()},
        {"StageEX2", make<StageEX2>()},
        {"StageEX3", make<StageEX3>()},
        {"StageEX4", make<StageEX4>()},
        {"StageS1", make<StageS1>()},
        {"NavigateStage", make<NavigateStage>()},
    };
    // at throws std::out_of_range for a name that is not in the map, so a misspelt table row fails
    // its test instead of quietly building nothing.
    return classes.at(name);
}

// Takes the scene's place for the shifters: it keeps the effects it is handed and draws nothing,
// so a test can inspect an effect after the shifter has passed it on.
class RecordingShiftLink : public shift::ShiftLink {
public:
    void setActionState(int32_t state) override { state_ = state; }
    void setShiftEffect(std::unique_ptr<kado::adv::effect::ShiftEffect> effect) override
    {
        // The link becomes the owner, so bare pointers taken from effects_ stay good as long as
        // the link keeps its list.
        effects_.push_back(std::move(effect));
    }
    bool isShiftEffectRunning() const override { return running_; }
    void drawMapBack(const StageMap&, kolt::dxt::DirectGraphics&) override {}
    void drawMapFront(const StageMap&, kolt::dxt::DirectGraphics&) override {}

    int32_t state_ = ACTION_PLAY;
    // It stays false in these tests, so a shifter that asks finds its effect already over and
    // moves on at the next step without waiting for frames.
    bool running_ = false;
    std::vector<std::unique_ptr<kado::adv::effect::ShiftEffect>> effects_;
};

class CountingSound : public kolt::sound::AbstractSound {
public:
    bool read(kolt::KDirectAudio&, const char16_t*, int) override { return true; }
    bool read(kolt::KDirectAudio&, const char*, int) override { return true; }
    bool isPlaying() override { return false; }
    void setVolume(int) override {}
    void setPan(int) override {}
    bool play(bool loop) override
    {
        // A looped play adds 100 and a single one adds 1, so a test that expects 1 fails on a
        // second play as well as on a sound started in a loop.
        plays += loop ? 100 : 1;
        return true;
    }
    bool togglePause() override { return true; }
    bool stop() override { return true; }
    void release() override {}
    int32_t plays = 0;
};

// A shadow that knows which one it is.
class TestShadow : public morva::test::TestEnemy {
public:
    // The id comes from the factory that built the shadow. RushRoomTest reads it back from the
    // world's enemy list to tell which shadows came.
    TestShadow(int32_t id, int32_t level) : TestEnemy(nullptr, "shadow", level), id(id) {}
    int32_t id;
};

// A shadow twin that remembers the other one.
class TestTwin : public morva::test::TestEnemy, public morva::action::obj::enemy::IPairedEnemy {
public:
    TestTwin(int32_t id, int32_t level) : TestEnemy(nullptr, "twin", level), id(id) {}
    // Only the bare pointer is kept; the twin does not own its partner. TwinShadowsKnowEachOther
    // compares the pointers of both twins.
    void setPartnerEnemy(Enemy* other) override { partner = other; }
    int32_t id;
    Enemy* partner = nullptr;
};

// Character and partner interface in one object, so chara() can hand back the object itself and a
// test sees the stage's changes directly in its fields.
class TestPartner : public morva::test::TestChara, public morva::action::obj::IWorldPartner {
public:
    TestPartner() : TestChara(morva::action::obj::KIND_PARTNER) {}
    CharaObject& chara() override { return *this; }
    const CharaObject& chara() const override { return *this; }
    bool isAbsent() const override { return absent; }
    void setProgress(PlayerData*) override {}
    void reset() override
    {
        // Counts first and then runs the base reset, so the test can tell that the stage asked for
        // a reset and still sees its normal effect.
        resets += 1;
        TestChara::reset();
    }
    bool absent = false;
    int32_t resets = 0;
};

using Cells = std::vector<std::pair<std::pair<int32_t, int32_t>, int32_t>>;

// One generated room: its id, exit cells and collision cells (the rest 0).
struct Room {
    int32_t id;
    // An entry reads ((column, row), value). {{24, 14}, 13} therefore marks the cell in column 24,
    // row 14 with 13, the room it leads to; the arena entries of Stage4 hold search ids such as 80
    // instead.
    Cells exits;
    Cells asiba;
};

// A world of one fake player over a stage of generated rooms 25 x 20 tiles
// of 32 pixels on an 800 x 600 screen, with a test boss for every stage
// number and test shadows for the shadow ids.
class StageScriptTest : public morva::test::ScratchFolder {
protected:
    // The factories are filled before any stage is loaded, because load asks the world for the
    // boss of the stage's number. Numbers 1 to 12 cover each number in CLASS_CASES except 0, which
    // StageS1 and NavigateStage return.
    StageScriptTest()
    {
        for (int32_t number = 1; number <= 12; ++number) {
            rig.factories.registerBoss(number, [](int32_t level) {
                morva::action::obj::BossBuild build;
                build.boss = std::make_unique<morva::test::TestBoss>(nullptr, "boss", level);
                return build;
            });
        }
        for (int32_t id : {50, 53, 54, 55}) {
            // The id is captured by value: the factory runs long after this loop variable is gone.
            // Ids 51 and 52 are left out here because they need the paired type registered below.
            rig.factories.registerEnemy(id, [id](int32_t level) { return std::make_unique<TestShadow>(id, level); });
        }
        for (int32_t id : {51, 52}) {
            rig.factories.registerEnemy(id, [id](int32_t level) { return std::make_unique<TestTwin>(id, level); });
        }
        rig.world.discoverSound = &discovery;
    }

    void writeRoom(const Room& room)
    {
        auto events = morva::datagen::filledGrid(COLUMNS, ROWS, 0);
        for (const auto& [cell, value] : room.exits) {
            // A cell is written column first, while the grid is indexed row first, so the two
            // parts swap places here and in the loop for the collision layer. Leaving out the swap
            // would turn a wall in column 12 into a floor in row 12.
            events[cell.second][cell.first] = value;
        }
        auto asiba = morva::datagen::filledGrid(COLUMNS, ROWS, 0);
        for (const auto& [cell, value] : room.asiba) {
            asiba[cell.second][cell.first] = value;
        }
        auto file = morva::datagen::roomWithLayers(COLUMNS, ROWS, asiba, events);
        file.id = room.id;
        const std::string name = "room" + std::to_string(room.id) + ".txt";
        writeBytes(root() / name, morva::datagen::encodeMapFile(morva::datagen::mapFileLines(file), false));
    }

    // Writes the rooms, the stage list and the empty side files, then builds the stage, ties it to
    // the world and loads it. The files have to exist before loadStage reads them. A call replaces
    // the stage member, so pointers into an earlier stage are no longer good.
    void load(const Maker& maker, std::vector<Room> rooms)
    {
        // Room 1 is added in front when the caller leaves it out. It is the room a fresh stage
        // restarts in, and several tests go there with enter(1) without naming it in their own
        // list.
        if (std::none_of(rooms.begin(), rooms.end(), [](const Room& r) { return r.id == 1; })) {
            rooms.insert(rooms.begin(), Room{1, {}, {}});
        }
        std::vector<std::u16string> lines;
        std::set<int32_t> written;
        for (const Room& room : rooms) {
            // insert reports false for an id already seen, so the first room with an id is kept
            // and later ones are dropped. Each room file is therefore written and listed once.
            if (written.insert(room.id).second) {
                writeRoom(room);
                lines.push_back(absolute("room" + std::to_string(room.id) + ".txt"));
            }
        }
        writeBytes(root() / "stage.dat", morva::datagen::encodeStageList(lines, true));
        writeBytes(root() / "empty_board.dat", "");
        std::filesystem::create_directories(root() / "data");
        // Each talk file named in CLASS_CASES gets an empty file under data, together with
        // empty.dat, which several stages share.
        for (const char* talk : {"stage1_talk.dat", "stage2_talk.dat", "stage3_talk.dat", "stage4_talk.dat",
                                 "stage5_talk.dat", "stage6_talk.dat", "stageEX4_talk.dat", "empty.dat"}) {
            writeBytes(root() / "data" / talk, "");
        }
        stage = maker();
        // The links to the world and the scene are set before loadStage, because loading already
        // goes through the world: MissingItemPictureFailsTheStageLoad relies on the item pictures
        // being read at that point.
        stage->objectManager = &rig.world;
        stage->sceneLink = &link;
        rig.world.stageData = stage.get();
        stage->loadStage(nullptr, kolt::io::FileInfo(absolute("empty_board.dat")),
                         kolt::io::FileInfo(absolute("stage.dat")));
        // Registered by stage number after loading, so the boss comes from the factories filled in
        // the constructor. The boss enters the enemy list only when its room is entered.
        rig.world.registBoss(stage->getStageNumber());
    }
    // Shortcut for rooms without exits or collision cells. An empty list still yields room 1,
    // which load adds.
    void loadRooms(const Maker& maker, std::initializer_list<int32_t> ids)
    {
        std::vector<Room> rooms;
        for (int32_t id : ids) {
            rooms.push_back(Room{id, {}, {}});
        }
        load(maker, rooms);
    }
    // Makes the room current as a restart into it does.
    void enter(int32_t room)
    {
        // enterMap takes its room from restartMapId, so this overwrites the restart room but
        // leaves restartX and restartY alone. enterMap also puts logged cell changes back, so
        // cells a script shut earlier are open again after an enter, unless entering the room
        // shuts them itself.
        stage->restartMapId = room;
        stage->enterMap();
    }
    int32_t cell(int32_t room, GridLayerKind kind, int32_t column, int32_t row) const
    {
        // The result of findMap is used without a check, so the room has to be among those given
        // to load.
        return stage->findMap(room)->getGrid(kind)->get(column, row);
    }
    std::vector<Item*> specialItems() const { return rig.world.specialItemList; }

    // Declared before the world, which goes first, as in the scene.
    std::unique_ptr<StageData> stage;
    morva::test::WorldRig rig;
    RecordingShiftLink link;
    CountingSound discovery;
};

// --- restart points ------------------------------------------------------------

struct RestartCase {
    const char* stageName;
    int32_t from;
    int32_t to;
    int32_t room;
    int32_t x;
    int32_t y;
};

// Needs no fixture: setRestartPoint works on a bare stage, with no rooms loaded and no world
// attached.
class RestartTest : public ::testing::TestWithParam<RestartCase> {};

TEST_P(RestartTest, ChangeOfRoomMovesTheRestartPointOrLeavesTheStart)
{
    const RestartCase& c = GetParam();
    auto stage = stageClass(c.stageName)();
    stage->setRestartPoint(c.from, c.to);
    EXPECT_EQ(stage->restartMapId, c.room);
    EXPECT_EQ(stage->restartX, c.x);
    EXPECT_EQ(stage->restartY, c.y);
}

// The expected room is the one entered, with two kinds of exception. Stage1 and StageS1 going from
// 12 to 13 restart in room 12, the room just left. Rows that expect room 1 at 32, 526 are changes
// that move nothing, so the start values must still be there.
const RestartCase RESTART_CASES[] = {
    {"Stage1", 7, 8, 8, 32, 526},
    {"Stage1", 12, 13, 12, 416, 526},
    {"Stage1", 8, 7, 1, 32, 526},
    {"Stage2", 4, 5, 5, 32, 1038},
    {"Stage2", 8, 9, 9, 142, 270},
    {"Stage2", 11, 12, 12, 224, 270},
    {"Stage3", 4, 5, 5, 32, 462},
    {"Stage3", 9, 10, 10, 160, 526},
    {"Stage3", 11, 12, 12, 96, 526},
    {"Stage4", 3, 4, 4, 32, 270},
    {"Stage4", 13, 14, 14, 32, 270},
    {"Stage4", 15, 16, 16, 416, 398},
    {"Stage4", 4, 3, 1, 32, 526},
    {"Stage5", 13, 14, 14, 32, 270},
    {"Stage5", 21, 22, 22, 288, 526},
    {"Stage5Boss", 1, 2, 1, 32, 526},
    {"Stage6", 3, 4, 4, 160, 526},
    {"Stage6", 5, 6, 6, 160, 526},
    {"Stage6", 7, 8, 8, 160, 334},
    {"Stage6", 9, 10, 10, 160, 526},
    {"Stage6", 11, 12, 12, 160, 526},
    {"Stage6", 13, 14, 14, 160, 526},
    {"Stage6", 4, 5, 1, 32, 526},
    {"Stage6Boss", 1, 2, 1, 32, 526},
    {"Stage7", 8, 9, 9, 1408, 718},
    {"Stage7", 16, 17, 17, 160, 526},
    {"Stage7Last", 1, 2, 1, 32, 526},
    {"StageEX2", 3, 4, 4, 32, 526},
    {"StageEX2", 9, 10, 10, 160, 270},
    {"StageEX2", 11, 13, 13, 160, 142},
    {"StageEX3", 4, 5, 5, 32, 526},
    {"StageEX3", 8, 9, 9, 160, 782},
    {"StageEX3", 14, 15, 15, 96, 526},
    {"StageEX4", 7, 8, 8, 96, 526},
    {"StageEX4", 12, 13, 13, 416, 526},
    {"StageS1", 7, 8, 8, 32, 142},
    {"StageS1", 12, 13, 12, 32, 526},
    {"NavigateStage", 7, 8, 1, 32, 526},
};
INSTANTIATE_TEST_SUITE_P(Stages, RestartTest, ::testing::ValuesIn(RESTART_CASES), morva::test::RowName());

// --- the classes' numbers and talk files ---------------------------------------

struct ClassCase {
    const char* stageName;
    int32_t stageNumber;
    const char16_t* talkFile;  // null: none
};

class StageClassTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(StageClassTest, NamesItsBossNumberAndTalkFile)
{
    auto stage = stageClass(GetParam().stageName)();
    EXPECT_EQ(stage->getStageNumber(), GetParam().stageNumber);
    const char16_t* talk = stage->getTalkFile();
    // The null case is split off because building a std::u16string from a null pointer is
    // undefined.
    if (GetParam().talkFile == nullptr) {
        EXPECT_EQ(talk, nullptr);
    } else {
        ASSERT_NE(talk, nullptr);
        // Both sides are wrapped in strings so that the text is compared; comparing the bare
        // pointers would only compare addresses.
        EXPECT_EQ(std::u16string(talk), std::u16string(GetParam().talkFile));
    }
}

// A number does not identify a class: Stage5 and Stage5Boss share 5, Stage6 and Stage6Boss share
// 6, and Stage7 and Stage7Boss share 11. Stage6LastBoss has the number 7 but uses the talk file of
// Stage6.
const ClassCase CLASS_CASES[] = {
    {"Stage1", 1, u"data\\stage1_talk.dat"},       {"Stage2", 2, u"data\\stage2_talk.dat"},
    {"Stage3", 3, u"data\\stage3_talk.dat"},       {"Stage4", 4, u"data\\stage4_talk.dat"},
    {"Stage5", 5, u"data\\stage5_talk.dat"},       {"Stage5Boss", 5, u"data\\empty.dat"},
    {"Stage6", 6, u"data\\stage6_talk.dat"},       {"Stage6Boss", 6, u"data\\stage6_talk.dat"},
    {"Stage6LastBoss", 7, u"data\\stage6_talk.dat"}, {"Stage7", 11, u"data\\empty.dat"},
    {"Stage7Boss", 11, u"data\\empty.dat"},        {"Stage7Last", 12, u"data\\empty.dat"},
    {"StageEX2", 8, u"data\\empty.dat"},           {"StageEX3", 9, u"data\\empty.dat"},
    {"StageEX4", 10, u"data\\stageEX4_talk.dat"},  {"StageS1", 0, nullptr},
    {"NavigateStage", 0, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Stages, StageClassTest, ::testing::ValuesIn(CLASS_CASES), morva::test::RowName());

// --- transitions -----------------------------------------------------------------

enum class Expect { Default, Black, BlackVertical, WhiteVertical, White, LongRight, LongLeft };

// A change from one room to another and the shifter expected for it. Default means that
// createMapShifter returns null, LongRight and LongLeft mean a scroll, and the other values mean a
// pair of alpha sweeps with the given colour and direction.
struct ShiftCase {
    const char* stageName;
    int32_t from;
    int32_t to;
    Expect shifter;
};

class ShiftRuleTest : public StageScriptTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftRuleTest, ChangeOfRoomUsesTheStagesShifter)
{
    using kado::adv::effect::AlphaShiftEffect;
    const ShiftCase& c = GetParam();
    loadRooms(stageClass(c.stageName), {c.from, c.to});
    StageMap* from = stage->findMap(c.from);
    StageMap* to = stage->findMap(c.to);
    // The shifter is asked for directly, without a player crossing an exit, so the rooms need no
    // exit cells. The call also moves the camera of the target room, which the scroll cases check.
    auto shifter = stage->createMapShifter(from, to, shift::ScreenSize{800, 600}, 526);
    switch (c.shifter) {
    case Expect::Default:
        EXPECT_EQ(shifter, nullptr);
        return;
    case Expect::LongRight:
    case Expect::LongLeft: {
        auto* scroll = dynamic_cast<shift::MapShifter*>(shifter.get());
        ASSERT_NE(scroll, nullptr);
        const bool right = c.shifter == Expect::LongRight;
        EXPECT_EQ(scroll->getStepCount(), shift::LONG_SCROLL_STEPS);
        EXPECT_EQ(scroll->getDx(), right ? 8 : -8);
        // For a scroll to the right the target camera starts one screen to the left of its room,
        // at -800, and gains 8 a step. For one to the left it starts at the room's width, 800
        // here, and loses 8 a step.
        EXPECT_EQ(to->getCameraX(), right ? -800 : to->getMapWidth());
        // The room is 640 high and the view 600, so the camera can go down to 40 at most, and the
        // 526 passed in is cut to that.
        EXPECT_EQ(to->getCameraY(), ROWS * TILE - 600);  // the view top at 526, held inside the room
        return;
    }
    default:
        break;
    }
    auto* cover = dynamic_cast<shift::EffectMapShifter*>(shifter.get());
    ASSERT_NE(cover, nullptr);
    // begin hands the out-effect to the link. Since the link reports no running effect, a single
    // step is then enough to bring the in-effect too, and both can be checked without playing
    // frames.
    cover->begin(&link);
    ASSERT_TRUE(cover->step());  // the out-effect has finished: the in-effect starts
    ASSERT_EQ(link.effects_.size(), 2U);
    const bool white = c.shifter == Expect::White || c.shifter == Expect::WhiteVertical;
    const bool vertical = c.shifter == Expect::BlackVertical || c.shifter == Expect::WhiteVertical;
    // Index 0 is the out-effect and index 1 the in-effect, so only the second may report isIn.
    // Colour and direction have to agree in both, or the cover would change between closing and
    // opening.
    for (size_t i = 0; i < 2; ++i) {
        auto* sweep = dynamic_cast<AlphaShiftEffect*>(link.effects_[i].get());
        ASSERT_NE(sweep, nullptr) << i;
        EXPECT_EQ(sweep->isIn(), i == 1);
        EXPECT_EQ(sweep->isVertical(), vertical) << i;
        EXPECT_FALSE(sweep->isReversed()) << i;
        EXPECT_EQ(sweep->getColor().getARGB(), white ? 0xFFFFFFFFU : 0xFF000000U) << i;
    }
}

// Direction matters, so a pair and its reverse are separate rows. Stage1 scrolls from 12 to 13 but
// has no shifter of its own from 13 to 12, and Stage7 covers 1 to 2 in black but 2 to 1 in white.
const ShiftCase SHIFT_CASES[] = {
    {"Stage1", 3, 4, Expect::Black},
    {"Stage1", 4, 3, Expect::Black},
    {"Stage1", 8, 7, Expect::Black},
    {"Stage1", 12, 13, Expect::LongRight},
    {"Stage1", 13, 12, Expect::Default},
    {"Stage1", 2, 3, Expect::Default},
    {"Stage2", 5, 4, Expect::Black},
    {"Stage2", 7, 6, Expect::Black},
    {"Stage2", 12, 13, Expect::LongRight},
    {"Stage2", 5, 6, Expect::Default},
    {"Stage3", 9, 7, Expect::Black},
    {"Stage3", 12, 11, Expect::Black},
    {"Stage3", 12, 13, Expect::LongRight},
    {"Stage3", 8, 9, Expect::Default},
    {"Stage4", 3, 4, Expect::Black},
    {"Stage4", 19, 20, Expect::Black},
    {"Stage4", 12, 10, Expect::Black},
    {"Stage4", 14, 13, Expect::Black},
    {"Stage4", 13, 14, Expect::Black},
    {"Stage4", 16, 17, Expect::LongRight},
    {"Stage4", 4, 3, Expect::Default},
    {"Stage4", 17, 16, Expect::Default},
    {"Stage5", 7, 1, Expect::BlackVertical},
    {"Stage5", 3, 2, Expect::BlackVertical},
    {"Stage5", 4, 3, Expect::BlackVertical},
    {"Stage5", 3, 4, Expect::WhiteVertical},
    {"Stage5", 22, 23, Expect::LongRight},
    {"Stage5", 5, 4, Expect::Default},
    {"Stage6", 8, 7, Expect::Black},
    {"Stage6", 14, 13, Expect::Black},
    {"Stage6", 22, 23, Expect::LongRight},
    {"Stage6", 2, 3, Expect::Default},
    {"Stage7", 1, 2, Expect::BlackVertical},
    {"Stage7", 2, 1, Expect::WhiteVertical},
    {"Stage7", 3, 2, Expect::Black},
    {"Stage7", 5, 6, Expect::Black},
    {"Stage7", 9, 10, Expect::Black},
    {"Stage7", 12, 11, Expect::Black},
    {"Stage7", 16, 17, Expect::LongLeft},
    {"Stage7", 8, 9, Expect::Default},
    {"Stage7", 17, 16, Expect::Default},
    {"StageEX2", 3, 2, Expect::Black},
    {"StageEX2", 13, 11, Expect::Black},
    {"StageEX2", 13, 14, Expect::LongRight},
    {"StageEX2", 4, 5, Expect::Default},
    {"StageEX3", 2, 9, Expect::Black},
    {"StageEX3", 3, 4, Expect::Black},
    {"StageEX3", 4, 3, Expect::Black},
    {"StageEX3", 5, 4, Expect::Black},
    {"StageEX3", 15, 14, Expect::Black},
    {"StageEX3", 15, 16, Expect::LongRight},
    {"StageEX3", 8, 9, Expect::Default},
    {"StageEX4", 6, 5, Expect::Black},
    {"StageEX4", 6, 7, Expect::Black},
    {"StageEX4", 8, 9, Expect::Black},
    {"StageEX4", 9, 8, Expect::Black},
    {"StageEX4", 12, 13, Expect::Black},
    {"StageEX4", 7, 8, Expect::White},
    {"StageEX4", 13, 14, Expect::LongRight},
    {"StageEX4", 14, 13, Expect::Default},
    {"StageS1", 4, 3, Expect::BlackVertical},
    {"StageS1", 12, 13, Expect::LongRight},
    {"StageS1", 7, 8, Expect::Default},
    // Every other row of the stages' tables, each way where it goes both ways.
    {"Stage1", 4, 7, Expect::Black},
    {"Stage1", 7, 4, Expect::Black},
    {"Stage1", 7, 8, Expect::Black},
    {"Stage2", 4, 5, Expect::Black},
    {"Stage2", 6, 7, Expect::Black},
    {"Stage3", 4, 5, Expect::Black},
    {"Stage3", 5, 4, Expect::Black},
    {"Stage3", 5, 6, Expect::Black},
    {"Stage3", 6, 5, Expect::Black},
    {"Stage3", 6, 7, Expect::Black},
    {"Stage3", 7, 6, Expect::Black},
    {"Stage3", 7, 9, Expect::Black},
    {"Stage3", 10, 11, Expect::Black},
    {"Stage3", 11, 10, Expect::Black},
    {"Stage3", 11, 12, Expect::Black},
    {"Stage4", 3, 5, Expect::Black},
    {"Stage4", 5, 6, Expect::Black},
    {"Stage4", 6, 7, Expect::Black},
    {"Stage4", 4, 8, Expect::Black},
    {"Stage4", 8, 9, Expect::Black},
    {"Stage4", 9, 11, Expect::Black},
    {"Stage4", 11, 12, Expect::Black},
    {"Stage4", 9, 13, Expect::Black},
    {"Stage4", 10, 12, Expect::Black},
    {"Stage4", 11, 10, Expect::Default},
    {"Stage5", 1, 7, Expect::BlackVertical},
    {"Stage5", 2, 3, Expect::BlackVertical},
    {"Stage5", 7, 8, Expect::BlackVertical},
    {"Stage5", 8, 7, Expect::BlackVertical},
    {"Stage6", 7, 8, Expect::Black},
    {"Stage6", 12, 13, Expect::Black},
    {"Stage6", 13, 12, Expect::Black},
    {"Stage6", 13, 14, Expect::Black},
    {"Stage7", 2, 3, Expect::Black},
    {"Stage7", 4, 5, Expect::Black},
    {"Stage7", 7, 8, Expect::Black},
    {"Stage7", 6, 7, Expect::Black},
    {"Stage7", 10, 11, Expect::Black},
    {"Stage7", 13, 14, Expect::Black},
    {"Stage7", 12, 13, Expect::Black},
    {"Stage7", 15, 16, Expect::Black},
    {"Stage7", 14, 15, Expect::Black},
    {"Stage7", 11, 12, Expect::Black},
    {"StageEX2", 2, 3, Expect::Black},
    {"StageEX2", 3, 4, Expect::Black},
    {"StageEX2", 4, 3, Expect::Black},
    {"StageEX2", 11, 13, Expect::Black},
    {"StageEX3", 1, 2, Expect::Black},
    {"StageEX3", 3, 2, Expect::Black},
    {"StageEX3", 4, 5, Expect::Black},
    {"StageEX3", 6, 7, Expect::Black},
    {"StageEX3", 7, 6, Expect::Black},
    {"StageEX3", 10, 11, Expect::Black},
    {"StageEX3", 11, 10, Expect::Black},
    {"StageEX3", 14, 15, Expect::Black},
    {"StageEX4", 4, 5, Expect::Black},
    {"StageEX4", 5, 4, Expect::Black},
    {"StageEX4", 5, 6, Expect::Black},
    {"StageEX4", 8, 7, Expect::Black},
    {"StageEX4", 9, 10, Expect::Black},
    {"StageEX4", 10, 11, Expect::Black},
    {"StageEX4", 11, 12, Expect::Black},
    {"StageEX4", 10, 9, Expect::Black},
    {"StageEX4", 13, 12, Expect::Black},
    {"StageEX4", 3, 4, Expect::Default},
    {"StageS1", 3, 4, Expect::BlackVertical},
    {"StageS1", 13, 12, Expect::Default},
    {"Stage5Boss", 1, 2, Expect::Default},
    {"NavigateStage", 3, 4, Expect::Default},
};
INSTANTIATE_TEST_SUITE_P(Stages, ShiftRuleTest, ::testing::ValuesIn(SHIFT_CASES), morva::test::RowName());

// --- a whole change into a boss room ----------------------------------------------

TEST_F(StageScriptTest, Stage1LongScrollIntoTheBossRoomThenWalk)
{
    // The two rooms are joined over the same rows: column 24 of room 12 leads to 13 and column 0
    // of room 13 leads back to 12. The player's y of 526 falls in row 16, inside the run of rows
    // 14 to 17.
    Cells toBoss;
    Cells back;
    for (int32_t row = 14; row <= 17; ++row) {
        toBoss.push_back({{COLUMNS - 1, row}, 13});
        back.push_back({{0, row}, 12});
    }
    load(make<Stage1>(), {Room{12, toBoss, {}}, Room{13, back, {}}});
    enter(12);
    rig.player->x = COLUMNS * TILE - 10;
    rig.player->y = 526;

    // The point tested is x 801, one pixel past the 800 pixel room. The change begins at once and
    // moves the restart point, as the Stage1 row for 12 to 13 in RESTART_CASES says; the room
    // itself changes only when the scroll ends.
    ASSERT_TRUE(stage->checkHitMoveEvent(COLUMNS * TILE + 1, 526, false));
    EXPECT_EQ(stage->restartMapId, 12);
    EXPECT_EQ(stage->restartX, 416);
    EXPECT_EQ(stage->restartY, 526);
    auto* scroll = dynamic_cast<shift::RightMapShifter*>(stage->getShifter());
    ASSERT_NE(scroll, nullptr);
    // 801 - 800 = 1: the player comes in one pixel inside the left edge. The height stays 526
    // because the exit run starts in the same row in both rooms.
    EXPECT_EQ(scroll->entryX, 1);
    EXPECT_EQ(scroll->entryY, 526);
    // update returns false for the first LONG_SCROLL_STEPS - 1 calls and true for the one after
    // the loop. Only that last call switches the room, brings in the boss and queues the walk, so
    // the checks on them have to follow it.
    for (int32_t frame = 1; frame < shift::LONG_SCROLL_STEPS; ++frame) {
        ASSERT_FALSE(stage->update()) << frame;
    }
    EXPECT_TRUE(stage->update());
    EXPECT_EQ(stage->getCurrentMapId(), 13);
    ASSERT_NE(rig.world.boss, nullptr);
    ASSERT_EQ(rig.world.enemyList.size(), 1U);
    // The list entry points at the boss that the world itself holds, so both names mean one
    // object.
    EXPECT_EQ(rig.world.enemyList[0].enemy, rig.world.boss.get());
    EXPECT_EQ(rig.world.boss->x, 550);
    EXPECT_EQ(rig.world.boss->y, 526);
    EXPECT_EQ(rig.world.eventQueue.size(), 50U);
    EXPECT_EQ(rig.world.eventQueue.front(), std::make_pair(1, 1));
    EXPECT_EQ(rig.world.state, morva::action::obj::STATE_SCRIPTED_WALK);

    // The scene shuts the boss room; dying there restarts in room 12 with
    // the room open again.
    for (int32_t row = 6; row <= 9; ++row) {
        // The cells are set through the log, which lets the restart below put them back. Without a
        // log entry the left side of room 13 would stay shut.
        stage->setCellLogged(LAYER_BACK_BACK, 13, 0, row, 1);
        stage->setCellLogged(LAYER_ASIBA, 13, 0, row, 2);
    }
    // Called without the enter helper, since the room has to come from the restart point that the
    // change from 12 to 13 left behind.
    stage->enterMap();
    EXPECT_EQ(stage->getCurrentMapId(), 12);
    for (int32_t row = 6; row <= 9; ++row) {
        EXPECT_EQ(cell(13, LAYER_BACK_BACK, 0, row), 0) << row;
        EXPECT_EQ(cell(13, LAYER_ASIBA, 0, row), 0) << row;
    }
}

// --- boss placement ------------------------------------------------------------------

struct BossCase {
    const char* stageName;
    int32_t room;
    int32_t x;
    int32_t y;
};

class BossRoomTest : public StageScriptTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossRoomTest, EnteringTheBossRoomPlacesTheBossThere)
{
    const BossCase& c = GetParam();
    loadRooms(stageClass(c.stageName), {c.room - 1, c.room});
    // The room before the boss room is entered first to show that the boss stays out of the enemy
    // list until its own room number comes up.
    stage->onMapEntered(c.room - 1);
    EXPECT_TRUE(rig.world.enemyList.empty());
    stage->onMapEntered(c.room);
    ASSERT_EQ(rig.world.enemyList.size(), 1U);
    EXPECT_EQ(rig.world.enemyList[0].enemy->x, c.x);
    EXPECT_EQ(rig.world.enemyList[0].enemy->y, c.y);
}

// Stage7 places its boss at x 128, on the left of the screen, where the other stages use 550 or
// 672. This goes with its boss room being entered by the long scroll to the left.
const BossCase BOSS_CASES[] = {
    {"Stage1", 13, 550, 526},   {"Stage2", 13, 550, 526},   {"Stage3", 13, 550, 526},
    {"Stage4", 17, 550, 526},   {"Stage6", 15, 550, 526},   {"Stage7", 17, 128, 526},
    {"StageEX2", 14, 672, 512}, {"StageEX3", 16, 672, 512}, {"StageEX4", 14, 672, 512},
};
INSTANTIATE_TEST_SUITE_P(Stages, BossRoomTest, ::testing::ValuesIn(BOSS_CASES), morva::test::RowName());

// --- scripted walks --------------------------------------------------------------------

struct WalkCase {
    const char* stageName;
    int32_t from;
    int32_t to;
    bool windAmulet;
    size_t frames;  // 0: no walk
    int32_t value;
};

class WalkTest : public StageScriptTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, ChangeOfRoomQueuesTheStagesWalk)
{
    const WalkCase& c = GetParam();
    // Set before the change of room, since the walk length may depend on it: Stage5 from 22 to 23
    // queues 180 frames with the WindAmulet and 239 without.
    rig.progress.WindAmulet = c.windAmulet;
    loadRooms(stageClass(c.stageName), {c.from, c.to});
    // Calls the hook alone. No room is entered and no shifter runs, so whatever is in the queue
    // came from this call.
    stage->onMapChanged(c.from, c.to);
    ASSERT_EQ(rig.world.eventQueue.size(), c.frames);
    // front on an empty queue is undefined, so the first entry is read only when a walk is
    // expected.
    if (c.frames > 0) {
        EXPECT_EQ(rig.world.eventQueue.front(), std::make_pair(1, c.value));
    }
}

// The walk hangs on the pair of rooms, not on the target alone: Stage4 walks from 4 to 5 and from
// 9 to 11, but not from 6 to 5 or from 12 to 11. In Stage6 the changes into rush rooms 3, 5, 7, 9
// and 11 take 30 frames and its other walks 50. Stage7 queues the value 17 instead of 1 for the
// change that scrolls to the left.
const WalkCase WALK_CASES[] = {
    {"Stage1", 12, 13, false, 50, 1},   {"Stage1", 11, 12, false, 0, 0},   {"Stage2", 12, 13, false, 50, 1},
    {"Stage3", 12, 13, false, 50, 1},   {"Stage4", 4, 20, false, 50, 1},   {"Stage4", 6, 7, false, 50, 1},
    {"Stage4", 9, 11, false, 50, 1},    {"Stage4", 12, 13, false, 50, 1},  {"Stage4", 16, 17, false, 50, 1},
    {"Stage4", 6, 5, false, 0, 0},      {"Stage4", 4, 6, false, 0, 0},     {"Stage5", 22, 23, true, 180, 1},
    {"Stage5", 22, 23, false, 239, 1},  {"Stage5", 21, 22, false, 0, 0},   {"Stage6", 2, 3, false, 30, 1},
    {"Stage6", 10, 11, false, 30, 1},   {"Stage6", 3, 4, false, 50, 1},    {"Stage6", 9, 10, false, 50, 1},
    {"Stage6", 11, 12, false, 50, 1},   {"Stage6", 14, 15, false, 50, 1},  {"Stage6", 12, 13, false, 0, 0},
    {"Stage7", 16, 17, false, 50, 17},  {"Stage7", 15, 16, false, 0, 0},   {"StageEX2", 13, 14, false, 50, 1},
    {"StageEX3", 15, 16, false, 50, 1}, {"StageEX4", 13, 14, false, 50, 1}, {"StageEX4", 12, 13, false, 0, 0},
    // The other changes of the walk table.
    {"Stage4", 4, 5, false, 50, 1},     {"Stage4", 4, 8, false, 50, 1},    {"Stage4", 6, 8, false, 50, 1},
    {"Stage4", 6, 20, false, 50, 1},    {"Stage4", 9, 13, false, 50, 1},   {"Stage4", 9, 20, false, 50, 1},
    {"Stage4", 12, 5, false, 50, 1},    {"Stage4", 12, 8, false, 50, 1},   {"Stage4", 12, 11, false, 0, 0},
    {"Stage6", 4, 5, false, 30, 1},     {"Stage6", 6, 7, false, 30, 1},    {"Stage6", 8, 9, false, 30, 1},
    {"Stage6", 5, 6, false, 50, 1},     {"Stage6", 7, 8, false, 50, 1},    {"Stage6", 13, 14, false, 0, 0},
    {"StageS1", 12, 13, false, 0, 0},   {"NavigateStage", 2, 3, false, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Stages, WalkTest, ::testing::ValuesIn(WALK_CASES), morva::test::RowName());

struct WalkEndCase {
    const char* stageName;
    int32_t room;
    bool halts;
};

class WalkEndTest : public StageScriptTest, public ::testing::WithParamInterface<WalkEndCase> {};

TEST_P(WalkEndTest, WalkEndingInTheGoalStandsThePlayerAndHaltsTheWorld)
{
    const WalkEndCase& c = GetParam();
    loadRooms(stageClass(c.stageName), {c.room});
    enter(c.room);
    // The flags start as MS_MOVE alone, so an MS_STAND found afterwards was set by onEventEnd, and
    // a room that does not halt the world must leave it unset.
    rig.player->motionFlags = MS_MOVE;
    stage->onEventEnd();
    EXPECT_EQ(rig.world.halted, c.halts);
    EXPECT_EQ(rig.player->has(MS_STAND), c.halts);
}

// Having a boss or a walk is not enough: Stage1's walk into room 13 ends without a halt. The rows
// with false guard against halting in a stage's other rooms.
const WalkEndCase WALK_END_CASES[] = {
    {"Stage5", 23, true}, {"Stage5", 22, false}, {"Stage7", 17, true},
    {"Stage6", 15, true}, {"Stage6", 14, false}, {"Stage1", 13, false},
};
INSTANTIATE_TEST_SUITE_P(Stages, WalkEndTest, ::testing::ValuesIn(WALK_END_CASES), morva::test::RowName());

// --- special items -----------------------------------------------------------------------

struct ItemCase {
    const char* stageName;
    int32_t room;
    int32_t column;
    int32_t row;
    int32_t code;
    const char16_t* picture;
    // Pointer to the progress field that records the item, so one test body can read and set a
    // different flag for each row.
    bool PlayerData::*flag;
};

class SpecialItemTest : public StageScriptTest, public ::testing::WithParamInterface<ItemCase> {
protected:
    // Looks the item up by its code in the world's current list and gives null when it is not
    // there, which the tests use as proof that it is not shown.
    Item* placedItem() const
    {
        for (Item* item : specialItems()) {
            if (item->code == GetParam().code) {
                return item;
            }
        }
        return nullptr;
    }
};

TEST_P(SpecialItemTest, ItemWaitsInItsRoomUntilTaken)
{
    const ItemCase& c = GetParam();
    loadRooms(stageClass(c.stageName), {c.room});
    // Loading the stage creates the item but does not place it; it joins the world's list only
    // when its room is entered.
    EXPECT_EQ(placedItem(), nullptr);
    enter(c.room);
    Item* item = placedItem();
    ASSERT_NE(item, nullptr);
    // Positions are tile centres: column 43 of Stage1 gives 43 * 32 + 16 = 1392. That lies beyond
    // the 800 pixels of the generated room, so the place comes from the stage and not from the
    // room's size.
    EXPECT_EQ(item->x, centre(c.column));
    EXPECT_EQ(item->y, centre(c.row));
    EXPECT_NE(item->value, 0);  // kept: the stage owns it
    EXPECT_EQ(std::u16string(item->getImage()), std::u16string(c.picture));
    EXPECT_NE(rig.world.findTexture(kolt::KString(c.picture)), nullptr);

    // Going to another room takes the item off the world's list without losing it, and coming back
    // shows it again. The pointer is fetched anew after each entry.
    enter(1);
    EXPECT_EQ(placedItem(), nullptr);
    enter(c.room);
    item = placedItem();
    ASSERT_NE(item, nullptr);
    // The player is put exactly on the item, so pickUpItems finds the two touching.
    rig.player->x = item->x;
    rig.player->y = item->y;
    rig.world.pickUpItems();
    EXPECT_TRUE(rig.progress.*c.flag);
    // Reading the item after the pickup works only because the stage owns it; an item with value 0
    // belongs to the world and is deleted when taken.
    EXPECT_TRUE(item->has(MS_DEAD));
    EXPECT_EQ(placedItem(), nullptr);

    // The item must stay away after a further entry, which proves that the pickup is remembered
    // and not just missing from the list for this visit.
    enter(c.room);
    EXPECT_EQ(placedItem(), nullptr);
}

TEST_P(SpecialItemTest, ItemAlreadyOwnedIsNeverShown)
{
    const ItemCase& c = GetParam();
    // The flag is set before the stage is loaded, as for a player who found the item in an earlier
    // game.
    rig.progress.*c.flag = true;
    loadRooms(stageClass(c.stageName), {c.room});
    enter(c.room);
    EXPECT_EQ(placedItem(), nullptr);
}

const ItemCase ITEM_CASES[] = {
    {"Stage1", 14, 43, 6, 0x56009, u"image\\action\\item\\makimono_souge.kte", &PlayerData::RuziSkillD},
    {"Stage1", 11, 6, 4, 0x5600F, u"image\\action\\item\\amulet_wind.kte", &PlayerData::WindAmulet},
    {"Stage2", 5, 16, 14, 0x56010, u"image\\action\\item\\amulet_water.kte", &PlayerData::WaterAmulet},
    {"Stage3", 9, 23, 4, 0x56008, u"image\\action\\item\\makimono_huuge.kte", &PlayerData::RuziSkillU},
    {"Stage3", 8, 4, 6, 0x56011, u"image\\action\\item\\amulet_earth.kte", &PlayerData::EarthAmulet},
    {"Stage4", 19, 6, 6, 0x5600B, u"image\\action\\item\\makimono_gekka.kte", &PlayerData::RuziSkillJU},
    {"Stage4", 10, 3, 7, 0x56012, u"image\\action\\item\\amulet_fire.kte", &PlayerData::FireAmulet},
    {"Stage5", 7, 4, 4, 0x5600D, u"image\\action\\item\\makimono_dange.kte", &PlayerData::RuziSkillJD},
    {"StageEX2", 12, 1, 3, 0x56007, u"image\\action\\item\\makimono_kyokuge.kte", &PlayerData::RuziSkillF},
    {"StageEX3", 17, 14, 1, 0x56013, u"image\\action\\item\\amulet_angel.kte", &PlayerData::AngelAmulet},
    {"StageEX4", 9, 2, 18, 0x5600C, u"image\\action\\item\\makimono_ange.kte", &PlayerData::RuziSkillJF},
    {"NavigateStage", 3, 9, 3, 0x56006, u"image\\action\\item\\makimono_renge.kte", &PlayerData::RuziSkillN},
};
INSTANTIATE_TEST_SUITE_P(Stages, SpecialItemTest, ::testing::ValuesIn(ITEM_CASES), morva::test::RowName());

TEST_F(StageScriptTest, ExtraStagesKeepTheirItemsInTheirOwnList)
{
    loadRooms(make<StageEX2>(), {12});
    // The queue is empty although room 12 has an item, and entering the room still shows exactly
    // one. Code that looks only at getQueuedItems would miss the items of this stage.
    EXPECT_TRUE(stage->getQueuedItems().empty());
    enter(12);
    EXPECT_EQ(specialItems().size(), 1U);
}

TEST_F(StageScriptTest, MissingItemPictureFailsTheStageLoad)
{
    // The throwing reader has to be in place before loadRooms, since the pictures are read during
    // the load. The test expects the exception to reach the caller and to name the picture of the
    // item in room 3.
    rig.world.pictureReader = [](const kolt::KString& path, int32_t, int32_t, int32_t)
        -> std::unique_ptr<morva::action::obj::IPicture> { throw kolt::excp::FileNotFoundException(path); };
    try {
        loadRooms(make<NavigateStage>(), {3});
        FAIL() << "no exception";
    } catch (const kolt::excp::FileNotFoundException& e) {
        EXPECT_NE(kolt::KString(e.getMessage()).toUtf8().find("makimono_renge.kte"), std::string::npos);
    }
}

TEST(SpecialItemRegistryTest, EveryClassOnceInCodeOrderWithItsPicture)
{
    morva::action::obj::WorldFactories factories;
    morva::action::obj::registerSpecialItems(factories);
    // The codes run from 0x56006 to 0x56016 with 0x5600E left out, so 17 values give 16 entries.
    // The order counts, because the factories are compared by index.
    const std::vector<std::pair<int32_t, std::u16string>> expected{
        {0x56006, u"makimono_renge.kte"},   {0x56007, u"makimono_kyokuge.kte"}, {0x56008, u"makimono_huuge.kte"},
        {0x56009, u"makimono_souge.kte"},   {0x5600A, u"makimono_tenge.kte"},   {0x5600B, u"makimono_gekka.kte"},
        {0x5600C, u"makimono_ange.kte"},    {0x5600D, u"makimono_dange.kte"},   {0x5600F, u"amulet_wind.kte"},
        {0x56010, u"amulet_water.kte"},     {0x56011, u"amulet_earth.kte"},     {0x56012, u"amulet_fire.kte"},
        {0x56013, u"amulet_angel.kte"},     {0x56014, u"kakera1.kte"},          {0x56015, u"kakera2.kte"},
        {0x56016, u"kakera3.kte"},
    };
    // Stops the test on a wrong count, as the loop indexes the factories by the size of the
    // expected list.
    ASSERT_EQ(factories.specialItems.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        auto item = factories.specialItems[i]();
        EXPECT_EQ(item->code, expected[i].first) << i;
        EXPECT_EQ(std::u16string(item->getImage()), u"image\\action\\item\\" + expected[i].second) << i;
        EXPECT_EQ(item->value, 0) << i;  // the world's own, deleted when picked up
        EXPECT_EQ(item->gravity, 4);
        ASSERT_EQ(item->hitRects.size(), 1U);
        EXPECT_EQ(item->hitRects[0].left, -11);
        EXPECT_EQ(item->hitRects[0].bottom, 11);
        // A new item lies at x -100, to the left of the visible area, until something places it.
        EXPECT_EQ(item->x, -100);
    }
    // The gap in the codes: no class belongs to 0x5600E, so asking for it gives null and callers
    // have to allow for that.
    EXPECT_EQ(morva::action::obj::makeSpecialItem(0x5600E, true), nullptr);
}

// --- sign boards that open extra stages -------------------------------------------------

struct BoardCase {
    const char* stageName;
    int32_t board;
    bool kakera1;
    bool kakera2;
    bool PlayerData::*opened;  // null: nothing opens
};

class BoardUnlockTest : public StageScriptTest, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(BoardUnlockTest, ReadingTheBoardOpensTheStageOnceWithTheSound)
{
    const BoardCase& c = GetParam();
    rig.progress.Kakera1 = c.kakera1;
    rig.progress.Kakera2 = c.kakera2;
    // The empty list still loads room 1. No room is entered, because onBoardRead needs only the
    // board's number.
    loadRooms(stageClass(c.stageName), {});
    stage->onBoardRead(c.board);
    // The second reading must change nothing. The count below would be 2 if the sound came again
    // for a stage that is already open.
    stage->onBoardRead(c.board);
    const bool opens = c.opened != nullptr;
    EXPECT_EQ(discovery.plays, opens ? 1 : 0);
    for (bool PlayerData::*flag : {&PlayerData::StageEx2, &PlayerData::StageEx3, &PlayerData::StageEx4}) {
        // Each of the three flags is compared with the one the row names, so opening the wrong
        // stage fails as well. With a null pointer no flag matches and all three have to stay
        // false.
        EXPECT_EQ(rig.progress.*flag, flag == c.opened);
    }
}

// Board 13 of Stage1 opens its stage with both Kakera1 and Kakera2 but not with Kakera1 alone,
// while board 9 there needs neither. Stage2 has the same board number 9 and opens nothing.
const BoardCase BOARD_CASES[] = {
    {"Stage1", 9, false, false, &PlayerData::StageEx2},
    {"Stage1", 13, true, false, nullptr},
    {"Stage1", 13, true, true, &PlayerData::StageEx4},
    {"Stage1", 1, true, true, nullptr},
    {"Stage3", 1, false, false, &PlayerData::StageEx3},
    {"Stage2", 9, true, true, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Stages, BoardUnlockTest, ::testing::ValuesIn(BOARD_CASES), morva::test::RowName());

// --- Stage4's arenas -------------------------------------------------------------------

TEST_F(StageScriptTest, Stage4ArenaShutsBehindThePlayerAndHubReopensIt)
{
    loadRooms(make<Stage4>(), {4, 5, 6, 7, 9});
    // True only when rows 3 to 7 of column 0 are closed in both layers and rows 2 and 8 are still
    // free. A false result may mean just one differing cell, so it does not prove that the whole
    // way is open.
    auto shut = [this](int32_t room) {
        for (int32_t row = 3; row <= 7; ++row) {
            if (cell(room, LAYER_BACK_BACK, 0, row) != 1 || cell(room, LAYER_ASIBA, 0, row) != 2) {
                return false;
            }
        }
        return cell(room, LAYER_ASIBA, 0, 2) == 0 && cell(room, LAYER_ASIBA, 0, 8) == 0;
    };
    enter(5);
    // A change from 6 to 5 has no walk in WALK_CASES, so no walk end will follow and the arena has
    // to be shut by the change itself.
    stage->onMapChanged(6, 5);  // shut at once
    EXPECT_TRUE(shut(5));
    enter(7);
    stage->onMapChanged(9, 7);
    EXPECT_TRUE(shut(7));
    stage->onMapChanged(7, 6);  // back to a hub: everything opens
    EXPECT_FALSE(shut(5));
    EXPECT_FALSE(shut(7));
    // Looks at a single cell as well, since shut also returns false for a column that is only
    // partly closed.
    EXPECT_EQ(cell(5, LAYER_ASIBA, 0, 3), 0);

    enter(5);
    // The change from 4 to 5 queues a walk of 50 frames and the arena stays open until onEventEnd.
    // That hook works on the current room, which is why room 5 is entered first.
    stage->onMapChanged(4, 5);  // walked in: shut when the walk ends
    EXPECT_EQ(rig.world.eventQueue.size(), 50U);
    EXPECT_FALSE(shut(5));
    stage->onEventEnd();
    EXPECT_TRUE(shut(5));
    enter(4);  // a restart opens it too
    EXPECT_FALSE(shut(5));
    stage->onEventEnd();  // a walk ending in a hub shuts nothing
    EXPECT_FALSE(shut(4));
}

struct AliasCase {
    int32_t from;
    int32_t to;
    int32_t searched;
};

// convertMapID needs no rooms or world, so a bare Stage4 is enough here. The result is the value
// to look for in the target room's exit cells when placing the player.
class Stage4AliasTest : public ::testing::TestWithParam<AliasCase> {};

TEST_P(Stage4AliasTest, ArenaEntriesAreSearchedByTheirOwnIds)
{
    Stage4 stage(800, 600);
    EXPECT_EQ(stage.convertMapID(GetParam().from, GetParam().to), GetParam().searched);
}

// Entering arena 5, 8, 13 or 20 is searched as 80, 81, 82 or 83, whichever hub the player comes
// from. Leaving 8 or 20 for room 4 is searched as 3, while 6 to 7 and 5 to 4 keep the target's own
// id.
const AliasCase ALIAS_CASES[] = {
    {4, 5, 80},  {4, 8, 81},  {4, 20, 83}, {6, 8, 81},  {6, 20, 83},  {8, 4, 3},  {20, 4, 3},
    {9, 13, 82}, {9, 20, 83}, {12, 5, 80}, {12, 8, 81}, {12, 13, 82}, {6, 7, 7}, {5, 4, 4},
};
INSTANTIATE_TEST_SUITE_P(Rooms, Stage4AliasTest, ::testing::ValuesIn(ALIAS_CASES), morva::test::RowName());

TEST_F(StageScriptTest, Stage4EntersAnArenaAtTheRunOfItsOwnId)
{
    Cells hub;
    for (int32_t row = 10; row <= 12; ++row) {
        hub.push_back({{COLUMNS - 1, row}, 5});
    }
    // Room 5's entry run from the hub holds 80; a run holding 4 lies above it.
    Cells arena{{{0, 2}, 4}, {{0, 3}, 4}, {{0, 14}, 80}, {{0, 15}, 80}, {{0, 16}, 80}};
    load(make<Stage4>(), {Room{4, hub, {}}, Room{5, arena, {}}});
    enter(4);
    // The player crosses at 11 * 32 + 7 = 359, the second row of the hub's run and 7 pixels into
    // it. The run of 80 in room 5 starts at row 14, so the second row is 15 and the entry height
    // 15 * 32 + 7 = 487. A search for 4 would hit the upper run and give 3 * 32 + 7 = 103.
    ASSERT_TRUE(stage->checkHitMoveEvent(COLUMNS * TILE + 1, 11 * TILE + 7, false));
    ASSERT_NE(stage->getShifter(), nullptr);
    EXPECT_EQ(stage->getShifter()->entryY, 15 * TILE + 7);
}

// --- Stage6's rush rooms -------------------------------------------------------------------

class Stage6Test : public StageScriptTest {
protected:
    // Column 12 of room 3 and column 13 of room 11 are walled from top to bottom, so the rows a
    // script opens show up as 0 among cells that stay 2. Rooms 2 and 3 are also joined by a door
    // each way.
    void loadRush()
    {
        Cells wall3;
        Cells wall11;
        for (int32_t row = 0; row < ROWS; ++row) {
            wall3.push_back({{12, row}, 2});
            wall11.push_back({{13, row}, 2});
        }
        load(make<Stage6>(), {Room{2, {{{5, 5}, 3}}, {}}, Room{3, {{{3, 16}, 2}}, wall3}, Room{4, {}, {}},
                              Room{5, {}, {}}, Room{11, {}, wall11}});
    }
    // Clears both lists together, so neither keeps an entry that the other has dropped. To the
    // stage's onFrame the room then counts as emptied.
    void killAll()
    {
        rig.world.enemyList.clear();
        rig.world.activeEnemyList.clear();
    }
};

TEST_F(Stage6Test, EmptiedRushRoomOpensItsWayOnOnce)
{
    loadRush();
    enter(3);
    // enter alone brings no shadows; they come with the change of room. Without this call the room
    // would count as emptied on the first frame.
    stage->onMapChanged(2, 3);
    ASSERT_EQ(rig.world.enemyList.size(), 1U);
    EXPECT_EQ(rig.world.enemyList[0].enemy->x, 736);
    const size_t logged = stage->getGridLog().size();
    stage->onFrame();
    EXPECT_EQ(stage->getGridLog().size(), logged);  // the shadow still stands

    killAll();
    stage->onFrame();
    for (int32_t row = 0; row < 6; ++row) {
        EXPECT_EQ(cell(3, LAYER_ASIBA, 12, row), 2) << row;
    }
    for (int32_t row = 6; row <= 8; ++row) {
        EXPECT_EQ(cell(3, LAYER_ASIBA, 12, row), 0) << row;
        EXPECT_EQ(cell(3, LAYER_BACK_BACK, 12, row), 0) << row;
    }
    EXPECT_EQ(cell(3, LAYER_BACK_BACK, 12, 9), 3);
    // Rows 6 to 8 in two layers make 6 entries, and the cell in row 9 makes 7. The second onFrame
    // must add none, though the room is still empty.
    EXPECT_EQ(stage->getGridLog().size(), logged + 7);
    stage->onFrame();
    EXPECT_EQ(stage->getGridLog().size(), logged + 7);
}

// Each rush room: its shadows (id, x; all at y 526) and the way on that its
// emptying opens (column, top row; down to row 8).
struct RushCase {
    int32_t room;
    std::vector<std::pair<int32_t, int32_t>> shadows;
    int32_t column;
    int32_t firstRow;
};

// Takes loadRush's idea room by room: the wall is built in the column the row names, so one body
// covers the openings of different heights.
class RushRoomTest : public Stage6Test, public ::testing::WithParamInterface<RushCase> {};

TEST_P(RushRoomTest, ShadowsComeAndTheirDefeatOpensTheWayOn)
{
    const RushCase& c = GetParam();
    Cells wall;
    for (int32_t row = 0; row < ROWS; ++row) {
        wall.push_back({{c.column, row}, 2});
    }
    load(make<Stage6>(), {Room{c.room - 1, {}, {}}, Room{c.room, {}, wall}});
    enter(c.room);
    stage->onMapChanged(c.room - 1, c.room);
    std::vector<std::pair<int32_t, int32_t>> shadows;
    for (const auto& slot : rig.world.enemyList) {
        EXPECT_EQ(slot.enemy->y, 526);
        // The id stays 0 for an enemy of neither test type, which matches no row and so fails the
        // comparison.
        int32_t id = 0;
        if (auto* shadow = dynamic_cast<TestShadow*>(slot.enemy)) {
            id = shadow->id;
        } else if (auto* twin = dynamic_cast<TestTwin*>(slot.enemy)) {
            id = twin->id;
        }
        shadows.emplace_back(id, slot.enemy->x);
    }
    // Compares ids and positions in list order, so for room 5 shadow 51 has to come before 52.
    EXPECT_EQ(shadows, c.shadows);

    killAll();
    stage->onFrame();
    for (int32_t row = 0; row <= 8; ++row) {
        // Room 5 has firstRow 5, so rows 0 to 4 must still hold 2 and rows 5 to 8 must be 0.
        const bool open = row >= c.firstRow;
        EXPECT_EQ(cell(c.room, LAYER_ASIBA, c.column, row), open ? 0 : 2) << row;
    }
    EXPECT_EQ(cell(c.room, LAYER_BACK_BACK, c.column, 9), 3);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RushRoomTest,
                         ::testing::Values(RushCase{3, {{50, 736}}, 12, 6}, RushCase{5, {{51, 350}, {52, 400}}, 12, 5},
                                           RushCase{7, {{53, 736}}, 12, 4}, RushCase{9, {{54, 736}}, 12, 3},
                                           RushCase{11, {{55, 736}}, 13, 2}),
                         [](const auto& info) { return "room" + std::to_string(info.param.room); });

TEST_F(Stage6Test, LastRushRoomOpensColumnThirteen)
{
    loadRush();
    enter(11);
    // Room 11 was entered without a change of room, so no shadow was ever called and the first
    // frame already finds it empty and opens the way.
    stage->onFrame();
    for (int32_t row = 2; row <= 8; ++row) {
        EXPECT_EQ(cell(11, LAYER_ASIBA, 13, row), 0) << row;
    }
    EXPECT_EQ(cell(11, LAYER_ASIBA, 13, 1), 2);
    EXPECT_EQ(cell(11, LAYER_BACK_BACK, 13, 9), 3);
}

// A restart in a room past a rush room shuts the rows of column 0 the way
// back came in by, and only those.
TEST_F(Stage6Test, RestartPastARushRoomShutsTheWayBack)
{
    loadRooms(make<Stage6>(), {4, 6, 8, 10, 12});
    struct Shut {
        int32_t room;
        int32_t first;
        int32_t last;
    };
    // The first row matches the opening of the rush room before it in four cases, for example 6
    // for rooms 3 and 4. Room 8 is the exception: it shuts rows 1 to 6, while room 7 opens from
    // row 4. The rooms are entered one after another on the same stage.
    for (const Shut& shut : {Shut{4, 6, 9}, Shut{6, 5, 9}, Shut{8, 1, 6}, Shut{10, 3, 9}, Shut{12, 2, 9}}) {
        enter(shut.room);
        for (int32_t row = 0; row < ROWS; ++row) {
            const bool closed = row >= shut.first && row <= shut.last;
            EXPECT_EQ(cell(shut.room, LAYER_ASIBA, 0, row), closed ? 2 : 0) << "room " << shut.room << " row " << row;
            EXPECT_EQ(cell(shut.room, LAYER_BACK_BACK, 0, row), closed ? 1 : 0) << "room " << shut.room << " row " << row;
        }
    }
}

TEST_F(Stage6Test, TwinShadowsKnowEachOther)
{
    loadRush();
    enter(5);
    stage->onMapChanged(4, 5);
    ASSERT_EQ(rig.world.enemyList.size(), 2U);
    // The list keeps the order in which the twins were called: 51 at 350 first, then 52 at 400.
    auto* melfy = dynamic_cast<TestTwin*>(rig.world.enemyList[0].enemy);
    auto* milfy = dynamic_cast<TestTwin*>(rig.world.enemyList[1].enemy);
    ASSERT_NE(melfy, nullptr);
    ASSERT_NE(milfy, nullptr);
    EXPECT_EQ(melfy->x, 350);
    EXPECT_EQ(milfy->x, 400);
    // The link has to run both ways, as each twin holds only a pointer to the other.
    EXPECT_EQ(melfy->partner, milfy);
    EXPECT_EQ(milfy->partner, melfy);
}

TEST_F(Stage6Test, WalkIntoRushRoomShutsItAndRestartKeepsItShutBehind)
{
    loadRush();
    enter(3);
    // Ends a walk while room 3 is current, which shuts rows 0 to 9 of column 0 behind the player.
    stage->onEventEnd();
    for (int32_t row = 0; row <= 9; ++row) {
        EXPECT_EQ(cell(3, LAYER_ASIBA, 0, row), 2) << row;
        EXPECT_EQ(cell(3, LAYER_BACK_BACK, 0, row), 1) << row;
    }
    stage->setRestartPoint(3, 4);
    // The restart first puts back the logged cells and then shuts rows 6 to 9 in room 4. In the
    // opposite order the undo would open room 4 again.
    stage->enterMap();
    EXPECT_EQ(stage->getCurrentMapId(), 4);
    EXPECT_EQ(cell(3, LAYER_ASIBA, 0, 0), 0);  // undone by the restart
    EXPECT_EQ(cell(4, LAYER_ASIBA, 0, 5), 0);
    for (int32_t row = 6; row <= 9; ++row) {
        EXPECT_EQ(cell(4, LAYER_ASIBA, 0, row), 2) << row;
        EXPECT_EQ(cell(4, LAYER_BACK_BACK, 0, row), 1) << row;
    }
}

TEST_F(Stage6Test, RushRoomStaysShutUntilItsShadowsHaveCome)
{
    loadRush();
    enter(2);
    rig.player->x = centre(5);
    rig.player->y = centre(5);
    // The point is the middle of tile (5, 5) of room 2, 176 in both directions, where loadRush put
    // the door to room 3.
    ASSERT_TRUE(stage->checkHitMoveEvent(centre(5), centre(5), true));  // the door to room 3
    EXPECT_FALSE(stage->update());  // rooms switched under the cover
    EXPECT_EQ(stage->getCurrentMapId(), 3);
    EXPECT_TRUE(stage->update());  // the in-effect has ended: the shadow comes
    // The wall is still closed although the room was current for a while with no enemy in it. Had
    // the emptiness check run between the switch of rooms and the shadow's arrival, this cell
    // would be 0 and the fight could be skipped.
    EXPECT_EQ(cell(3, LAYER_ASIBA, 12, 8), 2);
    EXPECT_EQ(rig.world.enemyList.size(), 1U);
}

// --- the partner on entering a room ------------------------------------------------------

TEST_F(StageScriptTest, EnteringARoomSettlesAPresentPartner)
{
    loadRooms(make<NavigateStage>(), {2});
    auto partner = std::make_unique<TestPartner>();
    // The bare pointer is taken before the move, since the player owns the partner afterwards and
    // the local unique_ptr is null.
    TestPartner* helper = partner.get();
    rig.player->setPartner(std::move(partner));
    // Each field gets a value different from the one expected after the entry, so a field the
    // stage forgets to settle shows up.
    helper->vx = 3.0F;
    helper->vy = -2.0F;
    helper->driftX = 1.0F;
    helper->vyAccum = 0.5F;
    helper->tickCounter = 4;
    helper->scale = 2.0F;
    enter(2);
    EXPECT_EQ(helper->resets, 1);
    EXPECT_EQ(helper->vx, 0.0F);
    EXPECT_EQ(helper->vy, 0.0F);
    EXPECT_EQ(helper->driftX, 0.0F);
    EXPECT_EQ(helper->vyAccum, 0.0F);
    EXPECT_EQ(helper->tickCounter, 0);
    EXPECT_EQ(helper->scale, 1.0F);

    helper->absent = true;
    helper->vx = 3.0F;
    // An absent partner has to be passed over entirely: the reset count stays at 1 and the speed
    // keeps its 3.
    enter(1);
    EXPECT_EQ(helper->resets, 1);
    EXPECT_EQ(helper->vx, 3.0F);
}

}  // namespace
