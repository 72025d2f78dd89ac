/*
 * Keeps the state that derived components share as plain values. The setters only assign: they
 * trigger no redraw or layout, and as they are not virtual, a derived class cannot step in when
 * one is called through the base.
 */
#pragma once
#include "classlib/awt/FontRecord.h"
#include "classlib/util/KColor.h"

namespace kolt::awt {

// Bounds, colours and a font: what every component and the frame have.
class BaseComponent {
public:
    BaseComponent();
    virtual ~BaseComponent() = default;

    bool isVisibleComponent() const { return componentVisible_; }
    void setComponentVisible(bool visible) { componentVisible_ = visible; }
    int getX() const { return x_; }
    int getY() const { return y_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    void setLocation(int x, int y);
    void setSize(int width, int height);
    void setBounds(int x, int y, int width, int height);

    const KColor& getBackground() const { return background_; }
    const KColor& getForeground() const { return foreground_; }
    void setBackground(const KColor& colour) { background_ = colour; }
    void setForeground(const KColor& colour) { foreground_ = colour; }
    // Returns the stored font itself, not a copy, so a caller can change it in place without
    // setFont.
    FontRecord& getFont() { return font_; }
    void setFont(const FontRecord& font) { font_ = font; }

private:
    bool componentVisible_ = true;
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
    KColor background_;
    KColor foreground_;
    FontRecord font_;
};

}  // namespace kolt::awt
