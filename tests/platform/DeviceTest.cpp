/*
 * Runs the graphics device over the headless backend. The fixture makes a window, the graphics and
 * an 800 x 600 device; the tests then check texture memory, injected failures, presented frames,
 * saved pictures, resource counts and additive quads. The backend serves at both ends: tests tell
 * it which calls fail or which frames to keep, act through the device, and read the outcome from
 * the backend's frames, counts and log.
 */
#include "platform/gfx/Device.h"
#include "platform/gfx/Rasterizer.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/HeadlessTest.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using platform::gfx::DeviceError;
using platform::gfx::DeviceType;
using platform::gfx::GfxCall;
using platform::gfx::VertexProcessing;

namespace {

class DeviceTest : public morva::test::HeadlessTest {
protected:
    void SetUp() override
    {
        platform::WindowSystem& windows = headless().windows();
        // createWindow names this class below, so it has to be registered first.
        ASSERT_TRUE(windows.registerClass(u"test", u"ICON", u"SMALL_ICON"));
        platform::WindowSetup setup;
        setup.title = u"test";
        setup.clientWidth = 800;
        setup.clientHeight = 600;
        window = windows.createWindow(u"test", setup);
        graphics = headless().graphics().createGraphics();
        platform::gfx::PresentParams params;
        params.backBufferWidth = 800;
        params.backBufferHeight = 600;
        params.windowed = true;
        params.deviceWindow = window.get();
        device = graphics->createDevice(DeviceType::Hal, VertexProcessing::Hardware, window.get(), params);
        // A fatal failure in SetUp keeps the test body from running, so the tests use the device
        // without checking it again.
        ASSERT_NE(device, nullptr);
    }

    // Declared in the order they are made and so destroyed in reverse: the device goes first,
    // while the window it was given still exists.
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::gfx::Graphics> graphics;
    std::unique_ptr<platform::gfx::Device> device;
};

TEST_F(DeviceTest, TexturesKeepTheirSizeAndAreWrittenAtThePitch)
{
    auto texture = device->createTexture(33, 17);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 33);
    EXPECT_EQ(texture->height(), 17);
    platform::gfx::LockedRect locked = texture->lock();
    ASSERT_NE(locked.bits, nullptr);
    EXPECT_GE(locked.pitch, 33 * 4);
    EXPECT_NE(locked.pitch, 33 * 4);  // padded rows catch writers that ignore the pitch
    for (int y = 0; y < 17; ++y) {
        // Each row carries its own number, so a row written or read at the wrong offset shows: row
        // 16 must read back as 0x80000010 and row 5 as 0x80000005.
        uint32_t value = 0x80000000u | static_cast<uint32_t>(y);
        for (int x = 0; x < 33; ++x) {
            // The pitch counts bytes, not texels, hence the 4 for each step in x. Stepping rows by
            // 33 * 4 would drift further off with every row.
            std::memcpy(locked.bits + y * locked.pitch + x * 4, &value, 4);
        }
    }
    texture->unlock();
    // The last texel of the last row, where an error in the pitch would have added up the most.
    EXPECT_EQ(texture->pixels().at(32, 16), 0x80000010u);
    EXPECT_EQ(texture->pixels().at(0, 5), 0x80000005u);
}

TEST_F(DeviceTest, InjectedFailuresReachEveryCallThatCanFail)
{
    auto& backend = headless().graphicsBackend();
    // An injected failure is used up by one call: the first createTexture gives null and the
    // second succeeds. The texture and vertex buffer locked below can therefore be made after
    // their own creation failures.
    backend.failNext(GfxCall::CreateTexture);
    EXPECT_EQ(device->createTexture(8, 8), nullptr);
    EXPECT_NE(device->createTexture(8, 8), nullptr);
    backend.failNext(GfxCall::CreateSurface);
    EXPECT_EQ(device->createImageSurface(8, 8), nullptr);
    auto texture = device->createTexture(8, 8);
    backend.failNext(GfxCall::LockTexture);
    EXPECT_EQ(texture->lock().bits, nullptr);
    backend.failNext(GfxCall::CreateVertexBuffer);
    EXPECT_EQ(device->createVertexBuffer(), nullptr);
    auto vertices = device->createVertexBuffer();
    backend.failNext(GfxCall::LockVertexBuffer);
    EXPECT_EQ(vertices->lock(), nullptr);
    EXPECT_NE(vertices->lock(), nullptr);
    backend.failNext(GfxCall::BackBuffer);
    EXPECT_EQ(device->backBuffer(), nullptr);
    EXPECT_NE(device->backBuffer(), nullptr);
    // Sets the results of the coming calls in order, so the first reset succeeds and the second
    // fails.
    backend.script(GfxCall::Reset, {DeviceError::Ok, DeviceError::InvalidCall});
    EXPECT_EQ(device->reset(device->params()), DeviceError::Ok);
    EXPECT_EQ(device->reset(device->params()), DeviceError::InvalidCall);
    // No failure is injected here: a width of zero is refused by itself.
    EXPECT_EQ(device->createTexture(0, 4), nullptr);
}

TEST_F(DeviceTest, APresentKeepsTheFrameAndShowsItInTheWindow)
{
    // Set before the first present, because the first frame is read back after the second has been
    // shown.
    headless().graphicsBackend().keepAllFrames(true);
    for (uint32_t colour : {0xFF0000FFu, 0xFF00FF00u}) {
        ASSERT_TRUE(device->clear(colour));
        ASSERT_TRUE(device->beginScene());
        device->endScene();
        ASSERT_TRUE(device->present());
    }
    const auto& backend = headless().graphicsBackend();
    ASSERT_EQ(backend.frameCount(), 2);
    // Two different colours tell the frames apart. The far corner of the first shows that the
    // clear reached the whole 800 x 600 buffer.
    EXPECT_EQ(backend.frames()[0].at(799, 599), 0xFF0000FFu);
    EXPECT_EQ(backend.lastFrame().at(0, 0), 0xFF00FF00u);
    // The window must show the second frame, whose hash is at index 1.
    EXPECT_EQ(headless().windowBackend().lastShown().hash(), backend.frameHashes()[1]);
    auto log = headless().log().matching("device ");
    EXPECT_EQ(log.back(), "device present");
}

TEST_F(DeviceTest, TheLastFrameCanBeWrittenAsAPng)
{
    device->clear(0xFF336699u);
    device->present();
    const std::string path = ::testing::TempDir() + "frame.png";
    ASSERT_TRUE(headless().graphicsBackend().saveLastFrame(path));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char head[8] = {};
    EXPECT_EQ(std::fread(head, 1, 8, file), 8u);
    std::fclose(file);
    // Removed before the bytes are compared, so a failed comparison leaves no file behind.
    std::remove(path.c_str());
    // The eight bytes are the signature that opens every PNG file.
    EXPECT_EQ(std::memcmp(head, "\x89PNG\r\n\x1a\n", 8), 0);
}

// Repeats the fixture's size and windowed mode but gives no window, so the refusal comes from the
// missing window.
TEST_F(DeviceTest, NoDeviceWithoutAWindow)
{
    platform::gfx::PresentParams params;
    params.backBufferWidth = 800;
    params.backBufferHeight = 600;
    params.windowed = true;
    EXPECT_EQ(graphics->createDevice(DeviceType::Hal, VertexProcessing::Hardware, nullptr, params), nullptr);
}

}  // namespace

namespace {

TEST_F(DeviceTest, ResourcesAreCountedUntilTheyGo)
{
    using platform::gfx::Resource;
    platform::headless::HeadlessGraphics& backend = headless().graphicsBackend();
    auto texture = device->createTexture(3, 2);
    auto surface = device->createImageSurface(5, 4);
    auto vertices = device->createVertexBuffer();
    // live() counts what exists now and falls when a resource goes; made() counts what was created
    // and stays, as the last checks show.
    EXPECT_EQ(backend.live(Resource::Texture), 1);
    EXPECT_EQ(backend.live(Resource::Surface), 1);
    EXPECT_EQ(backend.live(Resource::VertexBuffer), 1);
    // The back buffer is the device's own and not counted.
    ASSERT_NE(device->backBuffer(), nullptr);
    EXPECT_EQ(backend.live(Resource::Surface), 1);

    texture.reset();
    surface.reset();
    vertices.reset();
    EXPECT_EQ(backend.live(Resource::Texture), 0);
    EXPECT_EQ(backend.live(Resource::Surface), 0);
    EXPECT_EQ(backend.live(Resource::VertexBuffer), 0);
    EXPECT_EQ(backend.made(Resource::Texture), 1);
    // Releases are logged in the order of the resets, with the size, which is why the texture and
    // the surface differ in theirs. The vertex buffer adds no line that matches.
    EXPECT_EQ(headless().log().matching("device release"),
              (std::vector<std::string>{"device release texture 3x2", "device release surface 5x4"}));
}

}  // namespace

namespace {

// The additive quads the device keeps: a texture that shares a picture is
// drawn from what it added before, and once written (its own pixels, or
// its copy of shared ones) it is drawn from its new texels.
TEST_F(DeviceTest, AnAddedQuadOfAWrittenTextureShowsTheNewTexels)
{
    using platform::gfx::Pipeline;
    using platform::gfx::PixelBuffer;
    // A green ramp in opaque texels, so a shifted or flipped draw changes the result. Its largest
    // value, at 15, 15, is 120 + 60 = 180, which still fits the eight bits of green.
    auto picture = std::make_shared<PixelBuffer>(16, 16, platform::gfx::PixelFormat::Argb8888);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            picture->row(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 8 + y * 4) << 8;
        }
    }
    auto vertices = device->createVertexBuffer();
    platform::gfx::Vertex* corners = vertices->lock();
    ASSERT_NE(corners, nullptr);
    // Corners run top left, top right, bottom left, bottom right. The 64 x 64 square shows the 16
    // x 16 texture at four times its size.
    const float x[4] = {100, 164, 100, 164}, y[4] = {50, 50, 114, 114}, u[4] = {0, 1, 0, 1}, v[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        corners[i] = {x[i], y[i], 0, 1, 0x80FFFFFFu, u[i], v[i]};
    }
    vertices->unlock();
    const auto fill = [](platform::gfx::Texture& texture, int value) {
        platform::gfx::LockedRect locked = texture.lock();
        ASSERT_NE(locked.bits, nullptr);
        for (int row = 0; row < 16; ++row) {
            // Sets every byte of a texel alike, so 0x7F gives 0x7F7F7F7F, and leaves the padding
            // at the end of each row alone.
            std::memset(locked.bits + row * locked.pitch, value, 16 * 4);
        }
        texture.unlock();
    };
    // The two cases of the test: one texture sharing the picture, and one with pixels of its own.
    std::vector<std::unique_ptr<platform::gfx::Texture>> textures;
    textures.push_back(device->createTexture(std::shared_ptr<const PixelBuffer>(picture)));
    textures.push_back(device->createTexture(16, 16));
    fill(*textures.back(), 0x33);
    for (const auto& texture : textures) {
        device->clear(0xFF000000u);
        // Starts from the cleared back buffer and then takes the same quads as the device. Neither
        // is cleared between frames, so the sums build up in both and must stay equal.
        PixelBuffer expected = device->backBufferPixels();
        const auto drawBoth = [&] {
            // The rasterizer reads the texture's present pixels at every draw, so it is the
            // measure for whatever the device reuses.
            platform::gfx::Rasterizer::drawQuad(texture->pixels(), vertices->vertices(), expected, Pipeline::Add);
            device->drawQuad(*texture, *vertices, Pipeline::Add);
            EXPECT_EQ(std::memcmp(expected.bits(), device->backBufferPixels().bits(),
                                  static_cast<size_t>(expected.pitch()) * static_cast<size_t>(expected.height())),
                      0);
        };
        // Repeated so that the later frames can be drawn from what the device kept from the first.
        for (int frame = 0; frame < 3; ++frame) {
            drawBoth();
            device->present();
        }
        // From here a quad drawn from what was kept before the write would differ from the
        // expected one. The second draw checks whatever the device keeps of the new texels.
        fill(*texture, 0x7F);
        drawBoth();
        drawBoth();
    }
}

}  // namespace
