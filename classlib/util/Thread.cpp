/*
 * Wraps a platform thread, choosing inside the new run between the Runnable and the virtual run.
 */
#include "classlib/util/Thread.h"

namespace kolt::util {

Thread::Thread(Runnable* runnable, platform::ThreadKind kind) : runnable_(runnable), thread_(kind) {}

bool Thread::start()
{
    // The Runnable is not owned and must stay alive until its run ends.
    return thread_.start([this, runnable = runnable_]() {
        if (runnable != nullptr) {
            runnable->run();
        } else {
            run();
        }
    });
}

void Thread::join()
{
    thread_.join();
}

bool Thread::isRunning() const
{
    return thread_.running();
}

}  // namespace kolt::util
