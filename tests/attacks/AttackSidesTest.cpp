/*
 * Runs each shared attack class twice, once as the player's and once as the enemy's, and demands
 * the same life from both. A table row supplies a maker and a limit of updates; run places the
 * made attack over the heroine and an enemy, steps it, lets the world resolve the hits and records
 * one snapshot per update. The test then compares the two recordings whole, so a difference in
 * flags, position, hits or length on any update fails it.
 */
#include "action/obj/AttackAttribute.h"
#include "enemies/attacks/FlameTower.h"
#include "enemies/attacks/FriesCutter.h"
#include "enemies/attacks/Lightning.h"
#include "enemies/attacks/MiniBlackHoll.h"
#include "enemies/attacks/RollScythe.h"
#include "enemies/attacks/Thunder.h"
#include "enemies/attacks/ZanWave.h"
#include "tests/action/WorldDoubles.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using namespace morva::action::obj::attack;

// The shared pictures every maker below hands its object.
struct Pictures {
    // The animations below point at these two pictures, and members are built in declaration
    // order, so the pictures have to stay first.
    FakePicture sheet{128, 128, 15};
    FakePicture holes{64, 64, 128};
    Animation sheetShown{&sheet};
    Animation holesShown{&holes};
};

using Maker = std::function<std::unique_ptr<AttackObject>(int32_t kind, Pictures&)>;

struct SideCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    std::string name;
    Maker make;
    // An upper limit, not an expected lifetime: a run ends sooner if the attack finishes or is
    // removed.
    int32_t updates;
};

// What one update of the world left of the attack and of the two sides.
struct SideStep {
    int32_t flags;
    bool noHit;
    int32_t x;
    int32_t y;
    int32_t victimHits;
    int32_t bystanderHits;
    // The defaulted comparison takes in every field, so one added later joins the check by itself.
    bool operator==(const SideStep&) const = default;
};

// GoogleTest finds this by argument lookup and uses it to print the steps when two recordings
// differ. Hex output is sticky on a stream, so it is switched back before the coordinates.
void PrintTo(const SideStep& s, std::ostream* os)
{
    *os << "flags 0x" << std::hex << s.flags << std::dec << (s.noHit ? " no-hit" : "") << " at (" << s.x << ", "
        << s.y << ") victim hit " << s.victimHits << " bystander hit " << s.bystanderHits;
}

class AttackSidesTest : public testing::TestWithParam<SideCase> {
protected:
    // The attack on the given side among the heroine and an enemy that both
    // stand in its box, stepped and resolved by the world.
    std::vector<SideStep> run(int32_t kind)
    {
        // World, pictures and characters are built anew in each call, so frames and alphas left by
        // one side's run can't leak into the other's.
        WorldRig rig;
        Pictures pictures;
        TestEnemy* enemy = rig.activeEnemy(100, 100);
        CharaObject& heroine = *rig.player;
        auto made = GetParam().make(kind, pictures);
        made->owner = &rig.world;
        made->x = 100;
        made->y = 100;
        // Reaching 400 each way from the attack, the box still covers both characters at a fair
        // distance from where it started.
        made->setHitRect(0, 0, -400, 400, -400, 400);
        // Taken before the move gives the attack to the world; the handle turns empty once the
        // world deletes the object, and a plain pointer would dangle.
        ObjectHandle<AttackObject> attack(made.get());
        rig.world.addAttack(std::move(made));
        CharaObject& victim = kind == KIND_PLAYER_ATTACK ? static_cast<CharaObject&>(*enemy) : heroine;
        CharaObject& bystander = kind == KIND_PLAYER_ATTACK ? heroine : static_cast<CharaObject&>(*enemy);
        // Enough health that no blow fells either side.
        for (CharaObject* side : {&victim, &bystander}) {
            // The strongest attack below has power 10 over at most 40 updates, so even a full hit
            // on each would cost 400.
            side->hp = side->maxHp = 1000;
        }
        std::vector<SideStep> steps;
        for (int32_t u = 0; u < GetParam().updates && attack; ++u) {
            // Moving comes before resolving, and the finish is held back until the hits are in, so
            // the last update is recorded too.
            const bool finished = ObjectSteps::updateAttackObject(*attack.get());
            rig.world.checkAttacks();
            // The handle is asked again because resolving the hits may have removed the attack.
            if (AttackObject* a = attack.get()) {
                // The values fill SideStep by position, so their order has to match its fields.
                steps.push_back({a->motionFlags, a->noHit, a->x, a->y, victim.hitCounter, bystander.hitCounter});
            }
            if (finished) {
                break;
            }
        }
        return steps;
    }
};

// The same object released by either side lives the same life and hits
// only the other side.
TEST_P(AttackSidesTest, BehavesAlikeOnEitherSideAndHitsOnlyTheOther)
{
    const std::vector<SideStep> asPlayers = run(KIND_PLAYER_ATTACK);
    const std::vector<SideStep> asEnemies = run(KIND_ENEMY_ATTACK);
    // An empty pair of recordings would compare equal, and back() needs at least one step.
    ASSERT_FALSE(asPlayers.empty());
    EXPECT_EQ(asPlayers, asEnemies);
    EXPECT_EQ(asPlayers.back().bystanderHits, 0);
    // More than one hit is required, so that the rhythm of repeated hits is compared and not just
    // the first contact. With both recordings equal, checking one is enough.
    EXPECT_GT(asPlayers.back().victimHits, 1);
}

INSTANTIATE_TEST_SUITE_P(
    SharedObjects, AttackSidesTest,
    testing::Values(
        SideCase{"MiniBlackHoll",
                 [](int32_t kind, Pictures& p) -> std::unique_ptr<AttackObject> {
                     // As in the makers below, the given kind goes straight to the constructor and
                     // all else is fixed, which leaves the side as the one difference between the
                     // runs.
                     auto hole = std::make_unique<berferm::MiniBlackHoll>(kind, 0, 6, nullptr);
                     hole->power = 1;
                     hole->period = 1;
                     hole->setAnimation(&p.holesShown);
                     return hole;
                 },
                 40},
        SideCase{"ZanWave",
                 [](int32_t kind, Pictures& p) -> std::unique_ptr<AttackObject> {
                     auto wave = std::make_unique<berferm::ZanWave>(kind, 5, 3, 2.0F, 10, 3.0F);
                     wave->power = 2;
                     wave->setAnimation(&p.sheetShown);
                     return wave;
                 },
                 40},
        SideCase{"FlameTower",
                 [](int32_t kind, Pictures& p) -> std::unique_ptr<AttackObject> {
                     auto tower = std::make_unique<blood::FlameTower>(kind, 5, 2);
                     tower->power = 5;
                     tower->setAnimation(&p.sheetShown);
                     return tower;
                 },
                 80},
        SideCase{"Thunder",
                 [](int32_t kind, Pictures& p) -> std::unique_ptr<AttackObject> {
                     auto thunder = std::make_unique<melmil::Thunder>(kind, 3, 2);
                     thunder->power = 10;
                     thunder->setup(&p.sheetShown, 4.0F, 2);
                     return thunder;
                 },
                 40},
        SideCase{"Lightning",
                 [](int32_t kind, Pictures& p) -> std::unique_ptr<AttackObject> {
                     auto bolt = std::make_unique<irene::Lightning>(kind, 3, 2, 16, 0.5F);
                     bolt->power = 5;
                     bolt->setAnimation(&p.sheetShown);
                     return bolt;
                 },
                 30},
        SideCase{"FriesCutter",
                 [](int32_t kind, Pictures& p) -> std::unique_ptr<AttackObject> {
                     auto blade = std::make_unique<arfild::FriesCutter>(kind, 4, 0, 2.0F, 3);
                     // The start point matches the position run sets, which happens only after the
                     // maker has returned.
                     blade->startX = 100;
                     blade->startY = 100;
                     blade->power = 5;
                     blade->setAnimation(&p.sheetShown);
                     return blade;
                 },
                 30},
        SideCase{"RollScythe",
                 [](int32_t kind, Pictures& p) -> std::unique_ptr<AttackObject> {
                     auto scythe = std::make_unique<melmil::RollScythe>(kind, true, 60, 12, 20, 5, 40);
                     scythe->power = 4;
                     // A plain assignment, so it replaces whatever flags the constructor left
                     // instead of adding to them.
                     scythe->motionFlags = MS_MOVE;
                     scythe->setAnimation(&p.sheetShown);
                     return scythe;
                 },
                 80}),
    [](const testing::TestParamInfo<SideCase>& info) { return info.param.name; });

}  // namespace
}  // namespace morva::test
