#include "classlib/dxt/DirectGraphics.h"

#include "classlib/util/KMessageBox.h"
#include "platform/gfx/Device.h"

namespace kolt::dxt {

DirectGraphics::DirectGraphics(platform::gfx::Device* device) : device_(device)
{
    backBuffer_ = device_ != nullptr ? device_->backBuffer() : nullptr;
    if (backBuffer_ == nullptr) {
        util::KMessageBox::getInstance()->showError(KString(u"DirectGraphics.DirectGraphics()"),
                                                    KString(u"バックバッファ取得失敗。"));
    }
}

}  // namespace kolt::dxt
