#pragma once
#include <cstdint>
#include <memory>

namespace kado::adv::effect {
class ShiftEffect;
}
namespace kolt::dxt {
class DirectGraphics;
}
namespace morva::action::stage {
class StageMap;
}

namespace morva::action::stage::shift {

// What a change of room needs of the action scene that runs it: its state
// word, its transition layer, and the drawing of a room through that room's
// own view. The action scene implements it.
class ShiftLink {
public:
    // The scene's state bits a scrolling change sets.
    static constexpr int32_t ACTION_PLAY = 0x2;
    static constexpr int32_t ACTION_SHIFT = 0x10;

    virtual ~ShiftLink() = default;

    // Replaces the scene's whole state word.
    virtual void setActionState(int32_t state) = 0;
    // Hands the effect to the scene's transition layer, which owns it from
    // then on (an out-effect sets ACTION_EFFECT_OUT, an in-effect clears it
    // and sets ACTION_EFFECT_IN).
    virtual void setShiftEffect(std::unique_ptr<kado::adv::effect::ShiftEffect> effect) = 0;
    // Whether the layer still runs an effect that has not finished.
    virtual bool isShiftEffectRunning() const = 0;
    virtual void drawMapBack(const StageMap& map, kolt::dxt::DirectGraphics& graphics) = 0;
    virtual void drawMapFront(const StageMap& map, kolt::dxt::DirectGraphics& graphics) = 0;
};

}  // namespace morva::action::stage::shift
