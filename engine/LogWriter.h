#pragma once

#include <string>

namespace fe::engine {

// Where a call site reports a line. Most of the game only writes, so it sees this small
// interface and not the ring that keeps the lines (Log): a change to the ring then
// rebuilds only the code that makes or reads a log.
class LogWriter {
public:
    virtual ~LogWriter() = default;

    virtual void Write(std::string line) = 0;

protected:
    LogWriter() = default;
    LogWriter(const LogWriter&) = default;
    LogWriter& operator=(const LogWriter&) = default;
};

}  // namespace fe::engine
