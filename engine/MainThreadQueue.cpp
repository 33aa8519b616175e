#include "engine/MainThreadQueue.h"

namespace fe::engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    _work.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        batch.swap(_work);
    }
    for (auto& w : batch) {
        w();
    }
    return batch.size();
}

}  // namespace fe::engine
