/*
 * Collects work under a mutex and runs it on the thread that calls Drain. Items of lane 0 run
 * unconditionally, others only if their lane is still open.
 */
#include "engine/MainThreadQueue.h"

namespace fe::engine {

MainThreadQueue::MainThreadQueue() : _state(std::make_shared<State>()) {}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(_state->mutex);
    _state->work.push_back(Item{0, std::move(work)});
}

std::size_t MainThreadQueue::Drain() {
    std::vector<Item> batch;
    {
        std::lock_guard lock(_state->mutex);
        // Swapping the batch out lets work run unlocked, so it can post or close lanes; new posts
        // land in the emptied list.
        batch.swap(_state->work);
    }
    std::size_t ran = 0;
    for (auto& item : batch) {
        // Earlier work of this batch may have closed the lane (its owner went).
        if (item.lane != 0) {
            std::lock_guard lock(_state->mutex);
            if (!_state->openLanes.contains(item.lane)) {
                continue;
            }
        }
        item.work();
        ++ran;
    }
    return ran;
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(_state->mutex);
    return _state->work.size();
}

}  // namespace fe::engine
