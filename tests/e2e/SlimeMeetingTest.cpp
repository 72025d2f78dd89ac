#include "action/obj/Cherry.h"
#include "action/obj/EvilSpirit.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectHandle.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "player/characters/Ruzi.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/GameRun.h"
#include "tools/runner/Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

using morva::action::ActionScene;
using morva::runner::Control;
using morva::test::Hold;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

constexpr int kFrameLimit = 3000;
// The fade and the chapter banner before the player takes over.
constexpr int kStartFrames = 150;
// How near a slime has to be for the heroine to stop and wait for it.
constexpr int kNear = 150;
constexpr int kSlashReach = 60;
// The slimes of the first rooms she goes after for a cherry.
constexpr size_t kMostSlimes = 2;

const obj::enemy::Enemy* nearestSlime(const obj::ObjectManager& world, const obj::CharaObject& me)
{
    const obj::enemy::Enemy* nearest = nullptr;
    for (const auto& slot : world.activeEnemyList) {
        if (slot.enemy->hp > 0 &&
            (nearest == nullptr || std::abs(slot.enemy->x - me.x) < std::abs(nearest->x - me.x))) {
            nearest = slot.enemy;
        }
    }
    return nearest;
}

bool listed(const obj::ObjectManager& world, const void* enemy)
{
    auto same = [enemy](const obj::ObjectManager::EnemySlot& slot) { return slot.enemy == enemy; };
    return std::any_of(world.enemyList.begin(), world.enemyList.end(), same) ||
           std::any_of(world.activeEnemyList.begin(), world.activeEnemyList.end(), same);
}

// The training stage's first rooms on the generated set, in the real world
// of the program's registries: the heroine walks up to the slimes, takes a
// hit, and slashes the nearest one to death, and the next after it until
// one's death drops a cherry (a draw of the game decides which).
class SlimeMeeting : public morva::test::GameRun {
protected:
    SlimeMeeting() { firstLabel = morva::LABEL_TRAINING; }

    Hold holding(std::vector<Control> controls) const { return morva::runner::holdOf(controls, false); }
};

// What one slime left as it died and went.
struct SlimeDeath {
    const void* address = nullptr;
    int x = 0;
    bool dropped = false;
    bool spiritReleased = false;
    bool faded = false;
    bool leftTheLists = false;
};

TEST_F(SlimeMeeting, ASlimeHurtsTheHeroineHerSlashesKillItAndItLeavesItsDropAndSpirit)
{
    enum class Phase { Approach, Fight, Fade, Done };
    Phase phase = Phase::Approach;
    int startHp = -1;
    int shownHp = 0;
    bool hurtByAnAttack = false;
    bool attackInFlight = false;
    obj::ObjectHandle<const obj::enemy::Enemy> target;
    size_t spiritsBefore = 0;
    std::vector<SlimeDeath> deaths;
    bool slashing = false;

    play(
        [&](const Moment& moment) -> Hold {
            const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
            const obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            const auto* ruzi = world != nullptr ? dynamic_cast<const obj::Ruzi*>(world->getPlayerChara()) : nullptr;
            if (moment.label != morva::LABEL_TRAINING || ruzi == nullptr || moment.sceneFrames < kStartFrames) {
                return Hold{};
            }
            if (startHp < 0) {
                startHp = ruzi->hp;
            }
            const int lastHp = std::exchange(shownHp, ruzi->hp);
            switch (phase) {
            case Phase::Approach: {
                // A hit lands through the world's hit resolution: an enemy
                // attack was in its list the frame before, or still is.
                if (ruzi->hp < startHp) {
                    hurtByAnAttack = attackInFlight || !world->enemyAttackList.empty();
                    phase = Phase::Fight;
                    return Hold{};
                }
                attackInFlight = !world->enemyAttackList.empty();
                const obj::enemy::Enemy* slime = nearestSlime(*world, *ruzi);
                const bool near = slime != nullptr && std::abs(slime->x - ruzi->x) < kNear;
                return near ? Hold{} : holding({Control::Right});
            }
            case Phase::Fight: {
                if (target.get() == nullptr) {
                    const obj::enemy::Enemy* slime = nearestSlime(*world, *ruzi);
                    if (slime == nullptr) {
                        return Hold{};
                    }
                    target = slime;
                    deaths.push_back({slime});
                }
                const obj::enemy::Enemy& slime = *target.get();
                SlimeDeath& death = deaths.back();
                if (slime.dead) {
                    death.x = slime.x;
                    // The cherry lies in the heal items, or the heroine on
                    // it has already picked it up from there.
                    death.dropped = ruzi->hp > lastHp ||
                                    std::any_of(world->healItemList.begin(), world->healItemList.end(),
                                                [](const auto& item) { return dynamic_cast<obj::Cherry*>(item.get()); });
                    death.spiritReleased = world->spiritsList.size() > spiritsBefore;
                    phase = Phase::Fade;
                    return Hold{};
                }
                spiritsBefore = world->spiritsList.size();
                if (slime.hp <= 0) {
                    return Hold{};
                }
                const int dx = slime.x - ruzi->x;
                if (std::abs(dx) > kSlashReach || (dx > 0) != ruzi->facingRight) {
                    return holding({dx > 0 ? Control::Right : Control::Left});
                }
                // A push every other frame.
                slashing = !slashing;
                return slashing ? holding({Control::Attack}) : Hold{};
            }
            case Phase::Fade: {
                SlimeDeath& death = deaths.back();
                if (const obj::enemy::Enemy* slime = target.get()) {
                    const obj::Animation* shown = slime->animation;
                    death.faded = death.faded || (shown != nullptr && shown->getAlpha() < 255);
                    return Hold{};
                }
                death.leftTheLists = !listed(*world, death.address);
                // Without a cherry, on to the next slime: its death draws again.
                phase = death.dropped || deaths.size() >= kMostSlimes ? Phase::Done : Phase::Fight;
                return Hold{};
            }
            case Phase::Done:
                break;
            }
            Hold end;
            end.quit = true;
            return end;
        },
        kFrameLimit);

    EXPECT_EQ(phase, Phase::Done);
    EXPECT_TRUE(hurtByAnAttack) << "the heroine was hurt by a slime's attack";
    ASSERT_FALSE(deaths.empty());
    EXPECT_TRUE(deaths.back().dropped) << "a slime's cherry entered the heal items, of " << deaths.size() << " slain";
    for (const SlimeDeath& death : deaths) {
        EXPECT_TRUE(death.spiritReleased) << "its spirit entered the spirits";
        EXPECT_TRUE(death.faded);
        EXPECT_TRUE(death.leftTheLists);
        EXPECT_GT(death.x, 0);
    }
    EXPECT_TRUE(run().boxRecorder().records().empty());
}

}  // namespace
