/*
 * Gives an owner its own numbered share of the queue's work. The constructor takes a fresh id and
 * marks it open, Post tags work with it, and Close withdraws both under the queue's mutex. Id 0
 * means no lane, which is how a move or Close leaves the object.
 */
#include "engine/MainThreadLane.h"

#include <algorithm>
#include <utility>

namespace fe::engine {

MainThreadLane::MainThreadLane(MainThreadQueue& queue) : _state(queue._state) {
    std::lock_guard lock(queue._state->mutex);
    _id = queue._state->nextLane++;
    queue._state->openLanes.insert(_id);
}

MainThreadLane::MainThreadLane(MainThreadLane&& other) noexcept
    : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}

MainThreadLane& MainThreadLane::operator=(MainThreadLane&& other) noexcept {
    if (this != &other) {
        Close();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

MainThreadLane::~MainThreadLane() { Close(); }

void MainThreadLane::Post(std::function<void()> work) {
    auto state = _state.lock();
    if (!state || _id == 0) {
        return;
    }
    std::lock_guard lock(state->mutex);
    if (state->openLanes.contains(_id)) {
        state->work.push_back(MainThreadQueue::Item{_id, std::move(work)});
    }
}

void MainThreadLane::Close() {
    if (_id == 0) {
        return;
    }
    if (auto state = _state.lock()) {
        std::lock_guard lock(state->mutex);
        state->openLanes.erase(_id);
        // Work that Drain has already taken out is not in this list; Drain skips it because the id
        // is no longer open.
        std::erase_if(state->work, [id = _id](const MainThreadQueue::Item& item) { return item.lane == id; });
    }
    _state.reset();
    _id = 0;
}

}  // namespace fe::engine
