/*
 * Draws sprites, blended quads and surface copies to the back buffer. drawTexture and
 * drawBlendTexture only queue a command holding the placement and the texture's frame, alpha and
 * flips; flushSpriteQueue and flushBlendQueue put that state back and draw, so one texture can be
 * queued many times with different settings. The queues hold plain pointers, so a texture must
 * live until its flush, and it keeps the state of the last command drawn. drawTextureToSprite
 * draws at once and needs startSprite before it, while surface copies bypass both queues.
 */
#include "classlib/dxt/DirectGraphics.h"

#include "classlib/dxt/material/SpriteNotBeginException.h"
#include "classlib/dxt/material/Surface.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/NullPointerException.h"
#include "classlib/util/KMessageBox.h"
#include "classlib/util/TrigonometricalFunctionList.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Sprite.h"

#include <algorithm>

namespace kolt::dxt {

namespace {

using platform::gfx::Pipeline;

constexpr float kDegreeToRadian = 0.017453292f;
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;

int clampAlpha(int alpha) { return std::clamp(alpha, 0, 255); }

// Every mode is a whole pipeline, so nothing of one quad's settings reaches
// the next (the device's render states would otherwise carry over).
Pipeline pipelineOf(int drawMode)
{
    switch (drawMode) {
    case DRAW_ALPHA: return Pipeline::AlphaLinear;
    case DRAW_ALPHA_POINT: return Pipeline::AlphaPoint;
    case DRAW_ADD: return Pipeline::Add;
    case DRAW_SUBTRACT: return Pipeline::Subtract;
    // A mode that is not listed is drawn opaque as well.
    default: return Pipeline::Opaque;
    }
}

// A queued command's state back into its texture: frame, alpha, flips.
void restoreState(material::Texture* texture, int frame, int alpha, bool flipX, bool flipY)
{
    texture->advanceFrame(-1);
    texture->advanceFrame(frame);
    texture->setAlpha(clampAlpha(alpha));
    texture->setFlip(flipX, false);
    texture->setFlip(flipY, true);
}

}  // namespace

DirectGraphics::DirectGraphics(platform::gfx::Device* device) : font_(23, KString(u"default")), device_(device)
{
    backBuffer_ = device_ != nullptr ? device_->backBuffer() : nullptr;
    // Reported but not fatal: construction goes on, and copySurface later returns without copying.
    if (backBuffer_ == nullptr) {
        util::KMessageBox::getInstance()->showError(KString(u"DirectGraphics.DirectGraphics()"),
                                                    KString(u"バックバッファ取得失敗。"));
    }
    util::TrigonometricalFunctionList::initialize();
    setOwnerSize();
    // Passing the member itself makes setFont skip the copy and only make the font.
    setFont(font_);
}

DirectGraphics::~DirectGraphics()
{
    // A sprite is still held here only if a pass was started and not ended.
    if (sprite_) {
        sprite_->onLostDevice();
    }
}

void DirectGraphics::setFont(const awt::FontRecord& font)
{
    if (&font != &font_) {
        font_ = font;
        // FontRecord's assignment leaves the escapement out, so it is carried over by hand, before
        // createFont reads it.
        font_.setEscapement(font.getEscapement());
    }
    font_.createFont();
}

void DirectGraphics::setOwnerSize()
{
    // Asks the device afresh instead of using the pointer kept by the constructor. If that fails,
    // the sizes from before stay.
    platform::gfx::Surface* surface = device_ != nullptr ? device_->backBuffer() : nullptr;
    if (surface == nullptr) {
        util::KMessageBox::getInstance()->showError(KString(u"エラー"),
                                                    KString(u"バックバッファの取得失敗…(DirectGraphics::setOwnerSize)"));
        return;
    }
    backBufferWidth_ = surface->width();
    backBufferHeight_ = surface->height();
}

void DirectGraphics::startSprite()
{
    // Each pass gets a new sprite, which endSprite frees. When none can be made, spriteBegun_ is
    // left alone, so after a properly ended pass it is still false and the next sprite draw
    // throws.
    sprite_ = device_ != nullptr ? device_->createSprite() : nullptr;
    if (!sprite_) {
        util::KMessageBox::getInstance()->showError(KString(u"DirectGraphics::startSprite()"),
                                                    KString(u"スプライト作成失敗。"));
        return;
    }
    sprite_->onLostDevice();
    sprite_->begin();
    spriteBegun_ = true;
}

void DirectGraphics::endSprite()
{
    // flushSpriteQueue ends its pass even if startSprite could make no sprite, so this has to
    // accept a missing one.
    if (!sprite_) {
        return;
    }
    sprite_->onLostDevice();
    sprite_->end();
    spriteBegun_ = false;
    sprite_->onLostDevice();
    sprite_.reset();
}

// The other overloads all end here, so the checks, the flips and the colour rule live in one
// place. Outside a pass it throws before it looks at the texture.
void DirectGraphics::drawTextureToSprite(int angle, material::Texture* texture, int x, int y, float scaleX,
                                         float scaleY, int centerX, int centerY, uint32_t colour)
{
    if (!spriteBegun_) {
        throw material::SpriteNotBeginException();
    }
    if (texture == nullptr) {
        throw excp::NullPointerException(
            KString(u"DirectGraphics::drawTextureToSprite()###テクスチャが指定されていません(NULL指定)。"));
    }
    if (!sprite_) {
        return;
    }
    const platform::gfx::Rect source = texture->getCellRect();
    platform::gfx::SpriteTransform t;
    t.scaleX = scaleX;
    t.scaleY = scaleY;
    t.translateX = static_cast<float>(x);
    t.translateY = static_cast<float>(y);
    // Flips are negative scales, shifted back by the unscaled cell size.
    const bool flipX = texture->getFlipX(), flipY = texture->getFlipY();
    // A cell 32 wide at x 100 and scale 1 gets translation 132 and scale -1, so it still covers
    // 100 to 132, mirrored.
    if (flipX) {
        t.translateX = static_cast<float>(x + texture->getCellWidth());
        t.scaleX = -scaleX;
    }
    if (flipY) {
        t.translateY = static_cast<float>(y + texture->getCellHeight());
        t.scaleY = -scaleY;
    }
    // Replaces the translation set above, including the shift for flips, so that the centre point
    // lands on (x, y). With centerX 16, scale 2 and x 100 the centre is 32 and the translation 68;
    // a cell 32 wide then spans 68 to 132. Flipped, the centre is -32 and the translation 132,
    // which gives the same span. Outside this mode centerX and centerY are not used.
    if (centerMode_) {
        t.centreX = scaleX * static_cast<float>(centerX) * (flipX ? -1.0f : 1.0f);
        t.centreY = scaleY * static_cast<float>(centerY) * (flipY ? -1.0f : 1.0f);
        t.translateX = static_cast<float>(x) - t.centreX;
        t.translateY = static_cast<float>(y) - t.centreY;
    }
    // The texture's alpha replaces the top byte of the colour and is not multiplied with it: alpha
    // 128 turns 0xFFFFFFFF into 0x80FFFFFF. At 255 the caller's own alpha byte stays.
    if (texture->getAlpha() < 255) {
        colour = (colour & 0x00FFFFFFu) | (static_cast<uint32_t>(texture->getAlpha()) << 24);
    }
    // C's % keeps the sign: -30 turns by 390 degrees.
    t.rotation = static_cast<float>(360 - angle % 360) * kDegreeToRadian;
    // A texture without a picture is passed over silently.
    if (const platform::gfx::Texture* picture = texture->getTexture()) {
        sprite_->draw(*picture, &source, t, colour);
    }
}

void DirectGraphics::drawTextureToSprite(material::Texture* texture, int x, int y)
{
    drawTextureToSprite(texture, x, y, 1.0f, 1.0f);
}

void DirectGraphics::drawTextureToSprite(material::Texture* texture, int x, int y, float scale)
{
    drawTextureToSprite(texture, x, y, scale, scale);
}

void DirectGraphics::drawTextureToSprite(material::Texture* texture, int x, int y, float scaleX, float scaleY)
{
    // A null texture is passed on rather than handled here, so the full overload throws its usual
    // exception and no cell size is read through the null pointer.
    if (texture == nullptr) {
        drawTextureToSprite(0, texture, x, y, scaleX, scaleY, 0, 0, 0xFFFFFFFFu);
        return;
    }
    drawTextureToSprite(0, texture, x, y, scaleX, scaleY, texture->getCellWidth() >> 1, texture->getCellHeight() >> 1,
                        0xFFFFFFFFu);
}

// The type of the last argument picks the overload: an int such as 90 is an angle, a float such as
// 1.5f is a scale. Dropping the f suffix or adding a cast can change the meaning of a call.
void DirectGraphics::drawTextureToSprite(material::Texture* texture, int x, int y, int angle)
{
    drawTextureToSprite(texture, x, y, 1.0f, angle);
}

void DirectGraphics::drawTextureToSprite(material::Texture* texture, int x, int y, float scale, int angle)
{
    if (texture == nullptr) {
        drawTextureToSprite(angle, texture, x, y, scale, scale, 0, 0, 0xFFFFFFFFu);
        return;
    }
    drawTextureToSprite(angle, texture, x, y, scale, scale, texture->getCellWidth() >> 1,
                        texture->getCellHeight() >> 1, 0xFFFFFFFFu);
}

void DirectGraphics::drawTexture(material::Texture* texture, int x, int y, float scaleX, float scaleY, int angle,
                                 int centerX, int centerY, uint32_t colour)
{
    // Checked while queueing, so the exception reaches the caller who passed the null and not the
    // later flush.
    if (texture == nullptr) {
        throw excp::NullPointerException(
            KString(u"DirectGraphics::drawTextureToSprite()###テクスチャが指定されていません(NULL指定)。"));
    }
    SpriteCommand command;
    command.texture = texture;
    command.flipX = texture->getFlipX();
    command.flipY = texture->getFlipY();
    command.alpha = texture->getAlpha();
    command.frame = texture->getFrameIndex();
    command.x = x;
    command.y = y;
    command.scaleX = scaleX;
    command.scaleY = scaleY;
    command.angle = angle;
    command.centerX = centerX;
    command.centerY = centerY;
    command.colour = colour;
    // The centre mode is recorded with each command, so switching it later affects only what is
    // queued afterwards.
    command.centerMode = centerMode_;
    spriteQueue_.push_back(command);
}

void DirectGraphics::drawTexture(material::Texture* texture, int x, int y, float scale, int angle)
{
    // Zero for a null texture merely avoids reading it; the full overload called below then
    // throws.
    const int cx = texture != nullptr ? texture->getCellWidth() >> 1 : 0;
    const int cy = texture != nullptr ? texture->getCellHeight() >> 1 : 0;
    drawTexture(texture, x, y, scale, scale, angle, cx, cy, 0xFFFFFFFFu);
}

void DirectGraphics::drawTextureAt(material::Texture* texture, int x, int y)
{
    drawTexture(texture, x, y, 1.0f, 0);
}

void DirectGraphics::drawTextureScaled(material::Texture* texture, int x, int y, float scaleX, float scaleY)
{
    const int cx = texture != nullptr ? texture->getCellWidth() >> 1 : 0;
    const int cy = texture != nullptr ? texture->getCellHeight() >> 1 : 0;
    drawTexture(texture, x, y, scaleX, scaleY, 0, cx, cy, 0xFFFFFFFFu);
}

// Commands still queued are dropped without being drawn, so flush first if they are meant to
// appear.
void DirectGraphics::restoreDefaults()
{
    centerMode_ = false;
    spriteQueue_.clear();
    blendList_.clear();
    subtractList_.clear();
}

void DirectGraphics::flushSpriteQueue()
{
    startSprite();
    try {
        // Commands are drawn in the order they were queued, so later sprites cover earlier ones.
        for (const SpriteCommand& c : spriteQueue_) {
            restoreState(c.texture, c.frame, c.alpha, c.flipX, c.flipY);
            // drawTextureToSprite reads the member, not the command, so it must be set before each
            // draw. After the flush it holds the last command's mode.
            centerMode_ = c.centerMode;
            drawTextureToSprite(c.angle, c.texture, c.x, c.y, c.scaleX, c.scaleY, c.centerX, c.centerY, c.colour);
        }
    } catch (...) {
        // The queue's textures may be gone by the next frame: drop it with the pass.
        spriteQueue_.clear();
        // Closes the pass before the exception travels on, so the sprite is freed and no pass is
        // left open for the next frame.
        endSprite();
        throw;
    }
    spriteQueue_.clear();
    endSprite();
}

void DirectGraphics::drawBlendTexture(material::Texture* texture, int drawMode, int angle, float x, float y,
                                      float scaleX, float scaleY)
{
    if (texture == nullptr) {
        throw excp::NullPointerException(
            KString(u"DirectGraphics::drawBlendTexture()###テクスチャが指定されていません(NULL指定)。"));
    }
    // A fully transparent texture is not queued at all. The null check comes first, so null still
    // throws.
    if (texture->getAlpha() == 0) {
        return;
    }
    BlendCommand command;
    command.texture = texture;
    command.flipX = texture->getFlipX();
    command.flipY = texture->getFlipY();
    command.alpha = texture->getAlpha();
    command.frame = texture->getFrameIndex();
    command.x = x;
    command.y = y;
    command.scaleX = scaleX;
    command.scaleY = scaleY;
    // Sine and cosine are looked up now and stored in place of the angle, in the form setQuad
    // takes at the flush.
    command.sine = util::TrigonometricalFunctionList::sin(angle);
    command.cosine = util::TrigonometricalFunctionList::cos(angle);
    command.drawMode = drawMode;
    command.centerMode = centerMode_;
    addBlendCommand(command);
}

// The type of the second argument decides here: a plain int is an angle and the quad is drawn with
// DRAW_ADD, while a DrawMode value chooses the mode and leaves the angle at 0.
void DirectGraphics::drawBlendTexture(material::Texture* texture, int angle, float x, float y)
{
    drawBlendTexture(texture, DRAW_ADD, angle, x, y, 1.0f, 1.0f);
}

void DirectGraphics::drawBlendTexture(material::Texture* texture, DrawMode drawMode, int angle, float x, float y,
                                      float scale)
{
    drawBlendTexture(texture, static_cast<int>(drawMode), angle, x, y, scale, scale);
}

void DirectGraphics::drawBlendTexture(material::Texture* texture, DrawMode drawMode, float x, float y)
{
    drawBlendTexture(texture, static_cast<int>(drawMode), 0, x, y, 1.0f, 1.0f);
}

void DirectGraphics::drawBlendTextureScaled(material::Texture* texture, DrawMode drawMode, float x, float y,
                                            float scaleX, float scaleY)
{
    drawBlendTexture(texture, static_cast<int>(drawMode), 0, x, y, scaleX, scaleY);
}

void DirectGraphics::drawBlendTextureScaled(material::Texture* texture, DrawMode drawMode, float x, float y,
                                            float scale)
{
    drawBlendTexture(texture, static_cast<int>(drawMode), 0, x, y, scale, scale);
}

// Subtracting quads have a list of their own that is drawn after the other one. Queued as add,
// subtract, add, they are drawn as add, add, subtract; within one list the order is kept.
void DirectGraphics::addBlendCommand(const BlendCommand& command)
{
    (command.drawMode == DRAW_SUBTRACT ? subtractList_ : blendList_).push_back(command);
}

void DirectGraphics::flushBlendQueue(bool discard)
{
    // With discard set, both lists are emptied and nothing is drawn.
    if (!discard) {
        for (const BlendCommand& command : blendList_) {
            drawBlendCommand(command);
        }
        blendList_.clear();
        for (const BlendCommand& command : subtractList_) {
            drawBlendCommand(command);
        }
    }
    blendList_.clear();
    subtractList_.clear();
}

void DirectGraphics::drawBlendCommand(const BlendCommand& command)
{
    material::Texture* texture = command.texture;
    if (texture == nullptr) {
        return;
    }
    // Everything from here to the vertex buffer is set up anew for each command, since several
    // commands may share one texture but differ in place, scale, frame or alpha.
    centerMode_ = command.centerMode;
    restoreState(texture, command.frame, command.alpha, command.flipX, command.flipY);
    texture->setQuad(command.x, command.y, command.scaleX, command.scaleY, command.sine, command.cosine,
                     command.centerMode);
    texture->updateTexCoords();
    texture->updateVertexColor();
    texture->createVertexBuffer();
    const platform::gfx::Texture* picture = texture->getTexture();
    const platform::gfx::VertexBuffer* vertices = texture->getVertexBuffer();
    // Without a device, a picture or a vertex buffer the quad is skipped, though the texture has
    // already taken on the command's state.
    if (device_ != nullptr && picture != nullptr && vertices != nullptr) {
        device_->drawQuad(*picture, *vertices, pipelineOf(command.drawMode));
    }
}

void DirectGraphics::copySurface(const material::Surface* surface, int left, int top, int right, int bottom)
{
    // The one check for all surface helpers: a missing surface, back buffer or device means
    // nothing is copied.
    if (surface == nullptr || surface->getSurface() == nullptr || backBuffer_ == nullptr || device_ == nullptr) {
        return;
    }
    // The part lands in the top left corner of the back buffer, wherever it lay in the surface,
    // and is not scaled.
    device_->copyRects(*surface->getSurface(), {left, top, right, bottom}, *backBuffer_, {0, 0});
}

void DirectGraphics::drawSurface(const material::Surface* surface)
{
    // Needed in addition to the check in copySurface, because the width and height are read before
    // that call.
    if (surface != nullptr) {
        copySurface(surface, 0, 0, surface->getWidth(), surface->getHeight());
    }
}

void DirectGraphics::drawSurfaceWindow(const material::Surface* surface, int top)
{
    // Copies a view of 800 by 600 out of a taller surface: top 0 takes rows 0 to 600, top 600 the
    // rows 600 to 1200. Raising top scrolls the picture up.
    copySurface(surface, 0, top, kWindowWidth, top + kWindowHeight);
}

void DirectGraphics::drawSurfacePart(const material::Surface* surface, int top, int width, int height)
{
    // The last argument is an edge, not a height: top 100 with height 50 copies rows 100 to 150.
    copySurface(surface, 0, top, width, top + height);
}

}  // namespace kolt::dxt
