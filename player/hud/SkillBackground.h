#pragma once
#include <map>
#include <memory>

namespace platform::gfx {
class Device;
}

namespace kolt::dxt {
class DirectGraphics;
namespace material {
class Texture;
}
}  // namespace kolt::dxt

namespace morva::action::cmp {

// A full-screen picture drawn under the stage while one is selected.
class SkillBackground {
public:
    static constexpr int SEPIA = 1;

    SkillBackground();
    virtual ~SkillBackground();
    SkillBackground(const SkillBackground&) = delete;
    SkillBackground& operator=(const SkillBackground&) = delete;

    // "image/map_sepia.ksf" under SEPIA. FileNotFoundException with the path
    // when it is missing.
    void create(platform::gfx::Device* device);
    // The selected picture at (0, 0) through the sprite queue, or at once.
    virtual void drawQueued(kolt::dxt::DirectGraphics* graphics);
    virtual void draw(kolt::dxt::DirectGraphics* graphics);

    // The picture of the key, or none for a key without one. Nothing in the
    // game selects one yet.
    void select(int key);
    void deselect() { backdrop_ = nullptr; }
    kolt::dxt::material::Texture* getBackdrop() const { return backdrop_; }
    kolt::dxt::material::Texture* backdropOf(int key) const;

private:
    void drawBackdrop(kolt::dxt::DirectGraphics* graphics, bool queued);

    std::map<int, std::unique_ptr<kolt::dxt::material::Texture>> backdrops_;
    kolt::dxt::material::Texture* backdrop_ = nullptr;
};

}  // namespace morva::action::cmp
