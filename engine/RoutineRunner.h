#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace fe::engine {

class LogWriter;
class Time;

// Owns the routines of one component and resumes those whose wait is over.
// Destroying the runner (with its component) ends every routine it holds.
class RoutineRunner {
public:
    RoutineRunner(const Time& time, LogWriter& log) : _time(&time), _log(&log) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Takes the routine and runs it at once up to its first wait. Returns an id for Stop().
    std::size_t Start(Routine routine);
    void Stop(std::size_t id);
    void StopAll();
    // Resumes every routine whose wait is over; called once per frame by the engine.
    void Tick();

private:
    struct Entry {
        std::size_t id;
        Routine routine;
    };
    bool Ready(const Entry& e) const;
    void Resume(Entry& e);
    void Prepare(Routine& r);

    const Time* _time;
    LogWriter* _log;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<std::unique_ptr<Entry>> _adopted;
    std::size_t _nextId = 1;
    bool _ticking = false;
};

}  // namespace fe::engine
