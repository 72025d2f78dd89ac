#pragma once
#include "classlib/awt/FontRecord.h"
#include "classlib/dxt/DrawMode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gfx {
class Device;
class Sprite;
class Surface;
}  // namespace platform::gfx

namespace kolt::dxt {

namespace material {
class Surface;
class Texture;
}  // namespace material

// A queued sprite: the texture's flips, alpha and frame as they were when
// queued, and the centre mode of that moment.
struct SpriteCommand {
    material::Texture* texture = nullptr;
    bool flipX = false;
    bool flipY = false;
    int alpha = 255;
    int frame = 0;
    int x = 0;
    int y = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int angle = 0;
    int centerX = 0;
    int centerY = 0;
    uint32_t colour = 0xFFFFFFFFu;
    bool centerMode = false;
};

// A queued blended quad. The angle is kept as its table sine and cosine.
struct BlendCommand {
    material::Texture* texture = nullptr;
    bool flipX = false;
    bool flipY = false;
    int alpha = 255;
    int frame = 0;
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float sine = 0.0f;
    float cosine = 1.0f;
    int drawMode = DRAW_ADD;
    bool centerMode = false;
};

// The drawing context over the device that every scene draws through. It
// draws textures at once inside a sprite pass, queues sprites for a pass of
// their own, and queues blended quads in two lists (subtracted quads last).
// It lives from one device creation or mode change to the next; the textures
// a queue refers to must outlive its next flush.
class DirectGraphics {
public:
    explicit DirectGraphics(platform::gfx::Device* device);
    ~DirectGraphics();
    DirectGraphics(const DirectGraphics&) = delete;
    DirectGraphics& operator=(const DirectGraphics&) = delete;

    void setFont(const awt::FontRecord& font);
    const awt::FontRecord& getFont() const { return font_; }
    // Takes the back buffer's size again.
    void setOwnerSize();

    // A sprite object for one pass; a failure shows a box and leaves the
    // pass unbegun.
    void startSprite();
    void endSprite();
    bool isSpriteBegun() const { return spriteBegun_; }

    // Positions name where the picture's centre point lands (and rotation
    // turns about it) rather than its top-left corner. Queued commands keep
    // the value they were queued with.
    bool getCenterMode() const { return centerMode_; }
    void setCenterMode(bool on) { centerMode_ = on; }
    // Back to the context a new device gives: top-left placement and nothing
    // queued, so that a draw step starts the same whatever the draw before
    // it, of this scene or of the one before a switch, left behind.
    void restoreDefaults();

    // The texture's current cell at once, inside a sprite pass; a positive
    // angle (degrees) turns it counter-clockwise on screen. Raises
    // SpriteNotBeginException outside a pass, NullPointerException for no
    // texture. The short forms turn about the cell's middle in plain white.
    void drawTextureToSprite(int angle, material::Texture* texture, int x, int y, float scaleX, float scaleY,
                             int centerX, int centerY, uint32_t colour);
    void drawTextureToSprite(material::Texture* texture, int x, int y);
    void drawTextureToSprite(material::Texture* texture, int x, int y, float scale);
    void drawTextureToSprite(material::Texture* texture, int x, int y, float scaleX, float scaleY);
    void drawTextureToSprite(material::Texture* texture, int x, int y, int angle);
    void drawTextureToSprite(material::Texture* texture, int x, int y, float scale, int angle);

    // Queues a sprite for flushSpriteQueue with the texture's present state.
    void drawTexture(material::Texture* texture, int x, int y, float scaleX, float scaleY, int angle, int centerX,
                     int centerY, uint32_t colour);
    void drawTexture(material::Texture* texture, int x, int y, float scale, int angle);
    void drawTextureAt(material::Texture* texture, int x, int y);
    void drawTextureScaled(material::Texture* texture, int x, int y, float scaleX, float scaleY);
    // Draws the queued sprites in order in a pass of their own and empties
    // the queue. Each texture ends with its last command's state.
    void flushSpriteQueue();

    // Queues a blended quad (nothing for a texture of alpha 0); the angle
    // is whole degrees, a positive one turning the quad clockwise on screen.
    void drawBlendTexture(material::Texture* texture, int drawMode, int angle, float x, float y, float scaleX,
                          float scaleY);
    void drawBlendTexture(material::Texture* texture, int angle, float x, float y);
    void drawBlendTexture(material::Texture* texture, DrawMode drawMode, int angle, float x, float y, float scale);
    void drawBlendTexture(material::Texture* texture, DrawMode drawMode, float x, float y);
    // The unturned forms, named apart so a whole-number position cannot be
    // taken for an angle.
    void drawBlendTextureScaled(material::Texture* texture, DrawMode drawMode, float x, float y, float scaleX,
                                float scaleY);
    void drawBlendTextureScaled(material::Texture* texture, DrawMode drawMode, float x, float y, float scale);
    // A prepared command, into the list its mode belongs to.
    void addBlendCommand(const BlendCommand& command);
    // Draws the blend list, then the subtract list, emptying each; with
    // `discard`, empties both without drawing.
    void flushBlendQueue(bool discard);

    // Straight copies to the back buffer's top-left corner, no blending.
    void drawSurface(const material::Surface* surface);
    // 600 rows from `top` of an 800-wide picture.
    void drawSurfaceWindow(const material::Surface* surface, int top);
    void drawSurfacePart(const material::Surface* surface, int top, int width, int height);

    int getBackBufferWidth() const { return backBufferWidth_; }
    int getBackBufferHeight() const { return backBufferHeight_; }
    const std::vector<SpriteCommand>& getSpriteQueue() const { return spriteQueue_; }
    const std::vector<BlendCommand>& getBlendList() const { return blendList_; }
    const std::vector<BlendCommand>& getSubtractList() const { return subtractList_; }
    platform::gfx::Device* getDevice() const { return device_; }
    // The destination of surface copies; null when it could not be had.
    platform::gfx::Surface* getBackBuffer() const { return backBuffer_; }

private:
    void drawBlendCommand(const BlendCommand& command);
    void copySurface(const material::Surface* surface, int left, int top, int right, int bottom);

    bool spriteBegun_ = false;
    bool centerMode_ = false;
    int backBufferWidth_ = 0;
    int backBufferHeight_ = 0;
    awt::FontRecord font_;
    platform::gfx::Device* device_;
    std::unique_ptr<platform::gfx::Sprite> sprite_;
    platform::gfx::Surface* backBuffer_ = nullptr;
    std::vector<SpriteCommand> spriteQueue_;
    std::vector<BlendCommand> blendList_;
    std::vector<BlendCommand> subtractList_;
};

}  // namespace kolt::dxt
