#pragma once
#include "adventure/Picture.h"

namespace kado::adv::cmp {

// What every display component of an adventure scene has: a visible flag, a
// position and the screen size.
class ADVComponent {
public:
    virtual ~ADVComponent() = default;
    ADVComponent(const ADVComponent&) = delete;
    ADVComponent& operator=(const ADVComponent&) = delete;

    virtual void draw(Canvas& canvas) = 0;

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    int getX() const { return x_; }
    int getY() const { return y_; }
    void setPosition(int x, int y)
    {
        x_ = x;
        y_ = y;
    }
    void setScreenSize(int width, int height)
    {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    int getScreenWidth() const { return screenWidth_; }
    int getScreenHeight() const { return screenHeight_; }

protected:
    ADVComponent() = default;

    bool visible_ = true;
    int x_ = 0;
    int y_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace kado::adv::cmp
