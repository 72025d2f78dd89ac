#pragma once
#include "classlib/util/ArrayList.h"

namespace kolt::manager {

class GlobalObject;

// Every live singleton in the order it was made. One per process, made by
// the first singleton and never deleted.
class GlobalObjectRegistry {
public:
    static GlobalObjectRegistry& instance();

    void add(GlobalObject* object);
    // Takes an object out of the list (when it is deleted some other way than
    // through releaseAll, so the list never holds a deleted object).
    void forget(GlobalObject* object);
    void releaseAll();
    bool released() const { return released_; }
    int size() const { return objects_.size(); }

private:
    GlobalObjectRegistry() = default;

    bool released_ = false;
    util::ArrayList<GlobalObject> objects_;
};

}  // namespace kolt::manager
