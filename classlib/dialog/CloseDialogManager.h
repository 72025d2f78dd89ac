#pragma once
#include "classlib/manager/GlobalSingleton.h"

namespace kolt::dialog {

class MessageCloseDialog;

// What the window and the frame loop consult about closing: the window asks
// requestClose when the user closes it; the frame loop skips input and the
// scene's update while isShowing, and ends the game once isAnswered.
// Main thread only.
class CloseDialogManager : public manager::GlobalSingleton<CloseDialogManager> {
public:
    // True: close the window now (a second request while the question shows,
    // or after a yes). False: the question is now asked; the window stays.
    bool requestClose();
    bool isShowing() const;
    bool isAnswered() const;

private:
    friend class manager::GlobalSingleton<CloseDialogManager>;
    CloseDialogManager();

    bool requestPending_ = false;
    MessageCloseDialog* messageDialog_;  // a singleton of its own, not owned
};

}  // namespace kolt::dialog
