#pragma once
#include "tests/e2e/common/FrontEndPlayer.h"
#include "tests/e2e/common/StageRunner.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace morva::action {
class ActionScene;
}
namespace morva::action::obj {
class CharaObject;
class ObjectManager;
}  // namespace morva::action::obj

namespace morva::test {

// Plays the story on from wherever it stands: the front-end scenes as
// FrontEndPlayer does (the story scenes skipped), each action stage by a
// way-finding runner, and each boss, boss sister or shadow by going after
// it and slashing. Fights are shortened as the other boss tests do: a foe
// of the way goes down to one HP as the heroine comes near (her first slash
// still kills it as in play), and a boss or a shadow that has fought a while
// goes down to a few points.
class StoryPlayer {
public:
    StoryPlayer();

    Hold operator()(const Moment& moment);

    FrontEndPlayer front;
    // The classes of the bosses and shadows beaten, in the order they fell
    // (a class beaten again after a restart counts again).
    std::vector<std::string> beaten;
    // The rooms entered, by the label of their stage.
    std::map<int, std::set<int>> rooms;
    // The HP of every boss and shadow that was lowered.
    int lowered = 0;

private:
    Hold playStage(const Moment& moment);
    // The boss, the boss sister or the shadow to fight now; null for none.
    action::obj::CharaObject* foeToFight(const action::ActionScene& stage, const Moment& moment);
    // Whether the stage's boss (or boss sisters) is in the fight: after the
    // talk of its room, or in a boss arena. Chapter 6 places Arfild in its
    // last room, but its clear does not wait for him: he is not fought.
    bool bossFought(const action::ActionScene& stage, const Moment& moment) const;
    void shorten(action::obj::ObjectManager& world, const action::obj::CharaObject& me, bool bossFought);
    void noteBeaten(action::obj::ObjectManager& world);
    Hold fight(const action::obj::CharaObject& me, const action::obj::CharaObject& foe);

    StageRunner runner_;
    const void* stageScene_ = nullptr;
    // Frames each boss or shadow has stood in the fight, and whether it was
    // seen with HP left.
    std::map<const void*, int> stood_;
    std::set<const void*> alive_;
    std::map<const void*, std::string> names_;
    bool slash_ = false;
    bool released_ = false;
    int jumpHeld_ = 0;
    int talkedIn_ = -1;  // the room of the last talk
};

}  // namespace morva::test
