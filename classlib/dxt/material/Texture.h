#pragma once
#include "classlib/util/KString.h"
#include "platform/core/Files.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/PixelBuffer.h"
#include "platform/gfx/Texture.h"

#include <array>
#include <cstdint>
#include <memory>

namespace platform::gfx {
class Device;
}

namespace kolt::awt {
class FontRecord;
}

namespace kolt::dxt::material {

// A loaded picture: the device texture, how it is cut into animation cells
// and which cell shows, its alpha and flips, and the four corners of the quad
// it is drawn as when blended.
//
// Loaders release the old contents first, so a texture can be reloaded and is
// empty after a failed load. Every loader ends with the quad at (0, 0), scale
// 1, angle 0, not centred, its coordinates, colour and vertex buffer made.
class Texture {
public:
    // One corner of the quad: screen position, diffuse colour, texture
    // coordinates. Corners go top-left, top-right, bottom-left, bottom-right.
    using Vertex = platform::gfx::Vertex;
    using Vertices = std::array<Vertex, 4>;

    // The cell of the short form of readCells.
    static constexpr int DEFAULT_CELL_SIZE = 128;
    static constexpr float DEGREE_TO_RADIAN = 0.017453292f;

    Texture();
    // Reads the file at once without a colour key.
    Texture(platform::gfx::Device* device, const KString& path);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The defaults: no picture, one unanimated cell of size 0, alpha 255.
    void initialize();
    // Drops the picture, the vertex buffer and the corners, then the defaults.
    void release();

    // A ".kte"/".ksf" container or a plain picture file; the colour key is
    // 0xAARRGGBB from the four components, 0 meaning none. Afterwards the
    // picture is one unanimated cell of its full size. FileNotFoundException
    // with the path when there is no file (nothing changed then).
    bool read(const KString& path, platform::gfx::Device* device, int red = 0, int green = 0, int blue = 0,
              int alpha = 0);
    // read, then cut into cells of the given size in row-major order; a frame
    // count of 0 becomes 1, one above the cells there are becomes their number.
    // A cell size below 1 or a picture smaller than one cell raises
    // IOException "Texture::readAnimation()###セルの大きさが不正です。：" + path.
    bool readAnimation(const KString& path, platform::gfx::Device* device, int cellWidth, int cellHeight,
                       int frameCount, int red = 0, int green = 0, int blue = 0, int alpha = 0);
    // readAnimation with every cell a frame.
    bool readCells(const KString& path, platform::gfx::Device* device, int cellWidth, int cellHeight, int red = 0,
                   int green = 0, int blue = 0, int alpha = 0);
    bool readCells(const KString& path, platform::gfx::Device* device);
    // The picture's own top-left pixel is its see-through colour.
    bool readAutoSeeThrough(const KString& path, platform::gfx::Device* device);
    bool readAutoSeeThrough(const KString& path, platform::gfx::Device* device, int cellWidth, int cellHeight,
                            int frameCount);
    // The top-left pixel (ARGB) of the picture as read without a colour key.
    static uint32_t getSeeThroughColor(const KString& path, platform::gfx::Device* device);

    // 1 x 1 opaque black.
    bool create(platform::gfx::Device* device);
    // A picture of one colour; the texture's alpha is the colour's.
    bool create(platform::gfx::Device* device, int width, int height, uint32_t colour);
    // A picture of the buffer's pixels (ARGB, rows of exactly `width`).
    bool create(platform::gfx::Device* device, const platform::gfx::Image& pixels);
    // The text in the font and colour, one rendered line per "\n"-separated
    // line, stacked and left-aligned. False, with nothing changed, when the
    // colour's alpha is 0.
    bool createStringTexture(platform::gfx::Device* device, const awt::FontRecord& font, const KString& text,
                             uint32_t colour);

    // Moves the animation on by n frames (a negative n goes back to frame 0).
    // True when it wrapped to frame 0; an unanimated picture always wraps.
    bool advanceFrame(int n);
    // Clamped to 0..255.
    void setAlpha(int alpha);
    // Sets flipY when `vertical`, else flipX.
    void setFlip(bool value, bool vertical);
    void toggleFlipX();

    // Places the corners for drawing at (x, y): the left and top edges lie
    // one scaled pixel inside the offset (kept as the pictures were drawn
    // with it); `centred` puts the cell's centre on (x, y). A positive angle
    // turns the quad clockwise on screen.
    void setQuad(float x, float y, float scaleX, float scaleY, float sine, float cosine, bool centred);
    // setQuad with an angle in degrees, not centred, then the coordinates,
    // the colour and a new vertex buffer.
    void setQuad(float x, float y, float scaleX, float scaleY, float degrees);
    void setQuad(float x, float y, float scale, float degrees);
    // u, v of the corners for the current cell, with the flips applied.
    void updateTexCoords();
    // z 0, rhw 1 and the texture's alpha in every corner's diffuse colour.
    void updateVertexColor();
    // A new vertex buffer holding the corners.
    void createVertexBuffer();

    bool getFlipX() const { return flipX_ != 0; }
    bool getFlipY() const { return flipY_ != 0; }
    int getAlpha() const { return alpha_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    int getFrameIndex() const { return frameIndex_; }
    int getCellWidth() const { return cellWidth_; }
    int getCellHeight() const { return cellHeight_; }
    int getFrameCount() const { return frameCount_; }
    int getColumn() const { return column_; }
    int getRow() const { return row_; }
    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    // The current cell in texels: the whole picture when not cut into cells.
    platform::gfx::Rect getCellRect() const;
    const Vertices& getVertices() const { return vertices_; }
    // Null until a loader or createVertexBuffer made one.
    const platform::gfx::VertexBuffer* getVertexBuffer() const { return vertexBuffer_.get(); }
    // The device picture; null while the texture is empty.
    platform::gfx::Texture* getTexture() const { return texture_.get(); }
    platform::gfx::Device* getDevice() const { return device_; }

private:
    // What of the picture a read is for: the see-through probe looks at the
    // top-left pixel only, so its texture holds that pixel alone.
    enum class Look { Whole, TopLeft };
    bool readPicture(const KString& path, platform::gfx::Device* device, uint32_t colorKey, Look look);
    // The same with the look at the file taken before: a see-through read
    // takes one for its probe and its read.
    bool readPicture(const KString& path, const platform::files::FoundFile& found, platform::gfx::Device* device,
                     uint32_t colorKey, Look look);
    bool readAnimation(const KString& path, const platform::files::FoundFile& found, platform::gfx::Device* device,
                       int cellWidth, int cellHeight, int frameCount, uint32_t colorKey);
    static uint32_t getSeeThroughColor(const KString& path, const platform::files::FoundFile& found,
                                       platform::gfx::Device* device);
    void loadPicture(const KString& path, const platform::files::FoundFile& found, platform::gfx::Device* device,
                     uint32_t colorKey, Look look);
    void cutIntoCells(const KString& path, int cellWidth, int cellHeight);
    void placeCut();
    void updateCellPosition();
    // Makes the device texture of the picture's size and copies it in at the
    // locked pitch; false when the device refuses either step.
    bool upload(const platform::gfx::Image& picture, bool& lockFailed);
    // A texture on pixels decoded once for every reader of the file.
    bool adopt(const std::shared_ptr<const platform::gfx::PixelBuffer>& pixels);
    void finishQuad();

    uint8_t flipX_ = 0;
    uint8_t flipY_ = 0;
    int alpha_ = 255;
    int width_ = 0;
    int height_ = 0;
    int frameIndex_ = 0;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    int frameCount_ = -1;
    int column_ = 0;
    int row_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    Vertices vertices_{};
    std::unique_ptr<platform::gfx::VertexBuffer> vertexBuffer_;
    std::unique_ptr<platform::gfx::Texture> texture_;
    // The device the picture was made on, which makes its vertex buffers.
    platform::gfx::Device* device_ = nullptr;
};

}  // namespace kolt::dxt::material
