#pragma once
#include "adventure/Picture.h"
#include "classlib/util/KString.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace morva::test {

// A picture that is only its size, its alpha and where it came from.
class FakePicture : public kado::adv::Picture {
public:
    FakePicture(std::string origin, int width, int height) : origin(std::move(origin)), width(width), height(height) {}
    int getCellWidth() const override { return width; }
    int getCellHeight() const override { return height; }
    int getAlpha() const override { return alpha; }
    void setAlpha(int value) override { alpha = value; }

    std::string origin;
    int width;
    int height;
    int alpha = 255;
    std::vector<uint32_t> pixels;
};

// Pictures without a device: a file must exist, its size is what the test
// said for its name (100 x 200 otherwise).
class FakePictureFactory : public kado::adv::PictureFactory {
public:
    std::unique_ptr<kado::adv::Picture> read(const kolt::KString& fileName) override;
    std::unique_ptr<kado::adv::Picture> createColor(uint32_t argb, int width, int height) override;
    std::unique_ptr<kado::adv::Picture> createFromPixels(int width, int height,
                                                         const std::vector<uint32_t>& pixels) override;
    std::unique_ptr<kado::adv::Picture> createString(const kolt::KString& text, int fontHeight, uint32_t argb) override;

    std::map<std::string, std::pair<int, int>> sizes;
    std::vector<std::string> reads;
};

// Every drawing call as one line of text, for traces.
class RecordingCanvas : public kado::adv::Canvas {
public:
    void drawPicture(kado::adv::Picture* picture, int x, int y, uint32_t argb) override;
    void drawScaled(kado::adv::Picture* picture, int x, int y, float scaleX, float scaleY, uint32_t argb) override;
    void setCenterMode(bool on) override;
    void flushSpriteQueue() override;

    std::vector<std::string> calls;
};

std::string hex(uint32_t value);

}  // namespace morva::test
