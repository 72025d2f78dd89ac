#pragma once
#include <filesystem>
#include <functional>

namespace morva::test {

// Makes a FIFO at `path` that nobody writes to: an ordinary open of it for
// reading waits for a writer for ever.
void makeFifo(const std::filesystem::path& path);

// Runs `work` on the calling thread and tells whether it came back within a
// few seconds. Past them a watchdog (a thread of its own that calls nothing of
// the layer) lets whatever waits on the FIFO go, opening the FIFO for writing
// and closing it again until `work` has returned: a reader that blocks fails
// its test instead of hanging it.
bool finishesBesideFifo(const std::filesystem::path& fifo, const std::function<void()>& work);

}  // namespace morva::test
