#include "action/cmp/hud/IFlowerGauge.h"
#include "action/obj/EvilSpirit.h"
#include "action/obj/EvilSpiritReceiver.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "player/characters/Ruzi.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/GameRun.h"
#include "tools/runner/Controls.h"
#include "tools/runner/StageRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

using morva::action::ActionScene;
using morva::runner::Control;
using morva::test::Hold;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

constexpr int kFrameLimit = 4000;
// The fade and the chapter banner before the player takes over.
constexpr int kStartFrames = 150;
// A soak gives up when no unit has come for this long.
constexpr int kSoakPatience = 90;
constexpr int kFull = morva::action::cmp::hud::IFlowerGauge::MAXIMUM;
// The flower inside the display's round frame in the top-left corner, clear
// of the map around the frame and of the bars beside it.
constexpr int kFlowerLeft = 26;
constexpr int kFlowerTop = 27;
constexpr int kFlowerSize = 72;

// One hold of the soak key from a standstill: the flower's value before and
// after, and what the spirits in the room held when it began.
struct Soak {
    int before = 0;
    int after = 0;
    int spiritUnits = 0;
};

// The units of the spirits near enough to come when she soaks (they home
// from 300 pixels, but slowly out there).
constexpr int kReach = 240;

int unitsInReach(const obj::ObjectManager& world)
{
    const obj::EvilSpiritReceiver& receiver = *world.receiver;
    int units = 0;
    for (const auto& spirit : world.spiritsList) {
        const int dx = spirit->x - receiver.x;
        const int dy = spirit->y - receiver.y;
        if (dx * dx + dy * dy <= kReach * kReach) {
            units += std::max(spirit->value, 0);
        }
    }
    return units;
}

// How far the flower's colours lie apart in two frames: the sum over its
// pixels of the differences of their channels. A petal fading in counts as
// much as it shows.
int64_t flowerChange(const platform::gfx::PixelBuffer& a, const platform::gfx::PixelBuffer& b)
{
    int64_t change = 0;
    for (int y = kFlowerTop; y < kFlowerTop + kFlowerSize; ++y) {
        for (int x = kFlowerLeft; x < kFlowerLeft + kFlowerSize; ++x) {
            for (int shift : {0, 8, 16}) {
                change += std::abs(static_cast<int>((a.at(x, y) >> shift) & 0xFF) -
                                   static_cast<int>((b.at(x, y) >> shift) & 0xFF));
            }
        }
    }
    return change;
}

Hold quit()
{
    Hold end;
    end.quit = true;
    return end;
}

// The training stage on the generated set, in the real world of the
// program's registries: the heroine fights her way to the right, stops
// after each foe to hold the soak key while its spirit comes to her, and
// once the flower is full presses the liberate key.
class SoakAndLiberate : public morva::test::GameRun {
protected:
    SoakAndLiberate()
    {
        firstLabel = morva::LABEL_TRAINING;
        drawFrames = true;
    }
};

TEST_F(SoakAndLiberate, SoakedSpiritsFillTheFlowerAndAFullFlowerLiberatesHer)
{
    enum class Phase { Fight, Soak, Liberate, Liberated, Done };
    Phase phase = Phase::Fight;
    morva::runner::StageRunner runner(false, true);
    std::vector<Soak> soaks;
    int idle = 0;
    int poseFrames = 0;
    bool posed = false;
    int liberatedFlower = -1;
    int timeLeftShown = -1;

    play(
        [&](const Moment& moment) -> Hold {
            const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
            const obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            const auto* ruzi = world != nullptr ? dynamic_cast<const obj::Ruzi*>(world->getPlayerChara()) : nullptr;
            if (moment.label != morva::LABEL_TRAINING || ruzi == nullptr || moment.sceneFrames < kStartFrames) {
                return Hold{};
            }
            const int flower = stage->getFlowerGauge()->getValue();
            if (!hasKept("empty")) {
                keep("empty");
            }
            switch (phase) {
            case Phase::Fight:
                if (flower == kFull) {
                    keep("full");
                    idle = 0;
                    phase = Phase::Liberate;
                    return Hold{};
                }
                if (unitsInReach(*world) > 0 && ruzi->has(obj::MS_STAND) && !ruzi->has(obj::MS_DAMAGE)) {
                    soaks.push_back({flower, flower, unitsInReach(*world)});
                    idle = 0;
                    phase = Phase::Soak;
                    return morva::runner::holdOf({Control::Soak}, false);
                }
                return runner(*stage);
            case Phase::Soak: {
                Soak& soak = soaks.back();
                idle = flower > soak.after ? 0 : idle + 1;
                soak.after = flower;
                if (flower == kFull || unitsInReach(*world) == 0 || idle > kSoakPatience) {
                    if (!hasKept("first")) {
                        keep("first");
                    }
                    phase = Phase::Fight;
                    return Hold{};
                }
                return morva::runner::holdOf({Control::Soak}, false);
            }
            case Phase::Liberate:
                // The key works only from a standstill with nothing else held.
                if (ruzi->motionFlags != obj::MS_STAND) {
                    return ++idle > 300 ? quit() : Hold{};
                }
                idle = 0;
                phase = Phase::Liberated;
                return morva::runner::holdOf({Control::Liberate}, false);
            case Phase::Liberated:
                posed = posed || ruzi->has(obj::MS_LIBERATION_START);
                poseFrames += ruzi->has(obj::MS_LIBERATION_START) ? 1 : 0;
                if (ruzi->has(obj::MS_LIBERATION) && liberatedFlower < 0) {
                    liberatedFlower = flower;
                }
                if (liberatedFlower >= 0 && ++idle > 120) {
                    timeLeftShown = flower;
                    phase = Phase::Done;
                }
                return Hold{};
            case Phase::Done:
                break;
            }
            return quit();
        },
        kFrameLimit);

    EXPECT_EQ(phase, Phase::Done);
    ASSERT_FALSE(soaks.empty()) << "no foe left a spirit to soak";
    for (const Soak& soak : soaks) {
        EXPECT_GT(soak.after, soak.before) << "a soak from " << soak.before << " with " << soak.spiritUnits
                                           << " units about";
    }
    // Each unit a spirit gives up lands in the flower (an odd remainder of a
    // small spirit gives one more, as it is taken two at a time).
    const Soak& first = soaks.front();
    EXPECT_GE(first.after - first.before, first.spiritUnits);
    EXPECT_LE(first.after - first.before, first.spiritUnits + 1);

    // On screen the flower fills: its next petal fades in with the first
    // spirit, and all of it shows once the gauge is full.
    ASSERT_TRUE(hasKept("first") && hasKept("full"));
    const int64_t firstChange = flowerChange(kept("empty"), kept("first"));
    const int64_t fullChange = flowerChange(kept("empty"), kept("full"));
    EXPECT_GT(firstChange, 0);
    EXPECT_GT(fullChange, firstChange);

    EXPECT_TRUE(posed) << "the liberate key starts the pose";
    EXPECT_GT(poseFrames, 0);
    EXPECT_EQ(liberatedFlower, kFull) << "liberation starts from a full flower";
    EXPECT_GT(timeLeftShown, 0);
    EXPECT_LT(timeLeftShown, kFull) << "while liberated the flower shows the time left";
    EXPECT_TRUE(run().boxRecorder().records().empty());
}

}  // namespace
