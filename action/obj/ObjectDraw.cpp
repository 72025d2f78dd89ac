/*
 * Checks a draw request, logs it when a log is set, then writes the object's view into its texture
 * and hands that to the drawing context. All callers share one log pointer, so the vector must
 * stay alive until recordInto is given null or another one.
 */
#include "action/obj/ObjectDraw.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"

namespace morva::action::obj {

namespace {
std::vector<DrawRequest>* recording = nullptr;

// Writes the object's own view (frame, alpha, facing) into the shared texture
// just before it is drawn, as every drawer of a shared texture does.
kolt::dxt::material::Texture* applied(const DrawRequest& request)
{
    kolt::dxt::material::Texture* texture = request.animation->getPicture()->getTexture();
    if (texture != nullptr) {
        texture->setAlpha(request.alpha);
        texture->setFlip(request.flipX, false);
        texture->advanceFrame(-1);
        texture->advanceFrame(request.animation->getFrame());
    }
    return texture;
}
}  // namespace

void ObjectDraw::submit(kolt::dxt::DirectGraphics* dxg, const DrawRequest& request)
{
    if (request.animation == nullptr || request.animation->getPicture() == nullptr) {
        return;
    }
    // Recording comes before the null check on dxg, so a test without a drawing context still gets
    // its requests. Those without an animation or a picture are not logged.
    if (recording != nullptr) {
        recording->push_back(request);
    }
    if (dxg == nullptr) {
        return;
    }
    kolt::dxt::material::Texture* texture = applied(request);
    if (texture == nullptr) {
        return;
    }
    dxg->setCenterMode(true);
    // This path passes half the cell size as well: a cell of 64 by 48 gives 32 and 24.
    if (request.atOnce) {
        dxg->drawTextureToSprite(request.angle, texture, request.x, request.y, request.scaleX, request.scaleY,
                                 texture->getCellWidth() >> 1, texture->getCellHeight() >> 1, 0xFFFFFFFF);
    } else {
        dxg->drawBlendTexture(texture, request.mode, request.angle, static_cast<float>(request.x),
                              static_cast<float>(request.y), request.scaleX, request.scaleY);
    }
}

void ObjectDraw::recordInto(std::vector<DrawRequest>* log)
{
    recording = log;
}

}  // namespace morva::action::obj
