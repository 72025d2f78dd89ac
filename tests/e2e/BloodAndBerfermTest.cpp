#include "action/obj/Boss.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/Controls.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/StageRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

using morva::action::ActionScene;
using morva::test::Control;
using morva::test::Hold;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

// What a fight is shortened to: the boss's last hits, as in play.
constexpr int32_t kLowHp = 1;
// The boss fights this long before its HP is lowered.
constexpr int kFightFrames = 200;
// How near the heroine stands to the boss to slash at it.
constexpr int kSlashReach = 60;
// Farther than this it dashes up to the boss.
constexpr int kDashDistance = 150;
constexpr int kLeapRun = 40;
constexpr int kLeapFrames = 24;

// A stage played on the generated set by the fighting runner, from one
// label until another is entered; talks are paged through.
class StoryFight : public morva::test::GameRun {
protected:
    void playFrom(int from, int until, int frameLimit)
    {
        firstLabel = from;
        morva::test::StageRunner runner(false, true);
        play(
            [&](const Moment& moment) {
                Hold hold;
                if (moment.label == until) {
                    reached = true;
                    hold.quit = true;
                    return hold;
                }
                auto* stage = dynamic_cast<ActionScene*>(moment.scene);
                if (stage == nullptr) {
                    return hold;
                }
                const int32_t room = morva::action::stages::currentRoom(*stage);
                if (std::getenv("MORVA_FIGHT_TRACE") != nullptr && rooms.count(room) == 0) {
                    std::fprintf(stderr, "frame %d: room %d\n", moment.frame, room);
                }
                rooms.insert(room);
                shorten(*stage);
                if ((stage->stateFlags & ActionScene::ACTION_TALK) != 0) {
                    talkFrames += 1;
                    return morva::test::holdOf(talkFrames % 2 == 0 ? std::vector<Control>{Control::Jump}
                                                                   : std::vector<Control>{},
                                               false);
                }
                if (stage->stateFlags != ActionScene::ACTION_PLAY) {
                    return hold;
                }
                if (fightingBoss(*stage)) {
                    return fightBoss(*stage);
                }
                if (leaping(*stage, room)) {
                    return morva::test::holdOf({Control::Right, Control::Jump}, false);
                }
                return runner(*stage);
            },
            frameLimit);
    }

    // Once the boss has fought a while, its HP is lowered (never to 0).
    void shorten(ActionScene& stage)
    {
        obj::ObjectManager* world = stage.getObjectManager();
        obj::Boss* boss = world != nullptr ? world->boss.get() : nullptr;
        if (boss == nullptr || boss->hp <= 0) {
            return;
        }
        bossSeen = true;
        if (std::getenv("MORVA_FIGHT_TRACE") != nullptr && bossFrames % 50 == 0) {
            const obj::CharaObject* me = world->getPlayerChara();
            auto* b = dynamic_cast<obj::enemy::Enemy*>(boss);
            std::fprintf(stderr, "f%d boss x%d y%d hp%d flags%x mode%x noHit%d | me x%d y%d hp%d flags%x\n", bossFrames,
                         boss->x, boss->y, boss->hp, boss->motionFlags, b->mode, boss->noHit, me->x, me->y, me->hp,
                         me->motionFlags);
        }
        if (++bossFrames >= kFightFrames && boss->hp > kLowHp) {
            boss->hp = kLowHp;
        }
    }

    static obj::Boss* livingBoss(const ActionScene& stage)
    {
        const obj::ObjectManager* world = stage.getObjectManager();
        obj::Boss* boss = world != nullptr ? world->boss.get() : nullptr;
        if (boss == nullptr || boss->hp <= 0 || boss->isDead()) {
            return nullptr;
        }
        const auto listed = [boss](const obj::ObjectManager::EnemySlot& slot) { return slot.enemy == boss; };
        return std::any_of(world->activeEnemyList.begin(), world->activeEnemyList.end(), listed) ? boss : nullptr;
    }

    static bool fightingBoss(const ActionScene& stage) { return livingBoss(stage) != nullptr; }

    // Walks up to the boss and slashes at it while it can be hit.
    Hold fightBoss(const ActionScene& stage)
    {
        const obj::Boss& boss = *livingBoss(stage);
        const obj::CharaObject& me = *stage.getObjectManager()->getPlayerChara();
        const int dx = boss.x - me.x;
        const Control toward = dx > 0 ? Control::Right : Control::Left;
        slashTap_ = !slashTap_;
        if (std::abs(dx) > kDashDistance) {
            // A walk becomes a dash by letting go for a frame and pressing again.
            const bool walking = me.has(obj::MS_MOVE) && !me.has(obj::MS_DASH | obj::MS_JUMP);
            released_ = walking && !released_;
            return released_ ? Hold{} : morva::test::holdOf({toward}, false);
        }
        if (std::abs(dx) > kSlashReach) {
            return morva::test::holdOf({toward}, false);
        }
        if (me.facingRight != (dx > 0)) {
            return morva::test::holdOf({toward}, false);
        }
        return morva::test::holdOf(slashTap_ ? std::vector<Control>{Control::Attack} : std::vector<Control>{}, false);
    }

    // Where the way on lies over a hole the runner would drop into: a leap
    // to the right from the hole's near side.
    bool leaping(const ActionScene& stage, int32_t room)
    {
        const obj::CharaObject& me = *stage.getObjectManager()->getPlayerChara();
        if (leapFrames_ > 0) {
            --leapFrames_;
            return true;
        }
        const auto leap = leaps.find(room);
        if (leap != leaps.end() && me.has(obj::MS_STAND) && me.x >= leap->second && me.x < leap->second + kLeapRun) {
            leapFrames_ = kLeapFrames;
            return true;
        }
        return false;
    }

    std::vector<std::string> boxes()
    {
        std::vector<std::string> shown;
        for (const auto& record : run().boxRecorder().records()) {
            shown.push_back(kolt::KString(record.request.caption).toUtf8() + ": " +
                            kolt::KString(record.request.text).toUtf8());
        }
        return shown;
    }

    bool reached = false;
    bool bossSeen = false;
    int bossFrames = 0;
    int talkFrames = 0;
    bool slashTap_ = false;
    bool released_ = false;
    int leapFrames_ = 0;
    // Room -> the x from which the heroine leaps.
    std::map<int32_t, int> leaps;
    std::set<int32_t> rooms;
};

TEST_F(StoryFight, BerfermFightsIsBeatenAndTheStoryGoesOn)
{
    playFrom(morva::LABEL_STAGE5_BOSS, morva::LABEL_BERFERM_AFTER, std::getenv("MORVA_FIGHT_TRACE") ? 2000 : 12000);
    EXPECT_TRUE(bossSeen);
    EXPECT_TRUE(reached) << "after " << bossFrames << " frames of the fight";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

TEST_F(StoryFight, BloodsArenaIsReachedBloodIsBeatenAndTheStoryGoesOn)
{
    // Room 15's hole leads down the side way to rooms 18 and 19.
    leaps[15] = 250;
    playFrom(morva::LABEL_STAGE4, morva::LABEL_BLOOD_AFTER, 30000);
    std::string visited;
    for (const int32_t room : rooms) {
        visited += std::to_string(room) + " ";
    }
    EXPECT_TRUE(rooms.count(17) != 0) << "rooms " << visited;
    EXPECT_TRUE(bossSeen);
    EXPECT_TRUE(reached) << "after " << bossFrames << " frames of the fight";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

TEST_F(StoryFight, StageFiveIsPlayedToItsClear)
{
    playFrom(morva::LABEL_STAGE5, morva::LABEL_BERFERM_BEFORE, 30000);
    std::string visited;
    for (const int32_t room : rooms) {
        visited += std::to_string(room) + " ";
    }
    EXPECT_TRUE(reached) << "rooms " << visited;
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
