#pragma once
#include "tests/e2e/common/GameRun.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>

namespace morva::test {

// Plays the front-end scenes toward goals, reading each scene's state the
// way a player reads the screen: it hurries the title menu's opening and
// picks an item, skips the story scenes (or reads them, turning each page
// with the decide key once it is shown whole), opens the stage select's
// pause panel for an entry or walks the map's cursor to a node and enters
// its stage, saves or loads a slot, and leaves the config by its return
// row. Every press is a push (a frame held, a frame released).
class FrontEndPlayer {
public:
    enum class MapGoal {
        EnterStage,  // the stage under the cursor
        EnterNode,   // the stage of the next of `nodes`, the cursor walked there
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
    // The map nodes the EnterNode goals walk to, in turn.
    std::deque<int> nodes;
    // On, the story scenes are read page by page with the decide key; off,
    // they are skipped.
    bool readStory = false;
    // The pages turned in each story scene, by its label.
    std::map<int, int> pagesTurned;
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
    // The cursor's next push toward `node`; none when it stands there or no
    // way of open nodes leads there.
    std::optional<Hold> walkCursor(const Moment& moment, int node);

    Hold tapDecide();
    Hold tapCancel();
    Hold tapSkip();
    Hold tapPause();
    Hold tapDown();
    Hold tapUp();
    Hold tapRight();
    Hold tapDirection(int button);

    Tapper tapper_;
    int mapRest_ = 0;
    int menuItem_ = 0;
    MapGoal mapGoal_ = MapGoal::Stay;
    bool written_ = false;
    int node_ = -1;
    bool waitingPage_ = false;
    int storyIdle_ = 0;
};

}  // namespace morva::test
