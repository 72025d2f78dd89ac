#pragma once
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

namespace morva::action::cmp::gauge {

// The thin two-colour life bar over a flinching enemy; one object serves
// every enemy of the stage.
class EnemyLifeDisplay {
public:
    static constexpr unsigned HP_COLOUR = 0xFFFFFF00u;
    static constexpr unsigned BACK_COLOUR = 0xFFFF0000u;

    EnemyLifeDisplay();
    virtual ~EnemyLifeDisplay();
    EnemyLifeDisplay(const EnemyLifeDisplay&) = delete;
    EnemyLifeDisplay& operator=(const EnemyLifeDisplay&) = delete;

    // The two 1 x 1 textures, anew.
    void create(platform::gfx::Device* device);
    // A bar barWidth long centred on x with its top at y, yellow for the
    // part of hp in maxHp over red. Nothing before create or for a maxHp of
    // 0 or less (which has no share to show).
    void draw(int x, kolt::dxt::DirectGraphics* graphics, int y, int barWidth, int hp, int maxHp);

    kolt::dxt::material::Texture* getHpTexture() const { return hpTexture_.get(); }
    kolt::dxt::material::Texture* getBackTexture() const { return backTexture_.get(); }

private:
    std::unique_ptr<kolt::dxt::material::Texture> hpTexture_;
    std::unique_ptr<kolt::dxt::material::Texture> backTexture_;
};

}  // namespace morva::action::cmp::gauge
