#pragma once
#include <atomic>

namespace kolt::dialog {

// A question asked before the game window closes. Its flags are written by
// the thread that asks and read by the frame loop, hence atomic.
class CloseDialog {
public:
    CloseDialog() = default;
    CloseDialog(const CloseDialog&) = delete;
    CloseDialog& operator=(const CloseDialog&) = delete;
    virtual ~CloseDialog() = default;

    virtual void show() { showing_.store(true, std::memory_order_release); }

    bool isShowing() const { return showing_.load(std::memory_order_acquire); }
    bool isAnsweredYes() const { return answeredYes_.load(std::memory_order_acquire); }

protected:
    std::atomic<bool> showing_{false};
    std::atomic<bool> answeredYes_{false};
};

}  // namespace kolt::dialog
