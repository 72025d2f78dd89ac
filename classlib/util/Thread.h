#pragma once
#include "classlib/util/Runnable.h"
#include "platform/core/Thread.h"

namespace kolt::util {

// Starts a worker thread that runs the Runnable, or this object's own run
// when none is set. Destroying a Thread neither waits for nor stops its run.
class Thread {
public:
    explicit Thread(Runnable* runnable = nullptr, platform::ThreadKind kind = platform::ThreadKind::Worker);
    virtual ~Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    virtual void run() {}
    // False when a previous run of this object is still going.
    virtual bool start();
    // Waits for the current run to end.
    void join();
    bool isRunning() const;

private:
    Runnable* runnable_;
    platform::Thread thread_;
};

}  // namespace kolt::util
