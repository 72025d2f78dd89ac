#include "tests/e2e/common/StagePlayer.h"

#include "action/cmp/hud/IBossGaugeFrame.h"
#include "action/obj/AttackObject.h"
#include "action/obj/Boss.h"
#include "action/obj/CharaObject.h"
#include "action/obj/IWorldPartner.h"
#include "action/obj/MotionState.h"
#include "action/obj/MultiBoss.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "action/stage/TileGrid.h"
#include "action/obj/Slash.h"
#include "enemies/attacks/AnimationAttack.h"
#include "enemies/attacks/FriesCutter.h"
#include "enemies/attacks/HellFlame.h"
#include "enemies/attacks/MagicJewel.h"
#include "enemies/attacks/NahertBlitz.h"
#include "enemies/attacks/SwordWave.h"
#include "enemies/attacks/ZanWave.h"
#include "enemies/bosses/ArfildTrue.h"
#include "enemies/attacks/RennenAlbtraum.h"
#include "enemies/attacks/RollScythe.h"
#include "enemies/bosses/Grachia.h"
#include "enemies/common/ShadowEnemy.h"
#include "enemies/ordinary/MudMan.h"
#include "player/characters/Player.h"
#include "records/data/PlayerData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdlib>
#include <sstream>
#include <typeinfo>

namespace morva::test {

namespace {

namespace obj = action::obj;
using action::ActionScene;

constexpr int kTile = RoomPaths::kTile;
constexpr int kWater = 15;
// A foe this near the way (across, and up or down) is fought.
constexpr int kEngageAcross = 260;
constexpr int kEngageUpDown = 130;
// Her first slash reaches this far in front of her; most foes' blows reach
// less far, so she strikes from between the two.
constexpr int kSlashReach = 70;
constexpr int kTooClose = 28;
constexpr int kBackedOff = 44;
// Farther than this she dashes.
constexpr int kDashDistance = 150;
// A foe higher than this is jumped at.
constexpr int kFoeAbove = 44;
constexpr int kJumpFrames = 20;
constexpr int kLeapFrames = 8;
constexpr int kSteerSlack = 5;
// Feet on one footing this long with no fight: a while of running blind.
constexpr int kNoHeadwayFrames = 180;
constexpr int kBlindFrames = 90;
// She waits this far from a mud man for it to sink, and keeps this far off.
constexpr int kMudWait = 200;
constexpr int kMudKeepOff = 140;
// Standing stock-still this long outside a soak.
constexpr int kStillFrames = 240;
// Spirits within this come when she soaks.
constexpr int kSoakReach = 280;
// No foe nearer than this while she soaks.
constexpr int kSoakSafe = 220;
constexpr int kSoakPatience = 90;
// She goes for a cherry this far off when hurt.
constexpr int kCherryReach = 500;
// Partner and liberation wait for a foe this near.
constexpr int kHelpReach = 240;
// The partner's bolts fall this far to either side of her; she stands
// within the slack of it, no nearer the arena's ends than the margin.
constexpr int kBoltStride = 100;
constexpr int kBoltSlack = 16;
constexpr int kArenaMargin = 48;
// Out of this far from a scythe's thrower while it flies; a bat this near
// and this high or low is jumped over.
constexpr int kScytheClear = 190;
constexpr int kBatJump = 60;
constexpr int kBatHeight = 40;
// The last boss's scythe flies this far out and hits this far either side
// of itself (its half width and hers, and a margin).
constexpr int kScytheOut = 90;
constexpr int kScytheReach = 64;
// Her stand runs out at 75: from this count on the heroine stands off as
// far as the scythe would reach and nearer than the bats' distance of 150.
constexpr int kStandOffFrom = 36;
constexpr int kStandOffNear = 118;
constexpr int kStandOffFar = 142;
// Room wanted behind the heroine for the stand-off and the flight from the
// scythe.
constexpr int kStandOffRoom = 190;
// An oncoming bat this near is jumped over, running at it.
constexpr int kBatLeap = 96;
// An orb's path is followed this many frames ahead, and passes her this
// near at most (its half size and hers and a margin).
constexpr int kOrbLookAhead = 20;
constexpr int kOrbAcross = 20;
constexpr int kOrbUpDown = 43;
// A waiting orb lower than this above her is kept this far off.
constexpr int kOrbLowWait = 160;
constexpr int kOrbKeepOff = 80;
// Skills are used while this many points are left.
constexpr int kSkillPoints = 40;
// Past this much of her breath she gets out of the water.
constexpr int kBreathLow = 220;
// How long a press of up waits for the board before the board is taken as read.
constexpr int kBoardPatience = 30;
// With no way on this long she tries the ways found shut again.
constexpr int kShutPatience = 120;
// How far ahead she sees an attack coming, how long a shown one lasts,
// and how much room she leaves it.
constexpr int kDodgeFrames = 40;
constexpr int kShownFrames = 30;
constexpr int kDodgeSlack = 6;
// A step aside goes on at least this long.
constexpr int kDodgeHold = 8;
// What a flying boss drops falls within this either side of it.
constexpr int kDropHalfWidth = 33;
// A flying boss holding still this long hovers there; she waits beside
// such a place no nearer than this.
constexpr int kHoverFrames = 20;
constexpr int kVantageNear = 40;
// Arfild's true form: how far ahead she reads his blows, what a frame of
// being hit costs against a pixel of being off the place she wants, and
// the places she weighs (every this many pixels along her footing).
constexpr int kArfildHorizon = 60;
constexpr int kArfildHitCost = 1000;
constexpr int kArfildStep = 12;
constexpr int kArfildColumns = 40;
// His leap falls faster by this much an update, up to the limit.
constexpr int kArfildFall = 2;
constexpr int kArfildFallLimit = 20;
// He cuts a player nearer than 100 to where he lands; a cut reaches 91
// ahead, the combo's lunge this far and this far behind him.
constexpr int kArfildCutReach = 88;
constexpr int kArfildLunge = 170;
constexpr int kArfildBehind = 60;
constexpr int kArfildComboFrames = 20;
// She strikes from this far beside him, while he is this near up or down;
// the far side of him counts as this much farther.
constexpr int kArfildStrike = 44;
constexpr int kArfildReachUp = 80;
constexpr int kArfildFarSide = 48;
// Room she keeps from the walls while he is up.
constexpr int kArfildWallRoom = 160;
// A blow this near that no walk escapes is jumped, held this long, going
// this far across.
constexpr int kArfildJumpWhen = 14;
constexpr int kArfildJumpHold = 12;
constexpr int kArfildJumpAcross = 80;
constexpr int kArfildArrived = 4;
// An orb about to be let go aims this far below her middle, flying this fast.
constexpr int kOrbAim = 14;
constexpr float kOrbSpeed = 10.0F;
// The thrust's wave: sent this far ahead, at this many times the slash
// wave's speed, with this box.
constexpr int kSwordWaveAhead = 100;
constexpr float kSwordWaveFactor = 3.0F;
constexpr obj::HitRect kSwordWaveBox{-27, 10, -27, 27, -20, 20};
// Her way across in the air, and the steps before a dash is under way.
constexpr int kArfildAirSpeed = 1;
constexpr int kDashAfter = 3;
// A slash holds her this long.
constexpr int kArfildSlashFrames = 26;
// How high her held jump has lifted her, frame by frame.
constexpr int kJumpRise[] = {0,   3,   9,   18,  30,  45,  59,  72,  84,  95,  105, 114, 122,
                             129, 135, 140, 144, 147, 149, 150, 150, 149, 147, 144, 140, 135,
                             129, 122, 114, 105, 95,  84,  72,  59,  45,  30,  14,  0};

bool listed(const obj::ObjectManager& world, const void* enemy)
{
    const auto same = [enemy](const obj::ObjectManager::EnemySlot& slot) { return slot.enemy == enemy; };
    return std::any_of(world.activeEnemyList.begin(), world.activeEnemyList.end(), same);
}

bool alive(const obj::CharaObject& foe)
{
    return foe.hp > 0 && !foe.has(obj::MS_DEAD) && !foe.noHit;
}

bool isBoss(const obj::ObjectManager& world, const obj::CharaObject* foe)
{
    if (world.boss != nullptr && foe == world.boss.get()) {
        return true;
    }
    if (world.multiBoss != nullptr) {
        for (const auto& member : world.multiBoss->bossList) {
            if (member.get() == foe) {
                return true;
            }
        }
    }
    return false;
}

// A foe her own blades pass through: only the partner's strikes hurt it.
bool slashProof(const obj::CharaObject& foe)
{
    return StagePlayer::className(foe) == "KuroKaren";
}

// A foe whose thrown scythe and bat swarms she has learnt to step out of
// and jump over.
bool dodgedFoe(const obj::CharaObject& foe)
{
    return StagePlayer::className(foe) == "Grachia";
}

bool isShadow(const obj::CharaObject* foe)
{
    return dynamic_cast<const obj::ShadowEnemy*>(foe) != nullptr;
}

bool inWater(const action::stage::StageMap& map, const obj::CharaObject& me)
{
    const Footing feet = RoomPaths::footingAt(me.x, me.y);
    return map.cell(feet.column, feet.row - 1) == kWater || map.cell(feet.column, feet.row - 2) == kWater;
}

// The event cells of an exit that lie inside the room: a door, taken with up.
std::optional<Footing> doorOf(const action::stage::StageMap& map, const RoomPaths& paths, int exit)
{
    for (int r = 1; r < map.getRows() - 1; ++r) {
        for (int c = 1; c < map.getColumns() - 1; ++c) {
            if (map.event(c, r) != exit) {
                continue;
            }
            for (int below = 1; below <= 2; ++below) {
                if (paths.standable(c, r + below)) {
                    return Footing{c, r + below};
                }
            }
        }
    }
    return std::nullopt;
}

// The footing under a point: the first cell at or below it to stand on.
std::optional<Footing> footingUnder(const action::stage::StageMap& map, const RoomPaths& paths, int x, int y)
{
    const int column = x / kTile;
    for (int r = std::max(0, y / kTile); r < map.getRows(); ++r) {
        if (paths.standable(column, r)) {
            return Footing{column, r};
        }
    }
    return std::nullopt;
}

// Whether rectangles of a threat at (ax, ay) meet her body at (x, y), with
// the room she leaves them.
bool reachesHer(const std::vector<obj::HitRect>& rects, int ax, int ay, const obj::CharaObject& me, int x, int y)
{
    for (const obj::HitRect& theirs : rects) {
        for (const obj::HitRect& own : me.hitRects) {
            const obj::HitRect mine = own.facing(me.facingRight);
            if (mine.worldLeft(x) - kDodgeSlack < theirs.worldRight(ax) &&
                theirs.worldLeft(ax) < mine.worldRight(x) + kDodgeSlack &&
                mine.worldTop(y) - kDodgeSlack < theirs.worldBottom(ay) &&
                theirs.worldTop(ay) < mine.worldBottom(y) + kDodgeSlack) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

StagePlayer::StagePlayer(const ActionScene& stage, StagePlan plan, std::set<std::pair<int, int>>* boardsRead)
    : plan_(std::move(plan)), boardsRead_(boardsRead)
{
    if (const action::stage::StageData* data = stage.getStageData()) {
        tour_ = RoomTour(*data, plan_.lastRooms);
    }
}

void StagePlayer::note(const Frame& f, const std::string& what)
{
    std::ostringstream line;
    line << "frame " << frame_ << " room " << f.room;
    if (f.me != nullptr) {
        line << " at " << f.me->x << "," << f.me->y << " hp " << f.me->hp;
    }
    line << ": " << what;
    log_.push_back(line.str());
}

Hold StagePlayer::tap(Control control)
{
    // A push needs the key up the frame before.
    const auto last = tapped_.find(control);
    if (last != tapped_.end() && last->second == frame_ - 1) {
        return hold({});
    }
    tapped_[control] = frame_;
    return hold({control});
}

Hold StagePlayer::operator()(const ActionScene& stage)
{
    ++frame_;
    Frame f;
    f.stage = &stage;
    f.world = stage.getObjectManager();
    f.me = f.world != nullptr ? f.world->getPlayerChara() : nullptr;
    const action::stage::StageData* data = stage.getStageData();
    f.map = data != nullptr ? data->currentMap() : nullptr;
    f.room = action::stages::currentRoom(stage);
    if (f.me == nullptr || f.map == nullptr) {
        return {};
    }
    const bool dead = f.me->has(obj::MS_DEAD) || f.me->hp <= 0;
    if (dead && !dead_) {
        ++deaths_;
        note(f, f.world->boss != nullptr && listed(*f.world, f.world->boss.get())
                    ? "died, the boss at " + std::to_string(f.world->boss->hp) + " of " +
                          std::to_string(f.world->boss->maxHp)
                    : "died");
    }
    dead_ = dead;
    if (f.me->hp < lastHp_ && std::getenv("MORVA_PLAYER_LOG") != nullptr) {
        std::ostringstream hit;
        hit << "hurt " << lastHp_ - f.me->hp;
        for (const auto& attack : f.world->enemyAttackList) {
            if (std::abs(attack->x - f.me->x) < 200 && std::abs(attack->y - f.me->y) < 200) {
                hit << " by " << className(*attack) << " at " << attack->x << "," << attack->y << " v " << attack->vx
                    << " flags " << std::hex << attack->motionFlags << std::dec << (attack->noHit ? " nohit" : "");
                if (const auto* orb = dynamic_cast<const obj::attack::arfild::RennenAlbtraum*>(attack.get())) {
                    hit << " from " << orb->startX << "," << orb->startY << " n " << orb->counter << " d "
                        << orb->velocityX << "," << orb->velocityY;
                }
            }
        }
        if (f.world->boss != nullptr) {
            hit << " boss " << className(*f.world->boss) << " at " << f.world->boss->x << "," << f.world->boss->y;
        }
        note(f, hit.str() + " before:" + nearOrbs_);
    }
    if (std::getenv("MORVA_PLAYER_LOG") != nullptr) {
        std::ostringstream near;
        for (const auto& attack : f.world->enemyAttackList) {
            const auto* orb = dynamic_cast<const obj::attack::arfild::RennenAlbtraum*>(attack.get());
            if (orb != nullptr && std::abs(orb->x - f.me->x) < 60 && std::abs(orb->y - f.me->y) < 80) {
                near << " orb at " << orb->x << "," << orb->y << " flags " << orb->motionFlags << " from " << orb->startX
                     << "," << orb->startY << " n " << orb->counter << " d " << orb->velocityX << "," << orb->velocityY
                     << " me " << f.me->x << "," << f.me->y << " " << doing_;
            }
        }
        nearOrbs_ = near.str();
    }
    lastHp_ = f.me->hp;
    if (f.room != room_) {
        enterRoom(f);
    }
    noteBeaten(f);
    reopenWays(f);
    if ((stage.stateFlags & ActionScene::ACTION_TALK) != 0) {
        talked_ = true;
        return tap(Control::Attack);
    }
    if ((stage.stateFlags & ActionScene::ACTION_BOARD) != 0) {
        boardWait_ = 0;
        return tap(Control::Attack);
    }
    if (stage.stateFlags != ActionScene::ACTION_PLAY || dead || data->getShifter() != nullptr ||
        f.world->state != obj::STATE_PLAY) {
        moving_ = false;
        return {};
    }
    Hold chosen = play(f);
    if (std::getenv("MORVA_PLAYER_TRACE") != nullptr) {
        std::ostringstream line;
        line << "flags " << std::hex << f.me->motionFlags << std::dec << " keys";
        for (platform::Key key : chosen.keys) {
            line << ' ' << static_cast<int>(key);
        }
        if (f.world->boss != nullptr) {
            line << " boss " << f.world->boss->x << "," << f.world->boss->y << " hp " << f.world->boss->hp << " flags "
                 << std::hex << f.world->boss->motionFlags << std::dec
                 << (listed(*f.world, f.world->boss.get()) ? " listed" : "");
            if (const auto* grachia = dynamic_cast<const obj::Grachia*>(f.world->boss.get())) {
                line << " state " << grachia->bossState() << " step " << grachia->stepCounter();
            }
        }
        if (foe_ != nullptr) {
            const auto* foe = static_cast<const obj::CharaObject*>(foe_);
            if (listed(*f.world, foe)) {
                line << " foe " << foe->x << "," << foe->y << " hp " << foe->hp << " flags " << std::hex
                     << foe->motionFlags;
            }
        }
        note(f, line.str());
    }
    return chosen;
}

void StagePlayer::reopenWays(const Frame& f)
{
    // A way found shut may be a door that opens once the room's foes are
    // beaten: each foe that falls sends her to try the shut ways again.
    const int standing = static_cast<int>(std::count_if(
        f.world->activeEnemyList.begin(), f.world->activeEnemyList.end(),
        [](const obj::ObjectManager::EnemySlot& slot) { return slot.enemy != nullptr && alive(*slot.enemy); }));
    if (standing < foesStanding_) {
        tour_.unblockAll();
        if (!exit_) {
            note(f, "tries the shut ways again");
        }
    }
    foesStanding_ = standing;
}

std::string StagePlayer::className(const obj::ActionObject& chara)
{
    std::string name = typeid(chara).name();
    // The mangled name ends in the class's own name after its length.
    size_t end = name.size();
    while (end > 0 && name[end - 1] == 'E') {
        --end;
    }
    size_t start = end;
    while (start > 0 && std::isalpha(static_cast<unsigned char>(name[start - 1])) != 0) {
        --start;
    }
    return name.substr(start, end - start);
}

void StagePlayer::noteBeaten(const Frame& f)
{
    // A boss, a group's member or a shadow seen standing with life left and
    // then at none, in the world still: beaten (one that leaves the world
    // otherwise is not).
    for (const auto& slot : f.world->activeEnemyList) {
        const obj::CharaObject* foe = slot.enemy;
        if (foe == nullptr || !(isBoss(*f.world, foe) || isShadow(foe))) {
            continue;
        }
        const bool boss = isBoss(*f.world, foe);
        if (foe->hp > 0) {
            standing_.insert(foe);
            if (boss && f.stage->getBossGaugeFrame()->isVisible()) {
                gauged_.insert(foe);
            }
        } else if (standing_.erase(foe) != 0) {
            beaten_.push_back(className(*foe));
            note(f, "beat " + beaten_.back());
            if (boss && gauged_.erase(foe) == 0) {
                ungauged_.push_back(beaten_.back());
            }
        }
    }
}

void StagePlayer::enterRoom(const Frame& f)
{
    room_ = f.room;
    tour_.enter(f.room);
    // A way found shut (an arena's entrance) may be open again by now.
    tour_.unblockAll();
    exit_.reset();
    talked_ = false;
    moving_ = false;
    footingFrames_ = 0;
    blindFrames_ = 0;
    soaking_ = false;
    note(f, "entered");
    if (std::getenv("MORVA_PLAYER_MAP") != nullptr) {
        drawRoom(f);
    }
}

void StagePlayer::drawRoom(const Frame& f)
{
    // The room as the grids have it, a character a cell: ground codes as
    // digits (water '~', solid '#'), an exit's room as a letter from 'a',
    // a foe's id over all.
    const action::stage::TileGrid* foes = f.map->getEnemy();
    for (int r = 0; r < f.map->getRows(); ++r) {
        std::string line = (r < 10 ? " " : "") + std::to_string(r) + " ";
        for (int c = 0; c < f.map->getColumns(); ++c) {
            const int code = f.map->cell(c, r);
            const int exit = f.map->event(c, r);
            const int foe = foes != nullptr ? foes->get(c, r) : 0;
            char shown = code == 0 ? '.' : code == kWater ? '~' : code == 2 ? '#' : code < 10 ? char('0' + code) : '+';
            if (exit > 0) {
                shown = exit < 26 ? char('a' + exit) : '@';
            }
            if (foe > 0) {
                shown = 'E';
                line += shown;
                continue;
            }
            line += shown;
        }
        std::string ids;
        for (int c = 0; foes != nullptr && c < f.map->getColumns(); ++c) {
            if (foes->get(c, r) > 0) {
                ids += " E" + std::to_string(c) + "=" + std::to_string(foes->get(c, r));
            }
        }
        log_.push_back(line + ids);
    }
}

RoomPaths StagePlayer::pathsOf(const Frame& f) const
{
    RoomPaths paths(*f.map);
    // Until the round is over a talk that would start the end is stepped over.
    if (tour_.isLast(f.room) && !tour_.ending()) {
        std::set<Footing> avoid;
        for (const auto& talk : f.stage->getStageData()->getTalks()) {
            if (talk->getAreaId() == f.room && !talk->isShown()) {
                avoid.insert({talk->getPosi(), talk->getPosj() + 2});
                avoid.insert({talk->getPosi(), talk->getPosj() + 1});
            }
        }
        paths.avoid(avoid);
    }
    return paths;
}

void StagePlayer::doing(const Frame& f, const char* what)
{
    if (what != doing_) {
        doing_ = what;
        if (std::getenv("MORVA_PLAYER_LOG") != nullptr) {
            note(f, what);
        }
    }
}

Hold StagePlayer::play(const Frame& f)
{
    // Wherever the plan fails her and she stands stock-still, she runs
    // blind for a while.
    if (f.me->x == stillX_ && f.me->y == stillY_ && !soaking_) {
        if (++stillFrames_ > kStillFrames) {
            stillFrames_ = 0;
            blindFrames_ = kBlindFrames;
            blindDirection_ = -blindDirection_;
            note(f, "stands still and runs blind");
        }
    } else {
        stillX_ = f.me->x;
        stillY_ = f.me->y;
        stillFrames_ = 0;
    }
    if (blindFrames_ > 0) {
        doing(f, "runs blind");
        --blindFrames_;
        if (blindFrames_ % 30 < 12 && !f.me->has(obj::MS_JUMP)) {
            return steer(*f.me, f.me->x / kTile + blindDirection_ * 4, jumpReleased_);
        }
        return steer(*f.me, f.me->x / kTile + blindDirection_ * 4, jumpHeld_-- > 0);
    }
    // A heroine who stays in water to fight drowns before her foe falls:
    // out of it once her breath runs low.
    if (std::optional<Hold> surfaced = leaveWater(f)) {
        doing(f, "gets out of the water");
        return *surfaced;
    }
    const bool readsArfild = dynamic_cast<const obj::ArfildTrue*>(f.world->boss.get()) != nullptr;
    if (plan_.wary && !readsArfild && bossStands(f) && bossFightOn(f)) {
        if (std::optional<Hold> aside = dodge(f)) {
            doing(f, "steps out of an attack's way");
            return *aside;
        }
    }
    const obj::CharaObject* foe = foeToFight(f);
    // In the air a foe out of reach waits for her to land (up out of a hole,
    // she lands beside it first).
    // A wary fight under way goes on in the air (down a slope her feet
    // leave the ground a frame now and then).
    const bool fighting = plan_.wary && foe != nullptr && foe == foe_ && fightFrames_ > 0;
    if (foe != nullptr && f.me->has(obj::MS_JUMP) && !isBoss(*f.world, foe) && !fighting &&
        (std::abs(foe->x - f.me->x) > kSlashReach + 10 || std::abs(foe->y - f.me->y) > 90)) {
        foe = nullptr;
    }
    if (foe != nullptr) {
        soaking_ = false;
        if (foe != foe_) {
            foe_ = foe;
            if (std::getenv("MORVA_PLAYER_LOG") != nullptr) {
                note(f, std::string("fights ") + typeid(*foe).name() + " hp " + std::to_string(foe->hp) + " at " +
                            std::to_string(foe->x) + "," + std::to_string(foe->y));
            }
        }
        doing(f, isBoss(*f.world, foe) ? "fights the boss" : "fights a foe");
        return fight(f, *foe);
    }
    fightFrames_ = 0;
    if (std::optional<Hold> passed = passMudMan(f)) {
        doing(f, "waits for a mud man to sink");
        return *passed;
    }
    if (std::optional<Hold> soaked = soak(f)) {
        doing(f, "soaks");
        return *soaked;
    }
    if (std::optional<Hold> fetched = fetchItem(f)) {
        doing(f, "fetches");
        return *fetched;
    }
    if (std::optional<Hold> read = readBoard(f)) {
        doing(f, "goes to a board");
        return *read;
    }
    if (std::optional<Hold> talk = startTalk(f)) {
        doing(f, "goes to the talk");
        return *talk;
    }
    if (std::optional<Hold> goal = reachGoal(f)) {
        doing(f, "goes to the goal");
        return *goal;
    }
    if (std::optional<Hold> left = leaveRoom(f)) {
        doing(f, "goes on");
        return *left;
    }
    doing(f, "waits");
    return {};
}

std::optional<Hold> StagePlayer::leaveWater(const Frame& f)
{
    const auto* player = dynamic_cast<const obj::Player*>(f.me);
    if (player == nullptr || player->breathCounter < kBreathLow || !inWater(*f.map, *f.me)) {
        return std::nullopt;
    }
    // To the nearest dry footing, of the way she came when both are as near.
    const RoomPaths paths = pathsOf(f);
    const Footing at = RoomPaths::footingAt(f.me->x, f.me->y);
    for (int d = 1; d < f.map->getColumns(); ++d) {
        for (const int side : {-1, 1}) {
            const int column = at.column + side * d;
            for (int row = at.row - 3; row <= at.row; ++row) {
                if (paths.standable(column, row) && f.map->cell(column, row - 1) != kWater) {
                    const bool up = row < at.row || f.map->cell(column, row - 1) != 0;
                    if (!f.me->has(obj::MS_JUMP) && jumpReleased_) {
                        jumpHeld_ = kJumpFrames;
                        return steer(*f.me, column, true);
                    }
                    (void)up;
                    return steer(*f.me, column, jumpHeld_-- > 0);
                }
            }
        }
    }
    return std::nullopt;
}

void StagePlayer::seeAttacks(const Frame& f)
{
    // Each attack is followed along the way it moved since the last frame;
    // a shot still to show is a threat from the frame it shows until it
    // has played.
    std::map<const void*, std::pair<int, int>> seen;
    threats_.clear();
    for (const auto& attack : f.world->enemyAttackList) {
        if (attack->disabled) {
            continue;
        }
        seen[attack.get()] = {attack->x, attack->y};
        Threat threat;
        threat.x = attack->x;
        threat.y = attack->y;
        threat.to = kDodgeFrames;
        if (const auto last = attacksSeen_.find(attack.get()); last != attacksSeen_.end()) {
            threat.vx = attack->x - last->second.first;
            threat.vy = attack->y - last->second.second;
        }
        if (const auto* shot = dynamic_cast<const obj::attack::AnimationAttack*>(attack.get())) {
            threat.from = std::max(0, shot->appearDelay - shot->counter);
            threat.to = threat.from + kShownFrames;
        }
        for (const obj::HitRect& rect : attack->hitRects) {
            threat.rects.push_back(rect.facing(attack->facingRight));
        }
        threats_.push_back(std::move(threat));
    }
    attacksSeen_ = std::move(seen);
    // A boss flying over her drops what it throws on her head: the column
    // under it, down to her feet, is kept clear while it is above her head.
    const obj::CharaObject* boss = f.world->boss.get();
    const obj::HitRect body = f.me->hitRects.empty() ? obj::HitRect{} : f.me->hitRects.front();
    if (boss != nullptr && alive(*boss) && boss->gravitySuspended && boss->y < body.worldTop(f.me->y) - kFoeAbove) {
        Threat under;
        under.x = boss->x;
        under.y = boss->y;
        if (bossSeen_) {
            under.vx = boss->x - bossSeen_->first;
            under.vy = boss->y - bossSeen_->second;
        }
        under.to = kDodgeFrames / 2;
        under.rects.push_back(
            obj::HitRect{0, 0, -kDropHalfWidth, kDropHalfWidth, 0, body.worldBottom(f.me->y) - boss->y});
        threats_.push_back(std::move(under));
    }
    bossSeen_ = boss != nullptr ? std::optional<std::pair<int, int>>({boss->x, boss->y}) : std::nullopt;
}

std::optional<Hold> StagePlayer::dodge(const Frame& f)
{
    seeAttacks(f);
    if (threats_.empty() || f.me->has(obj::MS_DAMAGE)) {
        dodgeFrames_ = 0;
        return std::nullopt;
    }
    const int standing = firstHitWalking(f, 0);
    if (dodgeFrames_ > 0) {
        --dodgeFrames_;
        if (firstHitWalking(f, dodgeDirection_) >= standing) {
            return hold({dodgeDirection_ > 0 ? Control::Right : Control::Left});
        }
    }
    if (standing > kDodgeFrames) {
        return std::nullopt;
    }
    const int left = firstHitWalking(f, -1);
    const int right = firstHitWalking(f, 1);
    if (std::max(left, right) <= standing) {
        return std::nullopt;
    }
    dodgeDirection_ = right >= left ? 1 : -1;
    dodgeFrames_ = kDodgeHold;
    if (std::getenv("MORVA_PLAYER_LOG") != nullptr) {
        note(f, "an attack in " + std::to_string(standing) + " frames; walking left " + std::to_string(left) +
                    ", right " + std::to_string(right));
    }
    return hold({dodgeDirection_ > 0 ? Control::Right : Control::Left});
}

int StagePlayer::firstHitWalking(const Frame& f, int direction) const
{
    // She walks along her footing's row to its end at most.
    const RoomPaths paths(*f.map);
    const Footing at = RoomPaths::footingAt(f.me->x, f.me->y);
    const auto footed = [&](int column) {
        return paths.standable(column, at.row) || paths.standable(column, at.row - 1) ||
               paths.standable(column, at.row + 1);
    };
    int lastColumn = at.column;
    while (direction != 0 && footed(lastColumn + direction) && std::abs(lastColumn - at.column) < 12) {
        lastColumn += direction;
    }
    const bool flying = f.me->has(obj::MS_JUMP);
    const int speed = std::max(3, f.me->walkSpeed);
    // In the air nothing stops her going across.
    const int limit = flying ? f.me->x + direction * speed * kDodgeFrames : lastColumn * kTile + kTile / 2;
    for (int t = 0; t <= kDodgeFrames; ++t) {
        // In the air she falls as she goes (gravity adds a pixel a frame),
        // as far as the floor she left at most.
        const int y = flying ? std::min(f.me->y + static_cast<int>(f.me->vy) * t + t * (t + 1) / 2, f.me->y + 200)
                             : f.me->y;
        int x = f.me->x + direction * speed * t;
        if (direction > 0) {
            x = std::min(x, std::max(limit, f.me->x));
        } else if (direction < 0) {
            x = std::max(x, std::min(limit, f.me->x));
        }
        for (const Threat& threat : threats_) {
            if (t < threat.from || t > threat.to) {
                continue;
            }
            const int ax = threat.xAt(t);
            const int ay = threat.yAt(t);
            if (reachesHer(threat.rects, ax, ay, *f.me, x, y)) {
                return t;
            }
        }
    }
    return kDodgeFrames + 1;
}

std::optional<Hold> StagePlayer::passMudMan(const Frame& f)
{
    // A mud man under the ground cannot be hit: it travels under her and
    // comes up with a blow that does little harm. She waits, out of its
    // way, for it to rise and be fought.
    if (!targetX_) {
        return std::nullopt;
    }
    const int direction = *targetX_ > f.me->x ? 1 : -1;
    for (const auto& slot : f.world->activeEnemyList) {
        const auto* mud = dynamic_cast<const obj::enemy::MudMan*>(slot.enemy);
        if (mud == nullptr || !alive(*mud) || mud->burrowState >= obj::enemy::MudMan::BURROW_SINKING) {
            continue;
        }
        const int ahead = (mud->x - f.me->x) * direction;
        if (ahead < -20 || ahead > kMudWait || std::abs(mud->y - f.me->y) > 110 ||
            std::abs(*targetX_ - f.me->x) < std::abs(mud->x - f.me->x) - 40) {
            continue;
        }
        if (f.me->has(obj::MS_JUMP)) {
            return hold({});
        }
        if (ahead < kMudKeepOff) {
            return hold({direction > 0 ? Control::Left : Control::Right});
        }
        if ((direction > 0) != f.me->facingRight) {
            return hold({direction > 0 ? Control::Right : Control::Left});
        }
        return hold({});
    }
    return std::nullopt;
}

bool StagePlayer::bossFightOn(const Frame& f) const
{
    // A boss is fought in its own room: one taken along into the room of a
    // restart stands where the boss room had it (in a wall, as likely as
    // not) until the boss room places it again. There the room's talk comes
    // first; a talk spent before (a restart after a death) starts nothing
    // again, and the boss fights at once.
    if (!tour_.isLast(f.room) && tour_.rooms().size() > 1) {
        return false;
    }
    const action::cmp::hud::IBossGaugeFrame* gauge = f.stage->getBossGaugeFrame();
    return talked_ || (gauge != nullptr && gauge->isVisible()) || !hasTalkToCome(f);
}

bool StagePlayer::hasTalkToCome(const Frame& f) const
{
    for (const auto& talk : f.stage->getStageData()->getTalks()) {
        if (talk->getAreaId() == f.room && !talk->isShown()) {
            return true;
        }
    }
    return false;
}

bool StagePlayer::bossStands(const Frame& f) const
{
    if (f.world->boss != nullptr && listed(*f.world, f.world->boss.get()) && alive(*f.world->boss)) {
        return true;
    }
    if (f.world->multiBoss != nullptr) {
        for (const auto& member : f.world->multiBoss->bossList) {
            if (listed(*f.world, member.get()) && alive(*member)) {
                return true;
            }
        }
    }
    return false;
}

const obj::CharaObject* StagePlayer::foeToFight(const Frame& f) const
{
    const obj::CharaObject* nearest = nullptr;
    int nearestDistance = 0;
    for (const auto& slot : f.world->activeEnemyList) {
        const obj::CharaObject* foe = slot.enemy;
        if (foe == nullptr || !alive(*foe)) {
            continue;
        }
        const bool boss = isBoss(*f.world, foe);
        if (boss && !bossFightOn(f)) {
            continue;
        }
        // A mud man is fought above the ground and on her own footing: each
        // blow throws it off its feet, so a run of slashes keeps its punch
        // from coming. One below her ledge follows her under the ground and
        // rises beneath her wherever she goes down to it, so she goes on and
        // fights it where she lands.
        if (const auto* mud = dynamic_cast<const obj::enemy::MudMan*>(foe);
            mud != nullptr && (mud->burrowState >= obj::enemy::MudMan::BURROW_SINKING ||
                               std::abs(mud->y - f.me->y) > kFoeAbove)) {
            continue;
        }
        const int dx = std::abs(foe->x - f.me->x);
        const int dy = std::abs(foe->y - f.me->y);
        // A boss, or a shadow that bars the way of its room, is fought
        // wherever it goes in the room.
        if (!boss && !isShadow(foe) && (dx > kEngageAcross || dy > kEngageUpDown)) {
            continue;
        }
        const int distance = dx + 2 * dy;
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = foe;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void StagePlayer::learnHovers(const Frame& f, const obj::CharaObject& boss)
{
    // Where a flying boss holds still above her a while is a place it comes
    // back to.
    if (bossStill_ && bossStill_->first == boss.x && bossStill_->second == boss.y) {
        if (++bossStillFrames_ == kHoverFrames && boss.y < f.me->y - kFoeAbove) {
            const bool known = std::any_of(hovers_.begin(), hovers_.end(), [&](const auto& h) {
                return std::abs(h.first - boss.x) < 40 && std::abs(h.second - boss.y) < 40;
            });
            if (!known) {
                hovers_.emplace_back(boss.x, boss.y);
                note(f, "sees the boss hover at " + std::to_string(boss.x) + "," + std::to_string(boss.y));
            }
        }
    } else {
        bossStill_ = std::make_pair(boss.x, boss.y);
        bossStillFrames_ = 0;
    }
}

std::optional<std::pair<Footing, int>> StagePlayer::vantage(const Frame& f) const
{
    // The footing beside a hover place (not under it, where its shots
    // fall) from which a slash reaches it, the nearest such.
    const RoomPaths paths(*f.map);
    std::optional<std::pair<Footing, int>> best;
    int bestScore = 0;
    for (const auto& [hx, hy] : hovers_) {
        for (int r = 1; r < f.map->getRows(); ++r) {
            for (int c = 1; c < f.map->getColumns() - 1; ++c) {
                if (!paths.standable(c, r)) {
                    continue;
                }
                const int sx = c * kTile + kTile / 2;
                const int sy = r * kTile - RoomPaths::kFeet;
                const int across = std::abs(sx - hx);
                const int below = sy - hy;
                if (across < kVantageNear || across > kSlashReach || below < 0 || below > kFoeAbove * 2) {
                    continue;
                }
                const int score = across + below;
                if (!best || score < bestScore) {
                    best = std::make_pair(Footing{c, r}, hx);
                    bestScore = score;
                }
            }
        }
    }
    return best;
}

Hold StagePlayer::fight(const Frame& f, const obj::CharaObject& foe)
{
    const obj::CharaObject& me = *f.me;
    ++fightFrames_;
    if (const auto* arfild = dynamic_cast<const obj::ArfildTrue*>(&foe); arfild != nullptr && plan_.wary) {
        return keepFromArfild(f, *arfild);
    }
    // A flying boss out of reach is awaited beside a place it hovers at.
    if (plan_.wary && isBoss(*f.world, &foe) && foe.gravitySuspended) {
        learnHovers(f, foe);
        const bool inReach = std::abs(foe.x - me.x) <= kSlashReach + 20 && std::abs(foe.y - me.y) <= 90;
        const auto spot = inReach ? std::nullopt : vantage(f);
        if (spot) {
            if (std::optional<Hold> went = goTo(f, spot->first)) {
                return *went;
            }
            if (!me.has(obj::MS_JUMP)) {
                const int hx = spot->second;
                return (hx > me.x) != me.facingRight ? hold({hx > me.x ? Control::Right : Control::Left}) : hold({});
            }
        }
    }
    const int dx = foe.x - me.x;
    const int dy = foe.y - me.y;
    const Control toward = dx > 0 ? Control::Right : Control::Left;
    if (std::optional<Hold> freed = liberate(f, foe)) {
        return *freed;
    }
    if (slashProof(foe)) {
        return fightFromAfar(f, foe);
    }
    if (const auto* grachia = dynamic_cast<const obj::Grachia*>(&foe)) {
        if (std::optional<Hold> kept = keepFromGrachia(f, *grachia)) {
            return *kept;
        }
    } else if (dodgedFoe(foe)) {
        if (std::optional<Hold> dodged = dodge(f, foe)) {
            return *dodged;
        }
    }
    if (std::optional<Hold> called = callPartner(f, foe)) {
        return *called;
    }
    if (me.has(obj::MS_JUMP)) {
        // In the air: a slash at a foe within reach, else on toward it.
        if (std::abs(dx) <= kSlashReach + 10 && std::abs(dy) < 90 && (dx > 0) == me.facingRight) {
            return tap(Control::Attack);
        }
        const bool rising = jumpHeld_-- > 0;
        return rising ? hold({toward, Control::Jump}) : hold({toward});
    }
    // Out of reach above or below, on other footing: the way there first.
    if (std::abs(dy) > 100 || (dy < -kFoeAbove && std::abs(dx) > kSlashReach * 2)) {
        const RoomPaths paths = pathsOf(f);
        if (const std::optional<Footing> under = footingUnder(*f.map, paths, foe.x, foe.y)) {
            if (std::optional<Hold> went = goTo(f, *under)) {
                return *went;
            }
        }
    }
    if (std::abs(dx) >= kBackedOff) {
        backingOff_ = false;
    }
    if (std::abs(dx) > kSlashReach) {
        if (cornered(f, -dx)) {
            // Her foe stands over a hole or beyond a wall: she waits at the edge.
            return (dx > 0) != me.facingRight ? hold({toward}) : hold({});
        }
        if (std::abs(dx) > kDashDistance) {
            // A walk becomes a dash by letting go for a frame and pressing again.
            const bool walking = me.has(obj::MS_MOVE) && !me.has(obj::MS_DASH | obj::MS_JUMP);
            dashReleased_ = walking && !dashReleased_;
            return dashReleased_ ? hold({}) : hold({toward});
        }
        return hold({toward});
    }
    // Too near, where its blows reach her: a few steps back before she
    // turns to strike again.
    if (std::abs(dx) < kTooClose && !me.has(obj::MS_ATTACK) && std::abs(dy) < kFoeAbove && !cornered(f, dx)) {
        backingOff_ = true;
    }
    if (backingOff_ && !me.has(obj::MS_ATTACK) && !cornered(f, dx)) {
        return hold({dx > 0 ? Control::Left : Control::Right});
    }
    backingOff_ = false;
    if ((dx > 0) != me.facingRight && std::abs(dx) > 4) {
        return hold({toward});
    }
    if (dy < -kFoeAbove && jumpReleased_) {
        jumpHeld_ = 12;
        jumpReleased_ = false;
        return hold({Control::Jump});
    }
    jumpReleased_ = true;
    if (std::optional<Hold> skilled = useSkill(f, foe)) {
        return *skilled;
    }
    return tap(Control::Attack);
}

bool StagePlayer::cornered(const Frame& f, int dx) const
{
    // A step back would bring her against a wall or over an edge.
    const int back = dx > 0 ? -1 : 1;
    const Footing at = RoomPaths::footingAt(f.me->x + back * 24, f.me->y);
    const RoomPaths paths(*f.map);
    // Up or down a slope the feet stand a row off.
    return !paths.standable(at.column, at.row) && !paths.standable(at.column, at.row - 1) &&
           !paths.standable(at.column, at.row + 1);
}

std::optional<Hold> StagePlayer::dodge(const Frame& f, const obj::CharaObject& foe)
{
    const obj::CharaObject& me = *f.me;
    const int side = me.x < foe.x ? -1 : 1;
    for (const auto& attack : f.world->enemyAttackList) {
        const std::string kind = className(*attack);
        if (kind == "RollScythe" && std::abs(me.x - foe.x) < kScytheClear) {
            // Out of the scythe's round while it flies; against a wall she
            // can only take it.
            if (cornered(f, foe.x - me.x) || me.has(obj::MS_JUMP)) {
                return std::nullopt;
            }
            return hold({side > 0 ? Control::Right : Control::Left});
        }
        if (me.has(obj::MS_DAMAGE)) {
            continue;
        }
        // A bat flying at her along the floor, near: over it.
        const int ahead = (me.x - attack->x) * side;
        const bool between = (attack->x - foe.x) * side > 0;
        if (kind == "AnimationAttack" && between && ahead > 0 && ahead < kBatJump &&
            std::abs(attack->y - me.y) < kBatHeight && !me.has(obj::MS_JUMP) && jumpReleased_) {
            jumpHeld_ = kJumpFrames;
            jumpReleased_ = false;
            return hold({Control::Jump});
        }
    }
    return std::nullopt;
}

std::optional<Hold> StagePlayer::keepFromGrachia(const Frame& f, const obj::Grachia& boss)
{
    const obj::CharaObject& me = *f.me;
    if (me.has(obj::MS_DAMAGE)) {
        return hold({});
    }
    const int width = f.map->getColumns() * kTile;
    const int away = me.x >= boss.x ? 1 : -1;
    const int toward = -away;
    const int gap = std::abs(me.x - boss.x);
    const int state = boss.bossState();
    const int step = boss.stepCounter();
    if (state == obj::Grachia::STATE_GROUND_ATTACK && step == 1 && std::getenv("MORVA_PLAYER_LOG") != nullptr) {
        note(f, "her ground attack at " + std::to_string(gap) + (gap >= obj::Grachia::BAT_DISTANCE ? " bats" : " scythe"));
    }

    // Her scythe: out of the stretch it sweeps from where it is to the
    // farthest it goes from now on.
    for (const auto& attack : f.world->enemyAttackList) {
        const auto* scythe = dynamic_cast<const obj::attack::melmil::RollScythe*>(attack.get());
        if (scythe == nullptr) {
            continue;
        }
        const int farthest = scythe->returning ? scythe->x : boss.x + (scythe->facingRight ? kScytheOut : -kScytheOut);
        const int low = std::min(scythe->x, farthest) - kScytheReach;
        const int high = std::max(scythe->x, farthest) + kScytheReach;
        if (me.x > low && me.x < high) {
            doing(f, "runs from the scythe");
            return clearOfOrbs(f, me.x * 2 >= low + high ? 1 : -1, true);
        }
        doing(f, "waits out the scythe");
        return clearOfOrbs(f, 0);
    }
    // Her bats: run at them and over them, or strike her from behind them.
    const obj::attack::AnimationAttack* nearestBat = nullptr;
    for (const auto& attack : f.world->enemyAttackList) {
        const auto* bat = dynamic_cast<const obj::attack::AnimationAttack*>(attack.get());
        if (bat == nullptr || bat->velocityX * static_cast<float>(me.x - bat->x) <= 0.0F ||
            std::abs(bat->y - me.y) > 80) {
            continue;
        }
        if (nearestBat == nullptr || std::abs(bat->x - me.x) < std::abs(nearestBat->x - me.x)) {
            nearestBat = bat;
        }
    }
    if (nearestBat != nullptr) {
        const int direction = nearestBat->x > me.x ? 1 : -1;
        const Control ahead = direction > 0 ? Control::Right : Control::Left;
        if (me.has(obj::MS_JUMP)) {
            return jumpHeld_-- > 0 ? hold({ahead, Control::Jump}) : hold({ahead});
        }
        if (std::abs(nearestBat->x - me.x) < kBatLeap && !nearestBat->has(obj::MS_INVINCIBLE) && jumpReleased_) {
            doing(f, "leaps the bats");
            jumpReleased_ = false;
            jumpHeld_ = kJumpFrames;
            return hold({ahead, Control::Jump});
        }
        jumpReleased_ = true;
        doing(f, "runs at the bats");
        return run(f, direction);
    }
    jumpReleased_ = true;
    if (me.has(obj::MS_JUMP)) {
        // Over her to her other side, the jump held to its height.
        const Control onward = crossing_ > 0 ? Control::Right : Control::Left;
        if (crossing_ == 0) {
            return hold({});
        }
        return jumpHeld_-- > 0 ? hold({onward, Control::Jump}) : hold({onward});
    }
    crossing_ = 0;
    // In a leap: under where she comes down, out of the orbs' lines.
    if (state == obj::Grachia::STATE_DASHING_LEAP || state == obj::Grachia::STATE_STRAIGHT_LEAP) {
        int landing = boss.x;
        if (state == obj::Grachia::STATE_DASHING_LEAP) {
            landing = boss.dashSpeed > 0 ? obj::Grachia::RIGHT_EDGE : obj::Grachia::LEFT_EDGE;
        }
        // On the side toward the room's middle, not against a wall.
        const int side = landing * 2 < width ? 1 : -1;
        const int spot = landing + side * kSlashReach;
        doing(f, "waits for her landing");
        return clearOfOrbs(f, std::abs(me.x - spot) <= kBoltSlack ? 0 : (spot > me.x ? 1 : -1));
    }
    // As her stand runs out: off beyond the scythe's round, short of the bats'.
    const bool throwNear = (state == obj::Grachia::STATE_STAND && step >= kStandOffFrom) ||
                           (state == obj::Grachia::STATE_GROUND_ATTACK && step <= 1);
    if (throwNear) {
        doing(f, "stands off");
        if (gap < kStandOffNear) {
            return clearOfOrbs(f, away, gap < kSlashReach);
        }
        if (gap > kStandOffFar) {
            return clearOfOrbs(f, toward, gap > kDashDistance + kStandOffFar);
        }
        return clearOfOrbs(f, 0);
    }
    // At her, turned aside only by an orb in flight that would meet her.
    // On the way to her she walks on under the orbs: each is aimed at
    // where she was when it was let go, and a steady walk leaves that.
    if (gap <= kSlashReach && orbMeets(f, 0)) {
        doing(f, "steps aside from an orb");
        return clearOfOrbs(f, toward);
    }
    doing(f, "strikes");
    return std::nullopt;
}

void StagePlayer::seeArfildAttacks(const Frame& f, const obj::ArfildTrue& boss)
{
    namespace arfild = obj::attack::arfild;
    std::map<const void*, std::pair<int, int>> seen;
    threats_.clear();
    // What a jewel carries stays where it is until the jewel arrives.
    std::map<const void*, int> carried;
    for (const auto& attack : f.world->enemyAttackList) {
        if (const auto* jewel = dynamic_cast<const arfild::MagicJewel*>(attack.get())) {
            if (const obj::AttackObject* held = jewel->linkedAttack.get(); held != nullptr && jewel->step > 0.0F) {
                carried[held] = static_cast<int>(std::ceil((1.0F - jewel->t) / jewel->step));
            }
        }
    }
    for (const auto& attack : f.world->enemyAttackList) {
        if (attack->disabled || dynamic_cast<const arfild::MagicJewel*>(attack.get()) != nullptr) {
            continue;
        }
        seen[attack.get()] = {attack->x, attack->y};
        Threat threat;
        threat.x = attack->x;
        threat.y = attack->y;
        threat.to = kArfildHorizon;
        const auto last = attacksSeen_.find(attack.get());
        if (last != attacksSeen_.end()) {
            threat.vx = attack->x - last->second.first;
            threat.vy = attack->y - last->second.second;
        }
        const auto held = carried.find(attack.get());
        const int release = held != carried.end() ? held->second : 0;
        if (const auto* strike = dynamic_cast<const obj::Slash*>(attack.get())) {
            // A strike lands once, as its delay runs out.
            if (strike->finished && !strike->has(obj::MS_INVINCIBLE)) {
                continue;
            }
            threat.from = std::max(0, strike->delay - strike->counter - 1);
            threat.to = threat.from + 2;
        } else if (const auto* flame = dynamic_cast<const obj::attack::blood::HellFlame*>(attack.get())) {
            const int hit = flame->delayFrames + flame->hitStep * flame->period - flame->counter;
            if (hit < 0) {
                continue;
            }
            threat.from = std::max(0, hit - 2);
            threat.to = hit + 1;
        } else if (const auto* bar = dynamic_cast<const arfild::NahertBlitz*>(attack.get())) {
            // Harmless while it charges; it grows where it stands, then sweeps.
            int charging = 0;
            int growing = 0;
            int sweeping = bar->moveFrames;
            if (bar->has(obj::MS_INVINCIBLE)) {
                const int alpha = bar->lightRecord != nullptr ? bar->lightRecord->getAlpha() : 0;
                charging = release + (255 - alpha + arfild::NahertBlitz::CHARGE_STEP - 1) /
                                         arfild::NahertBlitz::CHARGE_STEP;
                growing = arfild::NahertBlitz::GROWTH_STEPS;
            } else if (bar->has(obj::MS_DASH)) {
                growing = std::max(1, static_cast<int>(std::ceil((bar->maxScale - bar->scale) / bar->scaleStep)));
            } else if (bar->has(obj::MS_MOVE)) {
                sweeping = bar->moveFrames - bar->counter;
            } else {
                continue;
            }
            // Once it is lit, the whole stretch it is still to sweep is
            // kept clear: inside it, nothing is out of its way for long.
            threat.from = charging;
            threat.to = charging + growing + sweeping;
            const int swept = bar->speed * sweeping;
            for (obj::HitRect rect : attack->hitRects) {
                rect = rect.facing(attack->facingRight);
                int& low = bar->vertical ? rect.left : rect.top;
                int& high = bar->vertical ? rect.right : rect.bottom;
                low += std::min(0, swept);
                high += std::max(0, swept);
                threat.rects.push_back(rect);
            }
        } else if (const auto* wave = dynamic_cast<const obj::attack::berferm::ZanWave*>(attack.get())) {
            const int waiting = std::max(0, wave->delayFrames - wave->counter);
            threat.from = waiting;
            threat.moveFrom = waiting;
            threat.vx = static_cast<int>(wave->facingRight ? wave->speed : -wave->speed);
            if (wave->counter > wave->delayFrames) {
                threat.vx = static_cast<int>(wave->vx);
            }
        } else if (dynamic_cast<const obj::SwordWave*>(attack.get()) != nullptr) {
            threat.vx = static_cast<int>(attack->vx);
        } else if (const auto* blade = dynamic_cast<const arfild::FriesCutter*>(attack.get())) {
            threat.from = release;
            threat.moveFrom = release;
            threat.vx = static_cast<int>(blade->velocityX);
            threat.vy = static_cast<int>(blade->velocityY);
        } else if (const auto* orb = dynamic_cast<const arfild::RennenAlbtraum*>(attack.get())) {
            if (orb->motionFlags == obj::MS_MOVE) {
                threat.vx = static_cast<int>(orb->velocityX);
                threat.vy = static_cast<int>(orb->velocityY);
            } else {
                // Not yet aimed: it flies at where she is as it is let go;
                // one low and near leaves her no time, so she keeps off it.
                threat.aimSpeed = kOrbSpeed;
                threat.aimBelow = kOrbAim;
                threat.from = release;
                threat.moveFrom = release;
                threat.to = release + kOrbLookAhead;
                if (orb->y >= f.me->y - kOrbLowWait) {
                    Threat near;
                    near.x = orb->x;
                    near.y = orb->y;
                    near.to = release;
                    near.rects.push_back(obj::HitRect{0, 0, -kOrbKeepOff / 2, kOrbKeepOff / 2, -kOrbKeepOff / 2,
                                                      kOrbKeepOff / 2});
                    threats_.push_back(std::move(near));
                }
            }
        } else {
            // A wind cutter and the rest: along the way it moved, a while.
            threat.from = release;
            threat.to = release + kDodgeFrames / 2;
        }
        if (threat.rects.empty()) {
            for (const obj::HitRect& rect : attack->hitRects) {
                threat.rects.push_back(rect.facing(attack->facingRight));
            }
        }
        threats_.push_back(std::move(threat));
    }
    attacksSeen_ = std::move(seen);

    const int state = boss.bossState();
    if (state == obj::ArfildTrue::STATE_LEAPING) {
        // Where the leap comes down: a player this near it then is cut.
        int x = boss.x;
        int y = boss.y;
        int vy = static_cast<int>(boss.vy);
        int t = 0;
        while (y < arfildGroundY_ && t < kArfildHorizon) {
            ++t;
            x += boss.jumpSpeedX;
            vy = std::min(vy + kArfildFall, kArfildFallLimit);
            y += vy;
        }
        Threat landing;
        landing.x = x;
        landing.y = f.me->y;
        landing.from = std::max(0, t - 2);
        landing.to = t + 4;
        landing.rects.push_back(obj::HitRect{0, 0, -kArfildCutReach, kArfildCutReach, -kTile, kTile});
        threats_.push_back(std::move(landing));
    } else if (state == obj::ArfildTrue::STATE_ATTACKING) {
        const int front = boss.facingRight ? 1 : -1;
        if (boss.attackPattern == obj::ArfildTrue::PATTERN_COMBO) {
            // The combo's second hit lunges ahead of him.
            Threat ahead;
            ahead.x = boss.x;
            ahead.y = boss.y;
            ahead.to = kArfildComboFrames;
            ahead.rects.push_back(obj::HitRect{0, 0, front > 0 ? -kArfildBehind : -kArfildLunge,
                                               front > 0 ? kArfildLunge : kArfildBehind, -kArfildCutReach,
                                               kArfildCutReach});
            threats_.push_back(std::move(ahead));
        } else if (boss.attackPattern == obj::ArfildTrue::PATTERN_THRUST &&
                   boss.stepCounter() < obj::ArfildTrue::SWORD_WAVE_STEP) {
            // The thrust's wave, still to be sent.
            Threat wave;
            wave.x = boss.x + front * kSwordWaveAhead;
            wave.y = boss.y;
            wave.from = obj::ArfildTrue::SWORD_WAVE_STEP - boss.stepCounter();
            wave.moveFrom = wave.from;
            wave.to = kArfildHorizon;
            wave.vx = front * static_cast<int>(boss.values.zanWaveSpeed * kSwordWaveFactor);
            wave.rects.push_back(kSwordWaveBox.facing(front > 0));
            threats_.push_back(std::move(wave));
        }
    }
}

int StagePlayer::firstHitGoing(const Frame& f, int targetX, bool jump, int horizon) const
{
    const obj::CharaObject& me = *f.me;
    const int speed = std::max(3, me.walkSpeed);
    // A long way is dashed (twice the walk) after the first steps; in the
    // air she drifts.
    const bool dashing = std::abs(targetX - me.x) > kDashDistance / 2;
    const bool flying = me.has(obj::MS_JUMP);
    const RoomPaths paths(*f.map);
    const std::optional<Footing> floor = footingUnder(*f.map, paths, me.x, me.y);
    const int floorY = floor ? floor->row * kTile - RoomPaths::kFeet : me.y;
    const auto placeAt = [&](int t) {
        int covered = speed * t;
        if (jump || flying) {
            covered = kArfildAirSpeed * t;
        } else if (dashing) {
            covered = speed * std::min(t, kDashAfter) + 2 * speed * std::max(0, t - kDashAfter);
        }
        const int step = std::min(covered, std::abs(targetX - me.x));
        const int x = me.x + (targetX >= me.x ? step : -step);
        int y = me.y;
        if (jump) {
            y = me.y - kJumpRise[static_cast<size_t>(std::min<int>(t, std::size(kJumpRise) - 1))];
        } else if (flying) {
            y = std::min(me.y + static_cast<int>(me.vy) * t + t * (t + 1) / 2, std::max(me.y, floorY));
        }
        return std::make_pair(x, y);
    };
    // An aimed threat takes its way from where she will be as it starts.
    std::vector<std::pair<float, float>> aims(threats_.size());
    for (size_t i = 0; i < threats_.size(); ++i) {
        const Threat& threat = threats_[i];
        if (threat.aimSpeed > 0.0F) {
            const auto [x, y] = placeAt(threat.moveFrom);
            const float ax = static_cast<float>(x - threat.x);
            const float ay = static_cast<float>(y + threat.aimBelow - threat.y);
            const float length = std::max(1.0F, std::hypot(ax, ay));
            aims[i] = {ax / length * threat.aimSpeed, ay / length * threat.aimSpeed};
        }
    }
    for (int t = 0; t <= horizon; ++t) {
        const auto [x, y] = placeAt(t);
        for (size_t i = 0; i < threats_.size(); ++i) {
            const Threat& threat = threats_[i];
            if (t < threat.from || t > threat.to) {
                continue;
            }
            int ax = threat.xAt(t);
            int ay = threat.yAt(t);
            if (threat.aimSpeed > 0.0F) {
                const float flown = static_cast<float>(std::max(0, t - threat.moveFrom));
                ax = threat.x + static_cast<int>(aims[i].first * flown);
                ay = threat.y + static_cast<int>(aims[i].second * flown);
            }
            if (reachesHer(threat.rects, ax, ay, me, x, y)) {
                return t;
            }
        }
    }
    return horizon + 1;
}

Hold StagePlayer::keepFromArfild(const Frame& f, const obj::ArfildTrue& boss)
{
    const obj::CharaObject& me = *f.me;
    const RoomPaths paths(*f.map);
    const Footing at = RoomPaths::footingAt(me.x, me.y);
    const std::optional<Footing> floor = footingUnder(*f.map, paths, me.x, me.y);
    const int floorY = floor ? floor->row * kTile - RoomPaths::kFeet : me.y;
    // He stands with his feet on her floor.
    arfildGroundY_ = floorY + RoomPaths::kFeet - boss.footRect.offsetY;
    seeArfildAttacks(f, boss);
    if (me.has(obj::MS_DAMAGE)) {
        return hold({});
    }
    const int width = f.map->getColumns() * kTile;
    const int state = boss.bossState();
    const bool inReachUpDown = std::abs(boss.y - me.y) < kArfildReachUp;
    const bool open = inReachUpDown && alive(boss) &&
                      (state == obj::ArfildTrue::STATE_IDLE || state == obj::ArfildTrue::STATE_CASTING ||
                       state == obj::ArfildTrue::STATE_RISING);
    // The places she wants: beside him, on either side, while he stands
    // open to her blade; else where she is, with room about her for the
    // leap to come.
    std::vector<int> wanted;
    if (open) {
        const int side = me.x >= boss.x ? 1 : -1;
        wanted = {boss.x + side * kArfildStrike, boss.x - side * kArfildStrike};
    } else {
        wanted = {std::clamp(me.x, kArfildWallRoom, width - kArfildWallRoom)};
    }
    const auto offWanted = [&](int x) {
        int least = 1 << 20;
        for (size_t i = 0; i < wanted.size(); ++i) {
            // The far side of him counts as farther.
            least = std::min(least, std::abs(x - wanted[i]) + static_cast<int>(i) * kArfildFarSide);
        }
        return least;
    };
    // Her footing's row, as far as it goes either way.
    const auto footed = [&](int column) {
        return paths.standable(column, at.row) || paths.standable(column, at.row - 1) ||
               paths.standable(column, at.row + 1);
    };
    int leftColumn = at.column;
    while (footed(leftColumn - 1) && at.column - leftColumn < kArfildColumns) {
        --leftColumn;
    }
    int rightColumn = at.column;
    while (footed(rightColumn + 1) && rightColumn - at.column < kArfildColumns) {
        ++rightColumn;
    }
    const int lowest = std::max(leftColumn * kTile + kTile / 2, kTile + kArenaMargin / 2);
    const int highest = std::min(rightColumn * kTile + kTile / 2, width - kTile - kArenaMargin / 2);
    std::vector<int> places{me.x};
    for (int x = lowest; x <= highest; x += kArfildStep) {
        places.push_back(x);
    }
    for (int x : wanted) {
        if (x >= lowest && x <= highest) {
            places.push_back(x);
        }
    }
    int best = me.x;
    int bestHit = -1;
    int bestScore = 1 << 30;
    for (int x : places) {
        const int hit = firstHitGoing(f, x, false, kArfildHorizon);
        const int score = (kArfildHorizon + 1 - hit) * kArfildHitCost + offWanted(x) + std::abs(x - me.x) / 4;
        if (score < bestScore) {
            best = x;
            bestHit = hit;
            bestScore = score;
        }
    }
    // A blow she cannot walk out of in time: over it, if a jump clears it.
    bool jump = false;
    if (bestHit <= kArfildJumpWhen && !me.has(obj::MS_JUMP) && jumpReleased_) {
        for (int x : {me.x, me.x - kArfildJumpAcross, me.x + kArfildJumpAcross}) {
            const int hit = firstHitGoing(f, std::clamp(x, lowest, highest), true, kArfildHorizon);
            if (hit > bestHit) {
                best = std::clamp(x, lowest, highest);
                bestHit = hit;
                jump = true;
            }
        }
    }
    if (!arfildSpot_ || *arfildSpot_ != best) {
        arfildSpot_ = best;
        if (std::getenv("MORVA_PLAYER_LOG") != nullptr && std::abs(best - me.x) > kArfildStep) {
            note(f, "makes for " + std::to_string(best) + (jump ? " jumping" : "") + ", hit in " +
                        std::to_string(bestHit) + ", his state " + std::to_string(state));
        }
    }
    const int dx = best - me.x;
    const Control way = dx > 0 ? Control::Right : Control::Left;
    if (me.has(obj::MS_JUMP)) {
        doing(f, "keeps out of his blows in the air");
        const bool rising = jumpHeld_-- > 0;
        std::vector<Control> keys;
        if (std::abs(dx) > kSteerSlack) {
            keys.push_back(way);
        }
        if (rising) {
            keys.push_back(Control::Jump);
        }
        return hold(keys);
    }
    if (jump) {
        doing(f, "jumps his blow");
        jumpHeld_ = kArfildJumpHold;
        jumpReleased_ = false;
        return std::abs(dx) > kSteerSlack ? hold({way, Control::Jump}) : hold({Control::Jump});
    }
    jumpReleased_ = true;
    if (std::abs(dx) > kArfildArrived) {
        doing(f, "keeps out of his blows");
        return std::abs(dx) > kDashDistance / 2 ? run(f, dx > 0 ? 1 : -1) : hold({way});
    }
    const int toBoss = boss.x - me.x;
    const bool facing = (toBoss > 0) == me.facingRight;
    if (open && std::abs(toBoss) <= kSlashReach && !me.has(obj::MS_ATTACK) &&
        firstHitGoing(f, me.x, false, kArfildSlashFrames) > kArfildSlashFrames) {
        if (!facing) {
            return hold({toBoss > 0 ? Control::Right : Control::Left});
        }
        doing(f, "strikes him");
        if (std::optional<Hold> freed = liberate(f, boss)) {
            return *freed;
        }
        if (std::optional<Hold> called = callPartner(f, boss)) {
            return *called;
        }
        if (std::optional<Hold> skilled = useSkill(f, boss)) {
            return *skilled;
        }
        return tap(Control::Attack);
    }
    doing(f, "waits out his blows");
    return hold({});
}

bool StagePlayer::orbMeets(const Frame& f, int step) const
{
    const obj::CharaObject& me = *f.me;
    const int width = f.map->getColumns() * kTile;
    for (const auto& attack : f.world->enemyAttackList) {
        const auto* orb = dynamic_cast<const obj::attack::arfild::RennenAlbtraum*>(attack.get());
        if (orb == nullptr || orb->motionFlags != obj::MS_MOVE) {
            continue;
        }
        for (int k = 1; k <= kOrbLookAhead; ++k) {
            const int ox = orb->startX + static_cast<int>(static_cast<float>(orb->counter + k) * orb->velocityX);
            const int oy = orb->startY + static_cast<int>(static_cast<float>(orb->counter + k) * orb->velocityY);
            const int hx = std::clamp(me.x + step * k, kTile, width - kTile);
            if (std::abs(ox - hx) <= kOrbAcross && std::abs(oy - (me.y + 14)) <= kOrbUpDown) {
                return true;
            }
        }
    }
    return false;
}

bool StagePlayer::nearWaitingOrb(const Frame& f, int way) const
{
    // An orb not yet let go flies at her from where it waits: one low and
    // near would reach her before she is out of its line.
    const obj::CharaObject& me = *f.me;
    for (const auto& attack : f.world->enemyAttackList) {
        const auto* orb = dynamic_cast<const obj::attack::arfild::RennenAlbtraum*>(attack.get());
        if (orb == nullptr || orb->motionFlags == obj::MS_MOVE || orb->y < me.y - kOrbLowWait) {
            continue;
        }
        const int after = me.x + way * kOrbKeepOff / 2;
        if (std::abs(orb->x - after) < kOrbKeepOff && std::abs(orb->x - after) <= std::abs(orb->x - me.x)) {
            return true;
        }
    }
    return false;
}

Hold StagePlayer::clearOfOrbs(const Frame& f, int direction, bool dash)
{
    const int width = f.map->getColumns() * kTile;
    const int speed = std::max(f.me->walkSpeed, 1);
    const int open = f.me->x * 2 < width ? 1 : -1;
    const int ways[] = {direction, 0, -direction, open, -open};
    for (int way : ways) {
        const int edge = f.me->x + way * kArenaMargin;
        if (way != 0 && (edge < kTile || edge > width - kTile)) {
            continue;
        }
        // A dash under way goes on at twice the walk; a walk keeps to it.
        const bool dashing = way != 0 && (dash || (f.me->has(obj::MS_DASH) && f.me->facingRight == (way > 0)));
        if (!orbMeets(f, way * speed * (dashing ? 2 : 1)) && !nearWaitingOrb(f, way)) {
            if (way != direction) {
                doing(f, "steps out of an orb's line");
            }
            return way == 0 ? hold({}) : dash ? run(f, way) : hold({way > 0 ? Control::Right : Control::Left});
        }
    }
    return direction == 0 ? hold({}) : run(f, direction);
}

Hold StagePlayer::run(const Frame& f, int direction)
{
    const obj::CharaObject& me = *f.me;
    const Control key = direction > 0 ? Control::Right : Control::Left;
    const bool facing = me.facingRight == (direction > 0);
    // The release counts as the first tap only after a press held a while.
    if (me.has(obj::MS_DASH) && facing) {
        return hold({key});
    }
    if (me.has(obj::MS_MOVE) && facing && runHeld_ >= 2) {
        runHeld_ = 0;
        return hold({});
    }
    runHeld_ += 1;
    return hold({key});
}

Hold StagePlayer::fightFromAfar(const Frame& f, const obj::CharaObject& foe)
{
    // The partner's bolts fall a stride to either side of where she is
    // called: she stands that stride off the foe, on the side with room,
    // and calls her with down held whenever she is free.
    const obj::CharaObject& me = *f.me;
    const int width = f.map->getColumns() * kTile;
    const int side = me.x < foe.x ? -1 : 1;
    int spot = foe.x + side * kBoltStride;
    if (spot < kArenaMargin || spot > width - kArenaMargin) {
        spot = foe.x - side * kBoltStride;
    }
    obj::IWorldPartner* partner = f.world->player != nullptr ? f.world->player->getPartner() : nullptr;
    const bool free = partner != nullptr && partner->isAbsent();
    if (me.has(obj::MS_JUMP | obj::MS_DAMAGE)) {
        return hold({});
    }
    if (std::abs(me.x - spot) > kBoltSlack) {
        return hold({spot > me.x ? Control::Right : Control::Left});
    }
    if (free && me.has(obj::MS_STAND) && !me.has(obj::MS_ATTACK | obj::MS_SKILL)) {
        const auto last = tapped_.find(Control::Help);
        if (last == tapped_.end() || last->second != frame_ - 1) {
            tapped_[Control::Help] = frame_;
            return hold({Control::Down, Control::Help});
        }
    }
    return hold({});
}

std::optional<Hold> StagePlayer::liberate(const Frame& f, const obj::CharaObject& foe)
{
    if (f.world->receiver == nullptr || f.world->receiver->gauge < obj::EvilSpiritReceiver::GAUGE_MAX ||
        std::abs(foe.x - f.me->x) > kHelpReach) {
        return std::nullopt;
    }
    if (f.me->motionFlags != obj::MS_STAND) {
        // Standing still first.
        return f.me->has(obj::MS_ATTACK | obj::MS_JUMP | obj::MS_DAMAGE) ? std::nullopt : std::optional<Hold>(hold({}));
    }
    note(f, "liberates");
    return tap(Control::Liberate);
}

std::optional<Hold> StagePlayer::callPartner(const Frame& f, const obj::CharaObject& foe)
{
    obj::IWorldPartner* partner = f.world->player != nullptr ? f.world->player->getPartner() : nullptr;
    if (partner == nullptr || !partner->isAbsent() || !f.me->has(obj::MS_STAND) ||
        f.me->has(obj::MS_ATTACK | obj::MS_SKILL) || std::abs(foe.x - f.me->x) > kHelpReach ||
        (!isBoss(*f.world, &foe) && foe.hp < 30)) {
        return std::nullopt;
    }
    return tap(Control::Help);
}

std::optional<Hold> StagePlayer::useSkill(const Frame& f, const obj::CharaObject& foe)
{
    (void)foe;
    const action::data::PlayerData* progress = f.world->playerData;
    if (progress == nullptr || !progress->RuziSkillN || f.world->player == nullptr ||
        f.world->player->getSkillPoints() < kSkillPoints || f.me->has(obj::MS_ATTACK | obj::MS_SKILL)) {
        return std::nullopt;
    }
    return tap(Control::Skill);
}

std::optional<Hold> StagePlayer::soak(const Frame& f)
{
    const obj::EvilSpiritReceiver& receiver = *f.world->receiver;
    int inReach = 0;
    for (const auto& spirit : f.world->spiritsList) {
        const int dx = spirit->x - receiver.x;
        const int dy = spirit->y - receiver.y;
        if (dx * dx + dy * dy <= kSoakReach * kSoakReach && spirit->value > 0) {
            ++inReach;
        }
    }
    bool threatened = false;
    for (const auto& slot : f.world->activeEnemyList) {
        if (slot.enemy != nullptr && alive(*slot.enemy) && std::abs(slot.enemy->x - f.me->x) < kSoakSafe &&
            std::abs(slot.enemy->y - f.me->y) < kEngageUpDown) {
            threatened = true;
        }
    }
    const bool full = receiver.gauge >= obj::EvilSpiritReceiver::GAUGE_MAX;
    if (inReach == 0 || threatened || full || inWater(*f.map, *f.me)) {
        soaking_ = false;
        return std::nullopt;
    }
    if (!soaking_) {
        soaking_ = true;
        soakIdle_ = 0;
        lastGauge_ = receiver.gauge;
    }
    soakIdle_ = receiver.gauge > lastGauge_ ? 0 : soakIdle_ + 1;
    lastGauge_ = receiver.gauge;
    if (soakIdle_ > kSoakPatience) {
        return std::nullopt;
    }
    if (f.me->has(obj::MS_JUMP)) {
        return hold({});
    }
    return hold({Control::Soak});
}

std::optional<Hold> StagePlayer::fetchItem(const Frame& f)
{
    const RoomPaths paths = pathsOf(f);
    const obj::Item* nearest = nullptr;
    for (const obj::Item* item : f.world->specialItemList) {
        if (nearest == nullptr || std::abs(item->x - f.me->x) < std::abs(nearest->x - f.me->x)) {
            nearest = item;
        }
    }
    if (nearest == nullptr && f.me->hp < f.me->maxHp) {
        for (const auto& item : f.world->healItemList) {
            if (std::abs(item->x - f.me->x) < kCherryReach &&
                (nearest == nullptr || std::abs(item->x - f.me->x) < std::abs(nearest->x - f.me->x))) {
                nearest = item.get();
            }
        }
    }
    if (nearest == nullptr) {
        return std::nullopt;
    }
    // Up for one that hangs high, the jump held for its whole rise.
    if (plan_.wary && f.me->has(obj::MS_JUMP) && !moving_ && jumpHeld_ > 0 && nearest->y < f.me->y) {
        --jumpHeld_;
        return hold({Control::Jump});
    }
    const std::optional<Footing> under = footingUnder(*f.map, paths, nearest->x, nearest->y);
    if (!under) {
        return std::nullopt;
    }
    if (std::optional<Hold> went = goTo(f, *under)) {
        return went;
    }
    // On its footing: under it, and up for it where it hangs higher.
    const int dx = nearest->x - f.me->x;
    if (std::abs(dx) > 6) {
        return hold({dx > 0 ? Control::Right : Control::Left});
    }
    if (f.me->y - nearest->y > 40 && jumpReleased_ && !f.me->has(obj::MS_JUMP)) {
        jumpReleased_ = false;
        jumpHeld_ = kJumpFrames;
        return hold({Control::Jump});
    }
    jumpReleased_ = true;
    return std::nullopt;
}

std::optional<Hold> StagePlayer::readBoard(const Frame& f)
{
    const action::stage::StageData& data = *f.stage->getStageData();
    for (const auto& board : data.getBoards()) {
        if (board->getAreaId() != f.room || boardsRead_->count({board->getAreaId(), board->getId()}) != 0) {
            continue;
        }
        // Where she stands to read it: on its cell, or at the edge of the
        // footing beside it with her middle still over the board's cell.
        const RoomPaths paths = pathsOf(f);
        const int row = board->getPosj() + 2;
        Footing under{board->getPosi(), row};
        for (const int column : {board->getPosi(), board->getPosi() + 1, board->getPosi() - 1}) {
            if (paths.standable(column, row)) {
                under = {column, row};
                break;
            }
        }
        if (std::optional<Hold> went = goTo(f, under)) {
            return went;
        }
        const int left = board->getPosi() * kTile;
        const int centre = std::clamp(under.column * kTile + kTile / 2, left + 6, left + kTile - 7);
        if (f.me->x / kTile != board->getPosi() || f.me->has(obj::MS_JUMP)) {
            return hold({centre > f.me->x ? Control::Right : Control::Left});
        }
        if (!f.me->has(obj::MS_STAND)) {
            return hold({});
        }
        if (++boardWait_ > kBoardPatience) {
            // A board with nothing to show opens no window.
            boardsRead_->insert({board->getAreaId(), board->getId()});
            note(f, "board " + std::to_string(board->getId()) + " shows nothing");
            boardWait_ = 0;
            return hold({});
        }
        if (boardWait_ == 1) {
            note(f, "reads board " + std::to_string(board->getId()));
            boardsRead_->insert({board->getAreaId(), board->getId()});
        }
        return tap(Control::Up);
    }
    return std::nullopt;
}

std::optional<Hold> StagePlayer::startTalk(const Frame& f)
{
    if (!tour_.isLast(f.room) || !tour_.ending()) {
        return std::nullopt;
    }
    for (const auto& talk : f.stage->getStageData()->getTalks()) {
        if (talk->getAreaId() != f.room || talk->isShown()) {
            continue;
        }
        const RoomPaths paths = pathsOf(f);
        const std::optional<Footing> under =
            footingUnder(*f.map, paths, talk->getPosi() * kTile + kTile / 2, talk->getPosj() * kTile);
        if (!under) {
            continue;
        }
        if (std::optional<Hold> went = goTo(f, *under)) {
            return went;
        }
        const int centre = under->column * kTile + kTile / 2;
        return hold({centre > f.me->x ? Control::Right : Control::Left});
    }
    return std::nullopt;
}

std::optional<Hold> StagePlayer::reachGoal(const Frame& f)
{
    if (!plan_.goalX || !tour_.isLast(f.room) || !tour_.ending()) {
        return std::nullopt;
    }
    // The first column whose middle lies at the goal or past it.
    const int column = plan_.goalLeft ? (*plan_.goalX - kTile / 2) / kTile - 1 : (*plan_.goalX + kTile / 2) / kTile;
    const RoomPaths paths = pathsOf(f);
    const std::optional<Footing> under = footingUnder(*f.map, paths, column * kTile + kTile / 2, 0);
    if (!under) {
        return std::nullopt;
    }
    if (std::optional<Hold> went = goTo(f, *under)) {
        return went;
    }
    // On its footing: on past the goal, then still, for the stage to clear.
    if (plan_.goalLeft ? f.me->x > *plan_.goalX - 4 : f.me->x < *plan_.goalX + 4) {
        return hold({plan_.goalLeft ? Control::Left : Control::Right});
    }
    return hold({});
}

std::optional<Hold> StagePlayer::leaveRoom(const Frame& f)
{
    if ((tour_.isLast(f.room) && tour_.ending()) || (tour_.isLast(f.room) && bossStands(f))) {
        // The end: she waits where the stage ends (a boss to come, a goal
        // to stand in). A boss's room is not left while the boss stands: the
        // change of room would take it along and lose it out of the world.
        return std::nullopt;
    }
    const RoomPaths paths = pathsOf(f);
    const std::optional<Footing> at = standingFooting(f, paths);
    if (!exit_) {
        const auto open = [&](int target) {
            if (!at) {
                return true;
            }
            if (const std::optional<Footing> door = doorOf(*f.map, paths, target)) {
                return paths.canReach(*at, *door);
            }
            return paths.firstMove(*at, target).has_value();
        };
        exit_ = tour_.next(f.room, open);
        if (exit_ || noWayOn_ == 0) {
            note(f, exit_ ? "heads for room " + std::to_string(*exit_) : "finds no way on");
        }
        noWayOn_ = exit_ ? 0 : noWayOn_ + 1;
        if (noWayOn_ > kShutPatience) {
            // A door shut as she came may have opened since (a room's
            // last foe falls a frame before its door opens).
            tour_.unblockAll();
            noWayOn_ = 0;
        }
        if (!exit_) {
            return std::nullopt;
        }
    }
    return goToExit(f, *exit_);
}

std::optional<Footing> StagePlayer::standingFooting(const Frame& f, const RoomPaths& paths) const
{
    const Footing at = RoomPaths::footingAt(f.me->x, f.me->y);
    if (paths.standable(at.column, at.row)) {
        return at;
    }
    // Feet on a slope or just over an edge stand on the cell beside.
    for (const Footing near : {Footing{at.column, at.row - 1}, Footing{(f.me->x - 12) / kTile, at.row},
                               Footing{(f.me->x + 12) / kTile, at.row}, Footing{(f.me->x - 22) / kTile, at.row},
                               Footing{(f.me->x + 22) / kTile, at.row}, Footing{at.column, at.row + 1}}) {
        if (paths.standable(near.column, near.row)) {
            return near;
        }
    }
    return std::nullopt;
}

std::optional<Hold> StagePlayer::airborne(const Frame& f)
{
    if (!f.me->has(obj::MS_JUMP)) {
        jumpHeld_ = 0;
        return std::nullopt;
    }
    const bool rising = jumpHeld_ > 0;
    jumpHeld_ = std::max(0, jumpHeld_ - 1);
    return moving_ ? steer(*f.me, move_.towardColumn, rising) : hold({});
}

std::optional<Hold> StagePlayer::goTo(const Frame& f, Footing target)
{
    targetX_ = target.column * kTile + kTile / 2;
    if (std::optional<Hold> flying = airborne(f)) {
        return flying;
    }
    const RoomPaths paths = pathsOf(f);
    const std::optional<Footing> at = standingFooting(f, paths);
    if (!at) {
        return std::nullopt;
    }
    if (*at == target) {
        moving_ = false;
        return std::nullopt;
    }
    const std::optional<Move> move = paths.firstMoveTo(*at, target);
    if (!move) {
        moving_ = false;
        return std::nullopt;
    }
    return follow(f, *move, *at);
}

std::optional<Hold> StagePlayer::goToExit(const Frame& f, int exit)
{
    const RoomPaths paths = pathsOf(f);
    if (const std::optional<int> column = paths.exitColumn(exit)) {
        targetX_ = *column * kTile + kTile / 2;
    }
    if (const std::optional<Footing> door = doorOf(*f.map, paths, exit)) {
        if (std::optional<Hold> went = goTo(f, *door)) {
            return went;
        }
        const int centre = door->column * kTile + kTile / 2;
        if (std::abs(centre - f.me->x) > 8) {
            return hold({centre > f.me->x ? Control::Right : Control::Left});
        }
        return tap(Control::Up);
    }
    if (std::optional<Hold> flying = airborne(f)) {
        if (!moving_) {
            // In the air with no plan yet (up into a new room from below):
            // toward the exit's side, so as to land beside the opening.
            move_ = Move{Step::Jump, {}, paths.exitColumn(exit).value_or(0)};
            moving_ = true;
        }
        return flying;
    }
    const std::optional<Footing> at = standingFooting(f, paths);
    if (!at) {
        // Nowhere the grids say she can stand (a foot on a slope's end).
        if (++footingFrames_ > kNoHeadwayFrames / 3) {
            footingFrames_ = 0;
            blindFrames_ = kBlindFrames;
            blindDirection_ = paths.exitColumn(exit).value_or(0) * kTile > f.me->x ? 1 : -1;
            note(f, "stands nowhere and runs blind");
        }
        return hold({});
    }
    if (*at == footing_) {
        if (++footingFrames_ > kNoHeadwayFrames) {
            footingFrames_ = 0;
            blindFrames_ = kBlindFrames;
            blindDirection_ = paths.exitColumn(exit).value_or(0) * kTile > f.me->x ? 1 : -1;
            note(f, "makes no headway and runs blind");
            return hold({});
        }
    } else {
        footing_ = *at;
        footingFrames_ = 0;
    }
    const std::optional<Move> move = paths.firstMove(*at, exit);
    if (!move) {
        note(f, "finds the way to room " + std::to_string(exit) + " shut");
        tour_.blockExit(f.room, exit);
        exit_.reset();
        moving_ = false;
        return hold({});
    }
    return follow(f, *move, *at);
}

Hold StagePlayer::follow(const Frame& f, const Move& move, Footing at)
{
    move_ = move;
    moving_ = true;
    const bool wantsJump = move_.step == Step::Jump || (move_.step == Step::Leave && move_.to.row < 0);
    if (wantsJump) {
        // A jump starts on a push: a key still held from the last one is let go first.
        if (!jumpReleased_) {
            return steer(*f.me, at.column, false);
        }
        jumpHeld_ = move_.to.row < at.row || move_.to.row < 0 ? kJumpFrames : kLeapFrames;
        return steer(*f.me, move_.towardColumn, true);
    }
    // Walking becomes a dash by letting go for a frame and pressing again:
    // across a hole the jump then carries far enough.
    const bool walking = f.me->has(obj::MS_MOVE) && !f.me->has(obj::MS_DASH | obj::MS_JUMP);
    if (move_.step == Step::Walk && walking && !dashReleased_ && !inWater(*f.map, *f.me)) {
        dashReleased_ = true;
        return hold({});
    }
    dashReleased_ = false;
    return steer(*f.me, move_.towardColumn, false);
}

Hold StagePlayer::steer(const obj::CharaObject& me, int column, bool jump, std::vector<Control> also)
{
    const int dx = column * kTile + kTile / 2 - me.x;
    std::vector<Control> controls = std::move(also);
    if (std::abs(dx) > kSteerSlack) {
        controls.push_back(dx > 0 ? Control::Right : Control::Left);
    }
    if (jump) {
        controls.push_back(Control::Jump);
    }
    jumpReleased_ = !jump;
    return hold(controls);
}

}  // namespace morva::test
