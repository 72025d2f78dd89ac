#include "classlib/dialog/MessageCloseDialog.h"

#include "classlib/util/KMessageBox.h"

namespace kolt::dialog {

MessageCloseDialog::MessageCloseDialog()
    : thread_(std::make_unique<util::Thread>(this, platform::ThreadKind::QuitQuestion))
{
}

MessageCloseDialog::~MessageCloseDialog()
{
    // The question may still be running when the game shuts down (a second
    // close quits at once). By then the layer has withdrawn its box, so the
    // thread ends promptly; it must end before its flags are freed.
    thread_->join();
}

void MessageCloseDialog::setCaption()
{
    caption_ = std::make_unique<KString>(u"終了確認");
}

void MessageCloseDialog::setMessage()
{
    message_ = std::make_unique<KString>(u"「Morva－三つの雫－」を終了しますか？");
}

void MessageCloseDialog::show()
{
    if (isShowing()) {
        return;
    }
    showing_.store(true, std::memory_order_release);
    // Made here on the main thread, so the question's thread never makes a
    // singleton itself.
    util::KMessageBox::getInstance();
    // A previous question clears its flag just before its thread ends.
    thread_->join();
    thread_->start();
}

void MessageCloseDialog::run()
{
    KString caption = caption_ ? *caption_ : KString();
    KString message = message_ ? *message_ : KString();
    if (util::KMessageBox::getInstance()->confirm(caption, message) == util::KMessageBox::kYes) {
        answeredYes_.store(true, std::memory_order_release);
    }
    showing_.store(false, std::memory_order_release);
}

}  // namespace kolt::dialog
