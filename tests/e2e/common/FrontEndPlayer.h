#pragma once
#include "tests/e2e/common/GameRun.h"

#include <deque>
#include <functional>

namespace morva::test {

// Plays the front-end scenes toward goals, reading each scene's state the
// way a player reads the screen: it hurries the title menu's opening and
// picks an item, skips the story scenes, opens the stage select's pause
// panel for an entry or enters the stage under the cursor, saves or loads a
// slot, and leaves the config by its return row. Every press is a push (a frame held, a frame released).
class FrontEndPlayer {
public:
    enum class MapGoal {
        EnterStage,  // the stage under the cursor
        Save,
        Load,
        Title,
        Config,
        Stay,  // nothing: the map waits
    };
    // Stages and unknown scenes are handed to this; it holds nothing when
    // unset.
    using Other = std::function<Hold(const Moment&)>;

    // The title menu's item for each visit in turn (MenuScene::Item).
    std::deque<int> menuItems;
    // What each visit of the stage select does, in turn.
    std::deque<MapGoal> mapGoals;
    // The save or load slot (0 .. 2).
    int slot = 0;
    // Frames the map waits with its cursor placed before it acts on a goal.
    int mapWait = 0;
    // With a pad the presses go to the first pad: button 0 is the decide
    // (attack) button, 1 the jump button, 2 the skill button, 6 pause.
    bool pad = false;
    Other other;

    // The stage select has taken input (its cursor is placed) this many
    // frames; 0 while it fades or its panel is open.
    int mapRestFrames() const { return mapRest_; }
    // The save scene has written its slot and takes input again.
    bool slotWritten() const { return written_; }

    Hold operator()(const Moment& moment);

private:
    Hold menu(const Moment& moment);
    Hold story(const Moment& moment);
    Hold map(const Moment& moment);
    Hold fileAccess(const Moment& moment, bool saving);
    Hold config(const Moment& moment);

    Hold tapDecide();
    Hold tapCancel();
    Hold tapSkip();
    Hold tapPause();
    Hold tapDown();
    Hold tapUp();
    Hold tapRight();

    Tapper tapper_;
    int mapRest_ = 0;
    int menuItem_ = 0;
    MapGoal mapGoal_ = MapGoal::Stay;
    bool written_ = false;
};

}  // namespace morva::test
