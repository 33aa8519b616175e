/*
 * Keeps the newest lines in a deque of fixed capacity, with a count of those TakeNew has not
 * handed out yet. One mutex guards the lines, the count and the echo.
 */
#include "engine/Log.h"

#include <algorithm>

namespace fe::engine {

// At least one slot, or Write would pop from an empty deque.
Log::Log(std::size_t capacity) : _capacity(std::max<std::size_t>(capacity, 1)) {}

void Log::Write(std::string line) {
    std::function<void(const std::string&)> echo;
    {
        std::lock_guard lock(_mutex);
        if (_lines.size() == _capacity) {
            _lines.pop_front();
        }
        _lines.push_back(line);
        // Unread lines are the deque's tail, so the count stops at the capacity: with 3 slots,
        // five writes leave 3.
        _unread = std::min(_unread + 1, _capacity);
        echo = _echo;
    }
    // Called after the lock is released, so a sink that reads the log does not deadlock.
    if (echo) {
        echo(line);
    }
}

std::vector<std::string> Log::TakeNew() {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out(_lines.end() - static_cast<std::ptrdiff_t>(_unread), _lines.end());
    _unread = 0;
    return out;
}

std::vector<std::string> Log::Lines() const {
    std::lock_guard lock(_mutex);
    return {_lines.begin(), _lines.end()};
}

bool Log::Contains(const std::string& text) const { return Count(text) > 0; }

std::size_t Log::Count(const std::string& text) const {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(std::count_if(_lines.begin(), _lines.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

void Log::SetEcho(std::function<void(const std::string&)> echo) {
    std::lock_guard lock(_mutex);
    _echo = std::move(echo);
}

}  // namespace fe::engine
