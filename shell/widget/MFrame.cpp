/*
 * Sets the window's icons and clear colour and decides its closing: a forced close passes at once,
 * others go to CloseDialogManager.
 */
#include "shell/widget/MFrame.h"

#include "classlib/dialog/CloseDialogManager.h"
#include "classlib/dxt/Renderer.h"
#include "classlib/util/KColor.h"

namespace morva::widget {

MFrame::MFrame(bool fullScreen) : DXFrame(fullScreen)
{
    setIcon(kolt::KString(u"ICON"));
    setSmallIcon(kolt::KString(u"SMALL_ICON"));
    getRenderer()->setClearColor(kolt::KColor(0, 0, 0, 255));
}

MFrame::~MFrame() = default;

bool MFrame::windowClosing()
{
    if (forceClose_) {
        return true;
    }
    return kolt::dialog::CloseDialogManager::getInstance()->requestClose();
}

void MFrame::handleMessage(platform::Message message)
{
    DXFrame::handleMessage(message);
}

void MFrame::terminate()
{
    // Must be set before DXFrame::terminate, so that a windowClosing call from there already
    // returns true.
    forceClose_ = true;
    DXFrame::terminate();
}

}  // namespace morva::widget
