#pragma once
#include "action/obj/HitRect.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/RoomTour.h"
#include "tools/runner/Controls.h"
#include "tools/runner/RoomPaths.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace morva::action {
class ActionScene;
}
namespace morva::action::obj {
class ActionObject;
class ArfildTrue;
class CharaObject;
class Grachia;
class ObjectManager;
}  // namespace morva::action::obj

namespace morva::test {

using runner::Control;
using runner::Footing;
using runner::holdOf;
using runner::Move;
using runner::RoomPaths;
using runner::Step;

// What the player of a stage knows of it before she starts: the rooms where
// it ends (entered once every other room has been), and what she has read
// before (the sign boards of every visit, by room and board number).
struct StagePlan {
    std::set<int> lastRooms;
    // Where a goal room clears the stage: once she stands at or right of
    // this x in a last room (none: entering it, or beating its boss).
    std::optional<int> goalX;
    // The goal lies at or left of goalX instead.
    bool goalLeft = false;
    // A wary player steps out of the way of a boss's attacks she sees
    // coming and from under a boss that flies over her, waits for a flying
    // boss beside the places she has seen it hover at, fights on in the air
    // where a slope lifts her feet and holds her jump up to an item that
    // hangs high; the stages played without it keep the plainer play they
    // were recorded with.
    bool wary = false;
};

// Plays one visit of an action stage through the keys alone, reading the
// world to decide as a player reads the screen: a round of every room of
// the stage (RoomTour) by the ways its grids give (RoomPaths), every sign
// board read, the scrolls, amulets and fragments taken and the cherries
// when hurt, the foes on the way and the bosses fought with slashes, the
// skills she has, the partner's help and liberation once the flower is
// full, the spirits of the beaten soaked up while nothing threatens, and
// the talks read page by page.
class StagePlayer {
public:
    StagePlayer(const action::ActionScene& stage, StagePlan plan, std::set<std::pair<int, int>>* boardsRead);

    Hold operator()(const action::ActionScene& stage);

    const RoomTour& tour() const { return tour_; }
    int deaths() const { return deaths_; }
    // What the player did, a line an event, for a failing test to show.
    const std::vector<std::string>& log() const { return log_; }
    // The classes of the bosses, boss sisters and shadows beaten, in the
    // order they fell.
    const std::vector<std::string>& beaten() const { return beaten_; }
    // The bosses among them beaten without their gauge ever shown: a fight
    // the stage never started, though the boss fought.
    const std::vector<std::string>& beatenUngauged() const { return ungauged_; }
    static std::string className(const action::obj::ActionObject& chara);

private:
    struct Frame {
        const action::ActionScene* stage = nullptr;
        const action::obj::ObjectManager* world = nullptr;
        const action::obj::CharaObject* me = nullptr;
        const action::stage::StageMap* map = nullptr;
        int room = -1;
    };

    Hold play(const Frame& f);
    void enterRoom(const Frame& f);
    // Logs the room's grids (with MORVA_PLAYER_MAP set).
    void drawRoom(const Frame& f);
    void noteBeaten(const Frame& f);
    void reopenWays(const Frame& f);
    // The foe to fight now: the nearest within reach of the way, or the boss
    // once its fight has started; null for none.
    const action::obj::CharaObject* foeToFight(const Frame& f) const;
    bool bossFightOn(const Frame& f) const;
    bool hasTalkToCome(const Frame& f) const;
    // Whether a boss (or a member of a boss group) stands in the room.
    bool bossStands(const Frame& f) const;
    std::optional<Hold> leaveWater(const Frame& f);
    // A step aside from the attacks that would reach her where she stands
    // (a boss's fight, of a wary player); none while standing is safe or no
    // step helps.
    std::optional<Hold> dodge(const Frame& f);
    void seeAttacks(const Frame& f);
    // The first frame from now that an attack reaches her if she walks on
    // this way (-1, 0 standing, 1) as far as her footing lets her.
    int firstHitWalking(const Frame& f, int direction) const;
    // The places a flying boss hovers at, as she sees it hold still there.
    void learnHovers(const Frame& f, const action::obj::CharaObject& boss);
    // The footing to wait on beside a hover place, and that place's x.
    std::optional<std::pair<Footing, int>> vantage(const Frame& f) const;
    std::optional<Hold> passMudMan(const Frame& f);
    Hold fight(const Frame& f, const action::obj::CharaObject& foe);
    // A foe only the partner can hurt: she keeps a stride off and calls her.
    Hold fightFromAfar(const Frame& f, const action::obj::CharaObject& foe);
    // Out of the way of the blows she has learnt to read.
    std::optional<Hold> dodge(const Frame& f, const action::obj::CharaObject& foe);
    bool cornered(const Frame& f, int dx) const;
    // The last boss read from her cycle: none while she is to be struck.
    std::optional<Hold> keepFromGrachia(const Frame& f, const action::obj::Grachia& boss);
    // Arfild's true form read from his cycle and from the timing of what he
    // has let loose: she picks, over the floor she stands on, the place
    // nearest the one she wants (beside him while he stands open, else where
    // she is, out of reach of where a leap lands) that no blow reaches in the
    // frames to come, walking, dashing or jumping there.
    Hold keepFromArfild(const Frame& f, const action::obj::ArfildTrue& boss);
    // His attacks as threats timed to the frames they reach in: a strike
    // from its delay, a flame at its one hit, a lightning bar from its
    // charge along its sweep, a blade or bar carried by a jewel from its
    // release; and the blows his leap's landing and his combo would bring.
    void seeArfildAttacks(const Frame& f, const action::obj::ArfildTrue& boss);
    // The first frame from now, within `horizon`, that a threat reaches her
    // going to `targetX` along her footing (jumping as she starts, if
    // `jump`); horizon + 1 for none.
    int firstHitGoing(const Frame& f, int targetX, bool jump, int horizon) const;
    // Whether an orb in flight meets her in the frames to come while she
    // moves `step` pixels a frame.
    bool orbMeets(const Frame& f, int step) const;
    // Out of the lines of the orbs in flight, going `direction` (-1, 0, 1)
    // if that way is clear.
    Hold clearOfOrbs(const Frame& f, int direction, bool dash = false);
    // Whether going `way` brings her near a low orb that waits to be let go.
    bool nearWaitingOrb(const Frame& f, int way) const;
    // On at a run toward `direction`: a walk, let go a frame, then a dash.
    Hold run(const Frame& f, int direction);
    std::optional<Hold> soak(const Frame& f);
    std::optional<Hold> fetchItem(const Frame& f);
    std::optional<Hold> readBoard(const Frame& f);
    std::optional<Hold> startTalk(const Frame& f);
    std::optional<Hold> reachGoal(const Frame& f);
    std::optional<Hold> leaveRoom(const Frame& f);
    std::optional<Hold> liberate(const Frame& f, const action::obj::CharaObject& foe);
    std::optional<Hold> callPartner(const Frame& f, const action::obj::CharaObject& foe);
    std::optional<Hold> useSkill(const Frame& f, const action::obj::CharaObject& foe);

    // On along a shortest way to `target` (the footing nearest it that can
    // be reached); none once there or where no way is open.
    std::optional<Hold> goTo(const Frame& f, Footing target);
    std::optional<Hold> goToExit(const Frame& f, int exit);
    // Carries out the first move of a way.
    Hold follow(const Frame& f, const Move& move, Footing at);
    Hold steer(const action::obj::CharaObject& me, int column, bool jump, std::vector<Control> also = {});
    // In the air: on toward the column of the move under way.
    std::optional<Hold> airborne(const Frame& f);
    std::optional<Footing> standingFooting(const Frame& f, const RoomPaths& paths) const;
    RoomPaths pathsOf(const Frame& f) const;
    Hold tap(Control control);
    Hold hold(std::vector<Control> controls) const { return holdOf(controls, false); }
    void note(const Frame& f, const std::string& what);
    // Notes what she does when it changes (with MORVA_PLAYER_LOG set).
    void doing(const Frame& f, const char* what);

    StagePlan plan_;
    RoomTour tour_;
    std::set<std::pair<int, int>>* boardsRead_;
    std::vector<std::string> log_;
    std::vector<std::string> beaten_;
    std::set<const void*> standing_;
    std::set<const void*> gauged_;
    std::vector<std::string> ungauged_;
    int label_ = 0;
    int room_ = -1;
    int deaths_ = 0;
    int foesStanding_ = 0;
    int lastHp_ = 0;
    bool dead_ = false;
    int frame_ = 0;
    // The exit the room is left by, chosen as the room was entered.
    std::optional<int> exit_;
    // Frames with no way on.
    int noWayOn_ = 0;
    // Talks held in this room (a boss's fight starts after its talk).
    bool talked_ = false;
    // Taps: the frame the key went down last.
    std::map<Control, int> tapped_;
    // The move under way and how long the feet have stayed on one footing.
    Move move_;
    bool moving_ = false;
    int jumpHeld_ = 0;
    bool jumpReleased_ = true;
    bool dashReleased_ = false;
    Footing footing_;
    int footingFrames_ = 0;
    int blindFrames_ = 0;
    int blindDirection_ = 1;
    bool soaking_ = false;
    int soakIdle_ = 0;
    int lastGauge_ = 0;
    // A board being read: pressed up on it.
    int boardWait_ = 0;
    int fightFrames_ = 0;
    // Where the way she follows leads (the x of its target).
    std::optional<int> targetX_;
    int stillX_ = 0;
    int stillY_ = 0;
    int stillFrames_ = 0;
    bool backingOff_ = false;
    int runHeld_ = 0;
    // The side of the last boss she jumps over to (0: none).
    int crossing_ = 0;
    // The orbs near her the frame before (for the log).
    std::string nearOrbs_;
    const char* doing_ = "";
    const void* foe_ = nullptr;
    // What may hit her: an attack, or where a flying boss drops its shots.
    struct Threat {
        int x = 0;
        int y = 0;
        int vx = 0;
        int vy = 0;
        // Frames from now it reaches from and to.
        int from = 0;
        int to = 0;
        // It keeps still before and after these frames from now.
        int moveFrom = 0;
        int moveUntil = 1 << 20;
        // Aimed as it starts moving at where she is then, flying this fast
        // (0: it keeps the way it has).
        float aimSpeed = 0.0F;
        int aimBelow = 0;
        std::vector<action::obj::HitRect> rects;
        int xAt(int t) const { return x + vx * std::clamp(t - moveFrom, 0, moveUntil - moveFrom); }
        int yAt(int t) const { return y + vy * std::clamp(t - moveFrom, 0, moveUntil - moveFrom); }
    };
    std::vector<Threat> threats_;
    // The attacks and the boss as she saw them a frame ago, to tell their speed.
    std::map<const void*, std::pair<int, int>> attacksSeen_;
    std::optional<std::pair<int, int>> bossSeen_;
    // A step aside under way: its way and how long it holds at least.
    int dodgeDirection_ = 0;
    int dodgeFrames_ = 0;
    // Where the flying boss was last and how long it has held still there,
    // and the places it has hovered at.
    std::optional<std::pair<int, int>> bossStill_;
    int bossStillFrames_ = 0;
    std::vector<std::pair<int, int>> hovers_;
    // Where Arfild's true form stands on the floor, and the spot she makes for.
    int arfildGroundY_ = 0;
    std::optional<int> arfildSpot_;
    int arfildJump_ = 0;
};

}  // namespace morva::test
