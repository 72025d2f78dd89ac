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
class Item;
class ObjectManager;
}  // namespace morva::action::obj

namespace morva::test {

// Plays the story on from wherever it stands: the front-end scenes as
// FrontEndPlayer does (the story scenes skipped), each action stage by a
// way-finding runner (which also fights the shadows that bar its way), and
// each boss or boss sister by going after it and slashing. Fights are shortened as the other boss tests do: a foe
// of the way goes down to one HP as the heroine comes near (her first slash
// still kills it as in play), and a boss or a shadow that has fought a while
// goes down to a few points. What a boss leaves where it fell (a memory
// fragment) is picked up before the way goes on.
class StoryPlayer {
public:
    StoryPlayer();

    Hold operator()(const Moment& moment);

    FrontEndPlayer front;
    // The classes of the bosses and shadows beaten, in the order they fell
    // (a class beaten again after a restart counts again).
    std::vector<std::string> beaten;
    // Each class of `beaten` once, where it first fell: what a way fought
    // through to its end has beaten, whatever deaths it took on the way.
    std::vector<std::string> firstBeaten() const;
    // The rooms entered, by the label of their stage.
    std::map<int, std::set<int>> rooms;
    // How many times a boss's or a shadow's HP was lowered.
    int lowered = 0;
    // A boss's HP is lowered only while it is beside the heroine, within
    // her slash: what it drops hangs where it falls (a ghost's fragment)
    // and must fall within her reach.
    bool lowerBeside = false;

private:
    Hold playStage(const Moment& moment);
    // The boss or boss sister to fight now; null for none (the shadows, foes
    // of their rooms, are the runner's).
    action::obj::CharaObject* foeToFight(const action::ActionScene& stage, const Moment& moment);
    // Whether the stage's boss (or boss sisters) is in the fight: after the
    // talk of its room, or in a boss arena. Chapter 6 places Arfild in its
    // last room, but its clear does not wait for him: he is not fought.
    bool bossFought(const action::ActionScene& stage, const Moment& moment) const;
    void shorten(action::obj::ObjectManager& world, const action::obj::CharaObject& me, bool bossFought);
    // Whether a boss (not a shadow) fell in this frame.
    bool noteBeaten(action::obj::ObjectManager& world);
    Hold fight(const action::obj::CharaObject& me, const action::obj::CharaObject& foe);
    // What a boss beaten in this room left (a memory fragment): the special
    // item nearest the heroine; null for none.
    const action::obj::Item* bossDrop(const action::ActionScene& stage) const;
    // Under the item, jumping for it where it hangs overhead.
    Hold fetch(const action::obj::CharaObject& me, const action::obj::Item& item);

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
    int beatenIn_ = -1;  // the room a boss fell in last
};

}  // namespace morva::test
