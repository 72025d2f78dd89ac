#pragma once
#include "classlib/dxt/Scene.h"
#include "classlib/util/KString.h"

#include <memory>

namespace kolt::dxt::material {
class Surface;
class Texture;
}  // namespace kolt::dxt::material

namespace kolt::dxt::scene {

// The opening screen: one full-screen picture that fades in from black,
// stays, fades out to black and then asks for the next scene in
// registration order. No button skips it.
class LogoScene : public Scene {
public:
    enum Phase : int {
        PHASE_FADE_IN = 0,
        PHASE_HOLD = 1,
        PHASE_FADE_OUT = 2,
    };

    static constexpr int STEP = 5;
    // The counter's limits of the three phases.
    static constexpr int FADE_LENGTH = 255;
    static constexpr int HOLD_LENGTH = 300;
    static constexpr const char16_t* PICTURE_PATH = u"image\\logo.ksf";

    explicit LogoScene(SceneControl* sceneControl);
    ~LogoScene() override;

    void init() override;
    void setKeys(event::InputInterface* input) override;
    // False, after a box, when the picture is missing.
    bool create(platform::Window* window, platform::gfx::Device* device) override;
    void update(event::InputInterface* input) override;
    void draw(DirectGraphics* graphics) override;
    void release() override;

    int getPhase() const { return phase_; }
    int getCounter() const { return counter_; }
    // The black overlay's alpha for the current phase and counter.
    int overlayAlpha() const;

private:
    int phase_ = PHASE_FADE_IN;
    int counter_ = 0;
    int step_ = STEP;
    KString picturePath_;
    std::unique_ptr<material::Surface> picture_;
    std::unique_ptr<material::Texture> fade_;
};

}  // namespace kolt::dxt::scene
