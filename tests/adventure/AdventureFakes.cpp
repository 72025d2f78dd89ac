/*
 * Lets adventure code load and draw pictures without a graphics device and leaves a text trace to
 * compare. The factory gives the pictures it makes an origin string, and the canvas puts that
 * origin into the line it appends to its calls for a drawn picture. Tests compare those lines
 * character by character, so a change to spacing or number format here breaks their expected
 * traces.
 */
#include "tests/adventure/AdventureFakes.h"

#include "classlib/excp/FileNotFoundException.h"
#include "classlib/io/FileInfo.h"

#include <cstdio>

namespace morva::test {

std::string hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

std::unique_ptr<kado::adv::Picture> FakePictureFactory::read(const kolt::KString& fileName)
{
    // The check comes before the name is recorded, so a failed read raises and leaves no entry in
    // reads.
    kolt::io::FileInfo file(fileName);
    if (!file.exists()) {
        throw kolt::excp::FileNotFoundException(file.getPath());
    }
    const std::string name = fileName.toUtf8();
    reads.push_back(name);
    auto size = sizes.find(name);
    const auto [w, h] = size != sizes.end() ? size->second : std::pair<int, int>{100, 200};
    return std::make_unique<FakePicture>(name, w, h);
}

std::unique_ptr<kado::adv::Picture> FakePictureFactory::createColor(uint32_t argb, int width, int height)
{
    return std::make_unique<FakePicture>("color:" + hex(argb), width, height);
}

std::unique_ptr<kado::adv::Picture> FakePictureFactory::createFromPixels(int width, int height,
                                                                         const std::vector<uint32_t>& pixels)
{
    auto picture = std::make_unique<FakePicture>("pixels", width, height);
    picture->pixels = pixels;
    return picture;
}

std::unique_ptr<kado::adv::Picture> FakePictureFactory::createString(const kolt::KString& text, int fontHeight,
                                                                     uint32_t)
{
    // The text's length plays no part in the size: a fontHeight of 24 gives a 24 x 24 picture.
    return std::make_unique<FakePicture>("text:" + text.toUtf8(), fontHeight, fontHeight);
}

namespace {

std::string nameOf(const kado::adv::Picture* picture)
{
    // The cast gives null for a null pointer as well as for another Picture class, and both are
    // named "?".
    const auto* fake = dynamic_cast<const FakePicture*>(picture);
    return fake != nullptr ? fake->origin : "?";
}

}  // namespace

void RecordingCanvas::drawPicture(kado::adv::Picture* picture, int x, int y, uint32_t argb)
{
    calls.push_back("draw " + nameOf(picture) + " " + std::to_string(x) + "," + std::to_string(y) + " " + hex(argb) +
                    " a" + std::to_string(picture->getAlpha()));
}

void RecordingCanvas::drawScaled(kado::adv::Picture* picture, int x, int y, float scaleX, float scaleY, uint32_t argb)
{
    // The scales lose their fraction in the cast, so 1.9 is traced as 1. Unlike drawPicture, this
    // line leaves out the picture's alpha.
    calls.push_back("scaled " + nameOf(picture) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                    std::to_string(static_cast<int>(scaleX)) + "x" + std::to_string(static_cast<int>(scaleY)) + " " +
                    hex(argb));
}

void RecordingCanvas::setCenterMode(bool on) { calls.push_back(on ? "centre on" : "centre off"); }

void RecordingCanvas::flushSpriteQueue() { calls.push_back("flush"); }

}  // namespace morva::test
