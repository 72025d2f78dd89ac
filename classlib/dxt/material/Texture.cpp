/*
 * Turns picture files, flat colours, pixel images and rendered text into a device texture,
 * together with the four corners and the vertex buffer it is drawn with. A file read goes from one
 * look at the file through the picture cache, which hands back shared pixels, to a texture on
 * those pixels; made pictures are written into a texture of their own. Sheets are cut after the
 * whole picture is loaded, because the grid is worked out from the texture's reported size. A
 * change of frame, alpha or flip alters only the fields: the corners and the buffer follow when a
 * setQuad by degrees or the update methods run.
 */
#include "classlib/dxt/material/Texture.h"

#include "classlib/awt/FontRecord.h"
#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/dxt/material/PictureCache.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "platform/core/Platform.h"
#include "platform/gfx/ColorKey.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/FontService.h"
#include "platform/gfx/PictureCopy.h"
#include "platform/gfx/TextLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace kolt::dxt::material {

namespace {

// The texts ending in a colon get the file's path appended by withPath; ZERO_SIZE is left open for
// the width, the height and the closing bracket.
const char16_t* const LOAD_FAILED = u"画像の読込みに失敗しました。：";
const char16_t* const BAD_CELL = u"Texture::readAnimation()###セルの大きさが不正です。：";
const char16_t* const SEE_THROUGH_READ_FAILED = u"Texture::getSeeThroughColor()###Texture生成の際、何らかのエラーが起こりました。";
const char16_t* const SEE_THROUGH_LOCK_FAILED = u"Texture::getSeeThroughColor()###テクスチャの作成(LockRect)に失敗しました。";
const char16_t* const AUTO_SEE_THROUGH_FAILED = u"Texture::readAutoSeeThrough()###Texture生成の際、何らかのエラーが起こりました。";
const char16_t* const CREATE_TEXTURE_FAILED = u"Texture::create()###テクスチャの作成(CreateTexture)に失敗しました。";
const char16_t* const CREATE_LOCK_FAILED = u"Texture::create()###テクスチャの作成(LockRect)に失敗しました。";
const char16_t* const ZERO_SIZE = u"Texture::create()###幅/高さに0が指定されました。＠(幅, 高さ) = (";
const char16_t* const VERTEX_BUFFER_FAILED =
    u"Texture::createVertexBuffer()###テクスチャの作成(CreateVertexBuffer)に失敗しました。";
const char16_t* const VERTEX_LOCK_FAILED = u"Texture::createVertexBuffer()###テクスチャの作成(Lock)に失敗しました。";

KString withPath(const char16_t* text, const KString& path)
{
    KString message(text);
    message.append(path);
    return message;
}

[[noreturn]] void raise(const char16_t* text)
{
    throw excp::IOException(KString(text));
}

// Unlike a surface's picture, this one keeps the alpha its decode gave it, as the texture has an
// alpha channel.
platform::gfx::Image readPlainPicture(const KString& path, const ImageContainer::Look& look)
{
    std::optional<platform::gfx::Image> picture = ImageContainer::readPictureFile(path, &look);
    if (!picture) {
        throw excp::IOException(withPath(LOAD_FAILED, path));
    }
    // The move takes the pixels out of the optional; returning *picture plainly would copy the
    // whole picture.
    return std::move(*picture);
}

// A decoded picture in the texture's row layout, every pixel of the colour
// key (when there is one) transparent black, as applyColorKey makes them.
// Rows that need no padding are the picture's own pixels, taken over and
// keyed in place; padded rows are copied with the key applied on the way.
// A picture its decode keyed already (with this key) is keyed no more.
platform::gfx::PixelBuffer texturePixels(platform::gfx::Image&& picture, uint32_t colorKey, bool keyed)
{
    // Zero stands for no key, so both ways below then leave the colours as the decode wrote them.
    if (keyed) {
        colorKey = 0;
    }
    // The pitch counts bytes, four to a pixel. A picture 100 wide has rows of 400 bytes, and only
    // when paddedPitch also gives 400 can its pixels be taken over without a copy.
    const int pitch = platform::gfx::Texture::paddedPitch(picture.width);
    if (pitch != picture.width * 4) {
        platform::gfx::PixelBuffer pixels(picture.width, picture.height, platform::gfx::PixelFormat::Argb8888,
                                          pitch, platform::gfx::PixelBuffer::ForOverwrite{});
        platform::gfx::copyPicture(picture.pixels.data(), picture.width, picture.height, pixels.bits(), pitch,
                                   colorKey);
        return pixels;
    }
    platform::gfx::applyColorKey(picture, colorKey);
    return platform::gfx::PixelBuffer(std::move(picture.pixels), picture.width, picture.height,
                                      platform::gfx::PixelFormat::Argb8888);
}

// The lines of a text: n separators give n + 1 lines, and an empty line is
// drawn as one space so that it keeps the line's height.
std::vector<std::u16string> splitLines(const KString& text)
{
    // Starting with one line means that an empty text still yields a line. "a\n\nb" gives "a", " "
    // and "b", and a separator at the very end adds one more line of a space.
    std::vector<std::u16string> lines(1);
    for (char16_t ch : text) {
        if (ch == u'\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(ch);
        }
    }
    for (std::u16string& line : lines) {
        if (line.empty()) {
            line.assign(1, u' ');  // assigning the literal trips a false -Wrestrict in g++ 12 at -O3
        }
    }
    return lines;
}

// Works on a copy, so the caller's record stays as it is. A font that is not available comes out
// as a plain excp::Exception with the font service's text, not as the IOException the picture
// loaders raise.
std::unique_ptr<platform::gfx::Font> openFont(const awt::FontRecord& record)
{
    awt::FontRecord font(record);
    font.setEscapement(record.getEscapement());
    try {
        return platform::current().fonts().open(font.createFont()->request);
    } catch (const platform::gfx::FontUnavailable& missing) {
        throw excp::Exception(KString::fromUtf8(missing.what()));
    }
}

// The lines stacked top to bottom, left-aligned, transparent beside the
// shorter ones.
platform::gfx::Image stack(const std::vector<platform::gfx::Image>& lines)
{
    // The first pass finds the size, the widest line by the sum of the heights, and the second
    // copies the rows. Lines of 30 x 16 and 50 x 16 give a text of 50 x 32.
    int32_t width = 0;
    int32_t height = 0;
    for (const platform::gfx::Image& line : lines) {
        width = std::max(width, line.width);
        height += line.height;
    }
    platform::gfx::Image text(width, height, 0);
    int32_t top = 0;
    for (const platform::gfx::Image& line : lines) {
        for (int32_t y = 0; y < line.height; ++y) {
            // The source steps by the line's own width, the target by the text's. In a text 50
            // wide, row 0 of a second line under one 16 high starts at pixel 16 * 50 = 800.
            std::copy_n(line.pixels.begin() + static_cast<std::ptrdiff_t>(y) * line.width, line.width,
                        text.pixels.begin() + static_cast<std::ptrdiff_t>(top + y) * width);
        }
        top += line.height;
    }
    return text;
}

}  // namespace

Texture::Texture()
{
    initialize();
}

// Because it delegates, the object counts as built before the read starts, so a read that throws
// still runs the destructor. Four zero components mean no key.
Texture::Texture(platform::gfx::Device* device, const KString& path) : Texture()
{
    read(path, device, 0, 0, 0, 0);
}

Texture::~Texture() = default;

// Resets plain values only and leaves the texture, the vertex buffer and device_ alone. After a
// release getDevice therefore still returns the last device.
void Texture::initialize()
{
    flipX_ = 0;
    flipY_ = 0;
    alpha_ = 255;
    width_ = 0;
    height_ = 0;
    frameIndex_ = 0;
    cellWidth_ = 0;
    cellHeight_ = 0;
    // -1 marks a picture not cut into cells; getCellRect and updateTexCoords look at cells only
    // from 0 up.
    frameCount_ = -1;
    column_ = 0;
    row_ = 0;
    columns_ = 0;
    rows_ = 0;
    for (Vertex& vertex : vertices_) {
        // The white matters later: updateVertexColor replaces the alpha byte alone, so red, green
        // and blue stay as set here.
        vertex = Vertex{0.0f, 0.0f, 0.0f, 1.0f, 0xFFFFFFFFu, 0.0f, 0.0f};
    }
}

void Texture::release()
{
    vertexBuffer_.reset();
    texture_.reset();
    initialize();
}

// ---- loading pictures

bool Texture::read(const KString& path, platform::gfx::Device* device, int red, int green, int blue, int alpha)
{
    return readPicture(path, device, platform::gfx::colorKeyOf(red, green, blue, alpha), Look::Whole);
}

bool Texture::readPicture(const KString& path, platform::gfx::Device* device, uint32_t colorKey, Look look)
{
    // The one look at the file both tells whether it is there and keys the
    // shared pixels.
    return readPicture(path, PictureCache::find(path), device, colorKey, look);
}

bool Texture::readPicture(const KString& path, const platform::files::FoundFile& found,
                          platform::gfx::Device* device, uint32_t colorKey, Look look)
{
    // This test has to come before release, or a missing file would cost the texture the picture
    // it already holds.
    if (!found.attributes) {
        throw excp::FileNotFoundException(path);
    }
    release();
    try {
        // The order is fixed: finishQuad needs the cell size and the device that loadPicture
        // stores.
        loadPicture(path, found, device, colorKey, look);
        finishQuad();
    } catch (...) {
        release();
        throw;
    }
    return true;
}

void Texture::loadPicture(const KString& path, const platform::files::FoundFile& found,
                          platform::gfx::Device* device, uint32_t colorKey, Look look)
{
    // Stored first, since adopt below makes the texture on it and finishQuad later the vertex
    // buffer.
    device_ = device;
    // The decode opens the file the loader's look found, with no look of
    // its own.
    const auto decode = [&path, &found] {
        // Path and look are captured by reference, so this lambda and the next are good only until
        // loadPicture returns.
        return ImageContainer::containerExtension(path) != nullptr
                   ? ImageContainer::readTexturePicture(path, ImageContainer::keyFor(path), &found)
                   : readPlainPicture(path, found);
    };
    // The see-through probe's decode keys the picture with its top-left
    // colour as it writes it, for the read with that key that follows.
    const auto keyedDecode = [&path, &found](uint32_t& seeThrough) {
        if (ImageContainer::containerExtension(path) != nullptr) {
            return ImageContainer::readTexturePictureKeyedByTopLeft(path, ImageContainer::keyFor(path), seeThrough,
                                                                    &found);
        }
        platform::gfx::Image picture = readPlainPicture(path, found);
        // When there is no see-through colour to be had, 0 is reported, which means no key, and
        // the picture stays unkeyed.
        seeThrough = platform::gfx::seeThroughColor(picture).value_or(0u);
        platform::gfx::applyColorKey(picture, seeThrough);
        return picture;
    };
    const auto layout = [colorKey](platform::gfx::Image&& picture, bool keyed) {
        return texturePixels(std::move(picture), colorKey, keyed);
    };
    // Every texture read from this file with this key while one is alive
    // shares the one decode; a look at the top-left pixel needs no decode
    // while any read of the file is alive.
    const PictureCache::Pixels pixels =
        look == Look::TopLeft
            ? PictureCache::topLeft(path, found, PictureCache::Use::Texture, decode, keyedDecode, layout)
                              : PictureCache::get(path, found, PictureCache::Use::Texture, colorKey, decode, layout);
    // A null device, a refused texture and a failed lock all end in this one error, which names
    // the file.
    if (!adopt(pixels)) {
        throw excp::IOException(withPath(LOAD_FAILED, path));
    }
    texture_->setLabel(path.toUtf8());
    // The size the device reports (it never enlarges a picture here).
    width_ = texture_->width();
    height_ = texture_->height();
    // One cell covers everything until cutIntoCells sets a smaller one; frameCount_ is still -1
    // from the release.
    cellWidth_ = width_;
    cellHeight_ = height_;
}

bool Texture::adopt(const std::shared_ptr<const platform::gfx::PixelBuffer>& pixels)
{
    if (device_ == nullptr) {
        return false;
    }
    // The pixels are const and may be shared with other readers of the file, so nothing here
    // writes to the texture; upload is the way for pictures that are copied in.
    texture_ = device_->createTexture(pixels);
    if (!texture_) {
        return false;
    }
    // The lock a copy into the texture would take, for reading only.
    if (texture_->lockReadOnly().bits == nullptr) {
        // Dropped again so that texture_ is null whenever adopt returns false.
        texture_.reset();
        return false;
    }
    texture_->unlock();
    return true;
}

bool Texture::upload(const platform::gfx::Image& picture, bool& lockFailed)
{
    // Cleared first, so that after a false result the caller can tell a failed lock from a refused
    // texture and choose its message.
    lockFailed = false;
    if (device_ == nullptr) {
        return false;
    }
    texture_ = device_->createTexture(picture.width, picture.height);
    if (!texture_) {
        return false;
    }
    platform::gfx::LockedRect locked = texture_->lock();
    if (locked.bits == nullptr) {
        texture_.reset();
        lockFailed = true;
        return false;
    }
    // The number of full rows the pixels really hold, which keeps the copy from reading past a
    // short buffer: 95 pixels at width 10 give 9 rows, and a tenth is left unwritten. The max
    // avoids a division by zero.
    const size_t rowCount = picture.pixels.size() / static_cast<size_t>(std::max(picture.width, 1));
    for (int32_t y = 0; y < picture.height && static_cast<size_t>(y) < rowCount; ++y) {
        // The target steps by the locked pitch in bytes, which may exceed the width times four;
        // the source rows lie directly one after another.
        std::memcpy(locked.bits + static_cast<size_t>(y) * static_cast<size_t>(locked.pitch),
                    picture.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(picture.width),
                    static_cast<size_t>(picture.width) * sizeof(uint32_t));
    }
    texture_->unlock();
    return true;
}

bool Texture::readAnimation(const KString& path, platform::gfx::Device* device, int cellWidth, int cellHeight,
                            int frameCount, int red, int green, int blue, int alpha)
{
    return readAnimation(path, PictureCache::find(path), device, cellWidth, cellHeight, frameCount,
                         platform::gfx::colorKeyOf(red, green, blue, alpha));
}

bool Texture::readAnimation(const KString& path, const platform::files::FoundFile& found,
                            platform::gfx::Device* device, int cellWidth, int cellHeight, int frameCount,
                            uint32_t colorKey)
{
    readPicture(path, found, device, colorKey, Look::Whole);
    cutIntoCells(path, cellWidth, cellHeight);
    // Needs the grid, so it follows the cut. A 256 x 128 sheet in cells of 64 has 4 * 2 = 8 cells:
    // a count of 12 becomes 8, a count of 0 becomes 1.
    frameCount_ = frameCount == 0 ? 1 : std::min(frameCount, columns_ * rows_);
    // The quad made by readPicture spans the whole picture. It is made again only now, as
    // updateTexCoords needs the frame count as well as the grid to pick out a cell.
    placeCut();
    return true;
}

bool Texture::readCells(const KString& path, platform::gfx::Device* device, int cellWidth, int cellHeight, int red,
                        int green, int blue, int alpha)
{
    read(path, device, red, green, blue, alpha);
    cutIntoCells(path, cellWidth, cellHeight);
    // At least 1, because cutIntoCells refuses a sheet without a whole cell.
    frameCount_ = columns_ * rows_;
    placeCut();
    return true;
}

bool Texture::readCells(const KString& path, platform::gfx::Device* device)
{
    return readCells(path, device, DEFAULT_CELL_SIZE, DEFAULT_CELL_SIZE);
}

// The quad anew for the first cell; a sheet whose quad cannot be made is
// left empty like any failed load.
void Texture::placeCut()
{
    try {
        finishQuad();
    } catch (...) {
        release();
        throw;
    }
}

void Texture::cutIntoCells(const KString& path, int cellWidth, int cellHeight)
{
    // A grid without a whole cell would divide by zero wherever the cell is
    // looked up, so such a sheet is refused as damaged.
    if (cellWidth <= 0 || cellHeight <= 0 || width_ < cellWidth || height_ < cellHeight) {
        // The picture is already loaded at this point, so it is dropped before the throw to keep
        // the rule that a failed load leaves the texture empty.
        release();
        throw excp::IOException(withPath(BAD_CELL, path));
    }
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    // Whole cells only: a width of 300 in cells of 128 gives 2 columns, and the remaining 44
    // texels are not counted as a third.
    columns_ = width_ / cellWidth;
    rows_ = height_ / cellHeight;
    frameIndex_ = 0;
    // With frameCount_ still at -1 this sets column and row to 0, which is also where frame 0
    // lies.
    updateCellPosition();
}

uint32_t Texture::getSeeThroughColor(const KString& path, platform::gfx::Device* device)
{
    return getSeeThroughColor(path, PictureCache::find(path), device);
}

uint32_t Texture::getSeeThroughColor(const KString& path, const platform::files::FoundFile& found,
                                     platform::gfx::Device* device)
{
    // A texture of its own, gone on return, so the probe never touches the one being loaded. It
    // takes the normal read path: a missing file or a null device throws from there.
    Texture probe;
    if (!probe.readPicture(path, found, device, 0, Look::TopLeft)) {
        raise(SEE_THROUGH_READ_FAILED);
    }
    platform::gfx::LockedRect locked = probe.texture_->lockReadOnly();
    if (locked.bits == nullptr) {
        raise(SEE_THROUGH_LOCK_FAILED);
    }
    uint32_t pixel = 0;
    // Row 0 starts at bits, so its first four bytes are the top-left pixel; memcpy asks nothing of
    // their alignment.
    std::memcpy(&pixel, locked.bits, sizeof pixel);
    probe.texture_->unlock();
    return pixel;
}

// The probe and the read that follows it take one look at the file: the
// second look, microseconds after the first, told nothing new and was a
// fifth of a stage load's file system calls.
bool Texture::readAutoSeeThrough(const KString& path, platform::gfx::Device* device)
{
    const PictureCache::Found found = PictureCache::find(path);
    // Runs before this texture releases anything, so a failed probe leaves the old picture in
    // place. A top-left pixel of 0 gives key 0, and the picture is then read without a key.
    const uint32_t key = getSeeThroughColor(path, found, device);
    if (!readPicture(path, found, device, key, Look::Whole)) {
        raise(AUTO_SEE_THROUGH_FAILED);
    }
    return true;
}

bool Texture::readAutoSeeThrough(const KString& path, platform::gfx::Device* device, int cellWidth, int cellHeight,
                                 int frameCount)
{
    const PictureCache::Found found = PictureCache::find(path);
    // One key serves the whole sheet: it comes from the sheet's top-left pixel, not from each
    // cell's.
    const uint32_t key = getSeeThroughColor(path, found, device);
    if (!readAnimation(path, found, device, cellWidth, cellHeight, frameCount, key)) {
        raise(AUTO_SEE_THROUGH_FAILED);
    }
    return true;
}

// ---- made pictures

bool Texture::create(platform::gfx::Device* device)
{
    return create(device, 1, 1, 0xFF000000u);
}

bool Texture::create(platform::gfx::Device* device, int width, int height, uint32_t colour)
{
    release();
    try {
        device_ = device;
        width_ = width;
        height_ = height;
        cellWidth_ = width;
        cellHeight_ = height;
        // The alpha ends up in two places, the pixels and the quad's diffuse colour: 0x80FF0000
        // sets alpha_ to 128 and also fills the texture with that value. It must be set before
        // finishQuad, which writes it into the corners.
        alpha_ = static_cast<int>(colour >> 24);
        // A null device already raises the vertex buffer error here, before a texture is asked
        // for.
        finishQuad();
        texture_ = device != nullptr ? device->createTexture(width, height) : nullptr;
        if (!texture_) {
            raise(CREATE_TEXTURE_FAILED);
        }
        platform::gfx::LockedRect locked = texture_->lock();
        if (locked.bits == nullptr) {
            raise(CREATE_LOCK_FAILED);
        }
        for (int y = 0; y < height; ++y) {
            // The pitch is in bytes, so each row's start is reckoned on the byte pointer before
            // the cast. Only width pixels are filled; any padding behind them is left as it was.
            auto* row = reinterpret_cast<uint32_t*>(locked.bits + static_cast<size_t>(y) * locked.pitch);
            std::fill_n(row, width, colour);
        }
        texture_->unlock();
        char label[32];
        // Seven characters, eight hex digits and the terminator take 16 of the 32 bytes.
        std::snprintf(label, sizeof label, "colour %08x", colour);
        texture_->setLabel(label);
    } catch (...) {
        release();
        throw;
    }
    return true;
}

bool Texture::create(platform::gfx::Device* device, const platform::gfx::Image& pixels)
{
    // Either side being 0 is enough to refuse. The test precedes the release, so the old contents
    // survive this exception.
    if (pixels.width == 0 || pixels.height == 0) {
        KString message(ZERO_SIZE);
        message.append(pixels.width).append(u", ").append(pixels.height).append(u")");
        throw excp::IllegalArgumentException(message);
    }
    release();
    try {
        device_ = device;
        width_ = pixels.width;
        height_ = pixels.height;
        cellWidth_ = pixels.width;
        cellHeight_ = pixels.height;
        // alpha_ is 255 from the release, so only the pixels' own alpha counts until setAlpha is
        // called.
        finishQuad();
        bool lockFailed = false;
        if (!upload(pixels, lockFailed)) {
            raise(lockFailed ? CREATE_LOCK_FAILED : CREATE_TEXTURE_FAILED);
        }
    } catch (...) {
        release();
        throw;
    }
    return true;
}

bool Texture::createStringTexture(platform::gfx::Device* device, const awt::FontRecord& font, const KString& text,
                                  uint32_t colour)
{
    if ((colour >> 24) == 0) {
        return false;
    }
    // From here on a failure leaves the texture empty, even one in opening the font or rendering a
    // line, which happen before create is reached.
    release();
    std::unique_ptr<platform::gfx::Font> face = openFont(font);
    std::vector<platform::gfx::Image> lines;
    for (const std::u16string& line : splitLines(text)) {
        lines.push_back(platform::gfx::renderTextLine(*face, line, colour));
    }
    // The lines are never an empty list, as splitLines gives at least one. The label has to wait
    // for create, which either makes texture_ or throws.
    create(device, stack(lines));
    texture_->setLabel("text " + text.toUtf8());
    return true;
}

// ---- animation, alpha, flips

bool Texture::advanceFrame(int n)
{
    // Added in 64 bits because the sum may not fit an int: frame 5 plus 2147483647 is 2147483652.
    // A negative n gives frame 0 without counting as a wrap in a sheet that has frames.
    const int64_t next = n < 0 ? 0 : static_cast<int64_t>(frameIndex_) + n;
    bool wrapped = false;
    // The overshoot is not carried over: in 8 frames, going on by 5 from frame 6 gives 11 and
    // lands on frame 0, not 3. With a frameCount_ of -1 the test always holds.
    if (next >= frameCount_) {
        frameIndex_ = 0;
        wrapped = true;
    } else {
        frameIndex_ = static_cast<int>(next);
    }
    updateCellPosition();
    return wrapped;
}

void Texture::updateCellPosition()
{
    // The test of columns_ also keeps the division below from dividing by zero.
    if (frameCount_ < 0 || columns_ <= 0) {
        column_ = 0;
        row_ = 0;
        return;
    }
    // Row-major order: with 4 columns, frame 5 is column 1 of row 1.
    column_ = frameIndex_ % columns_;
    row_ = frameIndex_ / columns_;
}

void Texture::setAlpha(int alpha)
{
    alpha_ = std::clamp(alpha, 0, 255);
}

void Texture::setFlip(bool value, bool vertical)
{
    (vertical ? flipY_ : flipX_) = value ? 1 : 0;
}

void Texture::toggleFlipX()
{
    flipX_ = flipX_ != 0 ? 0 : 1;
}

platform::gfx::Rect Texture::getCellRect() const
{
    if (frameCount_ < 0) {
        return {0, 0, width_, height_};
    }
    // Right and bottom lie one past the cell: column 1, row 1 in cells of 64 gives (64, 64, 128,
    // 128).
    const int left = column_ * cellWidth_;
    const int top = row_ * cellHeight_;
    return {left, top, left + cellWidth_, top + cellHeight_};
}

// ---- the quad

void Texture::setQuad(float x, float y, float scaleX, float scaleY, float sine, float cosine, bool centred)
{
    // Only x and y of the corners change in this form. Coordinates, colour and the vertex buffer
    // stay as they were, so a caller that draws from the buffer has to renew it afterwards.
    float offX = 0.0f;
    float offY = 0.0f;
    if (centred) {
        // Truncation keeps the offset on a whole pixel: a cell 50 wide at scale 1.5 gives -37.5,
        // which becomes -37. The shift halves the size first, so an odd 65 counts as 32.
        offX = std::trunc(-scaleX * static_cast<float>(cellWidth_ >> 1));
        offY = std::trunc(-scaleY * static_cast<float>(cellHeight_ >> 1));
    }
    // The far edge is not moved in like the near one. A cell 64 wide at scale 1 runs from 1 to 64,
    // or from -31 to 32 when centred.
    const float left = offX + scaleX;
    const float right = offX + scaleX * static_cast<float>(cellWidth_);
    const float top = offY + scaleY;
    const float bottom = offY + scaleY * static_cast<float>(cellHeight_);
    auto place = [&](Vertex& corner, float px, float py) {
        // Turns the corner about the origin, then moves it to (x, y). At 90 degrees, with sine 1
        // and cosine 0, the offset (64, 0) becomes (0, 64), which is downwards on screen.
        corner.x = x + px * cosine - py * sine;
        corner.y = y + px * sine + py * cosine;
    };
    place(vertices_[0], left, top);
    place(vertices_[1], right, top);
    place(vertices_[2], left, bottom);
    place(vertices_[3], right, bottom);
}

void Texture::setQuad(float x, float y, float scaleX, float scaleY, float degrees)
{
    const double radians = static_cast<double>(degrees * DEGREE_TO_RADIAN);
    setQuad(x, y, scaleX, scaleY, static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians)),
            false);
    updateTexCoords();
    updateVertexColor();
    // Must come last, as it copies the corners as they stand; a later change to them does not
    // reach the buffer.
    createVertexBuffer();
}

void Texture::setQuad(float x, float y, float scale, float degrees)
{
    setQuad(x, y, scale, scale, degrees);
}

void Texture::finishQuad()
{
    setQuad(0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
}

void Texture::updateTexCoords()
{
    float uLeft = 0.0f;
    float uRight = 1.0f;
    float vTop = 0.0f;
    float vBottom = 1.0f;
    // Coordinates are fractions of the picture: in 4 columns and 2 rows, column 1 of row 1 gives u
    // 0.25 to 0.5 and v 0.5 to 1. The tests of columns and rows guard the divisions.
    if (frameCount_ >= 0 && columns_ > 0 && rows_ > 0) {
        uLeft = static_cast<float>(column_) / static_cast<float>(columns_);
        uRight = uLeft + 1.0f / static_cast<float>(columns_);
        vTop = static_cast<float>(row_) / static_cast<float>(rows_);
        vBottom = vTop + 1.0f / static_cast<float>(rows_);
    }
    vertices_[0].u = uLeft;
    vertices_[0].v = vTop;
    vertices_[1].u = uRight;
    vertices_[1].v = vTop;
    vertices_[2].u = uLeft;
    vertices_[2].v = vBottom;
    vertices_[3].u = uRight;
    vertices_[3].v = vBottom;
    // The flips swap corners within the cell's own range, so neighbouring cells never show. As the
    // coordinates were written afresh above, repeated calls do not undo a flip.
    if (flipX_ != 0) {
        std::swap(vertices_[0].u, vertices_[1].u);
        std::swap(vertices_[2].u, vertices_[3].u);
    }
    if (flipY_ != 0) {
        std::swap(vertices_[0].v, vertices_[2].v);
        std::swap(vertices_[1].v, vertices_[3].v);
    }
}

void Texture::updateVertexColor()
{
    for (Vertex& vertex : vertices_) {
        vertex.z = 0.0f;
        vertex.rhw = 1.0f;
        // Only the top byte changes: an alpha of 128 on a white corner gives 0x80FFFFFF. Both
        // setAlpha and the colour form of create keep alpha_ within 0..255, so it fits that byte.
        vertex.diffuse = (vertex.diffuse & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha_) << 24);
    }
}

void Texture::createVertexBuffer()
{
    // Dropped before the new one is asked for, so a refusal leaves no buffer with outdated corners
    // behind.
    vertexBuffer_.reset();
    vertexBuffer_ = device_ != nullptr ? device_->createVertexBuffer() : nullptr;
    if (!vertexBuffer_) {
        raise(VERTEX_BUFFER_FAILED);
    }
    Vertex* target = vertexBuffer_->lock();
    if (target == nullptr) {
        raise(VERTEX_LOCK_FAILED);
    }
    // The buffer must have room for all four corners; no size is checked here.
    std::copy(vertices_.begin(), vertices_.end(), target);
    vertexBuffer_->unlock();
}

}  // namespace kolt::dxt::material
