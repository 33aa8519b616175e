#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/LogWriter.h"

namespace fe::engine {
class Log;
}  // namespace fe::engine

namespace fe::test {

// The log a test hands the game and then reads. Lines are kept in the engine's own ring,
// so a test sees exactly what a front end would, but only this file's unit includes the
// ring: a change to it does not rebuild every test.
class TestLog final : public engine::LogWriter {
public:
    explicit TestLog(std::size_t capacity = 4096);
    ~TestLog() override;
    TestLog(const TestLog&) = delete;
    TestLog& operator=(const TestLog&) = delete;

    void Write(std::string line) override;

    // Lines written since the last call (oldest first), at most the ring's capacity.
    std::vector<std::string> TakeNew();
    // Every line still in the ring, oldest first.
    std::vector<std::string> Lines() const;
    // True if any line in the ring contains the text.
    bool Contains(const std::string& text) const;
    std::size_t Count(const std::string& text) const;

private:
    std::unique_ptr<engine::Log> _ring;
};

}  // namespace fe::test
