#pragma once
#include "classlib/manager/GlobalSingleton.h"
#include "classlib/util/KString.h"

#include <set>
#include <utility>

namespace kolt::util {

// For boxes that could come up every frame (an update's catch, the frame
// loop's guard for a state word it does not know, branches that must never
// be reached): each distinct caption and text is shown once per visit of a
// scene, and its repeats go to standard error, so a fault cannot lock the
// player into an endless row of boxes. The scene control starts a new visit
// at every switch. Main thread only.
class RepeatedBoxGuard : public manager::GlobalSingleton<RepeatedBoxGuard> {
public:
    // As KMessageBox::showError the first time in this visit; afterwards
    // the text goes to standard error and the answer is OK at once.
    int showError(const KString& caption, const KString& text);
    int showWarning(const KString& caption, const KString& text);
    // Forgets what was shown. Makes no instance when there is none yet.
    static void newVisit();

    // How many repeats went to standard error in this visit.
    int repeats() const { return repeats_; }

private:
    friend class manager::GlobalSingleton<RepeatedBoxGuard>;
    RepeatedBoxGuard() = default;

    bool firstTime(const KString& caption, const KString& text);

    std::set<std::pair<KString, KString>> shown_;
    int repeats_ = 0;
};

}  // namespace kolt::util
