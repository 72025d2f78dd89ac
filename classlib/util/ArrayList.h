#pragma once
#include "classlib/excp/ArrayIndexOutOfBoundsException.h"

#include <vector>

namespace kolt::util {

// A list of object pointers in insertion order. It owns nothing by itself;
// an owner empties it with deleteAll.
template <typename T>
class ArrayList {
public:
    void add(T* element) { elements_.push_back(element); }

    // Throws ArrayIndexOutOfBoundsException for an index outside 0..size-1.
    T* get(int index) const
    {
        if (index < 0 || index >= size()) {
            throw excp::ArrayIndexOutOfBoundsException(index);
        }
        return elements_[static_cast<size_t>(index)];
    }

    int size() const { return static_cast<int>(elements_.size()); }

    // Removes the element at the index and returns it; the rest move up.
    T* remove(int index)
    {
        if (index < 0) {
            throw excp::ArrayIndexOutOfBoundsException(u"ArrayList::remove(int)###負の数が指定されました。:", index);
        }
        if (index >= size()) {
            KString text(u"ArrayList::remove(int)###リストのサイズより大きい数値が指定されました(size, index) = (");
            text.append(size()).append(u", ").append(index).append(u")");
            throw excp::ArrayIndexOutOfBoundsException(text);
        }
        T* element = elements_[static_cast<size_t>(index)];
        elements_.erase(elements_.begin() + index);
        return element;
    }

    // Deletes every element, front first, and empties the list.
    void deleteAll()
    {
        for (int n = size(); n > 0; --n) {
            delete remove(0);
        }
    }

    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }

private:
    std::vector<T*> elements_;
};

}  // namespace kolt::util
