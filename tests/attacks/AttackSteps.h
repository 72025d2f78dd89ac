#pragma once
#include "action/obj/AttackObject.h"
#include "action/obj/ObjectDraw.h"
#include "action/obj/ObjectSteps.h"
#include "tests/action/FakeWorld.h"

#include <memory>
#include <ostream>
#include <vector>

namespace morva::test {

// What an attack showed after one update of the world.
struct AttackStep {
    int32_t flags = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool noHit = false;
    int32_t alpha = 0;
    int32_t frame = 0;
    float scale = 0.0F;
    float vx = 0.0F;
    int32_t angle = 0;
    int32_t knockbackX = 0;
    int32_t knockbackY = 0;
    bool finished = false;
    std::vector<morva::action::obj::HitRect> rects;
};

// Runs the world's attack update on one attack until it reports finished
// (that update included) or the limit; one entry per update, [0] the first.
inline std::vector<AttackStep> traceAttack(morva::action::obj::AttackObject& attack, int32_t limit = 1000)
{
    std::vector<AttackStep> steps;
    for (int32_t update = 1; update <= limit; ++update) {
        AttackStep step;
        step.finished = morva::action::obj::ObjectSteps::updateAttackObject(attack);
        step.flags = attack.motionFlags;
        step.x = attack.x;
        step.y = attack.y;
        step.noHit = attack.noHit;
        step.alpha = attack.animation != nullptr ? attack.animation->getAlpha() : -1;
        step.frame = attack.animation != nullptr ? attack.animation->getFrame() : -1;
        step.scale = attack.scale;
        step.vx = attack.vx;
        step.angle = attack.angle;
        step.knockbackX = attack.knockbackX;
        step.knockbackY = attack.knockbackY;
        step.rects = attack.hitRects;
        steps.push_back(step);
        if (step.finished) {
            break;
        }
    }
    return steps;
}

// The 1-based numbers of the updates after which the attack could hit: still
// in the world, in the hit tests (not hidden, not dead), not skipping the
// update, and with a box.
inline std::vector<int32_t> hittingUpdates(const std::vector<AttackStep>& steps)
{
    std::vector<int32_t> updates;
    for (size_t i = 0; i < steps.size(); ++i) {
        const AttackStep& s = steps[i];
        if (!s.finished && !s.noHit && !s.rects.empty() &&
            (s.flags & (morva::action::obj::MS_INVINCIBLE | morva::action::obj::MS_DEAD)) == 0) {
            updates.push_back(static_cast<int32_t>(i) + 1);
        }
    }
    return updates;
}

// The 1-based updates whose step set the phase word to `flags`, each run
// of them as [first, last]: the phases an attack went through, in order.
struct PhaseRun {
    int32_t flags;
    int32_t first;
    int32_t last;
    bool operator==(const PhaseRun&) const = default;
};

inline std::vector<PhaseRun> phaseRuns(const std::vector<AttackStep>& steps)
{
    std::vector<PhaseRun> runs;
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto update = static_cast<int32_t>(i) + 1;
        if (runs.empty() || runs.back().flags != steps[i].flags) {
            runs.push_back({steps[i].flags, update, update});
        } else {
            runs.back().last = update;
        }
    }
    return runs;
}

inline void PrintTo(const PhaseRun& run, std::ostream* os)
{
    *os << "0x" << std::hex << run.flags << std::dec << " " << run.first << ".." << run.last;
}

// What the attack handed to the drawing context in one draw.
inline std::vector<morva::action::obj::DrawRequest> drawnBy(morva::action::obj::ActionObject& object,
                                                           bool* answer = nullptr)
{
    std::vector<morva::action::obj::DrawRequest> drawn;
    morva::action::obj::ObjectDraw::recordInto(&drawn);
    const bool drew = object.draw(nullptr);
    morva::action::obj::ObjectDraw::recordInto(nullptr);
    if (answer != nullptr) {
        *answer = drew;
    }
    return drawn;
}

}  // namespace morva::test
