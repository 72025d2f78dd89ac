/*
 * Holds a rectangle by its four edges, which subclasses set through setArea, and tests points
 * against it.
 */
#pragma once

namespace kolt::awt {

// An area of the screen: here always one rectangle.
class KRegion {
public:
    KRegion() = default;
    virtual ~KRegion() = default;

    int getLeft() const { return left_; }
    int getTop() const { return top_; }
    int getRight() const { return right_; }
    int getBottom() const { return bottom_; }
    // The right and bottom edges lie outside: from 0 to 10, 9 is inside and 10 is not. A region
    // still at its initial zeros therefore contains no point.
    bool contains(int x, int y) const { return x >= left_ && x < right_ && y >= top_ && y < bottom_; }

protected:
    void setArea(int left, int top, int right, int bottom);

private:
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
};

}  // namespace kolt::awt
