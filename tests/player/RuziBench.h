#pragma once
#include "action/obj/Slash.h"
#include "player/characters/Ruzi.h"
#include "records/data/PlayerData.h"
#include "tests/action/FakeWorld.h"

#include <ostream>
#include <vector>

namespace morva::test {

// A slash as a test compares it: where its box sits (as her facing placed
// it), its half size, its blow and its wait.
struct SlashSeen {
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t halfWidth = 0;
    int32_t halfHeight = 0;
    int32_t power = 0;
    int32_t knockbackX = 0;
    int32_t knockbackY = 0;
    int32_t stun = 0;
    int32_t delay = 0;

    friend bool operator==(const SlashSeen&, const SlashSeen&) = default;
    friend std::ostream& operator<<(std::ostream& out, const SlashSeen& s)
    {
        return out << "{off " << s.offsetX << "," << s.offsetY << " half " << s.halfWidth << "," << s.halfHeight
                   << " power " << s.power << " kb " << s.knockbackX << "," << s.knockbackY << " stun " << s.stun
                   << " delay " << s.delay << "}";
    }
};

// Ruzi loaded over a world that keeps everything she hands it, standing at
// (300, 200) facing left, with every skill unlocked and no amulet.
struct RuziBench {
    FakeWorld world;
    morva::action::data::PlayerData progress;
    morva::action::obj::Ruzi ruzi;

    RuziBench()
    {
        for (bool* flag : {&progress.RuziSkillN, &progress.RuziSkillF, &progress.RuziSkillU, &progress.RuziSkillD,
                           &progress.RuziSkillJN, &progress.RuziSkillJF, &progress.RuziSkillJU,
                           &progress.RuziSkillJD}) {
            *flag = true;
        }
        ruzi.owner = &world;
        ruzi.setProgress(&progress);
        ruzi.loadAll();
        ruzi.applyParameters();
        ruzi.x = 300;
        ruzi.y = 200;
        ruzi.facingRight = false;
        ruzi.motionFlags = morva::action::obj::MS_STAND;
    }

    void liberate()
    {
        ruzi.startLiberation();
        ruzi.motionFlags = morva::action::obj::MS_STAND | morva::action::obj::MS_LIBERATION;
    }

    // The slashes released since the last call.
    std::vector<SlashSeen> newSlashes()
    {
        std::vector<SlashSeen> seen;
        for (; taken_ < world.playerAttacks.size(); ++taken_) {
            const auto* slash = dynamic_cast<const morva::action::obj::Slash*>(world.playerAttacks[taken_].get());
            if (slash == nullptr || slash->hitRects.empty()) {
                continue;
            }
            const auto& r = slash->hitRects.front();
            seen.push_back(SlashSeen{r.offsetX, r.offsetY, r.right, r.bottom, slash->power, slash->knockbackX,
                                     slash->knockbackY, slash->stunFrames, slash->delay});
        }
        return seen;
    }
    // The attack objects of any class released since the last look.
    template <typename T>
    std::vector<T*> released()
    {
        std::vector<T*> found;
        for (const auto& attack : world.playerAttacks) {
            if (auto* typed = dynamic_cast<T*>(attack.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }

private:
    size_t taken_ = 0;
};

}  // namespace morva::test
