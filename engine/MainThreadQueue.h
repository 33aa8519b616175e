#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace fe::engine {

// Work posted from other threads (an HTTP answer, a platform callback) to run on the
// main thread at the start of the next frame, so game state is only touched there.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs everything posted so far, in order; work posted meanwhile waits for the next call.
    std::size_t Drain();

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _work;
};

}  // namespace fe::engine
