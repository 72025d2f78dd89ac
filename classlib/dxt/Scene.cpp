/*
 * Records how a scene asks to be left and measures the back buffer for it.
 */
#include "classlib/dxt/Scene.h"

#include "classlib/util/KMessageBox.h"
#include "platform/gfx/Device.h"

namespace kolt::dxt {

int Scene::setNextScene(int code)
{
    switch (code) {
    case SCENE_REQUEST_NEXT: state_ = SCENE_NEXT; break;
    case SCENE_REQUEST_BACK: state_ = SCENE_BACK; break;
    case SCENE_REQUEST_QUIT: state_ = SCENE_QUIT; break;
    default:
        // Any code but the three requests is taken as a label, so a scene labelled with a
        // request's value could not be reached this way.
        nextLabel_ = code;
        state_ = SCENE_CALL;
        break;
    }
    return code;
}

void Scene::SetSize(platform::gfx::Device* device)
{
    platform::gfx::Surface* backBuffer = device != nullptr ? device->backBuffer() : nullptr;
    if (backBuffer == nullptr) {
        // The earlier width and height stay as they were.
        util::KMessageBox::getInstance()->showError(KString(u"エラー"), KString(u"バックバッファの取得失敗(Scene::SetSize)"));
        return;
    }
    width_ = backBuffer->width();
    height_ = backBuffer->height();
}

}  // namespace kolt::dxt
