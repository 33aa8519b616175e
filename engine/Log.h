#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/LogWriter.h"

namespace fe::engine {

// The engine log: plain text lines kept in a bounded ring, so tests and the
// automation driver can read what the game reported. Optionally echoed to a sink
// (stderr in the front ends). Safe to write from any thread.
class Log final : public LogWriter {
public:
    explicit Log(std::size_t capacity = 4096);

    void Write(std::string line) override;

    // Lines written since the last call (oldest first), at most the ring's capacity.
    std::vector<std::string> TakeNew();
    // Every line still in the ring, oldest first.
    std::vector<std::string> Lines() const;
    // True if any line in the ring contains the text.
    bool Contains(const std::string& text) const;
    std::size_t Count(const std::string& text) const;

    void SetEcho(std::function<void(const std::string&)> echo);

private:
    mutable std::mutex _mutex;
    std::size_t _capacity;
    std::deque<std::string> _lines;
    std::size_t _unread = 0;
    std::function<void(const std::string&)> _echo;
};

}  // namespace fe::engine
