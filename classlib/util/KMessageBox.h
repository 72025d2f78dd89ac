#pragma once
#include "classlib/manager/GlobalSingleton.h"
#include "classlib/util/KString.h"

namespace platform {
class Window;
}

namespace kolt::util {

// Error, warning and information boxes and yes/no questions over the game
// window. Every call blocks the calling thread until the box is closed.
class KMessageBox : public manager::GlobalSingleton<KMessageBox> {
public:
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;

    int showError(const KString& caption, const KString& text);
    int showError(const KString& text);
    int showWarning(const KString& caption, const KString& text);
    int showInformation(const KString& text);
    // kYes when Yes was chosen, kNo however else the box was closed.
    int confirm(const KString& caption, const KString& text);

    // The window boxes are shown over; null until the main window exists.
    void setOwner(platform::Window* owner) { owner_ = owner; }
    platform::Window* getOwner() const { return owner_; }

private:
    friend class manager::GlobalSingleton<KMessageBox>;
    KMessageBox() = default;

    platform::Window* owner_ = nullptr;
};

}  // namespace kolt::util
