#pragma once
#include "platform/gfx/DeviceTypes.h"
#include "platform/gfx/PixelBuffer.h"
#include "platform/headless/HeadlessLog.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace platform::headless {

// The device's back end for tests: every frame presented is hashed (and
// kept whole on request), every call logged, and any call whose failure the
// game handles can be made to fail.
class HeadlessGraphics : public gfx::GraphicsBackend {
public:
    explicit HeadlessGraphics(HeadlessLog& log) : log_(log) {}

    // The next `times` calls fail with `error`.
    void failNext(gfx::GfxCall call, int times = 1, gfx::DeviceError error = gfx::DeviceError::Other);
    // The next calls take these outcomes in order (Ok lets one pass).
    void script(gfx::GfxCall call, std::initializer_list<gfx::DeviceError> outcomes);

    void setDesktopMode(const gfx::DisplayMode& mode) { desktop_ = mode; }
    void keepAllFrames(bool keep) { keepAll_ = keep; }
    // Off, a frame presented is only counted: neither hashed nor kept (for
    // long runs that look at no picture). On by default.
    void setKeepFrames(bool keep) { keepFrames_ = keep; }
    // Off, frames are kept (the last one whole) but not hashed: hashing
    // every frame byte by byte costs more than drawing it. On by default.
    void setHashFrames(bool hash) { hashFrames_ = hash; }
    // Off, the device rasterises nothing into the back buffer, so every
    // frame presented is blank (and is neither hashed nor kept): for runs
    // that look at no picture. On by default.
    void setDrawFrames(bool draw) { drawFrames_ = draw; }

    const std::vector<uint64_t>& frameHashes() const { return hashes_; }
    int frameCount() const { return presented_; }
    const gfx::PixelBuffer& lastFrame() const { return last_; }
    const std::vector<gfx::PixelBuffer>& frames() const { return frames_; }
    // The last frame as a PNG file, for a person to look at.
    bool saveLastFrame(const std::string& path) const;

    // Every sprite draw and quad since the last clearDraws, in order (also in
    // the log). Off, nothing is kept.
    void setRecordDraws(bool on) { recordDraws_ = on; }
    const std::vector<gfx::SpriteDraw>& spriteDraws() const { return sprites_; }
    const std::vector<gfx::QuadDraw>& quadDraws() const { return quads_; }
    void clearDraws()
    {
        sprites_.clear();
        quads_.clear();
    }
    // Device resources made and not yet released, by kind.
    int live(gfx::Resource kind) const;
    // Every resource ever made, by kind.
    int made(gfx::Resource kind) const;

    gfx::DeviceError injected(gfx::GfxCall call) override;
    bool recordsDraws() const override { return recordDraws_; }
    void spriteDrawn(const gfx::SpriteDraw& draw) override;
    void quadDrawn(const gfx::QuadDraw& draw) override;
    void record(const std::string& entry) override { log_.add("device " + entry); }
    void framePresented(const gfx::PixelBuffer& backBuffer) override;
    bool drawsFrames() const override { return drawFrames_; }
    gfx::DisplayMode desktopMode() override { return desktop_; }
    void resourceCreated(gfx::Resource kind, int width, int height) override;
    void resourceReleased(gfx::Resource kind, int width, int height) override;

private:
    HeadlessLog& log_;
    std::map<gfx::GfxCall, std::deque<gfx::DeviceError>> plan_;
    gfx::DisplayMode desktop_{1920, 1080, gfx::PixelFormat::Xrgb8888};
    bool keepAll_ = false;
    bool keepFrames_ = true;
    bool hashFrames_ = true;
    bool drawFrames_ = true;
    int presented_ = 0;
    bool recordDraws_ = true;
    std::vector<gfx::SpriteDraw> sprites_;
    std::vector<gfx::QuadDraw> quads_;
    std::vector<uint64_t> hashes_;
    gfx::PixelBuffer last_;
    std::vector<gfx::PixelBuffer> frames_;
    std::map<gfx::Resource, int> live_;
    std::map<gfx::Resource, int> made_;
};

// Writes a picture as a PNG file (for people looking at a test's frames).
bool savePng(const gfx::PixelBuffer& image, const std::string& path);

}  // namespace platform::headless
