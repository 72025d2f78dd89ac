#pragma once
#include "adventure/effect/IEffect.h"

namespace kado::adv::effect {

// An effect on one picture already on screen (a character or the
// background), drawn at its owner's position.
class DirectEffect : public IEffect {
public:
    ~DirectEffect() override = default;
    // Steps once; true when finished.
    virtual bool update(bool skip) = 0;
    virtual void draw(Canvas& canvas, int x, int y) const = 0;
    // Where the picture is drawn for an owner at (x, y).
    virtual int offsetX() const { return 0; }
    virtual int offsetY() const { return 0; }
    // A kept effect is not deleted by its owner when it finishes.
    bool isKeep() const { return keep_; }

protected:
    explicit DirectEffect(bool in) : IEffect(in) {}

    bool keep_ = false;
};

}  // namespace kado::adv::effect
