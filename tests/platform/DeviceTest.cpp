#include "platform/gfx/Device.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/HeadlessTest.h"

#include <cstdio>
#include <cstring>
#include <string>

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
        ASSERT_NE(device, nullptr);
    }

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
        uint32_t value = 0x80000000u | static_cast<uint32_t>(y);
        for (int x = 0; x < 33; ++x) {
            std::memcpy(locked.bits + y * locked.pitch + x * 4, &value, 4);
        }
    }
    texture->unlock();
    EXPECT_EQ(texture->pixels().at(32, 16), 0x80000010u);
    EXPECT_EQ(texture->pixels().at(0, 5), 0x80000005u);
}

TEST_F(DeviceTest, InjectedFailuresReachEveryCallThatCanFail)
{
    auto& backend = headless().graphicsBackend();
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
    backend.script(GfxCall::Reset, {DeviceError::Ok, DeviceError::InvalidCall});
    EXPECT_EQ(device->reset(device->params()), DeviceError::Ok);
    EXPECT_EQ(device->reset(device->params()), DeviceError::InvalidCall);
    EXPECT_EQ(device->createTexture(0, 4), nullptr);
}

TEST_F(DeviceTest, APresentKeepsTheFrameAndShowsItInTheWindow)
{
    headless().graphicsBackend().keepAllFrames(true);
    for (uint32_t colour : {0xFF0000FFu, 0xFF00FF00u}) {
        ASSERT_TRUE(device->clear(colour));
        ASSERT_TRUE(device->beginScene());
        device->endScene();
        ASSERT_TRUE(device->present());
    }
    const auto& backend = headless().graphicsBackend();
    ASSERT_EQ(backend.frameCount(), 2);
    EXPECT_EQ(backend.frames()[0].at(799, 599), 0xFF0000FFu);
    EXPECT_EQ(backend.lastFrame().at(0, 0), 0xFF00FF00u);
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
    std::remove(path.c_str());
    EXPECT_EQ(std::memcmp(head, "\x89PNG\r\n\x1a\n", 8), 0);
}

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
    EXPECT_EQ(headless().log().matching("device release"),
              (std::vector<std::string>{"device release texture 3x2", "device release surface 5x4"}));
}

}  // namespace
