#pragma once

namespace platform::gfx {
class Device;
}
namespace kolt::dxt {
class DirectGraphics;
}

namespace morva::action::cmp::hud {

// The sepia backdrop drawn behind the map while a skill runs.
class ISkillBackdrop {
public:
    virtual ~ISkillBackdrop() = default;
    // FileNotFoundException when its picture is missing.
    virtual void create(platform::gfx::Device* device) = 0;
    virtual bool isActive() const = 0;
    virtual void draw(kolt::dxt::DirectGraphics* graphics) = 0;
};

}  // namespace morva::action::cmp::hud
