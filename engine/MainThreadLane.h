#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/MainThreadQueue.h"

namespace fe::engine {

// A lane of the main-thread queue for work that reaches into its owner: the owner holds the
// lane, and when the lane goes its waiting work is dropped unrun, so nothing posted runs
// against an owner that is gone. Safe if the queue goes first.
class MainThreadLane {
public:
    explicit MainThreadLane(MainThreadQueue& queue);
    MainThreadLane(const MainThreadLane&) = delete;
    MainThreadLane& operator=(const MainThreadLane&) = delete;
    MainThreadLane(MainThreadLane&& other) noexcept;
    MainThreadLane& operator=(MainThreadLane&& other) noexcept;
    ~MainThreadLane();

    // May be called from any thread.
    void Post(std::function<void()> work);
    // Drops the waiting work and refuses more.
    void Close();

private:
    std::weak_ptr<MainThreadQueue::State> _state;
    std::uint64_t _id = 0;
};

}  // namespace fe::engine
