#pragma once
#include "adventure/Picture.h"

#include <memory>

namespace kado::adv::effect {

// The root of every screen effect: its direction, its counter and the
// picture it draws (shared unless the effect made it itself).
class IEffect {
public:
    virtual ~IEffect() = default;
    IEffect(const IEffect&) = delete;
    IEffect& operator=(const IEffect&) = delete;

    Picture* getTexture() const { return texture_; }
    void setTexture(Picture* texture)
    {
        owned_.reset();
        texture_ = texture;
    }
    // The effect keeps this picture and deletes it with itself.
    void setOwnTexture(std::unique_ptr<Picture> texture)
    {
        owned_ = std::move(texture);
        texture_ = owned_.get();
    }
    bool ownsTexture() const { return owned_ != nullptr; }
    bool isIn() const { return in_; }
    int getCounter() const { return counter_; }

protected:
    explicit IEffect(bool in) : in_(in) {}

    bool in_;
    int counter_ = 0;

private:
    Picture* texture_ = nullptr;
    std::unique_ptr<Picture> owned_;
};

}  // namespace kado::adv::effect
