#pragma once
#include "adventure/cmp/ADVComponent.h"
#include "adventure/effect/DirectEffect.h"

#include <cstdint>
#include <memory>

namespace kado::adv::cmp {

// The scene's backdrop: a picture or a plain colour, replaced by fading a
// prepared change over it, or shaken.
class ADVBackground : public ADVComponent {
public:
    static constexpr int DRAW_PICTURE = 0x1;
    static constexpr int DRAW_EFFECT = 0x2;

    ADVBackground() = default;

    void setColor(PictureFactory& factory, uint32_t argb);
    void setPicture(PictureFactory& factory, const kolt::KString& fileName);
    void clear();
    void setChangeColor(PictureFactory& factory, uint32_t argb);
    void setChangePicture(PictureFactory& factory, const kolt::KString& fileName);
    // Drops a prepared change, so that a following fade has nothing to show.
    void dropChange() { change_.reset(); }
    // NullPointerException without an effect.
    void setEffect(std::unique_ptr<effect::DirectEffect> effect);
    // NullPointerException without an effect, Exception without a change.
    void fade(std::unique_ptr<effect::DirectEffect> effect);
    // True when idle. Skipping is not passed on: a background change always
    // plays whole.
    bool update(bool skip);
    void draw(Canvas& canvas) override;

    int getDrawMode() const { return drawMode_; }
    Picture* getPicture() const { return picture_.get(); }
    Picture* getChangePicture() const { return change_.get(); }
    effect::DirectEffect* getEffect() const { return effect_.get(); }

private:
    static void requireEffect(const effect::DirectEffect* effect);

    int drawMode_ = 0;
    std::unique_ptr<Picture> picture_;
    std::unique_ptr<Picture> change_;
    std::unique_ptr<effect::DirectEffect> effect_;
};

}  // namespace kado::adv::cmp
