/*
 * Runs a burst of three rising particles, timed by particleCounter: from 0 it counts up, emits at
 * 0, 20 and 40, and returns to the idle -1 at 70. update ages the particles whether or not they
 * show, while draw shows them only when motionFlags is not 0.
 */
#include "action/obj/EvilSpiritReceiver.h"

#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectDraw.h"
#include "classlib/dxt/effect2D/Particle.h"

#include <algorithm>

namespace morva::action::obj {

namespace {

constexpr int32_t PARTICLE_LIFE = 30;
constexpr double PARTICLE_RISE = 1.7;
constexpr int32_t EMISSION_END = 70;

}  // namespace

EvilSpiritReceiver::EvilSpiritReceiver() : ActionObject(KIND_SPIRIT_RECEIVER) {}

// Defined here, where Particle is a complete type: the header only declares it, and the vector's
// unique_ptrs must be able to delete it.
EvilSpiritReceiver::~EvilSpiritReceiver() = default;

void EvilSpiritReceiver::loadParticleTexture()
{
    particleTexture = owner->readPicture(kolt::KString(PARTICLE_IMAGE), 0, 0, -1);
    particleState_ = std::make_unique<Animation>(particleTexture.get());
}

void EvilSpiritReceiver::interrupt()
{
    // Particles already out stay in the list and go on ageing, hidden until motionFlags is set
    // again.
    motionFlags = 0;
    particleCounter = -1;
}

void EvilSpiritReceiver::emit(int32_t forward)
{
    auto particle = std::make_unique<kolt::dxt::effect2D::Particle>(PARTICLE_LIFE, 1.0F);
    // The offset follows the facing: emit(3) starts 3 pixels right of showX when facing right, 3
    // pixels left otherwise.
    const int32_t dx = facingRight ? forward : -forward;
    particle->setInitialParameters(showX + dx, showY, 0.0, -PARTICLE_RISE, 0.0, 0.0);
    particle->setSubParameters(20, 20, 10, 0.05F);
    particle->setTexture(particleTexture != nullptr ? particleTexture->getTexture() : nullptr);
    particle->setDrawMode(DRAW_ADD);
    particles.push_back(std::move(particle));
}

bool EvilSpiritReceiver::update()
{
    if (particleCounter == 0) {
        emit(0);
    } else if (particleCounter == 20) {
        emit(3);
    } else if (particleCounter == 40) {
        emit(-3);
    } else if (particleCounter == EMISSION_END) {
        particleCounter = -1;
    }
    // An idle -1 is not counted up, so a finished burst does not restart by itself.
    if (particleCounter >= 0) {
        particleCounter += 1;
    }
    std::erase_if(particles, [](const auto& particle) { return particle->update(); });
    return false;
}

bool EvilSpiritReceiver::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (motionFlags == 0) {
        return true;
    }
    if (particleState_ != nullptr) {
        DrawRequest request;
        request.animation = particleState_.get();
        request.x = showX;
        request.y = showY;
        request.mode = DRAW_ADD;
        request.atOnce = false;
        ObjectDraw::submit(dxg, request);
    }
    if (dxg != nullptr) {
        for (const auto& particle : particles) {
            particle->draw(dxg);
        }
    }
    return true;
}

}  // namespace morva::action::obj
