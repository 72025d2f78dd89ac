/*
 * Sets up the Direct3D object and device, draws a frame on request and rebuilds the device when
 * the display mode changes. Initialization prepares one parameter set for the window and one for
 * full screen, and later resets choose between them. Rendering remembers the scene it was given,
 * so a reset can release that scene and create it again around the device change. The drawing
 * context points at the device, so it is dropped before a mode change or release and built anew
 * afterwards.
 */
#include "classlib/dxt/Renderer.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/IDrawEffect.h"
#include "classlib/dxt/Scene.h"
#include "classlib/excp/Exception.h"
#include "classlib/util/KMessageBox.h"
#include "platform/core/Platform.h"
#include "platform/gfx/Device.h"

namespace kolt::dxt {

namespace {

using platform::gfx::DeviceError;
using platform::gfx::DeviceType;
using platform::gfx::VertexProcessing;

void showInitializeError(const char16_t* text)
{
    util::KMessageBox::getInstance()->showError(KString(u"Renderer.initialize()"), KString(text));
}

// Gives the text appended to the reset failure message. A code without its own case gets the
// unknown-error text, so the result is always a printable string.
const char16_t* resetErrorName(DeviceError error)
{
    switch (error) {
    case DeviceError::OutOfVideoMemory: return u"D3DERR_OUTOFVIDEOMEMORY";
    case DeviceError::InvalidCall: return u"D3DERR_INVALIDCALL";
    case DeviceError::OutOfMemory: return u"E_OUTOFMEMORY";
    default: return u"未知のエラー／(^o^)＼";
    }
}

}  // namespace

Renderer::Renderer() : clearColor_(255, 255, 255, 255) {}

Renderer::~Renderer()
{
    release();
}

// Returns false after showing a box that names the step that failed: the Direct3D object, the
// display mode or the device. The drawing context exists only after success, so render must not be
// relied on before then.
bool Renderer::initialize(platform::Window* window, bool fullScreen, int width, int height)
{
    direct3D_ = platform::current().graphics().createGraphics();
    if (!direct3D_) {
        showInitializeError(u"Direct3Dオブジェクトを生成できませんでした…");
        return false;
    }
    platform::gfx::DisplayMode mode;
    if (!direct3D_->displayMode(mode)) {
        showInitializeError(u"ディスプレイモードを生成できませんでした…");
        return false;
    }

    // Both sets are filled whichever mode starts, because reset may later need the other one. The
    // windowed set takes its pixel format from the current display mode, while the full-screen set
    // names a fixed format.
    windowedParams_ = {};
    windowedParams_.backBufferWidth = width;
    windowedParams_.backBufferHeight = height;
    windowedParams_.backBufferFormat = mode.format;
    windowedParams_.backBufferCount = 1;
    windowedParams_.deviceWindow = window;
    windowedParams_.windowed = true;
    windowedParams_.autoDepthStencil = true;
    windowedParams_.depthFormat = platform::gfx::DepthFormat::D16;

    fullScreenParams_ = {};
    fullScreenParams_.backBufferWidth = width;
    fullScreenParams_.backBufferHeight = height;
    fullScreenParams_.backBufferFormat = platform::gfx::PixelFormat::Xrgb8888;
    fullScreenParams_.backBufferCount = 1;
    fullScreenParams_.deviceWindow = nullptr;
    fullScreenParams_.windowed = false;
    fullScreenParams_.autoDepthStencil = true;
    fullScreenParams_.depthFormat = platform::gfx::DepthFormat::D16;

    const platform::gfx::PresentParams& params = fullScreen ? fullScreenParams_ : windowedParams_;
    if (!createDevice(window, params)) {
        showInitializeError(u"Direct3Dデバイスを生成できませんでした…");
        return false;
    }
    device_->setRenderState(platform::gfx::RenderState::ZEnable, 1);
    device_->setRenderState(platform::gfx::RenderState::ZWriteEnable, 1);
    viewport_ = {0, 0, width, height, 0.0f, 1.0f};
    device_->setViewport(viewport_);
    device_->reset(params);
    graphics_ = std::make_unique<DirectGraphics>(device_.get());
    return true;
}

// Tries the pairs from top to bottom and keeps the first device that is created: hardware vertex
// processing, then software, then the reference device. If the first attempt fails and the second
// succeeds, the third is not tried.
bool Renderer::createDevice(platform::Window* window, const platform::gfx::PresentParams& params)
{
    const struct {
        DeviceType type;
        VertexProcessing processing;
    } attempts[] = {
        {DeviceType::Hal, VertexProcessing::Hardware},
        {DeviceType::Hal, VertexProcessing::Software},
        {DeviceType::Reference, VertexProcessing::Software},
    };
    for (const auto& attempt : attempts) {
        device_ = direct3D_->createDevice(attempt.type, attempt.processing, window, params);
        if (device_) {
            return true;
        }
    }
    return false;
}

void Renderer::render(Scene* scene)
{
    if (!device_ || scene == nullptr) {
        return;
    }
    // Kept without ownership, so that reset knows which scene to release and create again. The
    // scene must therefore outlive its use here.
    currentScene_ = scene;
    // A failed clear abandons the frame before begin, so neither the scene nor present runs.
    if (!device_->clear(clearColor_.getARGB())) {
        return;
    }
    // If begin fails, drawing and end are skipped, but the cleared buffer is still presented.
    if (device_->beginScene()) {
        // A scene never draws in the placement or with the queue that the
        // scene before a switch left.
        graphics_->restoreDefaults();
        scene->draw(graphics_.get());
        for (IDrawEffect* effect : drawEffects_) {
            effect->draw(graphics_.get());
        }
        device_->endScene();
    }
    if (!device_->present()) {
        device_->reset(windowedParams_);
    }
}

bool Renderer::reset(platform::Window* window, bool fullScreen)
{
    // What the scene and drawing context hold on the device goes before the device reset, since
    // Direct3D refuses a reset while certain resources are still held.
    if (currentScene_ != nullptr) {
        currentScene_->release();
    }
    // No close dialog with a picture is ever installed, so there is none to drop.
    while (drawEffects_.size() > 0) {
        drawEffects_.remove(0);
    }
    graphics_.reset();

    bool result = true;
    if (device_) {
        const DeviceError error = device_->reset(fullScreen ? fullScreenParams_ : windowedParams_);
        if (error != DeviceError::Ok) {
            KString text(u"デバイスのリセットに失敗しました。：");
            text.append(resetErrorName(error));
            util::KMessageBox::getInstance()->showError(KString(u"Renderer::reset"), text);
            util::KMessageBox::getInstance()->showError(KString(u"モード調整"), KString(u"Windowモードで再開します。"));
            device_->reset(windowedParams_);
            // False reports the fallback to the window, not a failed scene; the scene is still
            // created below.
            result = false;
        }
    }
    // Having no scene yet counts as success. Only create runs again here, not init or setKeys, so
    // the scene's own fields and key bindings are not reset by this path.
    const bool created = currentScene_ == nullptr || currentScene_->create(window, device_.get());
    graphics_ = std::make_unique<DirectGraphics>(device_.get());
    // A scene that cannot be built again is a scene that cannot be shown:
    // it goes the way of a create failing at a switch, so nothing draws
    // from what its create left unmade.
    if (!created) {
        throw excp::Exception(KString(u"Renderer::reset()###Scene作成中に問題が起こりました。"));
    }
    return result;
}

void Renderer::release()
{
    // The order runs from dependent to owner: context, device, then Direct3D object. A second call
    // finds null pointers and an empty list, so the destructor may follow an explicit release.
    graphics_.reset();
    device_.reset();
    direct3D_.reset();
    while (drawEffects_.size() > 0) {
        drawEffects_.remove(0);
    }
}

}  // namespace kolt::dxt
