#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace fe::engine {

class MainThreadLane;

// Work posted from other threads (an HTTP answer, a platform callback) to run on the
// main thread at the start of the next frame, so game state is only touched there.
class MainThreadQueue {
public:
    MainThreadQueue();

    void Post(std::function<void()> work);
    // Runs everything posted so far, in order; work posted meanwhile waits for the next call.
    // Returns how much of it ran.
    std::size_t Drain();
    // How much work waits for the next drain, lanes closed since included.
    std::size_t Pending() const;

private:
    friend class MainThreadLane;
    struct Item {
        std::uint64_t lane = 0;
        std::function<void()> work;
    };
    // Shared with the lanes, which hold it weakly, so a lane may outlive the queue.
    struct State {
        mutable std::mutex mutex;
        std::vector<Item> work;
        std::set<std::uint64_t> openLanes;
        std::uint64_t nextLane = 1;
    };
    std::shared_ptr<State> _state;
};

}  // namespace fe::engine
