#include "tests/support/DataSetWords.h"
#include "tools/datagen/DataSetArt.h"
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/Lettering.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace morva::datagen;
using platform::gfx::Image;

// How many rows of the box hold a pixel other than the ground.
int32_t figureRows(const Image& image, const Box& box, uint32_t ground)
{
    int32_t rows = 0;
    for (int32_t y = box.y; y < box.bottom(); ++y) {
        bool drawn = false;
        for (int32_t x = box.x; x < box.right() && !drawn; ++x) {
            drawn = image.at(x, y) != ground;
        }
        rows += drawn ? 1 : 0;
    }
    return rows;
}

// A stage talk lays its faces over the room, the heroine's side at the left;
// the faces are the talk's portraits, not more copies of the figures that
// stand in the room: each fills most of its picture's height and stands
// several times as tall as the heroine's figure on the stage.
TEST(TalkFaceArt, TheTalksFacesArePortraitsNotStageFigures)
{
    PixelLettering lettering;
    const PictureEntry& wait = morva::test::pictureEntry("image/action/ruzi/ruzi_wait.kte");
    const int32_t stageFigure =
        figureRows(drawPicture(wait, lettering), {0, 0, wait.cellWidth, wait.cellHeight}, SEE_THROUGH_COLOUR);
    ASSERT_GT(stageFigure, 20);
    int32_t faces = 0;
    for (const PictureEntry& entry : manifestPictures()) {
        if (!entry.path.starts_with("image/talk/")) {
            continue;
        }
        SCOPED_TRACE(std::string(entry.path));
        ++faces;
        const Image face = drawPicture(entry, lettering);
        const int32_t rows = figureRows(face, wholeOf(face), 0u);
        EXPECT_GE(rows, entry.height * 3 / 4);
        EXPECT_GE(rows, stageFigure * 3) << "the stage figure is " << stageFigure << " rows tall";
    }
    EXPECT_EQ(faces, 10);
}

}  // namespace
