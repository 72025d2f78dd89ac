#pragma once
#include <cstdint>

namespace kolt::dxt {

namespace material {
class Texture;
}

// One object's own view of a texture many objects share: its flips, alpha
// and frame, written into the texture just before the object draws it.
class TextureState {
public:
    TextureState() { init(false); }
    ~TextureState() { release(); }
    TextureState(const TextureState&) = delete;
    TextureState& operator=(const TextureState&) = delete;

    // Forgets the texture (without deleting it) and takes the defaults:
    // no flips, alpha 255, frame 0.
    void init(bool ownsTexture);
    // Keeps the texture and takes its present flips, alpha and frame.
    void capture(material::Texture* texture);
    // Moves the frame on by n (a negative n goes back to 0); true when it
    // wrapped to 0 at the texture's frame count.
    bool advance(int n);
    // The state written into the texture, ready to draw; null without one.
    material::Texture* apply();
    // Deletes the texture when owned, and forgets it.
    void release();

    void setFlipX(bool flip) { flipX_ = flip ? 1 : 0; }
    void setFlipY(bool flip) { flipY_ = flip ? 1 : 0; }
    void setAlpha(int alpha);

    bool getOwnsTexture() const { return ownsTexture_ != 0; }
    bool getFlipX() const { return flipX_ != 0; }
    bool getFlipY() const { return flipY_ != 0; }
    int getAlpha() const { return alpha_; }
    int getFrame() const { return frame_; }
    material::Texture* getTexture() const { return texture_; }

private:
    uint8_t ownsTexture_ = 0;
    uint8_t flipX_ = 0;
    uint8_t flipY_ = 0;
    int alpha_ = 255;
    int frame_ = 0;
    material::Texture* texture_ = nullptr;
};

}  // namespace kolt::dxt
