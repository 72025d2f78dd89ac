#pragma once
#include "action/obj/ActionObject.h"

#include <memory>
#include <vector>

namespace kolt::dxt::effect2D {
class Particle;
}

namespace morva::action::obj {

// The absorber the player carries: while the player soaks (MS_SOAK) the
// spirits that reach it fill its gauge, and it sparkles for a moment each
// time it starts taking them in. Lives as long as the object manager.
class EvilSpiritReceiver : public ActionObject {
public:
    static constexpr const char16_t* PARTICLE_IMAGE = u"image\\action\\common\\power_piece.kte";
    static constexpr int32_t GAUGE_MAX = 1000;

    EvilSpiritReceiver();
    ~EvilSpiritReceiver() override;

    bool update() override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    // Reads the particle picture, replacing one it had.
    void loadParticleTexture();
    // Drops every flag and stops the particles (a hit interrupts soaking).
    void interrupt();

    bool fast = false;
    int32_t particleCounter = -1;
    int32_t gauge = 0;
    std::unique_ptr<IPicture> particleTexture;
    std::vector<std::unique_ptr<kolt::dxt::effect2D::Particle>> particles;

private:
    void emit(int32_t forward);
    std::unique_ptr<Animation> particleState_;
};

}  // namespace morva::action::obj
