#pragma once
#include "classlib/util/KMessageBox.h"
#include "classlib/util/KString.h"
#include "platform/core/Thread.h"

#include <mutex>
#include <utility>
#include <vector>

namespace kolt::sound {

// What a streamed sound over `Base` (a sound held whole) shares with the
// other streamed kind: the lock its worker and the caller's thread take
// turns under, and the boxes the worker raises, which show only once it has
// let go of the lock, so that the caller's thread never waits for the lock
// behind a box.
template <class Base>
class StreamedSound : public Base {
protected:
    void box(const KString& caption, const KString& text) override
    {
        if (inWorker_) {
            heldBoxes_.emplace_back(caption, text);
            return;
        }
        Base::box(caption, text);
    }

    // One turn of the worker under the lock, then the boxes it raised.
    template <class Turn>
    void workerTurn(Turn turn)
    {
        {
            std::lock_guard<platform::Mutex> guard(lock_);
            inWorker_ = true;
            turn();
            inWorker_ = false;
        }
        for (auto& [caption, text] : heldBoxes_) {
            util::KMessageBox::getInstance()->showError(caption, text);
        }
        heldBoxes_.clear();
    }

    platform::Mutex lock_;

private:
    bool inWorker_ = false;
    std::vector<std::pair<KString, KString>> heldBoxes_;
};

}  // namespace kolt::sound
