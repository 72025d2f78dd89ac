/*
 * Decides whether a close request goes through at once or raises the question first. Until the
 * first request, requestPending_ keeps both queries false whatever the dialog holds.
 */
#include "classlib/dialog/CloseDialogManager.h"

#include "classlib/dialog/MessageCloseDialog.h"

namespace kolt::dialog {

CloseDialogManager::CloseDialogManager() : messageDialog_(MessageCloseDialog::getInstance()) {}

bool CloseDialogManager::requestClose()
{
    if (requestPending_ && messageDialog_->isShowing()) {
        return true;
    }
    // Read after the showing flag on purpose: the asking thread stores a yes before it clears
    // showing, so once showing reads false a yes cannot be missed.
    if (requestPending_ && messageDialog_->isAnsweredYes()) {
        return true;
    }
    // Reached on the first request and again after a question that ended without a yes.
    messageDialog_->setCaption();
    messageDialog_->setMessage();
    messageDialog_->show();
    requestPending_ = true;
    return false;
}

bool CloseDialogManager::isShowing() const
{
    return requestPending_ && messageDialog_->isShowing();
}

bool CloseDialogManager::isAnswered() const
{
    return requestPending_ && messageDialog_->isAnsweredYes();
}

}  // namespace kolt::dialog
