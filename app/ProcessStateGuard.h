#pragma once

namespace fe {

// Puts every process-wide registry of the game back to a fresh start when it is made and
// again when it goes: the service registry, the shared object references, the statistics
// collector, the values that live only as long as the process and the developer flag that
// skips the quit save. Whoever runs the game in this process (a session, a test, a
// benchmark) holds one, so nothing of an earlier run leaks into the next.
class ProcessStateGuard {
public:
    ProcessStateGuard() { Reset(); }
    ~ProcessStateGuard() { Reset(); }
    ProcessStateGuard(const ProcessStateGuard&) = delete;
    ProcessStateGuard& operator=(const ProcessStateGuard&) = delete;

    static void Reset();
};

}  // namespace fe
