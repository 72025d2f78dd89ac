#pragma once
#include "classlib/dxt/DrawMode.h"
#include "classlib/dxt/effect2D/Particle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kolt::dxt::effect2D {

// A particle emitter: each frame it moves its live particles, drops the
// dead ones and, every `interval` + 1 frames, spawns a burst; it queues them
// as centred blended quads. Speeds and scales of new particles come from
// tables of random values built when the parameters are set.
class DrawParticles {
public:
    DrawParticles();
    virtual ~DrawParticles();
    DrawParticles(const DrawParticles&) = delete;
    DrawParticles& operator=(const DrawParticles&) = delete;

    // Shared texture (not owned); bursts come every second frame.
    void setEmitter(material::Texture* texture, int existTime, int countPerBurst);
    // Fades given to new particles. A rest frame beyond the lifetime raises
    // IllegalArgumentException and is left at -1.
    void setSubParameters(int alphaDecrement, int alphaRestFrame, int scaleRestFrame, float scaleDecrement);
    void setSubParameters(int alphaDecrement, int restFrame, float scaleDecrement);
    // Spawn point, speed ranges (whole pixels per frame), acceleration and
    // scale range; bad ranges show a box and fall back to speed 0, scale 1.
    virtual void setParameters(int x, int y, int vxs0, int vxs1, int vys0, int vys1, double ax, double ay,
                               float sc0, float sc1);

    // One frame; true once stopped and every particle has died.
    bool update();
    void draw(DirectGraphics* graphics);

    void setStopped(bool stopped) { stopped_ = stopped ? 1 : 0; }
    bool isStopped() const { return stopped_ != 0; }
    void setEmitterPosition(int x, int y)
    {
        emitterX_ = x;
        emitterY_ = y;
    }
    void setInterval(int interval) { interval_ = interval; }
    void setDrawMode(int drawMode) { drawMode_ = drawMode; }

    int getExistTime() const { return existTime_; }
    int getCountPerBurst() const { return countPerBurst_; }
    int getInterval() const { return interval_; }
    int getCounter() const { return counter_; }
    int getEmitterX() const { return emitterX_; }
    int getEmitterY() const { return emitterY_; }
    int getAlphaRestFrame() const { return alphaRestFrame_; }
    int getScaleRestFrame() const { return scaleRestFrame_; }
    int getDrawMode() const { return drawMode_; }
    material::Texture* getTexture() const { return texture_; }
    const std::vector<std::unique_ptr<Particle>>& getParticles() const { return particles_; }
    const std::vector<float>& getScaleTable() const { return scaleTable_; }
    const std::vector<double>& getVxTable() const { return vxTable_; }
    const std::vector<double>& getVyTable() const { return vyTable_; }

protected:
    virtual void spawnOne() = 0;
    // Checks the ranges; raises IllegalArgumentException for bad ones.
    virtual void adjustInitialParameters(int vxs0, int vxs1, int vys0, int vys1, float sc0, float sc1) = 0;

    uint8_t stopped_ = 0;
    uint8_t ownsTexture_ = 0;
    int existTime_ = 0;
    int countPerBurst_ = 0;
    int interval_ = 0;
    int counter_ = 0;
    int emitterX_ = 0;
    int emitterY_ = 0;
    double ax_ = 0;
    double ay_ = 0;
    int alphaDecrement_ = 0;
    float scaleDecrement_ = 0;
    int alphaRestFrame_ = -1;
    int scaleRestFrame_ = -1;
    int drawMode_ = DRAW_ADD;
    material::Texture* texture_ = nullptr;
    std::vector<std::unique_ptr<Particle>> particles_;
    std::vector<float> scaleTable_;
    std::vector<double> vxTable_;
    std::vector<double> vyTable_;

private:
    void buildTables(int vxs0, int vxs1, int vys0, int vys1, float sc0, float sc1);
};

}  // namespace kolt::dxt::effect2D
