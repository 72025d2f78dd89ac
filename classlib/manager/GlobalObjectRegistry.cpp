/*
 * Keeps a list of pointers to the singletons, which enter and leave it through their own
 * constructor and destructor.
 */
#include "classlib/manager/GlobalObjectRegistry.h"

#include "classlib/manager/GlobalObject.h"

namespace kolt::manager {

GlobalObjectRegistry& GlobalObjectRegistry::instance()
{
    // Deliberately never deleted: singletons may be released after static
    // destruction has begun.
    static GlobalObjectRegistry* registry = new GlobalObjectRegistry();
    return *registry;
}

void GlobalObjectRegistry::add(GlobalObject* object)
{
    objects_.add(object);
}

void GlobalObjectRegistry::forget(GlobalObject* object)
{
    for (int i = 0; i < objects_.size(); ++i) {
        if (objects_.get(i) == object) {
            objects_.remove(i);
            return;
        }
    }
}

void GlobalObjectRegistry::releaseAll()
{
    while (objects_.size() > 0) {
        // Taken off the list before its release, so the forget call from its destructor finds
        // nothing; a singleton made meanwhile is released too.
        objects_.remove(0)->release();
    }
    released_ = true;
}

}  // namespace kolt::manager
