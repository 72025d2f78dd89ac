#include "classlib/manager/GlobalObject.h"

#include "classlib/manager/GlobalObjectRegistry.h"

namespace kolt::manager {

GlobalObject::GlobalObject()
{
    GlobalObjectRegistry::instance().add(this);
}

GlobalObject::~GlobalObject()
{
    // A singleton released on its own must not stay listed, or releaseAll
    // would release it a second time.
    GlobalObjectRegistry::instance().forget(this);
}

void GlobalObject::releaseAll()
{
    GlobalObjectRegistry::instance().releaseAll();
}

}  // namespace kolt::manager
