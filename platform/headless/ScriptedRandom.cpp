/*
 * Hands out queued draws in order, then falls back to a seeded generator whose state moves only
 * when the queue is empty, so queued values do not shift the later sequence.
 */
#include "platform/headless/ScriptedRandom.h"

namespace platform::headless {

bool ScriptedRandom::draw(uint32_t& value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Failed draws count too.
    ++draws_;
    if (!script_.empty()) {
        std::optional<uint32_t> next = script_.front();
        script_.pop_front();
        // An empty entry is a queued failure; value is left untouched.
        if (!next) {
            return false;
        }
        value = *next;
        return true;
    }
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    value = static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    return true;
}

void ScriptedRandom::push(uint32_t value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    script_.push_back(value);
}

void ScriptedRandom::pushFailure()
{
    std::lock_guard<std::mutex> lock(mutex_);
    script_.push_back(std::nullopt);
}

void ScriptedRandom::clear()
{
    // Keeps the generator state and the draw count.
    std::lock_guard<std::mutex> lock(mutex_);
    script_.clear();
}

int ScriptedRandom::draws() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return draws_;
}

}  // namespace platform::headless
