/*
 * Checks how a texture is cut into animation cells and how the chosen cell reaches the four
 * corners of its quad and the vertex buffer. Most geometry tests load a plain sheet through
 * sheet(), move or flip the frame, and compare the corners with worked values; larger sets of
 * cases run as parameter tables. Corners are in the order top-left, top-right, bottom-left,
 * bottom-right throughout. The last tests cover solid and copied pixels, and device calls made to
 * fail, after which no texture or vertex buffer may stay alive.
 */
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/IOException.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "tests/dxt/TextureFixture.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using kolt::KString;
using kolt::dxt::material::Texture;
using platform::gfx::GfxCall;
using platform::gfx::Image;
using platform::gfx::Resource;

namespace {

using morva::test::gradient;

// Shared by the plain tests and by the parameter suites, which add their case type through
// WithParamInterface.
class TextureCells : public morva::test::TextureFixture {
protected:
    // A sheet of the size read as cells.
    Texture& sheet(int width, int height, int cellWidth, int cellHeight, int frames)
    {
        // One colour is enough, since the tests using this sheet look at sizes, coordinates and
        // vertices and not at its pixels.
        writePicture("image/sheet.kte", Image(width, height, 0xFF336699u));
        EXPECT_TRUE(texture.readAnimation(u"image/sheet.kte", device(), cellWidth, cellHeight, frames));
        return texture;
    }

    // The defaulted comparison lets a whole array of corners be compared in one expectation.
    struct UV {
        float u, v;
        bool operator==(const UV&) const = default;
    };
    // Reads the corners held by the texture itself, not those in its vertex buffer, so
    // updateTexCoords() has to run before a change of frame or flip is looked for here.
    std::array<UV, 4> uvs() const
    {
        std::array<UV, 4> out{};
        for (size_t i = 0; i < 4; ++i) {
            out[i] = {texture.getVertices()[i].u, texture.getVertices()[i].v};
        }
        return out;
    }

    Texture texture;
};

// The first row of numbers is what is asked for, the second what the texture must report.
struct GridCase {
    const char* name;
    int width, height, cellWidth, cellHeight, frames;
    int columns, rows, frameCount;
};

class Grids : public TextureCells, public ::testing::WithParamInterface<GridCase> {};

TEST_P(Grids, CutThePictureRowByRow)
{
    const GridCase& c = GetParam();
    Texture& t = sheet(c.width, c.height, c.cellWidth, c.cellHeight, c.frames);
    EXPECT_EQ(t.getColumns(), c.columns);
    EXPECT_EQ(t.getRows(), c.rows);
    EXPECT_EQ(t.getFrameCount(), c.frameCount);
    EXPECT_EQ(t.getCellWidth(), c.cellWidth);
    EXPECT_EQ(t.getCellHeight(), c.cellHeight);
    // The width stays that of the whole picture, including any strip too narrow for a cell.
    EXPECT_EQ(t.getWidth(), c.width);
    EXPECT_EQ(t.getFrameIndex(), 0);
}

// Only whole cells count: 256 / 100 gives 2 columns and leaves 56 pixels unused. The frame count
// is kept between 1 and the number of cells, so 0 becomes 1 and 50 becomes 2 x 2 = 4.
INSTANTIATE_TEST_SUITE_P(Table, Grids,
                         ::testing::Values(GridCase{"two_columns_of_100", 256, 100, 100, 100, 2, 2, 1, 2},
                                           GridCase{"zero_frames_is_one", 256, 100, 100, 100, 0, 2, 1, 1},
                                           GridCase{"fifty_capped_at_the_grid", 200, 200, 100, 100, 50, 2, 2, 4},
                                           GridCase{"one_whole_cell", 64, 32, 64, 32, 1, 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureCells, ReadCellsMakesEveryCellAFrame)
{
    writePicture("image/tiles.kte", Image(300, 260, 0xFF000000u));
    // Without a cell size the cells are 128 wide and high: 300 / 128 and 260 / 128 both give 2,
    // hence 4 frames.
    ASSERT_TRUE(texture.readCells(u"image/tiles.kte", device()));
    EXPECT_EQ(texture.getCellWidth(), 128);
    EXPECT_EQ(texture.getColumns(), 2);
    EXPECT_EQ(texture.getRows(), 2);
    EXPECT_EQ(texture.getFrameCount(), 4);
    // Reading again into the same texture replaces the earlier grid: 300 / 100 = 3 columns and 260
    // / 20 = 13 rows.
    ASSERT_TRUE(texture.readCells(u"image/tiles.kte", device(), 100, 20));
    EXPECT_EQ(texture.getFrameCount(), 3 * 13);
}

// The move under test is n, made from the frame start; wrapped is the result expected from that
// move alone.
struct AdvanceCase {
    const char* name;
    int start;  // frame reached from 0 first
    int n;
    bool wrapped;
    int frame, column, row;
};

class Advance : public TextureCells, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(Advance, MovesAndWraps)
{
    const AdvanceCase& c = GetParam();
    sheet(300, 200, 100, 100, 5);  // 3 x 2 cells, 5 frames
    // The result of this first move is ignored; every start lies below the 5 frames, so it cannot
    // wrap.
    texture.advanceFrame(c.start);
    EXPECT_EQ(texture.advanceFrame(c.n), c.wrapped);
    EXPECT_EQ(texture.getFrameIndex(), c.frame);
    EXPECT_EQ(texture.getColumn(), c.column);
    EXPECT_EQ(texture.getRow(), c.row);
    // Right and bottom are exclusive, so the cell is exactly 100 wide and high.
    const platform::gfx::Rect cell = texture.getCellRect();
    EXPECT_EQ(cell.left, c.column * 100);
    EXPECT_EQ(cell.top, c.row * 100);
    EXPECT_EQ(cell.right, c.column * 100 + 100);
    EXPECT_EQ(cell.bottom, c.row * 100 + 100);
}

// Frame 3 in a grid of 3 columns is column 0 of row 1. Moving from 4 by 1 reaches the count of 5
// and returns to 0, although the grid has a sixth cell. A move to 3 - 5 = -2 stops at 0 and is not
// reported as a wrap.
INSTANTIATE_TEST_SUITE_P(Table, Advance,
                         ::testing::Values(AdvanceCase{"one_step", 0, 1, false, 1, 1, 0},
                                           AdvanceCase{"into_the_second_row", 2, 1, false, 3, 0, 1},
                                           AdvanceCase{"last_to_first", 4, 1, true, 0, 0, 0},
                                           AdvanceCase{"past_the_end", 3, 7, true, 0, 0, 0},
                                           AdvanceCase{"negative_back_to_first", 3, -5, false, 0, 0, 0},
                                           AdvanceCase{"zero_stays", 2, 0, false, 2, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureCells, AnUnanimatedPictureIsOneWholeCellAndAlwaysWraps)
{
    writePicture("image/face.kte", gradient(40, 30));
    ASSERT_TRUE(texture.read(u"image/face.kte", device()));
    // Unlike on a sheet, where going back below the first frame returns false, here both
    // directions report a wrap and the frame stays 0.
    EXPECT_TRUE(texture.advanceFrame(1));
    EXPECT_TRUE(texture.advanceFrame(-1));
    EXPECT_EQ(texture.getFrameIndex(), 0);
    const platform::gfx::Rect cell = texture.getCellRect();
    EXPECT_EQ(cell.right - cell.left, 40);
    EXPECT_EQ(cell.bottom - cell.top, 30);
    texture.updateTexCoords();
    EXPECT_EQ(uvs(), (std::array<UV, 4>{UV{0, 0}, UV{1, 0}, UV{0, 1}, UV{1, 1}}));
}

// The corners are those of one fixed cell; only the two flips differ between the cases.
struct FlipCase {
    const char* name;
    bool flipX, flipY;
    std::array<float, 8> uv;  // u, v of the four corners
};

class Flips : public TextureCells, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(Flips, SwapTheCellsCoordinates)
{
    const FlipCase& c = GetParam();
    // A cell covers 100 / 400 = 0.25 of the width and 100 / 200 = 0.5 of the height, so column 1,
    // row 1 spans u 0.25 to 0.5 and v 0.5 to 1.
    sheet(400, 200, 100, 100, 8);  // 4 x 2
    texture.advanceFrame(5);       // column 1, row 1
    // The second argument picks the axis: false for left and right, true for top and bottom.
    texture.setFlip(c.flipX, false);
    texture.setFlip(c.flipY, true);
    texture.updateTexCoords();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(texture.getVertices()[i].u, c.uv[2 * i]) << i;
        EXPECT_FLOAT_EQ(texture.getVertices()[i].v, c.uv[2 * i + 1]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Flips,
    ::testing::Values(FlipCase{"none", false, false, {0.25f, 0.5f, 0.5f, 0.5f, 0.25f, 1.0f, 0.5f, 1.0f}},
                      FlipCase{"left_right", true, false, {0.5f, 0.5f, 0.25f, 0.5f, 0.5f, 1.0f, 0.25f, 1.0f}},
                      FlipCase{"top_bottom", false, true, {0.25f, 1.0f, 0.5f, 1.0f, 0.25f, 0.5f, 0.5f, 0.5f}},
                      FlipCase{"both_reverse_fully", true, true, {0.5f, 1.0f, 0.25f, 1.0f, 0.5f, 0.5f, 0.25f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// No picture is read here: the flips are state of their own. Setting or toggling one axis must
// leave the other as it was.
TEST_F(TextureCells, FlipSettersAndToggle)
{
    texture.setFlip(true, false);
    EXPECT_TRUE(texture.getFlipX());
    EXPECT_FALSE(texture.getFlipY());
    texture.setFlip(true, true);
    texture.toggleFlipX();
    EXPECT_FALSE(texture.getFlipX());
    EXPECT_TRUE(texture.getFlipY());
    texture.toggleFlipX();
    EXPECT_TRUE(texture.getFlipX());
}

// Each case places one 64 x 32 cell; x and y are its centre when centred is set, otherwise its
// top-left corner.
struct QuadCase {
    const char* name;
    float x, y, scaleX, scaleY, degrees;
    bool centred;
    std::array<float, 8> corners;  // x, y of top-left, top-right, bottom-left, bottom-right
};

class Quads : public TextureCells, public ::testing::WithParamInterface<QuadCase> {};

TEST_P(Quads, PutTheLeftAndTopEdgesOneScaledPixelInside)
{
    const QuadCase& c = GetParam();
    sheet(128, 32, 64, 32, 2);
    const double radians = c.degrees * Texture::DEGREE_TO_RADIAN;
    // The sine comes before the cosine. Exchanging them would turn the unrotated cases by a
    // quarter.
    texture.setQuad(c.x, c.y, c.scaleX, c.scaleY, static_cast<float>(std::sin(radians)),
                    static_cast<float>(std::cos(radians)), c.centred);
    for (size_t i = 0; i < 4; ++i) {
        // A tolerance is needed because the float cosine of 90 degrees is not exactly 0.
        EXPECT_NEAR(texture.getVertices()[i].x, c.corners[2 * i], 1e-3) << i;
        EXPECT_NEAR(texture.getVertices()[i].y, c.corners[2 * i + 1], 1e-3) << i;
    }
}

// For centred_64x32 the offsets are -32 and -16: left is 100 - 32 + 1 = 69 and right 100 - 32 + 64
// = 132. In corner_scale_2 the inset grows with the scale: left is 10 + 2 = 12 and right 10 + 2 x
// 64 = 138. The quarter turn takes (x, y) to (-y, x), so the top-right corner (64, 1) lands on
// (-1, 64).
INSTANTIATE_TEST_SUITE_P(
    Table, Quads,
    ::testing::Values(QuadCase{"centred_64x32", 100, 100, 1, 1, 0, true, {69, 85, 132, 85, 69, 116, 132, 116}},
                      QuadCase{"corner_scale_2", 10, 20, 2, 2, 0, false, {12, 22, 138, 22, 12, 84, 138, 84}},
                      // The offsets -1.5 x 32 = -48 and -0.3 x 16 = -4.8 are truncated toward zero.
                      QuadCase{"centred_fractional_scales", 0, 0, 1.5f, 0.3f, 0, true,
                               {-46.5f, -3.7f, 48, -3.7f, -46.5f, 5.6f, 48, 5.6f}},
                      // Clockwise on screen: the top-right corner swings down.
                      QuadCase{"quarter_turn", 0, 0, 1, 1, 90, false, {-1, 1, -1, 64, -32, 1, -32, 64}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureCells, LoadersLeaveTheQuadAtTheOriginInTheVertexBuffer)
{
    sheet(128, 32, 64, 32, 2);
    const Texture::Vertices& corners = texture.getVertices();
    EXPECT_FLOAT_EQ(corners[0].x, 1);
    EXPECT_FLOAT_EQ(corners[0].y, 1);
    EXPECT_FLOAT_EQ(corners[3].x, 64);
    EXPECT_FLOAT_EQ(corners[3].y, 32);
    // Corner 1 is the top-right one, and the first of two cells ends at 64 / 128 = 0.5.
    EXPECT_FLOAT_EQ(corners[1].u, 0.5f);
    ASSERT_NE(texture.getVertexBuffer(), nullptr);
    for (size_t i = 0; i < 4; ++i) {
        // The stored values are compared exactly, since they have to be the texture's corners
        // themselves and not a second calculation.
        const platform::gfx::Vertex& stored = texture.getVertexBuffer()->vertices()[i];
        EXPECT_EQ(stored.x, corners[i].x);
        EXPECT_EQ(stored.y, corners[i].y);
        EXPECT_EQ(stored.u, corners[i].u);
        EXPECT_EQ(stored.v, corners[i].v);
        EXPECT_EQ(stored.diffuse, 0xFFFFFFFFu);
        EXPECT_EQ(stored.rhw, 1.0f);
    }
}

TEST_F(TextureCells, ConvenienceQuadRebuildsTheVertexBuffer)
{
    sheet(128, 32, 64, 32, 2);
    texture.advanceFrame(1);
    texture.setAlpha(0x40);
    // Frame and alpha were changed without calling updateTexCoords() or updateVertexColor(); this
    // overload has to bring both into the buffer along with the position.
    texture.setQuad(50, 60, 2.0f, 0.0f);
    const platform::gfx::Vertex& stored = texture.getVertexBuffer()->vertices()[3];
    // The bottom-right corner has no inset: 64 x 2 = 128 and 32 x 2 = 64 are added to the
    // position. Its u is 1 because frame 1 is the last cell of the row.
    EXPECT_FLOAT_EQ(stored.x, 50 + 128);
    EXPECT_FLOAT_EQ(stored.y, 60 + 64);
    EXPECT_FLOAT_EQ(stored.u, 1.0f);
    EXPECT_EQ(stored.diffuse, 0x40FFFFFFu);
    // However often the buffer is rebuilt, the texture holds just one.
    EXPECT_EQ(live(Resource::VertexBuffer), 1);
}

TEST_F(TextureCells, AlphaIsClampedAndGoesToTheDiffuseAlphaOnly)
{
    // Values on both sides of each limit: 255 and 0 are kept, 256 and -4 are pulled back to them.
    for (auto [given, kept] : {std::pair{300, 255}, {256, 255}, {255, 255}, {128, 128}, {0, 0}, {-4, 0}}) {
        texture.setAlpha(given);
        EXPECT_EQ(texture.getAlpha(), kept) << given;
    }
    texture.setAlpha(0x7F);
    // Until this call the new alpha is only checked through getAlpha(); here it is written into
    // the four corners, whose colour stays white.
    texture.updateVertexColor();
    for (const platform::gfx::Vertex& corner : texture.getVertices()) {
        EXPECT_EQ(corner.diffuse, 0x7FFFFFFFu);
        EXPECT_EQ(corner.z, 0.0f);
        EXPECT_EQ(corner.rhw, 1.0f);
    }
}

TEST_F(TextureCells, SolidColourFillsEveryPixelAndTakesItsAlpha)
{
    // The alpha byte 0x80 ends up both in the pixels and in the corners' diffuse, while the colour
    // goes to the pixels alone.
    ASSERT_TRUE(texture.create(device(), 5, 3, 0x80102030u));
    EXPECT_EQ(pixelsOf(*texture.getTexture()), Image(5, 3, 0x80102030u));
    EXPECT_EQ(texture.getAlpha(), 0x80);
    EXPECT_EQ(texture.getVertices()[0].diffuse, 0x80FFFFFFu);
    EXPECT_EQ(texture.getCellWidth(), 5);
    // A texture that was not cut into cells reports -1, which tells it from a sheet of one frame.
    EXPECT_EQ(texture.getFrameCount(), -1);

    // Without size and colour the result is one opaque black pixel, and the alpha of 0x80 from the
    // first call does not survive.
    ASSERT_TRUE(texture.create(device()));
    EXPECT_EQ(pixelsOf(*texture.getTexture()), Image(1, 1, 0xFF000000u));
    EXPECT_EQ(texture.getAlpha(), 255);
}

TEST_F(TextureCells, PixelBufferIsCopiedAtThePitch)
{
    // With an odd width the texture's rows can be longer than the picture's 33 x 4 = 132 bytes; a
    // copy that ignored the pitch would then shift every row after the first.
    const Image picture = gradient(33, 4);
    ASSERT_TRUE(texture.create(device(), picture));
    EXPECT_EQ(pixelsOf(*texture.getTexture()), picture);
    EXPECT_EQ(texture.getWidth(), 33);
    EXPECT_EQ(texture.getAlpha(), 255);
}

TEST_F(TextureCells, AnEmptyPixelBufferNamesBothSizes)
{
    // One side is zero in each case, and either alone must be refused. The message still gives
    // both, in the order width, height.
    for (auto [width, height] : {std::pair{0, 7}, {9, 0}}) {
        try {
            texture.create(device(), Image(width, height));
            FAIL() << "no exception";
        } catch (const kolt::excp::IllegalArgumentException& e) {
            KString expected(u"Texture::create()###幅/高さに0が指定されました。＠(幅, 高さ) = (");
            expected.append(width).append(u", ").append(height).append(u")");
            EXPECT_EQ(e.getMessage(), expected);
        }
    }
}

// The message names the step that failed, so each call has its own.
struct DeviceFailure {
    const char* name;
    GfxCall call;
    const char16_t* message;
};

class DeviceFailures : public TextureCells, public ::testing::WithParamInterface<DeviceFailure> {};

TEST_P(DeviceFailures, RaiseTheirMessageAndLeaveTheTextureEmpty)
{
    const DeviceFailure& c = GetParam();
    // Only the next call of this kind fails. The calls made before it succeed, so creation stops
    // partway with resources already made.
    backend().failNext(c.call);
    try {
        texture.create(device(), 4, 4, 0xFFFFFFFFu);
        FAIL() << "no exception";
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(), KString(c.message));
    }
    // Whatever was made before the failing call has to be given back, and the texture must not
    // keep a half-built result.
    EXPECT_EQ(texture.getTexture(), nullptr);
    EXPECT_EQ(live(Resource::Texture), 0);
    EXPECT_EQ(live(Resource::VertexBuffer), 0);
}

// The first two cases fail in create() itself, the last two in createVertexBuffer(), as the start
// of each message shows.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceFailures,
    ::testing::Values(
        DeviceFailure{"create_texture", GfxCall::CreateTexture,
                      u"Texture::create()###テクスチャの作成(CreateTexture)に失敗しました。"},
        DeviceFailure{"lock_texture", GfxCall::LockTexture,
                      u"Texture::create()###テクスチャの作成(LockRect)に失敗しました。"},
        DeviceFailure{"create_vertex_buffer", GfxCall::CreateVertexBuffer,
                      u"Texture::createVertexBuffer()###テクスチャの作成(CreateVertexBuffer)に失敗しました。"},
        DeviceFailure{"lock_vertex_buffer", GfxCall::LockVertexBuffer,
                      u"Texture::createVertexBuffer()###テクスチャの作成(Lock)に失敗しました。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureCells, ReadFailuresOfTheDevice)
{
    // The file is a valid picture, so the failures below can only come from the device.
    writePicture("image/a.kte", gradient(2, 2));
    backend().failNext(GfxCall::CreateTexture);
    try {
        texture.read(u"image/a.kte", device());
        FAIL() << "no exception";
    } catch (const kolt::excp::IOException& e) {
        // Reading reports the file's name as it was given, not the device call that failed.
        EXPECT_EQ(e.getMessage(), KString(u"画像の読込みに失敗しました。：image/a.kte"));
    }
    // The probe reads, then its lock fails.
    backend().script(GfxCall::LockTexture, {platform::gfx::DeviceError::Ok, platform::gfx::DeviceError::Other});
    try {
        Texture::getSeeThroughColor(u"image/a.kte", device());
        FAIL() << "no exception";
    } catch (const kolt::excp::IOException& e) {
        EXPECT_EQ(e.getMessage(), KString(u"Texture::getSeeThroughColor()###テクスチャの作成(LockRect)に失敗しました。"));
    }
    // Covers both failures: neither the refused read nor the probe, whose texture was already made
    // when its lock failed, leaves one alive.
    EXPECT_EQ(live(Resource::Texture), 0);
}

}  // namespace
