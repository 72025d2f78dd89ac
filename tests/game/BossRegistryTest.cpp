/*
 * Checks that the game's registries and ObjectManager::registBoss build the expected class for
 * each boss number in a table. The fixture points the world at the registries' factories;
 * registBoss then fills either boss or multiBoss, and the test compares the object's runtime class
 * name with the table row. A number beyond the table must build nothing and report itself in a
 * message box.
 */
#include "action/obj/Boss.h"
#include "action/obj/MultiBoss.h"
#include "action/obj/ObjectIds.h"
#include "action/obj/ObjectManager.h"
#include "game/GameRegistries.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

namespace obj = morva::action::obj;

// The class of what a boss number builds, by its full name: the table
// names classes this file need not see.
std::string className(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns a buffer from malloc that the caller owns, hence std::free as the
    // deleter. If demangling fails, the raw type name is returned, so a mismatch still shows
    // something to go by.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name != nullptr ? std::string(name.get()) : std::string(type.name());
}

struct BossRow {
    int32_t id;
    const char* className;
    // True when the number builds a group, which lands in multiBoss instead of boss.
    bool group;
};

const std::vector<BossRow>& everyBoss()
{
    static const std::vector<BossRow> rows{
        {obj::BOSS_RENIS, "morva::action::obj::Renis", false},
        {obj::BOSS_HARTON_SISTER, "morva::action::obj::HartonSister", true},
        {obj::BOSS_IRENE, "morva::action::obj::Irene", false},
        {obj::BOSS_BLOOD, "morva::action::obj::Blood", false},
        {obj::BOSS_BERFERM, "morva::action::obj::Berferm", false},
        {obj::BOSS_ARFILD, "morva::action::obj::Arfild", false},
        {obj::BOSS_ARFILD_TRUE, "morva::action::obj::ArfildTrue", false},
        {obj::BOSS_GHOST_WHITE, "morva::action::obj::GhostWhite", false},
        {obj::BOSS_GHOST_BLACK, "morva::action::obj::GhostBlack", false},
        {obj::BOSS_MORVA_NO_SHOUJO, "morva::action::obj::MorvaNoShoujo", false},
        {obj::BOSS_KURO_KAREN, "morva::action::obj::KuroKaren", false},
        {obj::BOSS_GRACHIA, "morva::action::obj::Grachia", false},
    };
    return rows;
}

class BossRegistryTest : public morva::test::HeadlessTest {
protected:
    // The world keeps only a pointer to the factories, so registries is declared first and
    // outlives it.
    BossRegistryTest() { world.factories = &registries.world(); }

    morva::game::GameRegistries registries;
    obj::ObjectManager world;
};

// The program's registry builds the class of every boss number, one boss or
// the group, owned by the world.
TEST_F(BossRegistryTest, RegistBossBuildsTheClassOfEveryBossNumber)
{
    for (const BossRow& row : everyBoss()) {
        // Looked up before registBoss is called, so a missing entry is reported by its number
        // instead of as a null boss later on.
        ASSERT_EQ(registries.world().bosses.count(row.id), 1u) << "boss number " << row.id << " has no class";
        world.registBoss(row.id);
        if (row.group) {
            ASSERT_NE(world.multiBoss, nullptr) << row.id;
            // typeid on the dereferenced pointer gives the class of the object itself, not the
            // declared type of the pointer.
            EXPECT_EQ(className(typeid(*world.multiBoss)), row.className) << row.id;
            EXPECT_TRUE(world.multiBossMode) << row.id;
            for (const auto& member : world.multiBoss->bossList) {
                EXPECT_EQ(member->owner, &world) << row.id;
            }
        } else {
            ASSERT_NE(world.boss, nullptr) << row.id;
            EXPECT_EQ(className(typeid(*world.boss)), row.className) << row.id;
            // One world serves all the rows, so the single boss that follows the group also shows
            // that the group mode is switched off again.
            EXPECT_FALSE(world.multiBossMode) << row.id;
            EXPECT_EQ(world.boss->owner, &world) << row.id;
        }
    }
    // Registering a known number must not raise a message box.
    EXPECT_TRUE(headless().boxRecorder().records().empty());
}

TEST_F(BossRegistryTest, BossNumberThirteenHasNoClassAndSaysSo)
{
    expectBox(u"ObjectManager::registBoss", u"存在しないボスIDが指定されましたにゃん。");
    // BOSS_GRACHIA is the last number in the table, so one more is the first without a class.
    world.registBoss(obj::BOSS_GRACHIA + 1);
    // The fixture is new for each test, so both pointers show what this one call did, with no boss
    // left over from the other test.
    EXPECT_EQ(world.boss, nullptr);
    EXPECT_EQ(world.multiBoss, nullptr);
    const auto boxes = headless().boxRecorder().records();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].request.caption, u"ObjectManager::registBoss");
    EXPECT_EQ(boxes[0].request.text, u"存在しないボスIDが指定されましたにゃん。");
}

}  // namespace
