#pragma once
#include "classlib/dialog/CloseDialog.h"
#include "classlib/manager/GlobalSingleton.h"
#include "classlib/util/KString.h"
#include "classlib/util/Runnable.h"
#include "classlib/util/Thread.h"

#include <memory>

namespace kolt::dialog {

// The quit question as a yes/no box. The box is asked on a thread of its
// own, so the frame loop keeps drawing the game behind it.
class MessageCloseDialog : public CloseDialog,
                           public util::Runnable,
                           public manager::GlobalSingleton<MessageCloseDialog> {
public:
    ~MessageCloseDialog() override;

    void setCaption();
    void setMessage();
    // Null until set.
    const KString* getCaption() const { return caption_.get(); }
    const KString* getMessage() const { return message_.get(); }

    // Starts the question unless it is showing already.
    void show() override;
    // The question's thread: asks, and notes a yes.
    void run() override;

private:
    friend class manager::GlobalSingleton<MessageCloseDialog>;
    MessageCloseDialog();

    std::unique_ptr<KString> caption_;
    std::unique_ptr<KString> message_;
    std::unique_ptr<util::Thread> thread_;
};

}  // namespace kolt::dialog
