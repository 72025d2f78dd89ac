/*
 * Tries the input devices in a fixed order and hands out the first that sets up. setup has to
 * succeed before createInputInterface can look for real devices. A pad or keyboard that fails does
 * not end the search, which moves on to the next choice. Callers get plain pointers that last as
 * long as the factory, which keeps the inputs in interfaces_.
 */
#include "classlib/dxt/event/DirectInputFactory.h"

#include "classlib/dxt/event/InputJoystick.h"
#include "classlib/dxt/event/InputKeyboard.h"
#include "classlib/dxt/event/NullInput.h"
#include "classlib/excp/Exception.h"
#include "classlib/util/KMessageBox.h"
#include "platform/core/Platform.h"

namespace kolt::dxt::event {

DirectInputFactory::DirectInputFactory() = default;

DirectInputFactory::~DirectInputFactory()
{
    // The devices belong to the input system: they go first.
    interfaces_.clear();
    input_.reset();
}

bool DirectInputFactory::setup()
{
    input_ = platform::current().input().open();
    if (!input_) {
        util::KMessageBox::getInstance()->showError(KString(u"DirectInputFactory.setup()"),
                                                    KString(u"DirectInputデバイスの生成に失敗しました。"));
        return false;
    }
    return true;
}

InputInterface* DirectInputFactory::createInputInterface(platform::Window* window)
{
    // Without an open input system there is nothing to search, so neither device is tried.
    if (!input_) {
        return keep(std::make_unique<NullInput>());
    }
    std::unique_ptr<InputInterface> input = createPad(window);
    if (!input) {
        input = createKeyboard(window);
    }
    if (!input) {
        input = std::make_unique<NullInput>();
    }
    return keep(std::move(input));
}

std::unique_ptr<InputInterface> DirectInputFactory::createPad(platform::Window* window)
{
    auto pad = std::make_unique<InputJoystick>();
    try {
        if (pad->setup(input_.get(), window)) {
            return pad;
        }
        if (reportMissingPad_) {
            util::KMessageBox::getInstance()->showError(KString(u"パッド検出"), KString(u"パッドが見つかりませんでした。"));
        }
    } catch (const excp::Exception& e) {
        // A library exception from the pad's setup ends here, so the keyboard is still tried.
        // reportMissingPad_ does not silence this box.
        KString text(u"パッド検出中にエラーが起きました:");
        text.append(e.getMessage());
        util::KMessageBox::getInstance()->showError(KString(u"DirectInputFactory::createInputInterface()"), text);
    }
    return nullptr;
}

std::unique_ptr<InputInterface> DirectInputFactory::createKeyboard(platform::Window* window)
{
    auto keyboard = std::make_unique<InputKeyboard>();
    if (keyboard->setup(input_.get(), window)) {
        return keyboard;
    }
    return nullptr;
}

InputInterface* DirectInputFactory::keep(std::unique_ptr<InputInterface> input)
{
    // The vector holds pointers, so its growth does not move the inputs handed out earlier.
    interfaces_.push_back(std::move(input));
    return interfaces_.back().get();
}

}  // namespace kolt::dxt::event
