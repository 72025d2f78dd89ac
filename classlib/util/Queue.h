#pragma once
#include "classlib/excp/EmptyException.h"

#include <cstdint>
#include <deque>

namespace kolt::util {

// A first-in first-out queue. With a positive maximum length, a push past it
// drops the front element.
template <typename T>
class Queue {
public:
    explicit Queue(int32_t maxLength = -1) : maxLength_(maxLength) {}

    void push(const T& element)
    {
        elements_.push_back(element);
        if (maxLength_ > 0 && static_cast<int32_t>(elements_.size()) > maxLength_) {
            elements_.pop_front();
        }
    }

    // Throws EmptyException on an empty queue.
    T pop()
    {
        if (elements_.empty()) {
            throw excp::EmptyException();
        }
        T front = elements_.front();
        elements_.pop_front();
        return front;
    }

    int size() const { return static_cast<int>(elements_.size()); }
    bool empty() const { return elements_.empty(); }
    void clear() { elements_.clear(); }

private:
    std::deque<T> elements_;
    int32_t maxLength_;
};

}  // namespace kolt::util
