/*
 * Drives coroutines from frame to frame: Start runs a routine to its first wait, and Tick resumes
 * those that Ready finds due. Awaited children live in their own list, which Tick serves first.
 * Entries are held by pointer, so they stay put when a running routine adds others and a vector
 * grows.
 */
#include "engine/RoutineRunner.h"

#include <algorithm>
#include <string>

#include "engine/LogWriter.h"
#include "engine/Time.h"

namespace fe::engine {

// Must come before the first resume, since the awaiters use the promise's time and adopt. A child
// runs to its first wait while its parent is suspending.
void RoutineRunner::Prepare(Routine& r) {
    auto& p = r.GetHandle().promise();
    p.time = _time;
    p.adopt = [this](Routine&& child) {
        Prepare(child);
        auto entry = std::make_unique<Entry>(Entry{_nextId++, std::move(child)});
        Resume(*entry);
        _adopted.push_back(std::move(entry));
    };
}

std::size_t RoutineRunner::Start(Routine routine) {
    // Ids begin at 1, so 0 matches no routine in Stop.
    if (!routine.Valid()) {
        return 0;
    }
    Prepare(routine);
    auto entry = std::make_unique<Entry>(Entry{_nextId++, std::move(routine)});
    const std::size_t id = entry->id;
    Resume(*entry);
    _entries.push_back(std::move(entry));
    return id;
}

void RoutineRunner::Stop(std::size_t id) {
    for (auto& e : _entries) {
        if (e && e->id == id) {
            // Destroys the coroutine at once; the emptied entry counts as done and Tick erases it.
            e->routine = Routine();
        }
    }
}

void RoutineRunner::StopAll() {
    for (auto& e : _entries) {
        if (e) {
            e->routine = Routine();
        }
    }
    _adopted.clear();
    if (!_ticking) {
        _entries.clear();
    }
}

bool RoutineRunner::Ready(const Entry& e) const {
    if (e.routine.Done()) {
        return false;
    }
    const auto& w = e.routine.GetHandle().promise().wait;
    // A routine that suspended in frame 7 is not due before frame 8, even if it waits for zero
    // seconds.
    if (_time->FrameCount() <= w.sinceFrame) {
        return false;
    }
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::ScaledSeconds:
            return _time->TimeSinceStartup() >= w.until;
        case RoutineWait::Kind::RealSeconds:
            return _time->RealtimeSinceStartup() >= w.until;
        case RoutineWait::Kind::Until:
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::Child:
            // The flag is shared, so it can be read after the child's entry is erased.
            return !w.childDone || *w.childDone;
    }
    return true;
}

void RoutineRunner::Resume(Entry& e) {
    auto h = e.routine.GetHandle();
    // Cleared before resuming, because the next co_await writes the new wait during the call.
    h.promise().wait = RoutineWait{};
    h.resume();
    if (!h.done()) {
        // Set afterwards, as the awaiters replace the whole record and leave sinceFrame at -1.
        h.promise().wait.sinceFrame = _time->FrameCount();
    }
    // An error ends only its own routine: a failed child has still set its done flag, so the
    // parent goes on.
    if (h.done() && h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            _log->Write(std::string("Routine ended by an error: ") + ex.what());
        } catch (...) {
            _log->Write("Routine ended by an unknown error");
        }
        h.promise().error = nullptr;
    }
}

void RoutineRunner::Tick() {
    _ticking = true;
    // Children first, so a parent waiting on a child that finishes this frame resumes this frame too.
    for (std::size_t i = 0; i < _adopted.size(); ++i) {
        if (Ready(*_adopted[i])) {
            Resume(*_adopted[i]);
        }
    }
    // Indexed, as a resumed routine may start another and grow the vector; the newcomer is visited
    // too, but its sinceFrame holds it back until the next frame.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i] && Ready(*_entries[i])) {
            Resume(*_entries[i]);
        }
    }
    _ticking = false;
    std::erase_if(_adopted, [](const auto& e) { return e->routine.Done(); });
    std::erase_if(_entries, [](const auto& e) { return !e || e->routine.Done(); });
}

}  // namespace fe::engine
