/*
 * Runs a particle emitter whose subclasses supply the range checks and the making of a particle.
 * setEmitter comes first, because setSubParameters checks against its lifetime; setParameters then
 * fills the random tables. Each update moves the live particles, removes the dead and counts
 * towards the next burst, while draw only queues what is alive. Once stopped, the emitter spawns
 * nothing more and runs until its last particle is gone.
 */
#include "classlib/dxt/effect2D/DrawParticles.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "classlib/util/KMessageBox.h"
#include "classlib/util/Random.h"

namespace kolt::dxt::effect2D {

namespace {

// Entries in a table whose range has two different ends.
constexpr int kTableSize = 100;

}  // namespace

DrawParticles::DrawParticles() = default;

DrawParticles::~DrawParticles()
{
    // Particles go before the texture, so none is left when an owned texture is deleted.
    particles_.clear();
    if (ownsTexture_ != 0) {
        delete texture_;
    }
}

void DrawParticles::setEmitter(material::Texture* texture, int existTime, int countPerBurst)
{
    texture_ = texture;
    ownsTexture_ = 0;
    existTime_ = existTime;
    countPerBurst_ = countPerBurst;
    // Puts the interval back to 1, so a different setInterval value has to be set after this call.
    interval_ = 1;
}

void DrawParticles::setSubParameters(int alphaDecrement, int alphaRestFrame, int scaleRestFrame, float scaleDecrement)
{
    alphaDecrement_ = alphaDecrement;
    scaleDecrement_ = scaleDecrement;
    // A rest frame equal to the lifetime is allowed. The decrements above are already stored when
    // this throws.
    if (alphaRestFrame > existTime_) {
        alphaRestFrame_ = -1;
        throw excp::IllegalArgumentException(
            KString(u"DrawParticles::setSubParameters()###α値減少時間の指定が不正です。：existTime < alpha_rest_frame"));
    }
    alphaRestFrame_ = alphaRestFrame;
    // A failure here keeps the alpha rest frame just accepted.
    if (scaleRestFrame > existTime_) {
        scaleRestFrame_ = -1;
        throw excp::IllegalArgumentException(KString(
            u"DrawParticles::setSubParameters()###スケーリング時間の指定が不正です。：existTime < scale_rest_frame"));
    }
    scaleRestFrame_ = scaleRestFrame;
}

void DrawParticles::setSubParameters(int alphaDecrement, int restFrame, float scaleDecrement)
{
    alphaDecrement_ = alphaDecrement;
    scaleDecrement_ = scaleDecrement;
    if (restFrame > existTime_) {
        alphaRestFrame_ = -1;
        throw excp::IllegalArgumentException(
            KString(u"DrawParticles::setSubParameters()###α値減少時間の指定が不正です。：existTime < alpha_rest_frame"));
    }
    alphaRestFrame_ = restFrame;
    scaleRestFrame_ = restFrame;
}

void DrawParticles::setParameters(int x, int y, int vxs0, int vxs1, int vys0, int vys1, double ax, double ay,
                                  float sc0, float sc1)
{
    try {
        adjustInitialParameters(vxs0, vxs1, vys0, vys1, sc0, sc1);
    } catch (const excp::IllegalArgumentException& e) {
        util::KMessageBox::getInstance()->showError(KString(u"エラー"), e.getMessage());
        // Equal ends make buildTables store a single entry per table; the position and
        // acceleration are still taken from the caller.
        vxs0 = vxs1 = vys0 = vys1 = 0;
        sc0 = sc1 = 1.0f;
    }
    ax_ = ax;
    ay_ = ay;
    emitterX_ = x;
    emitterY_ = y;
    buildTables(vxs0, vxs1, vys0, vys1, sc0, sc1);
}

void DrawParticles::buildTables(int vxs0, int vxs1, int vys0, int vys1, float sc0, float sc1)
{
    // Emptied first, so a repeated call replaces the old values and does not add to them.
    scaleTable_.clear();
    vxTable_.clear();
    vyTable_.clear();
    if (sc0 == sc1) {
        scaleTable_.push_back(sc0);
    } else {
        for (int i = 0; i < kTableSize; ++i) {
            scaleTable_.push_back(util::randomFloat(sc0 * 10, sc1 * 10) / 10);
        }
    }
    if (vxs0 == vxs1) {
        vxTable_.push_back(vxs0);
    } else {
        for (int i = 0; i < kTableSize; ++i) {
            // The range is scaled up by 10 and the result back down, so whole-number limits still
            // give fractional speeds: for 1..3, a draw of 17.0 becomes 1.7.
            vxTable_.push_back(util::randomDouble(vxs0 * 10.0, vxs1 * 10.0) / 10);
        }
    }
    if (vys0 == vys1) {
        vyTable_.push_back(vys0);
    } else {
        for (int i = 0; i < kTableSize; ++i) {
            vyTable_.push_back(util::randomDouble(vys0 * 10.0, vys1 * 10.0) / 10);
        }
    }
}

bool DrawParticles::update()
{
    // The call that removes the last particle still returns false; the next one returns true.
    if (stopped_ != 0 && particles_.empty()) {
        return true;
    }
    for (size_t i = 0; i < particles_.size();) {
        if (particles_[i]->update()) {
            // Erasing shifts the next particle into slot i, so i advances only when nothing was
            // removed.
            particles_.erase(particles_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // With interval 1 and the counter at 0, the first update only counts to 1 and the second
    // spawns and resets it to 0.
    if (stopped_ != 0 || counter_ != interval_) {
        ++counter_;
    } else {
        for (int i = 0; i < countPerBurst_; ++i) {
            // Spawned after the move loop, so new particles get their first update on the next
            // frame.
            spawnOne();
        }
        counter_ = 0;
    }
    return false;
}

void DrawParticles::draw(DirectGraphics* graphics)
{
    if (graphics == nullptr) {
        return;
    }
    // The centre mode belongs to the shared graphics object, so the caller's setting is put back
    // after the loop.
    const bool centerMode = graphics->getCenterMode();
    graphics->setCenterMode(true);
    for (const auto& particle : particles_) {
        // Set at every draw, so a changed mode also reaches particles already alive.
        particle->setDrawMode(drawMode_);
        particle->draw(graphics);
    }
    graphics->setCenterMode(centerMode);
}

}  // namespace kolt::dxt::effect2D
