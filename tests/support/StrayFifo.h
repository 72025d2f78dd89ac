#pragma once
#include <exception>
#include <filesystem>
#include <functional>

namespace morva::test {

// A FIFO where a data file should be. A reader that waits on it (an
// ordinary open waits for a writer) is let go after a while by opening the
// other end, so that the test of such a reader fails instead of hanging.
class StrayFifo {
public:
    explicit StrayFifo(std::filesystem::path path);
    ~StrayFifo();
    StrayFifo(const StrayFifo&) = delete;
    StrayFifo& operator=(const StrayFifo&) = delete;

    struct Read {
        bool waited = false;           // the read was still waiting and had to be let go
        std::exception_ptr raised;     // what it raised, if anything
    };
    // Runs `read`, letting it go when it still waits after a few seconds.
    Read run(const std::function<void()>& read) const;

private:
    std::filesystem::path path_;
};

}  // namespace morva::test
