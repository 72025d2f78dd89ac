/*
 * Keeps the backdrop picture, an optional change and one running effect, each owned here, and uses
 * the draw mode to decide which of them draw() shows. For a change, setChangeColor or
 * setChangePicture comes first, then fade(); update() runs the effect step by step and, when it
 * ends, makes the change the new picture.
 */
#include "adventure/cmp/ADVBackground.h"

#include "classlib/excp/Exception.h"
#include "classlib/excp/NullPointerException.h"

namespace kado::adv::cmp {

void ADVBackground::setColor(PictureFactory& factory, uint32_t argb)
{
    picture_.reset();
    // One pixel is enough, as draw() stretches a picture smaller than the screen in both
    // directions.
    picture_ = factory.createColor(argb, 1, 1);
    drawMode_ = DRAW_PICTURE;
}

void ADVBackground::setPicture(PictureFactory& factory, const kolt::KString& fileName)
{
    picture_.reset();
    picture_ = factory.read(fileName);
    drawMode_ = DRAW_PICTURE;
}

void ADVBackground::clear()
{
    picture_.reset();
    drawMode_ = DRAW_PICTURE;
}

void ADVBackground::setChangeColor(PictureFactory& factory, uint32_t argb)
{
    change_.reset();
    change_ = factory.createColor(argb, screenWidth_, screenHeight_);
    drawMode_ = DRAW_PICTURE | DRAW_EFFECT;
}

void ADVBackground::setChangePicture(PictureFactory& factory, const kolt::KString& fileName)
{
    change_.reset();
    change_ = factory.read(fileName);
}

void ADVBackground::requireEffect(const effect::DirectEffect* effect)
{
    if (effect == nullptr) {
        throw kolt::excp::NullPointerException(u"エフェクトが設定されていません。");
    }
}

void ADVBackground::setEffect(std::unique_ptr<effect::DirectEffect> effect)
{
    requireEffect(effect.get());
    effect_ = std::move(effect);
    effect_->setTexture(picture_.get());
    // The effect draws the same picture itself, so the still picture is switched off; otherwise
    // both would appear.
    drawMode_ = DRAW_EFFECT;
}

void ADVBackground::fade(std::unique_ptr<effect::DirectEffect> effect)
{
    requireEffect(effect.get());
    if (!change_) {
        throw kolt::excp::Exception(u"切り替えテクスチャが存在しません。", u"ADVBackground::fade()内で例外発生。");
    }
    effect_ = std::move(effect);
    effect_->setTexture(change_.get());
    drawMode_ |= DRAW_EFFECT;
}

bool ADVBackground::update(bool)
{
    if (!effect_) {
        return true;
    }
    if (!effect_->update(false)) {
        return false;
    }
    if (change_) {
        // The effect still points at the change; it goes before the picture
        // it drew is moved.
        effect_.reset();
        picture_ = std::move(change_);
    }
    effect_.reset();
    // After a shake the mode is DRAW_EFFECT alone and draw() would show nothing more, so the still
    // picture is switched back on.
    if (drawMode_ == DRAW_EFFECT) {
        drawMode_ = DRAW_PICTURE;
    }
    return true;
}

void ADVBackground::draw(Canvas& canvas)
{
    if (picture_ && (drawMode_ & DRAW_PICTURE) != 0) {
        // Both sides must be smaller: 400 x 300 on a screen of 800 x 600 is stretched, while 400 x
        // 600 goes to drawPicture unscaled.
        if (picture_->getCellWidth() < screenWidth_ && picture_->getCellHeight() < screenHeight_) {
            canvas.drawScaled(picture_.get(), x_, y_, static_cast<float>(screenWidth_),
                              static_cast<float>(screenHeight_), COLOR_WHITE);
        } else {
            canvas.drawPicture(picture_.get(), x_, y_, COLOR_WHITE);
        }
    }
    if (effect_ && (drawMode_ & DRAW_EFFECT) != 0) {
        effect_->draw(canvas, x_, y_);
    }
}

}  // namespace kado::adv::cmp
