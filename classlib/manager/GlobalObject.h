#pragma once

namespace kolt::manager {

// The base of the library's process-wide singletons. Each registers itself
// when made; releaseAll releases them all, oldest first, at exit.
class GlobalObject {
public:
    GlobalObject();
    GlobalObject(const GlobalObject&) = delete;
    GlobalObject& operator=(const GlobalObject&) = delete;

    // Deletes this singleton's one instance and forgets it.
    virtual void release() = 0;
    virtual ~GlobalObject();

    static void releaseAll();
};

}  // namespace kolt::manager
