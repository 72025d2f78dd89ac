/*
 * Forwards thread, event, lock and clock calls to the current platform, so one must be installed
 * before a thread starts or an event or lock is built. A Thread holds its implementation from a
 * successful start until join, detach or a restart lets it go. Events and locks keep theirs for
 * life.
 */
#include "platform/core/Thread.h"

#include "platform/core/Clock.h"
#include "platform/core/Platform.h"

namespace platform {

Thread::Thread(ThreadKind kind) : kind_(kind) {}

Thread::~Thread()
{
    detach();
}

bool Thread::start(std::function<void()> body)
{
    if (impl_) {
        if (!impl_->finished()) {
            return false;
        }
        impl_->join();
        impl_.reset();
    }
    impl_ = current().threads().start(std::move(body), kind_);
    // A null from the service counts as a failed start and leaves the handle free for another try.
    return impl_ != nullptr;
}

void Thread::join()
{
    if (impl_) {
        impl_->join();
        impl_.reset();
    }
}

bool Thread::running() const
{
    return impl_ && !impl_->finished();
}

void Thread::detach()
{
    if (impl_) {
        if (impl_->finished()) {
            impl_->join();
        } else {
            impl_->detach();
        }
        impl_.reset();
    }
}

WakeEvent::WakeEvent() : impl_(current().threads().createEvent()) {}
WakeEvent::~WakeEvent() = default;

void WakeEvent::signal()
{
    impl_->signal();
}

bool WakeEvent::wait(uint32_t timeoutMs)
{
    return impl_->wait(timeoutMs);
}

Mutex::Mutex() : impl_(current().threads().createMutex()) {}
Mutex::~Mutex() = default;

void Mutex::lock()
{
    impl_->lock();
}

void Mutex::unlock()
{
    impl_->unlock();
}

void sleepMs(uint32_t ms)
{
    current().clock().sleepMs(ms);
}

uint32_t nowMs()
{
    return current().clock().nowMs();
}

}  // namespace platform
